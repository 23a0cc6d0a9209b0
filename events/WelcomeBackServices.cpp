#include "events/EventScreens.h"
#include "events/ScreenOfflineServices.h"
#include "events/WelcomeBackLayer.h"
#include "game/MainLayer.h"

bool ScreenOfflineServices::CanHide(MenuLayer* screen) {
  auto* fullscreen = dynamic_cast<FullscreenLayer*>(screen);
  return !fullscreen || fullscreen->CanHide();
}

void ScreenOfflineServices::SetWelcomeBack(MenuLayer* screen, double seconds, const BigNumber& oil) {
  if (auto* welcome = dynamic_cast<WelcomeBackLayer*>(screen)) welcome->SetDeltaTimeAndOil(seconds, oil);
}

void InstallWelcomeBackServices() {
  static ScreenOfflineServices services;
  MainLayer::SetOfflineServices(&services);
}
