#pragma once
// The world reserves (the world map, the six continents, the unlocked notice), the stock markets
// screen and the town. Register puts their create functions in the game manager's table.
#include <vector>

#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "screens/FullscreenLayer.h"

// A continent's screen: a run of the main layer's oil-reserve regions (OilReservesRegion order),
// from its first region on.
class ContinentOilReservesLayer : public OverlayLayer {
 public:
  const char* typeName() const override { return "ContinentOilReservesLayer"; }
  int GetFirstRegion() const { return firstRegion_; }
  int GetRegionCount() const { return regionCount_; }
  bool HasRegion(int region) const { return region >= firstRegion_ && region < firstRegion_ + regionCount_; }
  // The player takes control of one of its regions; false when it is not this continent's or
  // already controlled.
  bool TakeControl(int region);
  // How many of the 28 regions the player controls.
  static int GetControlledRegionsCount();
  int GetBankOnBackLayerToShow() const override { return menuId_; }
  // Back leads to the world map the continents are opened from.
  void OnBack() override;

 protected:
  bool InitContinent(const char* title, MenuLayerId menuId, int firstRegion, int regionCount);

 private:
  int menuId_ = 0;
  int firstRegion_ = 0;
  int regionCount_ = 0;
};

#define GAME_CONTINENT_CLASS(Name, Title, MenuId, First, Count)                 \
  class Name : public ContinentOilReservesLayer {                               \
   public:                                                                      \
    static Name* create() { return engine::makeNode<Name>(); }                  \
    bool init() override { return InitContinent(Title, MenuId, First, Count); } \
    const char* typeName() const override { return #Name; }                     \
  };

GAME_SCREEN_CLASS(WorldOilReservesLayer, OverlayLayer, "WORLD OIL RESERVES")
// clang-format off
GAME_CONTINENT_CLASS(AfricaOilReservesLayer, "AFRICAN OIL RESERVES", MenuLayerId::AfricaOilReserves, AfricaNorth, 5)
GAME_CONTINENT_CLASS(AustraliaOilReservesLayer, "AUSTRALIAN OIL RESERVES", MenuLayerId::AustraliaOilReserves, AustraliaNorth, 5)
GAME_CONTINENT_CLASS(AsiaOilReservesLayer, "ASIAN OIL RESERVES", MenuLayerId::AsiaOilReserves, AsiaCentral, 6)
GAME_CONTINENT_CLASS(EuropeOilReservesLayer, "EUROPEAN OIL RESERVES", MenuLayerId::EuropeOilReserves, EuropeEast, 4)
GAME_CONTINENT_CLASS(NorthAmericaOilReservesLayer, "NORTH AMERICAN OIL RESERVES", MenuLayerId::NorthAmericaOilReserves, NorthAmericaAlaska, 5)
GAME_CONTINENT_CLASS(SouthAmericaOilReservesLayer, "SOUTH AMERICAN OIL RESERVES", MenuLayerId::SouthAmericaOilReserves, SouthAmericaNorth, 3)
// clang-format on
#undef GAME_CONTINENT_CLASS
GAME_SCREEN_CLASS(WorldOilReservesUnlockedLayer, NotificationLayer, "OIL RESERVES UNLOCKED")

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
