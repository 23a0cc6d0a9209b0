#include "screens/StatsLayer.h"

#include "game/GameManager.h"

void RegisterStatsLayer() {
  GameManager::RegisterScreen(MenuLayerId::Stats, [] { return StatsLayer::create(); });
}
