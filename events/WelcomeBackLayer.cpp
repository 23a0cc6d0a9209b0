#include "events/WelcomeBackLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/ScreenOpeners.h"

bool WelcomeBackLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("WELCOME BACK");
  return true;
}

void ShowWelcomeBack(double seconds, const BigNumber& oil) {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus) return;
  if (auto* welcome = dynamic_cast<WelcomeBackLayer*>(menus->GetMenuLayer(MenuLayerId::WelcomeBack)))
    welcome->SetDeltaTimeAndOil(seconds, oil);
  menus->ShowMenu(MenuLayerId::WelcomeBack);
}

void RegisterWelcomeBackLayer() {
  GameManager::RegisterScreen(MenuLayerId::WelcomeBack, [] { return WelcomeBackLayer::create(); });
}
