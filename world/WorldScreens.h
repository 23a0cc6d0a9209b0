#pragma once
// The stock markets screen; Register puts the create functions of the world reserves (the world
// map, the six continents, the unlocked notice), the stock markets and the town in the game
// manager's table.
#include <vector>

#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "screens/FullscreenLayer.h"

// The player's own market card above a swiped strip: one card per friend's market, then the
// invitation card on the last page.
class StockMarketsLayer : public OverlayLayer, public StockMarketsScreenPart {
 public:
  static constexpr int kTagEnterStockMarket = 149;
  static StockMarketsLayer* create() { return engine::makeNode<StockMarketsLayer>(); }
  bool init() override;
  const char* typeName() const override { return "StockMarketsLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;

  void AddStockMarket(StockMarket* market) override;
  void RemoveFriendsStockMarkets() override;
  void ShowFriendsStockMarkets(bool show) override;
  void OnMyStockMarketLoaded() override;
  void OnCanEnterStockMarketChange() override;
  // The own market opens for trading (its enter button).
  bool EnterStockMarket();

  int GetFriendsMarketCardCount() const { return static_cast<int>(strip_.size()) - 1; }
  bool AreFriendsStockMarketsShown() const;
  // The strip's cards in page order; the last one is the invitation card (no market).
  std::vector<StockMarket*> GetStripMarkets() const;
  bool IsEnterPanelShown() const;

 private:
  struct Card {
    engine::Node* node;
    StockMarket* market;  // null for the invitation card
  };
  void PlaceInvitationCard();
  std::vector<Card> strip_;  // the invitation card first, then the friends' cards
  engine::Node* stripLayer_ = nullptr;
  engine::Node* ownCard_ = nullptr;
  engine::Node* enterPanel_ = nullptr;
};

void RegisterWorldScreens();
