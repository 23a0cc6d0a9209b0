#include "game/StockMarket.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/SaveCheck.h"

void StockMarket::Setup(int type, int index) {
  type_ = type;
  index_ = index;
  if (type == kOwnMarket) {
    prefix_ = "MyStockMarket";
  } else {
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "FriendsStockMarket%i", index);
    prefix_ = prefix;
  }
  priceTimer_ = 0;
}

void StockMarket::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[96];
  auto setInt = [&](const char* name, int v) {
    std::snprintf(key, sizeof key, "%s_%s", prefix_.c_str(), name);
    gm->UserStoreSetIntegerForKey(key, v, cloud);
  };
  auto setBig = [&](const char* name, const BigNumber& v) {
    std::snprintf(key, sizeof key, "%s_%s", prefix_.c_str(), name);
    v.ToDecimal(text_);
    gm->UserStoreSetStringForKey(key, text_, cloud);
  };
  setInt("State", state);
  setInt("StockPrice", StockPrice);
  setInt("StocksPurchasedPrice", StocksPurchasedPrice);
  setInt("PurchaseVolume", PurchaseVolume);
  setBig("Stocks", Stocks);
  setBig("Dividends", Dividends);
}

void StockMarket::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[96];
  auto getInt = [&](const char* name) {
    std::snprintf(key, sizeof key, "%s_%s", prefix_.c_str(), name);
    return gm->UserStoreGetIntegerForKey(key, 0, cloud);
  };
  auto getBig = [&](const char* name, BigNumber& v) {
    std::snprintf(key, sizeof key, "%s_%s", prefix_.c_str(), name);
    LoadBigNumberText(gm->UserStoreGetStringForKey(key, "0", cloud), "0", v);
  };
  state = std::clamp(getInt("State"), 0, 1);
  StockPrice = getInt("StockPrice");
  StocksPurchasedPrice = getInt("StocksPurchasedPrice");
  PurchaseVolume = std::clamp(getInt("PurchaseVolume"), 0, 3);
  getBig("Stocks", Stocks);
  getBig("Dividends", Dividends);
  // An open market always has a price the trading rules can divide by.
  if (state == 1)
    StockPrice = std::clamp(StockPrice, 1, 50);
  else
    StockPrice = std::clamp(StockPrice, 0, 50);
  StocksPurchasedPrice = std::max(StocksPurchasedPrice, 0);
  if (StocksPurchasedPrice >= 51) StocksPurchasedPrice = 100;
  priceHistory_.push_back(StockPrice);
  if (priceHistory_.size() > 64) priceHistory_.erase(priceHistory_.begin());
  MainLayer* main = GameManager::GetMainLayer();
  stockholderCount = main ? main->GetPlayWithFriendsInvitedStockholdersCount() : 0;
}

void StockMarket::ResetState() {
  state = 0;
  friendId.clear();
  StockPrice = StocksPurchasedPrice = PurchaseVolume = 0;
  Stocks.SetZero();
  Dividends.SetZero();
}

// --- trading (the stock-market screen enters the markets; the main loop steps them) ---

void StockMarket::AddPricePoint(int price) {
  StockPrice = price;
  if (priceHistory_.size() >= kPriceHistoryCount)
    priceHistory_.erase(priceHistory_.begin(), priceHistory_.end() - (kPriceHistoryCount - 1));
  priceHistory_.push_back(price);
}

void StockMarket::EnterStockMarket() {
  StocksPurchasedPrice = 0;
  state = 1;
  priceHistory_.clear();
  AddPricePoint(20 + static_cast<int>(lrand48() % 11));
  Stocks.SetZero();
  if (type_ == kOwnMarket) {
    StocksPurchasedPrice = StockPrice;
    if (MainLayer* main = GameManager::GetMainLayer()) {
      Stocks.Set(main->Oil);
      Stocks.Div(100);
      Stocks.Mul(50);
      Stocks.Div(static_cast<uint64_t>(StockPrice + 100));
    }
  }
  Dividends.SetZero();
  priceTimer_ = 0;
}

void StockMarket::Update(float dt) {
  if (state != 1) return;
  priceTimer_ += dt;
  if (priceTimer_ < kPriceInterval) return;
  priceTimer_ = 0;
  const long band = lrand48() % 5;
  const long r = lrand48();
  const int step = band == 0 ? static_cast<int>(r % 3)
                   : band == 1 ? 3 + static_cast<int>(r % 4)
                   : band == 2 ? 7 + static_cast<int>(r % 5)
                               : 11 + static_cast<int>(r % 6);
  const bool up = lrand48() % 100 >= 50;
  AddPricePoint(std::clamp(StockPrice + (up ? step : -step), 1, 50));
  if (type_ == kFriendsMarket && !Stocks.IsZero()) {
    scratch_.Set(Stocks);
    scratch_.Mul(static_cast<uint64_t>(StockPrice));
    scratch_.Div(10000);
    Dividends.Add(scratch_);
  }
}
