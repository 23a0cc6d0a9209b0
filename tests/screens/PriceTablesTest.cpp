// The hire screens' cash prices, which the platform pages and the main layer read too.
#include <gtest/gtest.h>

#include "game/MainLayer.h"
#include "game/ProgressionTables.h"
#include "screens/InvestorsLayer.h"
#include "screens/ManagementScreens.h"

namespace {

// The rows take both ends of the range, 0 and 8, and the indexes just outside it, which cost 0.
TEST(ManagerPrices, TwentyPlusFivePerManagerForTheNineAndNothingBeyond) {
  const struct {
    int index, price;
  } cases[] = {{-1, 0}, {0, 20}, {1, 25}, {4, 40}, {8, 60}, {9, 0}, {100, 0}};
  for (const auto& c : cases) EXPECT_EQ(ManagersLayer::GetManagerPriceInCash(c.index), c.price) << c.index;
  int all = 0;
  for (int i = 0; i < 9; ++i) all += ManagersLayer::GetManagerPriceInCash(i);
  EXPECT_EQ(all, 360);
}

// Out of range gives -1 here, where the managers' table gives 0, so a caller can't treat the two
// alike. The last priced investor is 56.
TEST(InvestorPrices, TheTableRowsAndItsEnds) {
  const struct {
    int investor, price;
  } cases[] = {{-1, -1}, {0, 30},   {2, 30},  {3, 45},   {6, 30},   {9, 60},   {12, 75}, {15, 25}, {24, 25},
               {25, 90}, {28, 105}, {31, 25}, {34, 25},  {35, 120}, {38, 135}, {41, 35}, {44, 35}, {45, 150},
               {48, 20}, {49, 20},  {50, 40}, {53, 100}, {54, 150}, {56, 150}, {57, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(InvestorsLayer::GetInvestorPriceInCash(c.investor), c.price) << c.investor;
}

// A price of 30 gives 1860 - 180 = 1680 seconds and one of 150 gives 960. Investor 2 also costs 30
// but is one of the nine, so its hire lasts 30 seconds.
TEST(InvestorPrices, AgreeWithTheHireDurationsOfTheMainLayer) {
  // The temporary hire lasts 1860 - 6 x price seconds, except the nine level-up-price investors.
  const int levelUpPrice[] = {2, 5, 11, 14, 27, 30, 37, 40, 47};
  for (int i = 0; i < kInvestorCount; ++i) {
    const int price = InvestorsLayer::GetInvestorPriceInCash(i);
    // Stops at the first price out of bounds; a -1 would otherwise turn into a duration of 1866.
    ASSERT_GE(price, 20) << i;
    ASSERT_LE(price, 150) << i;
    EXPECT_EQ(price, progression::InvestorPrice(i)) << i;
    bool fixed = false;
    for (int f : levelUpPrice) fixed = fixed || f == i;
    EXPECT_DOUBLE_EQ(progression::InvestorTemporaryHireTimeDuration(i), fixed ? 30.0 : 1860.0 - 6 * price)
        << i;
  }
}

}  // namespace
