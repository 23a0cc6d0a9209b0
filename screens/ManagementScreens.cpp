#include "screens/ManagementScreens.h"

#include <algorithm>

#include "engine/Label.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ScreenOpeners.h"
#include "screens/BadgesLayer.h"
#include "screens/ClassroomLayer.h"
#include "screens/CloudSaveLayer.h"
#include "screens/InvestorsLayer.h"
#include "screens/InvestorsUnlockRewardLayer.h"
#include "screens/MilestoneReachedLayer.h"
#include "screens/MoreGamesLayer.h"
#include "screens/PleaseWaitLayer.h"
#include "screens/RateGameLayer.h"
#include "screens/ScreenFrameServices.h"
#include "screens/ScreenSupport.h"
#include "screens/SettingsLayer.h"
#include "screens/StatsLayer.h"
#include "screens/WorkplaceLayer.h"

// --- managers ---

bool ManagersLayer::init() {
  if (!HireCharacterLayer::init()) return false;
  AddTitle("MANAGERS");
  AddButton(kTagBuy, screens::Centre(-400), {420, 140});
  return true;
}

void ManagersLayer::SetManagersForPlatform(int kind, bool openOnNextToHire) {
  kind_ = kind;
  openOnNextToHire_ = openOnNextToHire;
}

void ManagersLayer::OnShow() {
  HireCharacterLayer::OnShow();
  const MainLayer* main = GameManager::GetMainLayer();
  managerToShow_ =
      openOnNextToHire_ && main ? std::min(main->GetManagersCount(kind_), kMaxManagersPerPlatform - 1) : 0;
  UpdatePicture();
}

void ManagersLayer::UpdatePicture() {
  const MainLayer* main = GameManager::GetMainLayer();
  picture_ = MainLayer::GetManagerSpriteName(kind_, managerToShow_);
  pictureAnchorX_ = main ? main->GetManagerAnchorX(picture_) : 0.5f;
}

void ManagersLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagBuy && !IsNotEnoughCashDialogVisible()) HireNextManager();
  HireCharacterLayer::MenuCallback(sender);
}

bool ManagersLayer::HireNextManager() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || kind_ < 0 || kind_ >= kPlatformKindCount) return false;
  const int next = main->GetManagersCount(kind_);
  if (next >= kMaxManagersPerPlatform) return false;
  const int price = GetCharacterPriceInCash(next);
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return false;
  }
  if (!main->SubCash(price)) return false;
  main->HireNextManager(kind_);
  main->SaveState(true, false);
  managerToShow_ = std::min(next + 1, kMaxManagersPerPlatform - 1);
  UpdatePicture();
  screens::Play("cash_spend");
  return true;
}

// --- bank ---

bool BankLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("BANK");
  exchangeButton_ = AddButton(kTagExchange, screens::Centre(-260), {420, 140});
  return true;
}

void BankLayer::OnShow() {
  OverlayLayer::OnShow();
  exchangeEnabled_ = false;
  UpdateExchangeLabels();
  update(0);
}

void BankLayer::update(float dt) {
  OverlayLayer::update(dt);
  MainLayer* main = GameManager::GetMainLayer();
  const bool can = main && main->Oil >= main->GetExchangeOilForCashPrice();
  if (can != exchangeEnabled_) {
    exchangeEnabled_ = can;
    // A disabled button is no tap target.
    if (exchangeButton_) exchangeButton_->setTag(can ? kTagExchange : engine::Node::kNoTag);
  }
}

void BankLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagExchange && exchangeEnabled_) {
    if (MainLayer* main = GameManager::GetMainLayer(); main && main->ExchangeOilForCash()) {
      screens::Play("cash_add");
      UpdateExchangeLabels();
      update(0);
    }
  }
  OverlayLayer::MenuCallback(sender);
}

int BankLayer::GetBackMenuId(int code) {
  switch (code) {
    case BankOnBackNavigator:
      return ToInt(MenuLayerId::Navigator);
    case BankOnBackManagers:
      return ToInt(MenuLayerId::Managers);
    case BankOnBackInvestors:
      return ToInt(MenuLayerId::Investors);
    case BankOnBackClassroom:
      return ToInt(MenuLayerId::Classroom);
    case BankOnBackCrisis:
      return ToInt(MenuLayerId::Crisis);
    default:
      return code >= BankOnBackFirstContinent && code <= BankOnBackFirstContinent + 5 ? code : -1;
  }
}

void BankLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || !IsMenuUnlocked() || menus->GetVisibleOverlayMenu() != this) return;
  const int back = GetBackMenuId(bankOnBackLayer_);
  if (back >= 0)
    menus->ShowMenu(back);
  else
    menus->HideOverlayMenu(false);
}

void BankLayer::UpdateExchangeLabels() {
  MainLayer* main = GameManager::GetMainLayer();
  priceText_ = main ? main->GetExchangeOilForCashPriceStringFormatted() + " = " : std::string();
  if (engine::Label* title = GetTitleLabel()) title->setString("BANK " + priceText_ + "10 CASH");
}

void ShowManagers(int kind, bool openOnNextToHire) {
  screens::ShowPrimed<ManagersLayer>(MenuLayerId::Managers, [&](ManagersLayer& screen) {
    screen.SetManagersForPlatform(kind, openOnNextToHire);
  });
}

void ShowBank(int backLayer) {
  screens::ShowPrimed<BankLayer>(MenuLayerId::Bank,
                                 [&](BankLayer& bank) { bank.SetBankOnBackLayer(backLayer); });
}

void RegisterManagementScreens() {
  InstallScreenFrameServices();
  GameManager::RegisterScreen(MenuLayerId::Navigator, [] { return BridgeLayer::create(); });
  RegisterWorkplaceLayer();
  RegisterBadgesLayer();
  RegisterSettingsLayer();
  RegisterMilestoneReachedLayer();
  GameManager::RegisterScreen(MenuLayerId::Managers, [] { return ManagersLayer::create(); });
  RegisterInvestorsLayer();
  RegisterCloudSaveLayer();
  RegisterClassroomLayer();
  RegisterStatsLayer();
  GameManager::RegisterScreen(MenuLayerId::Bank, [] { return BankLayer::create(); });
  RegisterMoreGamesLayer();
  RegisterInvestorsUnlockRewardLayer();
  RegisterPleaseWaitLayer();
  RegisterRateGameLayer();
}
