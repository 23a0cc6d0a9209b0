#include "screens/InvestorsLayer.h"

#include <cstdio>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

int InvestorsLayer::GetInvestorPriceInCash(int investor) {
  static constexpr int kPrices[kInvestorCount] = {
      30,  30,  30,  45, 45, 45, 30, 30,  30,  60,  60,  60,  75, 75, 75, 25,  25,  25,  25,
      25,  25,  25,  25, 25, 25, 90, 90,  90,  105, 105, 105, 25, 25, 25, 25,  120, 120, 120,
      135, 135, 135, 35, 35, 35, 35, 150, 150, 150, 20,  20,  40, 60, 80, 100, 150, 150, 150};
  return investor >= 0 && investor < kInvestorCount ? kPrices[investor] : -1;
}

bool InvestorsLayer::init() {
  if (!HireCharacterLayer::init()) return false;
  AddTitle("INVESTORS");
  AddButton(kTagVideoHire, screens::Centre(-600), {420, 140});
  return true;
}

void InvestorsLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  if (!IsNotEnoughCashDialogVisible()) {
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
  screens::Play("cash_spend");
  UpdateCash(false);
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
  video_.Start();
  gm->ShowVideoAd();
  return true;
}

void InvestorsLayer::OnVideoAdVideoCompleted(bool skipped) {
  MainLayer* main = GameManager::GetMainLayer();
  if (video_.Completed(skipped) && main)
    main->VideoAdWatchedNow();
}

void InvestorsLayer::OnVideoAdDidHide() {
  const int investor = videoHireInvestor_;
  const bool watched = video_.TakeWatched();
  videoHireInvestor_ = -1;
  MainLayer* main = GameManager::GetMainLayer();
  if (!watched || !isVisible() || investor < 0 || !main || !main->CanTemporaryHireInvestor(investor)) return;
  main->TemporaryHireInvestor(investor);
  main->SaveState(true, false);
  UpdateCharacterInfo();
}

void InvestorsLayer::OnAppStoreClosed() {
  storeVisited_ = true;
  UpdateCharacterInfo();
}

std::string InvestorsLayer::GetCharacterName(int index, bool /*upperCase*/) {
  char text[32];
  std::snprintf(text, sizeof text, "INVESTOR %i", index + 1);
  return text;
}

void InvestorsLayer::UpdateCharacterInfo() {
  HideCardStates();
  MainLayer* main = GameManager::GetMainLayer();
  if (main && main->IsInvestorPurchased(investorToShow)) {
    PopInNode(hiredIcon);
    if (hiredLabel) hiredLabel->setVisible(true);
  } else {
    if (buyItem) {
      buyItem->SetLabelText(std::to_string(GetCharacterPriceInCash(investorToShow)));
      buyItem->setVisible(true);
    }
    if (cashIcon) cashIcon->setVisible(true);
  }
  if (engine::Label* title = GetTitleLabel()) title->setString(GetCharacterName(investorToShow, true));
  if (nameLabel) nameLabel->setString(GetCharacterName(investorToShow, true));
}

void ShowInvestors() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Investors);
}

void ShowInvestor(int investor, int backMenuId) {
  screens::ShowPrimed<InvestorsLayer>(MenuLayerId::Investors, [&](InvestorsLayer& screen) {
    screen.SetInvestorToShow(investor);
    screen.backMenuId = backMenuId;
  });
}

void RegisterInvestorsLayer() {
  GameManager::RegisterScreen(MenuLayerId::Investors, [] { return InvestorsLayer::create(); });
}
