#include "screens/WorkplaceLayer.h"

#include "game/GameManager.h"

void RegisterWorkplaceLayer() {
  GameManager::RegisterScreen(MenuLayerId::Workplace, [] { return WorkplaceLayer::create(); });
}
