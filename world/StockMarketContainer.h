#pragma once
// The card that shows one stock market on the stock markets screen: a head with its title, a price
// graph of the last 22 prices, the stock count with BUY and SELL, the purchase-volume tiles, and the
// stockholders panel (the own market) or the dividends panel (a friend's). Until its market is
// entered it shows the enter panel instead; a card without a market is the invitation card, which
// only ever shows that panel. A friend's card shows the friend's downloaded profile picture.
//
// The card stands in the parent the screen hands over (the screen for the own card, the swipe
// pages for the others); its elements are its own children, placed from its top-left corner, so
// they move with it and go with it. Every button's tap goes to the screen's MenuCallback. The card keeps a
// plain pointer to its market, which the main layer owns.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Http.h"
#include "engine/Node.h"

namespace engine {
class Label;
class Menu;
class Sprite;
class Texture;
}  // namespace engine
class MyMenuItem;
class StockMarket;
class StockMarketsLayer;

// The buttons and tiles of every card, told apart by the screen.
enum StockMarketTag : int {
  kTagEnterMyStockMarket = 149,
  kTagEnterFriendsStockMarket = 150,
  kTagBuyMyStocks = 151,
  kTagSellMyStocks = 152,
  kTagGetStockholders = 153,
  kTagMyPurchaseVolume = 154,  // to 157: 10 %, 25 %, 50 %, all
  kTagBuyFriendsStocks = 158,
  kTagSellFriendsStocks = 159,
  kTagCollectDividends = 160,
  kTagFriendsPurchaseVolume = 161,  // to 164
  kTagInviteFriends = 165,
  kTagAddFriendsStockMarket = 166,
};

class StockMarketContainer : public engine::Node {
 public:
  static constexpr int kGraphPoints = 22;
  static constexpr int kVolumeTiles = 4;
  static constexpr int kGridLines = 11;
  static constexpr int kPictureSize = 256;
  // The largest picture answer decoded.
  static constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;

  static StockMarketContainer* create() { return engine::makeNode<StockMarketContainer>(); }
  ~StockMarketContainer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "StockMarketContainer"; }

  // Sets the card up at its position; no market makes the invitation card. Its elements are made now,
  // or, without build, at the first Build (a strip card when its page comes near).
  void Setup(engine::Node* parent, StockMarketsLayer* screen, StockMarket* market, bool build = true);
  void Build();
  bool IsBuilt() const { return built_; }
  // The own market was loaded or reset: the panels of its state.
  void OnStateLoaded();
  // The market was just entered: the trading panels.
  void OnEnterStockMarket();
  void UpdateGraph();
  void UpdateStockTrade();
  void UpdatePurchaseVolume();
  void UpdateStockholders();
  void UpdateDividends();
  void SetVisibleStockTrade(bool visible);
  void SetVisibleGraph(bool visible);
  void SetVisiblePurchaseVolume(bool visible);
  void SetVisibleStockholders(bool visible);
  void SetVisibleDividends(bool visible);
  void SetVisibleEnterStockMarket(bool visible);
  // The screen moved the card sideways: every element follows.
  void OnPositionChanged();
  // Takes every element off the card and drops the pending picture (before the card is dropped).
  void Cleanup();
  void MenuOnSelectedCallback(engine::Node* sender);

  // The own card opens once the science lab has its first level; the others always.
  bool CanEnterStockMarket() const;
  void OnCanEnterStockMarketChange();
  // The head of a strip card: "FRIEND n/m" and the add button on a friend's card.
  void UpdateFriendsInfo();
  // Asks friends to become stockholders of the own market.
  void OnGetStockholder();
  void FBOnGameRequestGetStockholder(int result, const std::vector<std::string>& friendIds);
  // Downloads the friend's picture into the writable folder, then shows it.
  void FetchProfilePicture(const std::string& friendId, int size, bool force);
  void OnProfilePictureResponse(const std::string& path, const engine::HttpResponse& response);
  void OnImageAsyncLoaded(engine::Texture* texture);

  bool IsMyStockMarket() const;
  bool IsFriendSide() const { return !IsMyStockMarket(); }
  StockMarketsLayer* GetStockMarketsLayer() const { return screen_; }
  StockMarket* GetStockMarket() const { return market_; }
  // The card's elements, for the screen and for tests.
  engine::Menu* GetMenu() const { return menu_; }
  MyMenuItem* GetEnterButton() const { return enterButton_; }
  MyMenuItem* GetInviteButton() const { return inviteButton_; }
  MyMenuItem* GetBuyButton() const { return buyButton_; }
  MyMenuItem* GetSellButton() const { return sellButton_; }
  MyMenuItem* GetCollectButton() const { return collectButton_; }
  MyMenuItem* GetStockholdersButton() const { return stockholdersButton_; }
  MyMenuItem* GetAddButton() const { return addButton_; }
  engine::Label* GetLockLabel() const { return lockLabel_; }
  engine::Label* GetHelpLabel(int row) const;
  engine::Label* GetFriendLabel() const { return friendLabel_; }
  engine::Label* GetStockCountLabel() const { return stockCountLabel_; }
  engine::Label* GetDividendsLabel() const { return dividendsLabel_; }
  engine::Label* GetStockholdersLabel() const { return stockholdersLabel_; }
  engine::Label* GetResellBonusLabel() const { return resellBonusLabel_; }
  engine::Label* GetPriceLabel() const { return priceLabel_; }
  engine::Label* GetPriceChangeLabel() const { return priceChangeLabel_; }
  engine::Sprite* GetVolumeTile(int volume) const;
  engine::Sprite* GetGraphPoint(int i) const;
  engine::Sprite* GetGraphSegment(int i) const;
  engine::Sprite* GetProfilePicture() const { return picture_; }
  int GetVisibleGraphPointCount() const;
  int GetVisibleGraphSegmentCount() const;

 private:
  // Adds a node to the card at a place measured from the card's top-left corner.
  template <class N>
  N* Place(N* node, engine::Vec2 position, int z);
  engine::Label* MakeLabel(const std::string& text, float scale, engine::Vec2 anchor, engine::Vec2 position,
                           int z);
  engine::Sprite* MakeRectangle(engine::Size size, engine::Color3B colour, engine::Vec2 anchor,
                                engine::Vec2 position, int z);
  MyMenuItem* MakeButton(const char* normal, const char* selected, const char* disabled, int tag,
                         engine::Vec2 position);
  void CreateBase();
  void CreateStockTrade();
  void CreateGraph();
  void CreatePurchaseVolume();
  void CreateEnterStockMarket();
  void CreateStockholders();
  void CreateDividends();
  void ShowTradingPanels();
  void HideTradingPanels();
  void PlaceIconBeside(engine::Sprite* icon, const MyMenuItem* button);
  void DropPendingPicture();
  // The elements are the card's children, placed from its top-left corner, the card's origin.
  static constexpr float Left() { return 0; }
  static constexpr float Top() { return 0; }

  engine::Node* parent_ = nullptr;
  StockMarketsLayer* screen_ = nullptr;
  StockMarket* market_ = nullptr;
  std::vector<MyMenuItem*> buttons_;
  engine::Menu* menu_ = nullptr;
  bool built_ = false;
  float bodyTop_ = 0;

  // base
  engine::Sprite* headStrip_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  engine::Sprite* pictureFrame_ = nullptr;
  engine::Label* pictureQuestionLabel_ = nullptr;
  engine::Sprite* picture_ = nullptr;
  engine::Sprite* addFrame_ = nullptr;
  MyMenuItem* addButton_ = nullptr;
  engine::Label* friendLabel_ = nullptr;
  engine::Sprite* body_ = nullptr;
  engine::Sprite* socialIcon_ = nullptr;
  engine::Sprite* inviteSocialIcon_ = nullptr;
  // enter panel
  engine::Label* lockLabel_ = nullptr;
  std::array<engine::Label*, 3> rowNumbers_{};
  std::array<engine::Label*, 3> helpLabels_{};
  MyMenuItem* enterButton_ = nullptr;
  MyMenuItem* inviteButton_ = nullptr;
  // trade panel
  engine::Label* stocksTitleLabel_ = nullptr;
  engine::Label* stockCountLabel_ = nullptr;
  MyMenuItem* buyButton_ = nullptr;
  MyMenuItem* sellButton_ = nullptr;
  engine::Sprite* divider_ = nullptr;
  // stockholders panel
  engine::Label* stockholdersLabel_ = nullptr;
  engine::Label* resellBonusLabel_ = nullptr;
  MyMenuItem* stockholdersButton_ = nullptr;
  // dividends panel
  engine::Label* dividendsTitleLabel_ = nullptr;
  engine::Label* dividendsLabel_ = nullptr;
  MyMenuItem* collectButton_ = nullptr;
  // purchase volume
  engine::Label* volumeTitleLabel_ = nullptr;
  std::array<engine::Sprite*, kVolumeTiles> volumeTiles_{};
  std::array<engine::Label*, kVolumeTiles> volumeLabels_{};
  // graph
  engine::Sprite* graphFrame_ = nullptr;
  engine::Sprite* graphPanel_ = nullptr;
  engine::Label* priceLabel_ = nullptr;
  engine::Label* priceChangeLabel_ = nullptr;
  float graphBaseY_ = 0;
  std::array<engine::Sprite*, kGridLines> gridRows_{};
  std::array<engine::Sprite*, kGraphPoints> gridColumns_{};
  std::array<engine::Sprite*, kGraphPoints> points_{};
  std::array<engine::Sprite*, kGraphPoints - 1> segments_{};

  std::pair<int, int> friendsShown_{-1, -1};  // the head's "FRIEND n/m"
  // The picture download under way (none when 0); a dropped card cancels it.
  engine::Http::RequestId pictureRequest_ = 0;
  bool pictureLoading_ = false;  // the downloaded file is being loaded as a texture
};
