#include "screens/ManagementScreens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/CloudStoreManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "screens/ScreenFrameServices.h"

namespace {

constexpr int kMilestoneTripleInvestor = 41;

engine::Vec2 Centre(float dy = 0) {
  const engine::Size size = engine::Window::shared().visibleSize();
  return {size.width / 2, size.height / 2 + dy};
}

// A sender that the screen's base handles (back, home, dialog, share) goes on to it.
bool IsBaseTag(int tag) {
  return tag == FullscreenLayer::kTagBack || tag == FullscreenLayer::kTagHome ||
         tag == FullscreenLayer::kTagShare || tag == FullscreenLayer::kTagCashDialogYes ||
         tag == FullscreenLayer::kTagCashDialogBack;
}

void Play(const char* sound) { sharedGameManager()->PlayAudio(sound, false, 1.0f, false); }

}  // namespace

// --- badges ---

bool BadgesLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("BADGES");
  AddButton(kTagUnlock, Centre(-400), {420, 140});
  return true;
}

void BadgesLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagUnlock && !IsNotEnoughCashDialogVisible()) UnlockNextBadge();
  OverlayLayer::MenuCallback(sender);
}

bool BadgesLayer::UnlockNextBadge() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || !CanUnlockNextBadge() || !main->UnlockNextBadge()) return false;
  sharedGameManager()->UpdateAchievement("AllBadges", main->getBadges(), kBadgeCount, false);
  Play("badge_unlocked");
  return true;
}

// --- settings ---

bool SettingsLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("SETTINGS");
  return true;
}

void SettingsLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagResetConfirm) {
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->HideOverlayMenu(false);
    if (MainLayer* main = GameManager::GetMainLayer()) main->Reset();
    return;
  }
  OverlayLayer::MenuCallback(sender);
}

// --- milestone reached ---

bool MilestoneReachedLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("REACHED");
  SetShareText("Show some love and share with friends");
  GetShareButton();
  return true;
}

int MilestoneReachedLayer::GetMilestoneInvestor(int kind) {
  if (kind >= 0 && kind <= 9) return 15 + kind;
  if (kind >= 10 && kind < kPlatformKindCount) return 31 + (kind - 10);
  return -1;
}

void MilestoneReachedLayer::SetMilestoneForPlatform(int kind, int milestone) {
  kind_ = kind;
  milestone_ = milestone;
}

void MilestoneReachedLayer::OnShow() {
  NotificationLayer::OnShow();
  MainLayer* main = GameManager::GetMainLayer();
  doubled_ = tripled_ = false;
  paidCash_ = 0;
  paid_ = true;
  if (!main) return;
  requiredItems_ = main->GetMilestoneRequiredNumOfItems(milestone_);
  const int cash = main->GetMilestoneCashWorth(milestone_);
  const int investor = GetMilestoneInvestor(kind_);
  doubled_ = investor >= 0 && main->IsInvestorActive(investor);
  // The chance is drawn only while its investor works, so the random sequence moves only then.
  if (main->IsInvestorActive(kMilestoneTripleInvestor)) tripled_ = lrand48() % 100 >= 90;
  paidCash_ = cash * (tripled_ ? 3 : doubled_ ? 2 : 1);
  main->AddCash(paidCash_, true);
  if (engine::Label* title = GetTitleLabel()) {
    char text[64];
    std::snprintf(text, sizeof text, "%i REACHED", requiredItems_);
    title->setString(text);
  }
  Play("milestone_reached");
}

void MilestoneReachedLayer::OnHide() {
  const bool wasShown = isVisible();
  NotificationLayer::OnHide();
  if (!wasShown) return;
  if (MainLayer* main = GameManager::GetMainLayer()) main->SaveState(true, false);
}

// --- managers ---

bool ManagersLayer::init() {
  if (!HireCharacterLayer::init()) return false;
  AddTitle("MANAGERS");
  AddButton(kTagBuy, Centre(-400), {420, 140});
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
  Play("cash_spend");
  return true;
}

// --- investors ---

int InvestorsLayer::GetCharacterPriceInCash(int investor) {
  static constexpr int kPrices[kInvestorCount] = {
      30,  30,  30,  45, 45, 45, 30, 30,  30,  60,  60,  60,  75, 75, 75, 25,  25,  25,  25,
      25,  25,  25,  25, 25, 25, 90, 90,  90,  105, 105, 105, 25, 25, 25, 25,  120, 120, 120,
      135, 135, 135, 35, 35, 35, 35, 150, 150, 150, 20,  20,  40, 60, 80, 100, 150, 150, 150};
  return investor >= 0 && investor < kInvestorCount ? kPrices[investor] : -1;
}

bool InvestorsLayer::init() {
  if (!HireCharacterLayer::init()) return false;
  AddTitle("INVESTORS");
  AddButton(kTagBuy, Centre(-400), {420, 140});
  AddButton(kTagVideoHire, Centre(-600), {420, 140});
  return true;
}

void InvestorsLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (!IsNotEnoughCashDialogVisible()) {
    if (sender->getTag() == kTagBuy) PurchaseInvestor();
    if (sender->getTag() == kTagVideoHire) RequestTemporaryHire();
  }
  HireCharacterLayer::MenuCallback(sender);
}

bool InvestorsLayer::PurchaseInvestor() {
  MainLayer* main = GameManager::GetMainLayer();
  const int price = GetCharacterPriceInCash(investorToShow);
  if (!main || price < 0 || main->IsInvestorPurchased(investorToShow)) return false;
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return false;
  }
  if (!main->SubCash(price)) return false;
  main->PurchaseInvestor(investorToShow);
  main->SaveState(true, false);
  Play("cash_spend");
  UpdateCharacterInfo();
  return true;
}

bool InvestorsLayer::RequestTemporaryHire() {
  MainLayer* main = GameManager::GetMainLayer();
  GameManager* gm = GameManager::Instance();
  if (!main || !gm || GetCharacterPriceInCash(investorToShow) < 0 ||
      main->IsInvestorPurchased(investorToShow) || !main->CanTemporaryHireInvestor(investorToShow) ||
      !gm->CanShowVideoAd())
    return false;
  videoHireInvestor_ = investorToShow;
  gm->ShowVideoAd();
  return true;
}

void InvestorsLayer::OnVideoAdVideoCompleted(bool skipped) {
  const int investor = videoHireInvestor_;
  videoHireInvestor_ = -1;
  MainLayer* main = GameManager::GetMainLayer();
  if (!isVisible() || skipped || investor < 0 || !main || !main->CanTemporaryHireInvestor(investor)) return;
  main->TemporaryHireInvestor(investor);
  main->SaveState(true, false);
  UpdateCharacterInfo();
}

void InvestorsLayer::OnAppStoreClosed() {
  storeVisited_ = true;
  UpdateCharacterInfo();
}

void InvestorsLayer::UpdateCharacterInfo() {
  engine::Label* title = GetTitleLabel();
  if (!title) return;
  char text[64];
  std::snprintf(text, sizeof text, "INVESTOR %i", investorToShow + 1);
  title->setString(text);
}

// --- cloud save ---

bool CloudSaveLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("CLOUD SAVE");
  AddButton(kTagSave, Centre(100), {420, 140});
  AddButton(kTagLoad, Centre(-100), {420, 140});
  return true;
}

void CloudSaveLayer::OnShow() {
  OverlayLayer::OnShow();
  if (MainLayer* main = GameManager::GetMainLayer()) main->setCloudSaveIntroductionDone(true);
}

void CloudSaveLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (IsBaseTag(sender->getTag())) {
    OverlayLayer::MenuCallback(sender);
    return;
  }
  GameManager* gm = GameManager::Instance();
  MainLayer* main = GameManager::GetMainLayer();
  const bool available = CloudStoreManager::Instance()->IsAvailable();
  if (sender->getTag() == kTagSave) {
    if (!available || !main) {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
      return;
    }
    main->SaveState(true, true);
    lastMessage_ = "Game progress saved to the cloud.";
  } else if (sender->getTag() == kTagLoad) {
    // Never replace the game with the defaults of an empty or absent cloud.
    if (!available || !main || !gm->HasStateStoredOnCloud()) {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
      return;
    }
    main->LoadState(true, true, true, true, true);
    main->OnStateLoaded();
    lastMessage_ = "Game progress loaded from the cloud.";
  }
}

// --- classroom ---

bool ClassroomLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("CLASSROOM");
  AddButton(kTagLearn, Centre(-400), {420, 140});
  AddButton(kTagVideoReduce, Centre(-600), {420, 140});
  return true;
}

void ClassroomLayer::OnShow() {
  OverlayLayer::OnShow();
  Refresh();
}

void ClassroomLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (!IsNotEnoughCashDialogVisible()) {
    if (sender->getTag() == kTagLearn) StartLearning();
    if (sender->getTag() == kTagVideoReduce) RequestReduceLearnTime();
  }
  OverlayLayer::MenuCallback(sender);
}

bool ClassroomLayer::StartLearning() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || main->getSkillLevel() >= kSkillCount || main->getSkillLearnDoneTime() > 0) return false;
  const int price = main->GetSkillLearnPrice(main->getSkillLevel());
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return false;
  }
  if (!main->LearnNextSkillStart()) return false;
  main->SubCash(price);
  main->SaveState(true, false);
  Play("cash_spend");
  Refresh();
  return true;
}

bool ClassroomLayer::RequestReduceLearnTime() {
  MainLayer* main = GameManager::GetMainLayer();
  GameManager* gm = GameManager::Instance();
  if (!main || !gm || main->getSkillLearnDoneTime() <= 0 || !gm->CanShowVideoAd()) return false;
  videoRequested_ = true;
  gm->ShowVideoAd();
  return true;
}

void ClassroomLayer::OnVideoAdVideoCompleted(bool skipped) {
  const bool requested = videoRequested_;
  videoRequested_ = false;
  MainLayer* main = GameManager::GetMainLayer();
  if (!isVisible() || skipped || !requested || !main || main->getSkillLearnDoneTime() <= 0) return;
  main->ReduceSkillLearnTime();
  Refresh();
}

bool ClassroomLayer::CollectReward(int index) {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || !main->SkillCollectReward(index)) return false;
  Play("cash_add");
  Refresh();
  return true;
}

void ClassroomLayer::OnSkillLearned() { Refresh(); }

void ClassroomLayer::Refresh() {
  ++refreshes_;
  const MainLayer* main = GameManager::GetMainLayer();
  engine::Label* title = GetTitleLabel();
  if (!main || !title) return;
  char text[64];
  std::snprintf(text, sizeof text, "CLASSROOM %i/%i", main->getSkillLevel(), kSkillCount);
  title->setString(text);
}

// --- bank ---

bool BankLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("BANK");
  exchangeButton_ = AddButton(kTagExchange, Centre(-260), {420, 140});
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
      Play("cash_add");
      UpdateExchangeLabels();
      update(0);
    }
  }
  OverlayLayer::MenuCallback(sender);
}

int BankLayer::GetBackMenuId(int code) {
  switch (code) {
    case BankOnBackNavigator:
      return 1;
    case BankOnBackManagers:
      return 14;
    case BankOnBackInvestors:
      return 15;
    case BankOnBackClassroom:
      return 21;
    case BankOnBackCrisis:
      return 36;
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

// --- investors unlocked ---

bool InvestorsUnlockRewardLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("INVESTORS UNLOCKED");
  AddButton(kTagShowInvestors, Centre(-400), {420, 140});
  return true;
}

void InvestorsUnlockRewardLayer::OnShow() {
  NotificationLayer::OnShow();
  // A reward the player did not work for: it moves no task or achievement.
  if (MainLayer* main = GameManager::GetMainLayer()) main->AddCash(kRewardCash, false);
}

void InvestorsUnlockRewardLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagShowInvestors) {
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(15);
    return;
  }
  NotificationLayer::MenuCallback(sender);
}

// --- more games ---

bool MoreGamesLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("MORE GAMES");
  waiting_ = engine::Label::create("font_small.fnt", "...PLEASE WAIT...", engine::Label::Alignment::Center);
  if (waiting_) {
    waiting_->setPosition(Centre());
    waiting_->setVisible(false);
    addChild(waiting_, 70);
  }
  return true;
}

void MoreGamesLayer::ShowWaiting() {
  if (waiting_) waiting_->setVisible(true);
}

bool MoreGamesLayer::IsWaiting() const { return waiting_ && waiting_->isVisible(); }

void MoreGamesLayer::OnAppStoreClosed() {
  if (waiting_) waiting_->setVisible(false);
}

void RegisterManagementScreens() {
  InstallScreenFrameServices();
  GameManager::RegisterScreen(1, [] { return BridgeLayer::create(); });
  GameManager::RegisterScreen(2, [] { return WorkplaceLayer::create(); });
  GameManager::RegisterScreen(3, [] { return BadgesLayer::create(); });
  GameManager::RegisterScreen(4, [] { return SettingsLayer::create(); });
  GameManager::RegisterScreen(13, [] { return MilestoneReachedLayer::create(); });
  GameManager::RegisterScreen(14, [] { return ManagersLayer::create(); });
  GameManager::RegisterScreen(15, [] { return InvestorsLayer::create(); });
  GameManager::RegisterScreen(20, [] { return CloudSaveLayer::create(); });
  GameManager::RegisterScreen(21, [] { return ClassroomLayer::create(); });
  GameManager::RegisterScreen(22, [] { return StatsLayer::create(); });
  GameManager::RegisterScreen(24, [] { return BankLayer::create(); });
  GameManager::RegisterScreen(27, [] { return MoreGamesLayer::create(); });
  GameManager::RegisterScreen(34, [] { return InvestorsUnlockRewardLayer::create(); });
  GameManager::RegisterScreen(40, [] { return PleaseWaitLayer::create(); });
  GameManager::RegisterScreen(41, [] { return RateGameLayer::create(); });
}
