#include "services/StockholderInviteLayer.h"

#include "game/GameManager.h"

void RegisterStockholderInviteLayer() {
  GameManager::RegisterScreen(MenuLayerId::StockholderInvite,
                              [] { return StockholderInviteLayer::create(); });
}
