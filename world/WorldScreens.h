#pragma once
// The world reserves (the world map, the six continents, the unlocked notice), the stock markets
// screen and the town. Register puts their create functions in the game manager's table.
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class ContinentOilReservesLayer : public OverlayLayer {
 public:
  const char* typeName() const override { return "ContinentOilReservesLayer"; }
};

GAME_SCREEN_CLASS(WorldOilReservesLayer, OverlayLayer)
GAME_SCREEN_CLASS(AfricaOilReservesLayer, ContinentOilReservesLayer)
GAME_SCREEN_CLASS(AustraliaOilReservesLayer, ContinentOilReservesLayer)
GAME_SCREEN_CLASS(AsiaOilReservesLayer, ContinentOilReservesLayer)
GAME_SCREEN_CLASS(EuropeOilReservesLayer, ContinentOilReservesLayer)
GAME_SCREEN_CLASS(NorthAmericaOilReservesLayer, ContinentOilReservesLayer)
GAME_SCREEN_CLASS(SouthAmericaOilReservesLayer, ContinentOilReservesLayer)
GAME_SCREEN_CLASS(WorldOilReservesUnlockedLayer, NotificationLayer)

// Keeps one card per market; the cards themselves come with the screen's own work.
class StockMarketsLayer : public OverlayLayer, public StockMarketsScreenPart {
 public:
  static StockMarketsLayer* create() { return engine::makeNode<StockMarketsLayer>(); }
  const char* typeName() const override { return "StockMarketsLayer"; }

  void AddStockMarket(StockMarket* market) override;
  void RemoveFriendsStockMarkets() override;
  void ShowFriendsStockMarkets(bool show) override { friendsShown_ = show; }
  void OnMyStockMarketLoaded() override {}
  int GetFriendsMarketCardCount() const { return friendsCards_; }
  bool AreFriendsStockMarketsShown() const { return friendsShown_; }

 private:
  int friendsCards_ = 0;
  bool friendsShown_ = false;
};

void RegisterWorldScreens();
