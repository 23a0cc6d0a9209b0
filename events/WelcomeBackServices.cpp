/*
 * Hands the main layer its offline services and lets a screen hide unless it is a fullscreen one
 * that refuses.
 */
#include "events/EventScreens.h"
#include "events/ScreenOfflineServices.h"
#include "events/WelcomeBackLayer.h"
#include "game/MainLayer.h"

bool ScreenOfflineServices::CanHide(MenuLayer* screen) {
  auto* fullscreen = dynamic_cast<FullscreenLayer*>(screen);
  return !fullscreen || fullscreen->CanHide();
}

void InstallWelcomeBackServices() {
  static ScreenOfflineServices services;
  MainLayer::SetOfflineServices(&services);
}
