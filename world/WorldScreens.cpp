#include "world/WorldScreens.h"

#include "game/GameManager.h"
#include "world/TownLayer.h"

void StockMarketsLayer::AddStockMarket(StockMarket* market) {
  if (market) ++friendsCards_;
}

void StockMarketsLayer::RemoveFriendsStockMarkets() { friendsCards_ = 0; }

void RegisterWorldScreens() {
  GameManager::RegisterScreen(5, [] { return WorldOilReservesLayer::create(); });
  GameManager::RegisterScreen(6, [] { return AfricaOilReservesLayer::create(); });
  GameManager::RegisterScreen(7, [] { return AustraliaOilReservesLayer::create(); });
  GameManager::RegisterScreen(8, [] { return AsiaOilReservesLayer::create(); });
  GameManager::RegisterScreen(9, [] { return EuropeOilReservesLayer::create(); });
  GameManager::RegisterScreen(10, [] { return NorthAmericaOilReservesLayer::create(); });
  GameManager::RegisterScreen(11, [] { return SouthAmericaOilReservesLayer::create(); });
  GameManager::RegisterScreen(26, [] { return TownLayer::create(); });
  GameManager::RegisterScreen(33, [] { return StockMarketsLayer::create(); });
  GameManager::RegisterScreen(35, [] { return WorldOilReservesUnlockedLayer::create(); });
}
