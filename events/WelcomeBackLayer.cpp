#include "events/WelcomeBackLayer.h"

#include "game/GameManager.h"

bool WelcomeBackLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("WELCOME BACK");
  return true;
}

void RegisterWelcomeBackLayer() {
  GameManager::RegisterScreen(MenuLayerId::WelcomeBack, [] { return WelcomeBackLayer::create(); });
}
