#pragma once
// The model of one stock market: the player's own, or a friend's that the player invests in. A
// price walks between 1 and 50 every 4 s; stocks are bought and sold for oil (hundredths of a
// barrel), a stock costing price + 100. A friend's market pays dividends, the own market a resale
// bonus per stockholder. Its state is saved under "MyStockMarket" or "FriendsStockMarket<index>".
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/BigNumber.h"

class StockMarket : public engine::Node {
 public:
  static constexpr int kOwnMarket = 0;
  static constexpr int kFriendsMarket = 1;
  static constexpr float kPriceInterval = 4.0f;
  static constexpr size_t kPriceHistoryCount = 22;
  static constexpr int kMinPrice = 1;
  static constexpr int kMaxPrice = 50;
  static constexpr int kStockholderBonus = 10;  // resale percent per stockholder
  static constexpr int kPurchaseVolumeAll = 3;

  static StockMarket* create() { return engine::makeNode<StockMarket>(); }
  const char* typeName() const override { return "StockMarket"; }
  bool init() override;

  void Setup(int type, int index);
  void SaveState(bool cloud);
  void LoadState(bool cloud);
  // Clears the trading state; the purchase price, the history and the timer stay.
  void ResetState();
  bool IsActive() const { return state == 1; }
  // Trading starts: a first price of 20 to 30; the own market gets free stocks worth half the oil.
  void EnterStockMarket();
  // While open: a new price every 4 s of frame time, and a friend's market accrues dividends.
  void Update(float dt);
  // Makes price the current one and appends it to the graph's history (22 points at most).
  void AddPricePoint(int price);

  // The trade buttons: buy with the purchase volume's share of the oil, sell every stock, and pay
  // out the dividends.
  void BuyStocks();
  void SellStocks();
  void CollectDividends();

  int GetStockPricesCount() const { return static_cast<int>(priceHistory_.size()); }
  int GetStockPrices(int i) const;  // 0 is the oldest point
  const std::vector<int>& GetPriceHistory() const { return priceHistory_; }
  bool PopStockPriceChanged();
  int GetStockPriceInOil() const { return StockPrice + 100; }

  int GetType() const { return type_; }
  int GetIndex() const { return index_; }
  const std::string& GetPrefix() const { return prefix_; }

  // The saved fields.
  int state = 0;
  int StockPrice = 0;
  int StocksPurchasedPrice = 0;
  int PurchaseVolume = 0;  // 10 %, 25 %, 50 % or all of the oil
  BigNumber Stocks;
  BigNumber Dividends;
  // Not saved by the market.
  std::string friendId;
  int stockholderCount = 0;

 private:
  void UpdatePrice();
  void UpdateDividends();

  int type_ = kOwnMarket;
  int index_ = -1;
  std::string prefix_ = "MyStockMarket";
  float priceTimer_ = 0;
  bool priceChanged_ = false;
  std::vector<int> priceHistory_;
  std::string text_;  // reused for the big numbers' decimal text
  // Reused for every trade so that no number grows a new buffer per frame.
  BigNumber budget_, cost_, proceeds_, stepDividends_;
};
