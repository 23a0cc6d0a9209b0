#include "services/FriendInvestsInStocksLayer.h"

#include "game/GameManager.h"

void RegisterFriendInvestsInStocksLayer() {
  GameManager::RegisterScreen(MenuLayerId::FriendInvestsInStocks,
                              [] { return FriendInvestsInStocksLayer::create(); });
}
