#pragma once
// The stock markets screen (menu 33): the player's own market card above a swiped strip of one card
// per friend's market and, on the last page, the invitation card. It runs every card's buttons: the
// trades, the purchase volume, entering the own market, and the requests to friends (which, without
// a log-in to the social network, open the play-with-friends screen instead).
#include <vector>

#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class StockMarket;
class StockMarketContainer;

class StockMarketsLayer : public OverlayLayer, public StockMarketsScreenPart {
 public:
  // A card's height on the screen (a 60-high head over a 612-high body, and a margin).
  static constexpr float kCardHeight = 680;

  static StockMarketsLayer* create() { return engine::makeNode<StockMarketsLayer>(); }
  bool init() override;
  const char* typeName() const override { return "StockMarketsLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  // A page swipe starts only on the strip's band of cards.
  bool IsTouchInSwipeRegion(engine::Touch* touch) override;
  using MenuLayer::HandleTouchForChildren;
  bool HandleTouchForChildren(engine::Touch* touch) override;
  // A tap on the strip that did not swipe: its tiles are plain sprites.
  void HandleOnTouchEndedWithoutPagesSwipe(engine::Touch* touch) override;

  // The strip's cards of the current page and its neighbours are built.
  void UpdatePageChangedInfo() override;

  void AddStockMarket(StockMarket* market) override;
  void RemoveFriendsStockMarkets() override;
  void ShowFriendsStockMarkets(bool show) override;
  void EnableFriendsStockMarkets(bool enable) { ShowFriendsStockMarkets(enable); }
  void OnMyStockMarketLoaded() override;
  void OnCanEnterStockMarketChange() override;
  // The own market opens for trading (its enter button); false when it is open already.
  bool EnterStockMarket();

  static float GetStockMarketCardHeight() { return kCardHeight; }
  // The friend's card of the current page (null on the invitation card's page).
  StockMarketContainer* GetCurrentStockMarketContainer() const;
  // The first strip card without a market: the invitation card.
  StockMarketContainer* GetEmptyStockMarketContainer() const;
  // Jumps to the invitation card's page.
  void SelectEmptyStockMarketContainer();
  StockMarketContainer* GetMyStockMarketContainer() const { return myCard_; }
  // The strip's cards in their list order: the invitation card first, then the friends' cards.
  const std::vector<StockMarketContainer*>& GetStripCards() const { return strip_; }
  int GetFriendsMarketCardCount() const { return static_cast<int>(strip_.size()) - 1; }
  bool AreFriendsStockMarketsShown() const;

 private:
  // A social request needs a log-in; without one the play-with-friends screen opens.
  bool LoggedInOrShowFriends();
  // Chooses a purchase volume of a card's market: false when it was that already.
  static bool ChooseVolume(StockMarketContainer* card, int volume);
  void PlaceInvitationCard();
  void BuildCardsNearCurrentPage();
  float StripTop() const;

  StockMarketContainer* myCard_ = nullptr;
  std::vector<StockMarketContainer*> strip_;  // the invitation card first, then the friends' cards
};
