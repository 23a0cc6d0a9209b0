/*
 * Runs one market's whole cycle: it opens with a random price, moves that price on a timer, and
 * turns oil into stocks and back through the main layer. Every new price goes through
 * AddPricePoint, so the current price and the newest point of the graph agree after each step.
 * Trades and dividends work in truncating whole-number arithmetic on big numbers that are kept as
 * members and overwritten each time. Setup has to come before SaveState and LoadState, because it
 * chooses the prefix of their keys.
 */
#include "game/StockMarket.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/SaveCheck.h"

namespace {

// The share of the oil one buy spends, in percent, by purchase volume (the last means all of it).
// clang-format off
constexpr uint64_t kVolumePercent[] = {
    10,
    25,
    50,
};
// clang-format on

}  // namespace

bool StockMarket::init() {
  if (!engine::Node::init()) return false;
  // AddPricePoint trims before it appends, so the history stays within this reservation and the
  // vector need not grow again.
  priceHistory_.reserve(kPriceHistoryCount);
  return true;
}

// Gives the market its identity and restarts the price timer; the trading state is left as it is.
// The index becomes part of the save prefix for a friend's market only, so two friends' markets
// with the same index would share their saved values.
void StockMarket::Setup(int type, int index) {
  type_ = type;
  index_ = index;
  if (type == kOwnMarket) {
    prefix_ = "MyStockMarket";
  } else {
    // Large enough for any int: the text takes 18 characters, the number at most 11, and the
    // terminator one.
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "FriendsStockMarket%i", index);
    prefix_ = prefix;
  }
  priceTimer_ = 0;
}

// Writes the fields that LoadState reads back under the same names, so a name changed here must
// change there too. The price history, the timer, the friend id and the stockholder count are not
// written.
void StockMarket::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  // One buffer serves both helpers and is rewritten for each field, for example to
  // "FriendsStockMarket2_StockPrice".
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

// Restores the saved fields and brings each number that later indexes or divides into its range.
// The order matters: the state is read before the price is clamped, because only an open market
// needs a price of at least 1, while a closed one may keep 0.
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
  // IsActive tests for exactly 1, so a larger saved value, such as 7, is brought down to 1 and
  // counts as open.
  state = std::clamp(getInt("State"), 0, 1);
  StockPrice = getInt("StockPrice");
  StocksPurchasedPrice = getInt("StocksPurchasedPrice");
  // BuyStocks uses this as an index into kVolumePercent, with the top value standing for all the
  // oil.
  PurchaseVolume = std::clamp(getInt("PurchaseVolume"), 0, kPurchaseVolumeAll);
  getBig("Stocks", Stocks);
  getBig("Dividends", Dividends);
  // An open market always has a price the trades can divide by.
  StockPrice = std::clamp(StockPrice, IsActive() ? kMinPrice : 0, kMaxPrice);
  // The history is not saved, so the graph starts again from a single point, the price just
  // loaded.
  priceHistory_.clear();
  AddPricePoint(StockPrice);
  // The stockholder count comes from the main layer on each load; without a main layer there is no
  // resale bonus.
  MainLayer* main = GameManager::GetMainLayer();
  stockholderCount = main ? main->GetPlayWithFriendsInvitedStockholdersCount() : 0;
  // The game has always read a high purchase price back as 100, not as the top price.
  StocksPurchasedPrice = std::max(StocksPurchasedPrice, 0);
  // A saved 50 stays 50, while 51 and above become 100.
  if (StocksPurchasedPrice >= kMaxPrice + 1) StocksPurchasedPrice = 100;
}

// Closes the market but leaves its type, index and prefix, so it can be entered or loaded again
// without another Setup.
void StockMarket::ResetState() {
  state = 0;
  friendId.clear();
  StockPrice = PurchaseVolume = stockholderCount = 0;
  Stocks.SetZero();
  Dividends.SetZero();
}

// Does not check the price, so callers pass one already in range; the clamping is done in
// LoadState and UpdatePrice.
void StockMarket::AddPricePoint(int price) {
  StockPrice = price;
  // Leaves the 21 newest points, so that the append below brings the history back to 22; a full
  // history loses just its oldest point.
  if (priceHistory_.size() >= kPriceHistoryCount)
    priceHistory_.erase(priceHistory_.begin(), priceHistory_.end() - (kPriceHistoryCount - 1));
  priceHistory_.push_back(price);
}

// An index outside the history gives 0, which is below the lowest price of an open market.
int StockMarket::GetStockPrices(int i) const {
  if (i < 0 || i >= GetStockPricesCount()) return 0;
  return priceHistory_[static_cast<size_t>(i)];
}

// Reads and clears the flag in one call, so a price step is reported once and a second call before
// the next step returns false. Only UpdatePrice raises the flag; entering or loading a market does
// not.
bool StockMarket::PopStockPriceChanged() {
  const bool changed = priceChanged_;
  priceChanged_ = false;
  return changed;
}

void StockMarket::EnterStockMarket() {
  StocksPurchasedPrice = 0;
  state = 1;
  priceHistory_.clear();
  // Sets StockPrice as well as the first graph point, so it has to run before the purchase price
  // and the free stocks are worked out from it.
  AddPricePoint(20 + static_cast<int>(lrand48() % 11));
  Stocks.SetZero();
  if (type_ == kOwnMarket) {
    // Free stocks worth half the oil; the oil itself stays.
    StocksPurchasedPrice = StockPrice;
    if (MainLayer* main = GameManager::GetMainLayer()) {
      // With 1000000 oil and a price of 25, half the oil is 500000, a stock costs 125, and the
      // market starts with 4000 stocks.
      Stocks.Set(main->Oil);
      Stocks.Div(100);
      Stocks.Mul(50);
      Stocks.Div(static_cast<uint64_t>(GetStockPriceInOil()));
    }
  }
  Dividends.SetZero();
  priceTimer_ = 0;
}

// A closed market does not even advance its timer. On a friend's market the price moves first, so
// the dividends of a step are reckoned at the new price.
void StockMarket::Update(float dt) {
  if (!IsActive()) return;
  priceTimer_ += dt;
  if (priceTimer_ < kPriceInterval) return;
  UpdatePrice();
  if (type_ == kFriendsMarket) UpdateDividends();
}

void StockMarket::UpdatePrice() {
  // The timer restarts from zero instead of carrying the excess over, so one long frame of 10 s
  // gives a single price step.
  priceTimer_ = 0;
  priceChanged_ = true;
  const long band = lrand48() % 5;
  const long r = lrand48();
  // Picks the size of the move: one time in five 0 to 2, one in five 3 to 6, one in five 7 to 11,
  // and for the two remaining bands 11 to 16. Large moves are therefore the most frequent.
  const int step = band == 0   ? static_cast<int>(r % 3)
                   : band == 1 ? 3 + static_cast<int>(r % 4)
                   : band == 2 ? 7 + static_cast<int>(r % 5)
                               : 11 + static_cast<int>(r % 6);
  // Draws of 50 to 99 go up and 0 to 49 go down, an even chance whatever the current price is.
  const bool up = lrand48() % 100 >= 50;
  // A move past either end stops there: 45 plus 12 gives 50, and 5 minus 11 gives 1.
  AddPricePoint(std::clamp(StockPrice + (up ? step : -step), kMinPrice, kMaxPrice));
}

void StockMarket::UpdateDividends() {
  // Truncated at every step, so small holdings earn nothing.
  if (Stocks.IsZero()) return;
  // Each step pays stocks times price divided by 10000: 4000 stocks at a price of 25 earn 10,
  // while 300 stocks at 25 come to 7500 and earn 0.
  stepDividends_.Set(Stocks);
  stepDividends_.Mul(static_cast<uint64_t>(StockPrice));
  stepDividends_.Div(10000);
  Dividends.Add(stepDividends_);
}

// Spends a share of the oil on whole stocks. The purchase price is worked out first, while Stocks
// still tells whether this is a first buy; a later buy at 31 on top of 20 gives 25, as the half is
// dropped.
void StockMarket::BuyStocks() {
  // A plain mean of the two prices, not weighted by the stocks held; set even when nothing is bought.
  StocksPurchasedPrice = Stocks.IsZero() ? StockPrice : (StockPrice + StocksPurchasedPrice) / 2;
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  budget_.Set(main->Oil);
  // The full volume has no entry in the table, so it skips this block and leaves the whole oil as
  // the budget. The test also keeps the index within the table's three entries.
  if (PurchaseVolume >= 0 && PurchaseVolume < kPurchaseVolumeAll) {
    budget_.Div(100);
    budget_.Mul(kVolumePercent[PurchaseVolume]);
  }
  // The floor of 1 keeps the division below from ever dividing by zero.
  const auto priceInOil = static_cast<uint64_t>(std::max(GetStockPriceInOil(), 1));
  budget_.Div(priceInOil);  // the stocks bought
  // The cost is built back up from the whole stocks, so oil that does not pay for a full stock is
  // not taken. With 10000 oil at 25 % and a price of 20, the budget of 2500 buys 20 stocks at 120
  // each; 2400 is charged and 100 stays.
  cost_.Set(budget_);
  cost_.Mul(priceInOil);
  Stocks.Add(budget_);
  main->SubOil(cost_);
  main->OnOilChanged(false, 0);
}

// Sells the whole holding at the current price; there is no partial sale.
void StockMarket::SellStocks() {
  StocksPurchasedPrice = 0;
  // Taken before Stocks is cleared. For example, 20 stocks at 120 give 2400, and three
  // stockholders raise that by 30 % to 3120.
  proceeds_.Set(Stocks);
  proceeds_.Mul(static_cast<uint64_t>(std::max(GetStockPriceInOil(), 0)));
  // +10 % per stockholder, without a ceiling.
  if (stockholderCount >= 1)
    proceeds_.MulDiv(static_cast<uint64_t>(stockholderCount) * kStockholderBonus + 100, 100);
  Stocks.SetZero();
  if (MainLayer* main = GameManager::GetMainLayer()) {
    main->AddOil(proceeds_);
    main->OnOilChanged(false, 1);
  }
}

// Pays out the accrued dividends at their full amount; the stocks stay and go on earning.
void StockMarket::CollectDividends() {
  if (MainLayer* main = GameManager::GetMainLayer()) {
    main->AddOil(Dividends);
    main->OnOilChanged(false, 1);
  }
  // Cleared only after AddOil has been handed the amount, since Dividends itself is the argument.
  Dividends.SetZero();
}
