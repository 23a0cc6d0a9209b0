// The stock market model: its price walk, the trades and the oil they move, dividends, and the
// market's save, load and reset.
#include <cstdlib>

#include "game/StockMarket.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Exercises the stock market model without its screen, on the game's own market and on a friend's
// market made by the test. Entering a market starts its price history, Update moves the price in
// four-second steps, and trades and collected dividends go through the game's oil. The price walk
// draws from lrand48, so tests that predict it seed with srand48 and repeat the draws in the same
// order. A stock costs and sells for its price plus 100 oil, before stockholder bonuses.
class StockMarketTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  StockMarket* Mine() { return Main()->GetMyStockMarket(); }
  // An entered own market at this price, with no stocks.
  StockMarket* MineAt(int price) {
    StockMarket* mine = Mine();
    mine->EnterStockMarket();
    // Clears whatever stocks entering left. The price is added last because entering sets a
    // starting price of its own.
    mine->Stocks.SetZero();
    mine->AddPricePoint(price);
    return mine;
  }
  static void StoreInt(const char* key, int value) {
    sharedGameManager()->UserStoreSetIntegerForKey(key, value, false);
  }
};

// The walk as the game has always drawn it: band, step, direction, then the 1..50 limits.
int NextPrice(int price) {
  const long band = lrand48() % 5;
  // Drawn before the band is applied, so a step takes three draws in a fixed order; changing that
  // order would shift the later prices.
  const long r = lrand48();
  const long lowest[] = {0, 3, 7, 11, 11};
  const long widths[] = {3, 4, 5, 6, 6};
  // The bands give steps of 0-2, 3-6, 7-11 and, for two bands out of five, 11-16.
  const int step = static_cast<int>(lowest[band] + r % widths[band]);
  const bool up = lrand48() % 100 >= 50;
  const int next = price + (up ? step : -step);
  // Overshoot is cut off, not reflected: 45 + 12 becomes 50 and 4 - 7 becomes 1.
  return next > 50 ? 50 : next < 1 ? 1 : next;
}

TEST_F(StockMarketTest, PricesWalkFromAFixedSeedInFourSecondSteps) {
  srand48(2024);
  Mine()->EnterStockMarket();
  srand48(2024);
  std::vector<int> expected{20 + static_cast<int>(lrand48() % 11)};
  for (int i = 0; i < 21; ++i) expected.push_back(NextPrice(expected.back()));
  // Rewinds the generator so the market repeats the draws behind the expected list; another
  // lrand48 call in between would break the match.
  srand48(2024);
  Mine()->EnterStockMarket();
  EXPECT_FALSE(Mine()->PopStockPriceChanged());
  // 21 rounds of 4.5 s make 94.5 s; carrying the half seconds over would give 23 steps instead of
  // 21.
  for (int i = 0; i < 21; ++i) {
    Mine()->Update(3.0f);
    Mine()->Update(1.5f);  // the part above 4 s is dropped
    ASSERT_TRUE(Mine()->PopStockPriceChanged());
    EXPECT_FALSE(Mine()->PopStockPriceChanged());
  }
  EXPECT_EQ(Mine()->GetPriceHistory(), expected);
  ASSERT_EQ(Mine()->GetStockPricesCount(), 22);
  EXPECT_EQ(Mine()->GetStockPrices(0), expected.front());
  EXPECT_EQ(Mine()->GetStockPrices(21), Mine()->StockPrice);
  EXPECT_EQ(Mine()->GetStockPriceInOil(), Mine()->StockPrice + 100);
}

TEST_F(StockMarketTest, AHundredThousandStepsKeepTwentyTwoPointsWithinTheLimits) {
  srand48(5);
  Mine()->EnterStockMarket();
  bool sawTop = false, sawBottom = false;
  for (int i = 0; i < 100000; ++i) {
    Mine()->Update(StockMarket::kPriceInterval);
    ASSERT_GE(Mine()->StockPrice, 1);
    ASSERT_LE(Mine()->StockPrice, 50);
    sawTop |= Mine()->StockPrice == 50;
    sawBottom |= Mine()->StockPrice == 1;
  }
  // Reaching both ends shows that the limits were really tested by the walk.
  EXPECT_TRUE(sawTop && sawBottom);
  EXPECT_EQ(Mine()->GetPriceHistory().size(), StockMarket::kPriceHistoryCount);
  EXPECT_EQ(Mine()->GetPriceHistory().back(), Mine()->StockPrice);
  EXPECT_TRUE(Mine()->Dividends.IsZero());  // the own market pays none
}

TEST_F(StockMarketTest, BuyingSpendsTheVolumesShareOfTheOilInWholeStocks) {
  struct Case {
    uint64_t oil;
    int price, volume;
    uint64_t bought, oilLeft;
  };
  // clang-format off
  const Case cases[] = {
      {2345, 20, 0, 1, 2225},
      {2345, 20, 3, 19, 65},
      {99, 20, 0, 0, 99},
      {100000, 50, 1, 166, 100000 - 166 * 150},
      {100000, 1, 2, 495, 100000 - 495 * 101},
  };
  // clang-format on
  for (const Case& c : cases) {
    StockMarket* mine = MineAt(c.price);
    // Volumes 0 to 3 spend 10, 25, 50 and 100 percent of the oil. With 2345 oil at price 20,
    // volume 3 buys 2345 / 120 = 19 stocks for 2280 and leaves 65.
    mine->PurchaseVolume = c.volume;
    Main()->Oil.Set(c.oil);
    mine->BuyStocks();
    EXPECT_EQ(mine->Stocks.ToU64(), c.bought) << c.oil << " at " << c.price;
    EXPECT_EQ(Main()->Oil.ToU64(), c.oilLeft) << c.oil << " at " << c.price;
    EXPECT_EQ(mine->StocksPurchasedPrice, c.price);  // set even when nothing was bought
  }
}

TEST_F(StockMarketTest, ASecondBuyMakesThePurchasePriceThePlainMean) {
  StockMarket* mine = MineAt(20);
  mine->PurchaseVolume = 0;
  Main()->Oil.Set(1000000);
  mine->BuyStocks();
  ASSERT_EQ(mine->Stocks.ToU64(), 833u);
  mine->AddPricePoint(31);
  mine->PurchaseVolume = 3;
  mine->BuyStocks();
  // (20 + 31) / 2 is 25.5, cut to 25; weighting by the 833 and 6870 stocks bought would give 29.
  EXPECT_EQ(mine->StocksPurchasedPrice, 25);  // not weighted by the stocks held
}

TEST_F(StockMarketTest, SellingPaysTenPercentMorePerStockholder) {
  struct Case {
    const char* stockholders[3];
    int count;
    uint64_t paid;
  };
  // clang-format off
  const Case cases[] = {
      {{}, 0, 1300},
      {{"11", "12", "13"}, 3, 1690},
  };
  // clang-format on
  for (const Case& c : cases) {
    Main()->invitedStockholders.clear();
    Main()->UpdatePlayWithFriendsInvitedStockholdersList(
        std::vector<std::string>(c.stockholders, c.stockholders + c.count));
    StockMarket* mine = Mine();
    // Saved first so that the load brings back the current state; the stocks and price are set
    // after it, or the load would overwrite them.
    mine->SaveState(false);
    mine->LoadState(false);  // the load takes the stockholders from the invited list
    ASSERT_EQ(mine->stockholderCount, c.count);
    MineAt(30)->Stocks.Set(10);
    mine->StocksPurchasedPrice = 24;
    Main()->Oil.Set(500);
    const BigNumber lifetime = Main()->LifetimeOilEarnings;
    mine->SellStocks();
    // Ten stocks at 30 + 100 pay 1300; three stockholders add 30 percent, giving 1690.
    EXPECT_EQ(Main()->Oil.ToU64(), 500 + c.paid) << c.count;
    BigNumber earned = Main()->LifetimeOilEarnings;
    earned.Sub(lifetime);
    EXPECT_EQ(earned.ToU64(), c.paid);
    EXPECT_TRUE(mine->Stocks.IsZero());
    EXPECT_EQ(mine->StocksPurchasedPrice, 0);
  }
}

TEST_F(StockMarketTest, FriendsDividendsTruncateAtEveryStepAndArePaidOut) {
  engine::RefPtr<StockMarket> market(StockMarket::create());
  market->Setup(StockMarket::kFriendsMarket, 0);
  srand48(99);
  market->EnterStockMarket();
  market->Stocks.Set(1000);
  uint64_t expected = 0;
  for (int i = 0; i < 10; ++i) {
    market->Update(4.0f);
    // Truncated per step and summed, using the price after the step.
    expected += 1000u * static_cast<uint64_t>(market->StockPrice) / 10000;  // 2.5 earns 2
  }
  EXPECT_EQ(market->Dividends.ToU64(), expected);
  // 99 stocks earn nothing at any price.
  market->Dividends.SetZero();
  // Even at the top price, 99 * 50 / 10000 is below one.
  market->Stocks.Set(99);
  for (int i = 0; i < 10; ++i) {
    market->AddPricePoint(50);
    market->Update(4.0f);
  }
  EXPECT_TRUE(market->Dividends.IsZero());
  market->Dividends.Set(777);
  Main()->Oil.Set(3);
  market->CollectDividends();
  EXPECT_EQ(Main()->Oil.ToU64(), 780u);
  EXPECT_TRUE(market->Dividends.IsZero());
  // The test's reference goes first, since draining the pool could not free a market still held
  // here.
  market.reset();
  engine::ReleasePool::shared().drain();
}

TEST_F(StockMarketTest, APurchasePriceAboveTheTopLoadsAsAHundred) {
  // clang-format off
  const std::pair<int, int> cases[] = {
      {60, 100},
      {51, 100},
      {50, 50},
      {0, 0},
      {-3, 0},
  };
  // clang-format on
  for (const auto& [stored, loaded] : cases) {
    // Written straight to the store, so the load meets values outside the 0 to 50 range.
    StoreInt("MyStockMarket_StocksPurchasedPrice", stored);
    Mine()->LoadState(false);
    EXPECT_EQ(Mine()->StocksPurchasedPrice, loaded) << stored;
  }
}

TEST_F(StockMarketTest, SaveLoadAndResetRoundTrip) {
  Main()->Oil.Set(1000000);
  srand48(3);
  StockMarket* mine = Mine();
  mine->EnterStockMarket();
  for (int i = 0; i < 5; ++i) mine->Update(4.0f);
  mine->PurchaseVolume = 2;
  mine->BuyStocks();
  // Set by hand, because the own market earns no dividends.
  mine->Dividends.Set(12);
  const int price = mine->StockPrice, bought = mine->StocksPurchasedPrice;
  const std::string stocks = mine->Stocks.ToString();
  mine->SaveState(false);

  mine->ResetState();
  EXPECT_FALSE(mine->IsActive());
  EXPECT_EQ(mine->StockPrice, 0);
  EXPECT_EQ(mine->PurchaseVolume, 0);
  EXPECT_TRUE(mine->Stocks.IsZero() && mine->Dividends.IsZero());
  EXPECT_EQ(mine->StocksPurchasedPrice, bought);  // kept by a reset
  EXPECT_EQ(mine->GetStockPricesCount(), 6);      // kept by a reset
  mine->Update(40.0f);
  EXPECT_EQ(mine->GetStockPricesCount(), 6);  // a closed market does not step

  mine->LoadState(false);
  EXPECT_TRUE(mine->IsActive());
  EXPECT_EQ(mine->StockPrice, price);
  EXPECT_EQ(mine->StocksPurchasedPrice, bought);
  EXPECT_EQ(mine->PurchaseVolume, 2);
  EXPECT_EQ(mine->Stocks.ToString(), stocks);
  EXPECT_EQ(mine->Dividends.ToU64(), 12u);
  // One price is restored, not the six points held before.
  EXPECT_EQ(mine->GetPriceHistory(), std::vector<int>{price});  // the graph grows again from here
}

}  // namespace
