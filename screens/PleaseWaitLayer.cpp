#include "screens/PleaseWaitLayer.h"

#include "game/GameManager.h"

void RegisterPleaseWaitLayer() {
  GameManager::RegisterScreen(MenuLayerId::PleaseWait, [] { return PleaseWaitLayer::create(); });
}
