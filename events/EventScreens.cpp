#include "events/EventScreens.h"

#include "game/GameManager.h"

void RegisterEventScreens() {
  GameManager::RegisterScreen(16, [] { return FreeGiftLayer::create(); });
  GameManager::RegisterScreen(17, [] { return VideoAdLayer::create(); });
  GameManager::RegisterScreen(18, [] { return SpinAndWinLayer::create(); });
  GameManager::RegisterScreen(23, [] { return TasksLayer::create(); });
  GameManager::RegisterScreen(25, [] { return WelcomeBackLayer::create(); });
  GameManager::RegisterScreen(36, [] { return CrisisLayer::create(); });
  GameManager::RegisterScreen(38, [] { return QuizLayer::create(); });
  GameManager::RegisterScreen(39, [] { return ExchangeNotificationLayer::create(); });
  InstallWelcomeBackServices();
}
