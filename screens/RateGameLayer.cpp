#include "screens/RateGameLayer.h"

#include "game/GameManager.h"

void RegisterRateGameLayer() {
  GameManager::RegisterScreen(MenuLayerId::RateGame, [] { return RateGameLayer::create(); });
}
