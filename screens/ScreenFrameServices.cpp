/*
 * Answers the main layer's per-frame questions by looking at the screens behind the MenuLayer
 * pointers it is given.
 */
#include "screens/ScreenFrameServices.h"

#include "game/MainLayer.h"
#include "game/StockMarket.h"
#include "screens/FullscreenLayer.h"

void ScreenFrameServices::LockMenu(MenuLayer* screen, float seconds) {
  // A null screen or one of another type is ignored.
  if (auto* fullscreen = dynamic_cast<FullscreenLayer*>(screen)) fullscreen->menuLockTimer = seconds;
}

bool ScreenFrameServices::NavigatorHasReward(MenuLayer* navigator) {
  auto* screen = dynamic_cast<FullscreenLayer*>(navigator);
  return screen && (screen->CanUnlockNextBadge() || screen->CanCollectTaskReward() ||
                    screen->CanCollectSkillReward() || screen->CanCollectWorldOilReserveReward());
}

void ScreenFrameServices::UpdateStockMarket(StockMarket* market, float dt) {
  if (market) market->Update(dt);
}

void InstallScreenFrameServices() {
  // Static, because the main layer is given its address; a repeated call installs the same object.
  static ScreenFrameServices services;
  MainLayer::SetFrameServices(&services);
}
