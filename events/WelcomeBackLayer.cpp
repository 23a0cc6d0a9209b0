#include "events/WelcomeBackLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

bool WelcomeBackLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("WELCOME BACK");
  return true;
}

void ShowWelcomeBack(double seconds, const BigNumber& oil) {
  screens::ShowPrimed<WelcomeBackLayer>(
      MenuLayerId::WelcomeBack, [&](WelcomeBackLayer& welcome) { welcome.SetDeltaTimeAndOil(seconds, oil); });
}

void RegisterWelcomeBackLayer() {
  GameManager::RegisterScreen(MenuLayerId::WelcomeBack, [] { return WelcomeBackLayer::create(); });
}
