// The main screen's head (its nodes are MainHead's) and the swipe pages of the platforms under it:
// the pages available, their counter and what a settled page change does.
#include <cstdio>

#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/AppConfig.h"
#include "framework/LocalPushNotificationManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"
#include "game/PlatformEvents.h"
#include "game/StockMarket.h"

void MainLayer::CreateHud() {
  if (head_.IsBuilt()) return;
  if (AppConfig* config = AppConfig::Instance()) config->setAdParentNode(this);
  EnableSwipePages(2, engine::Window::shared().visibleSize().width, 0);
  head_.Build(this);
}

void MainLayer::ShowHud() {
  setAllowVideoAdsToShow(true);
  UpdateAvailablePlatformPages();
  SetSwipeCurrentPage(1, true);
  UpdateTapOilProgress();
  UpdateTapOilLevel();
  ShowTapOilHandForNewCompany();
  characterVoiceLastTime = Now();
  characterVoiceInterval =
      3 + 2 * static_cast<float>(static_cast<double>(engine::randomNumber()) / 2147483648.0);
  robotVoiceLastTime = Now();
  robotVoiceInterval = 6 + 4 * static_cast<float>(static_cast<double>(engine::randomNumber()) / 2147483648.0);
  ShowStockMarketLabel();
  head_.SetFriendsCount(static_cast<int>(invitedFriends.size()));
  head_.HideAttentionMark();
  StockMarket* market = GetMyStockMarket();
  if (StockMarketsScreenPart* screen = GetStockMarketsScreen())
    screen->ShowFriendsStockMarkets(market && market->IsActive());
  if (GameManager* gm = GameManager::Instance()) gm->PlayMusic();
  LocalPushNotificationManager::Instance()->CancelNotification("ComeBackLocalPushNotification");
}

void MainLayer::UpdateAvailablePlatformPages() {
  int n = 0;
  for (PlatformPart* platform : platforms_)
    if (platform && platform->GetPlatformState() != Locked) ++n;
  PlatformPart* derrick = GetPlatformLayer(PlatformKind::OilDerrick);
  // The next locked platform shows as a page with its lock once the first one stands.
  if (n < kPlatformKindCount && derrick && derrick->GetPlatformLevel() > 0) ++n;
  // Without any platform the first page still shows (a new company taps there).
  SetSwipePages(n > 0 ? n : 1);
  UpdatePagesLabel();
}

void MainLayer::UpdatePagesLabel() { head_.SetPagesText(GetCurrentPage(), GetPageCount()); }

void MainLayer::ShowStockMarketLabel() {
  engine::Label* stock = head_.stockMarketLabel;
  if (!stock) return;
  PlatformPart* lab = GetPlatformLayer(PlatformKind::ScienceLab);
  if (myStockMarket_ && myStockMarket_->IsActive()) {
    stock->setString("0");
  } else if (lab && lab->GetPlatformLevel() >= 1) {
    MarkStockMarketLabelNew();
  } else {
    stock->setString("--");
  }
}

void MainLayer::OnPageChanged(bool jumped) {
  MenuLayer::OnPageChanged(jumped);
  UpdatePagesLabel();
  // One jackhammer loop while the page shows a construction, kept across construction pages.
  PlatformPart* current = GetPlatformLayer(GetCurrentPage() - 1);
  const bool building = current && current->GetPlatformState() == UnderConstruction;
  GameManagerBase* gm = sharedGameManager();
  if (building && jackhammerSoundId_ == -1) {
    jackhammerSoundId_ = gm->PlayAudio("jackhammer", true, 1.0f, false);
  } else if (!building && jackhammerSoundId_ != -1) {
    gm->StopAudio(jackhammerSoundId_);
    jackhammerSoundId_ = -1;
  }
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformLevel(kind) >= 1)
      if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnMainLayerPageChanged();
  // The player arrived at the platform the ready-to-build popup advertised.
  if (IsSwipeInfoVisible() && GetCurrentPage() == readyPopup_.targetKind + 1) {
    readyPopup_.suppressed = true;
    HideSwipeInfo();
  }
}

void MainLayer::OnPageScrollEnded() {
  if (IsPageChanged() && !OverlayShown()) sharedGameManager()->PlayAudio("page_swiped", false, 1.0f, false);
  MenuLayer::OnPageScrollEnded();
}

std::string MainLayer::GetManagerSpriteName(int kind, int manager) {
  char text[64];
  std::snprintf(text, sizeof text, "%02i_manager%02i", kind + 1, manager + 1);
  return text;
}
