#pragma once
// The model of one stock market: the player's own, or a friend's that the player invests in. Its
// state is saved under the prefix "MyStockMarket" or "FriendsStockMarket<index>".
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/BigNumber.h"

class StockMarket : public engine::Node {
 public:
  static constexpr int kOwnMarket = 0;
  static constexpr int kFriendsMarket = 1;
  static constexpr float kPriceInterval = 4.0f;

  static StockMarket* create() { return engine::makeNode<StockMarket>(); }
  const char* typeName() const override { return "StockMarket"; }

  void Setup(int type, int index);
  void SaveState(bool cloud);
  void LoadState(bool cloud);
  void ResetState();
  bool IsActive() const { return state == 1; }
  // Trading starts: a first price of 20 to 30; the own market gets free stocks worth half the oil.
  void EnterStockMarket();
  // While open: a new price every 4 s of frame time, and a friend's market accrues dividends.
  void Update(float dt);
  // Appends a price to the graph's history (22 points at most) and makes it the current price.
  void AddPricePoint(int price);
  static constexpr size_t kPriceHistoryCount = 22;

  int GetType() const { return type_; }
  int GetIndex() const { return index_; }
  const std::string& GetPrefix() const { return prefix_; }
  const std::vector<int>& GetPriceHistory() const { return priceHistory_; }

  // The saved fields.
  int state = 0;
  int StockPrice = 0;
  int StocksPurchasedPrice = 0;
  int PurchaseVolume = 0;
  BigNumber Stocks;
  BigNumber Dividends;
  std::string friendId;
  int stockholderCount = 0;

 private:
  int type_ = kOwnMarket;
  int index_ = 0;
  std::string prefix_ = "MyStockMarket";
  float priceTimer_ = 0;
  std::vector<int> priceHistory_;
  std::string text_;  // reused for the big numbers' decimal text
  BigNumber scratch_;  // the dividends of one price step
};
