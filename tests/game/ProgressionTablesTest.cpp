/*
 * Pins the progression formulas at their first values, their caps and just outside their ranges,
 * then the way separate bonuses combine into production and speed multipliers. The multiplier
 * tests build on each other: first the rule that zero stands for no multiplier, then the products
 * for whole sets of inputs, and last the pass time, which divides by the speed product. Apart from
 * the local inputs the tests build, nothing is set up, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ProgressionTables.h"

using namespace progression;

namespace {

// Cash stops growing at 12 from milestone 8. Items go on without a cap: past milestone 33 each one
// adds 250, so milestone 102 needs 3500 + 67 * 250 = 20250.
TEST(Progression, MilestoneItemsAndCash) {
  struct Case {
    int m, items, cash;
  } cases[] = {{1, 25, 1},   {2, 50, 2},   {3, 100, 4},    {4, 150, 5},    {5, 225, 6},    {6, 300, 8},
               {7, 400, 10}, {8, 500, 12}, {33, 3000, 12}, {34, 3250, 12}, {35, 3500, 12}, {102, 20250, 12}};
  for (auto& c : cases) {
    EXPECT_EQ(MilestoneRequiredNumOfItems(c.m), c.items) << c.m;
    EXPECT_EQ(MilestoneCashWorth(c.m), c.cash) << c.m;
  }
}

// Hire time falls as the price rises: the rows fit 1860 - 6 * price, so a price of 45 gives 1590.
// Investors 2, 5, 14, 30, 40 and 47 are the exceptions, with 30 whatever they cost.
TEST(Progression, InvestorPricesAndHireLengths) {
  struct Case {
    int investor, price;
    double hire;
  } cases[] = {{0, 30, 1680},  {1, 30, 1680},  {2, 30, 30},    {3, 45, 1590},   {5, 45, 30},
               {6, 30, 1680},  {9, 60, 1500},  {14, 75, 30},   {15, 25, 1710},  {24, 25, 1710},
               {25, 90, 1320}, {30, 105, 30},  {31, 25, 1710}, {34, 25, 1710},  {35, 120, 1140},
               {40, 135, 30},  {41, 35, 1650}, {44, 35, 1650}, {45, 150, 960},  {47, 150, 30},
               {48, 20, 1740}, {49, 20, 1740}, {50, 40, 1620}, {53, 100, 1260}, {54, 150, 960},
               {56, 150, 960}};
  for (auto& c : cases) {
    EXPECT_EQ(InvestorPrice(c.investor), c.price) << c.investor;
    EXPECT_DOUBLE_EQ(InvestorTemporaryHireTimeDuration(c.investor), c.hire) << c.investor;
  }
  // Valid investors are 0 to 56; an index on either side costs 0.
  EXPECT_EQ(InvestorPrice(-1), 0);
  EXPECT_EQ(InvestorPrice(57), 0);
}

// The XP argument is the number of badges already held: the price is 1000 + 400 * count, so the
// thirtieth badge costs 12600, and from 30 on -1 says there is no next one. Names count from 1 and
// reach 31, one past the last priced badge; outside that range a placeholder comes back. The flag
// selects capitals.
TEST(Progression, BadgesCostMoreXPEachAndStopAtThirty) {
  EXPECT_EQ(NextBadgeXPWorth(0), 1000);
  EXPECT_EQ(NextBadgeXPWorth(1), 1400);
  EXPECT_EQ(NextBadgeXPWorth(29), 12600);
  EXPECT_EQ(NextBadgeXPWorth(30), -1);
  EXPECT_EQ(NextBadgeXPWorth(31), -1);
  EXPECT_EQ(BadgeName(1, false), "Beginner");
  EXPECT_EQ(BadgeName(29, true), "OIL GOD");
  EXPECT_EQ(BadgeName(31, false), "Phantom");
  EXPECT_EQ(BadgeName(0, false), "rank");
  EXPECT_EQ(BadgeName(32, true), "RANK");
}

// Price and XP follow the index, 2 and 100 times (index + 1), and the video cut is a fifth of the
// learn time: 180 gives 36. Index 40 is past the table, so name, time and cut fall back while
// price and XP still follow the formula.
TEST(Progression, SkillTable) {
  struct Case {
    int index;
    const char* name;
    double seconds;
    int price, xp, videoCut;
  } cases[] = {{0, "Brainstorming", 180, 2, 100, 36},
               {1, "Problem Solving", 360, 4, 200, 72},
               {13, "Arguing", 86400, 28, 1400, 17280},
               {36, "Tracking Cause and Effect", 806400, 74, 3700, 161280},
               {39, "Improvising", 957600, 80, 4000, 191520},
               {40, "skill", 0, 82, 4100, 0},
               {-1, "skill", 0, 0, 0, 0}};
  for (auto& c : cases) {
    EXPECT_EQ(SkillName(c.index, false), c.name) << c.index;
    EXPECT_DOUBLE_EQ(SkillLearnTime(c.index), c.seconds) << c.index;
    EXPECT_EQ(SkillLearnPrice(c.index), c.price) << c.index;
    EXPECT_EQ(SkillRewardXPCount(c.index), c.xp) << c.index;
    EXPECT_EQ(SkillVideoAdReduceTime(c.index), c.videoCut) << c.index;
  }
  EXPECT_EQ(SkillName(3, true), "FOCUS");
  // The learn times only grow.
  for (int i = 1; i < kSkills; ++i) EXPECT_GT(SkillLearnTime(i), SkillLearnTime(i - 1)) << i;
}

// Each skill adds 5 more than the one before, so n skills give 5 * n * (n + 1) / 2: four give 50
// and forty give 4100. Counts are clamped to 0 and 40.
TEST(Progression, SkillsPercent) {
  struct Case {
    int learned, percent;
  } cases[] = {{0, 0}, {1, 5}, {2, 15}, {3, 30}, {4, 50}, {5, 75}, {40, 4100}, {41, 4100}, {-3, 0}};
  for (auto& c : cases) EXPECT_EQ(SkillsProductionPercentIncrease(c.learned), c.percent) << c.learned;
}

TEST(Progression, ExchangePriceByCount) {
  struct Case {
    int count;
    std::string price;
  } cases[] = {{0, "100000"},       {1, "10000000"},        {2, "100000000"},
               {3, "100000000000"}, {4, "100000000000000"}, {-1, "100000"}};
  BigNumber price;
  for (auto& c : cases) {
    ExchangeOilForCashPrice(c.count, price);
    EXPECT_EQ(price.ToString(), c.price) << c.count;
  }
  // The exponent stops at 99: a 306-digit price from the 101st exchange on.
  ExchangeOilForCashPrice(101, price);
  // From count 2 on each exchange adds three zeros: 8 + 3 * (101 - 2) = 305.
  EXPECT_EQ(price.ToString(), "1" + std::string(305, '0'));
  BigNumber later;
  ExchangeOilForCashPrice(5000, later);
  EXPECT_EQ(later, price);
  ExchangeOilForCashPrice(100, later);
  // Count 100 is still below the cap, which shows that the cap starts exactly at 101.
  EXPECT_LT(later, price);
}

// Taps are 50 * (level + 1), held between 50 and 1000, with the cap reached at level 19. Cash is 1
// plus one for every full hundred levels.
TEST(Progression, TapLevel) {
  struct Case {
    int level, taps;
  } cases[] = {{0, 50}, {1, 100}, {18, 950}, {19, 1000}, {500, 1000}, {-1, 50}};
  for (auto& c : cases) EXPECT_EQ(TapOilNextLevelTapCount(c.level), c.taps) << c.level;
  EXPECT_EQ(TapOilLevelUpCash(1), 1);
  EXPECT_EQ(TapOilLevelUpCash(99), 1);
  EXPECT_EQ(TapOilLevelUpCash(100), 2);
  EXPECT_EQ(TapOilLevelUpCash(199), 2);
  EXPECT_EQ(TapOilLevelUpCash(200), 3);
}

// A plain product starting at 0 would stay 0, so the first nonzero factor replaces the total and
// later ones multiply it. A zero factor leaves the total as it was.
TEST(Multipliers, ZeroMeansNone) {
  uint64_t total = 0;
  SetMultiplierIfZeroOtherwiseMultiply(total, 0);
  EXPECT_EQ(total, 0u);
  SetMultiplierIfZeroOtherwiseMultiply(total, 3);
  EXPECT_EQ(total, 3u);
  SetMultiplierIfZeroOtherwiseMultiply(total, 0);
  EXPECT_EQ(total, 3u);
  SetMultiplierIfZeroOtherwiseMultiply(total, 5);
  EXPECT_EQ(total, 15u);
  double d = 0;
  SetMultiplierIfZeroOtherwiseMultiply(d, 0.5);
  EXPECT_DOUBLE_EQ(d, 0.5);
  SetMultiplierIfZeroOtherwiseMultiply(d, 4);
  EXPECT_DOUBLE_EQ(d, 2);
}

struct MultiplierCase {
  const char* what;
  int managers;
  std::initializer_list<int> investors;
  int badges;
  uint64_t territories;
  int town;
  // Zero expects no multiplier at all, not a product of zero.
  uint64_t production, speed;
};

// Manager steps alternate: 3, 6 and 9 raise production, 2, 4 and 7 raise speed, by 3, 5 and 9 in
// turn, hence 3, 15 and 135. Badges count as badges + 1 once there is one. The ull suffix keeps
// the large product in 64 bits, as it would overflow an int.
TEST(Multipliers, ProductionAndSpeedTable) {
  const MultiplierCase cases[] = {
      {"new company", 0, {}, 0, 0, 0, 0, 0},
      {"2 managers", 2, {}, 0, 0, 0, 0, 3},
      {"3 managers", 3, {}, 0, 0, 0, 3, 3},
      {"4 managers", 4, {}, 0, 0, 0, 3, 15},
      {"6 managers", 6, {}, 0, 0, 0, 15, 15},
      {"7 managers", 7, {}, 0, 0, 0, 15, 135},
      {"9 managers", 9, {}, 0, 0, 0, 135, 135},
      {"kind outside the table", -1, {}, 0, 0, 0, 0, 0},
      {"investor 54", 0, {54}, 0, 0, 0, 5, 5},
      {"investors 54 to 56", 0, {54, 55, 56}, 0, 0, 0, 125, 125},
      {"investor 0 on 3 managers", 3, {0}, 0, 0, 0, 6, 3},
      {"investor 1 alone", 0, {1}, 0, 0, 0, 0, 2},
      {"every production investor", 0, {0, 3, 9, 12, 25, 28, 35, 38, 45}, 0, 0, 0, 3628800, 0},
      {"non-production investors", 0, {2, 6, 15, 41, 48, 49}, 0, 0, 0, 0, 0},
      {"1 badge", 0, {}, 1, 0, 0, 2, 0},
      {"30 badges", 0, {}, 30, 0, 0, 31, 0},
      {"Asia Middle East", 0, {}, 0, 20, 0, 20, 0},
      {"town 2", 0, {}, 0, 0, 2, 2, 0},
      {"town 1 does not count", 0, {}, 0, 0, 1, 0, 0},
      {"everything",
       9,
       {0, 3, 9, 12, 25, 28, 35, 38, 45, 54, 55, 56},
       30,
       252,
       100,
       135ull * 3628800 * 125 * 31 * 252 * 100,
       135ull * 125},
  };
  for (const auto& c : cases) {
    // Cleared for every case, so investors of one row cannot leak into the next.
    bool active[kInvestors] = {};
    for (int i : c.investors) active[i] = true;
    MultiplierInputs in{c.managers, active, c.badges, c.territories, c.town};
    EXPECT_EQ(ProductionMultiplier(in), c.production) << c.what;
    EXPECT_EQ(SpeedMultiplier(in), c.speed) << c.what;
  }
}

TEST(Multipliers, PassTimeIsDividedBySpeed) {
  bool none[kInvestors] = {};
  MultiplierInputs fresh{0, none, 0, 0, 0};
  EXPECT_DOUBLE_EQ(PassTime(fresh, 12.5), 12.5);  // no speed multiplier: unchanged
  bool all[kInvestors] = {};
  // With these investors active the speed is nonzero even for 0 managers, so the division below is
  // valid.
  for (int i : {1, 4, 10, 13, 26, 29, 36, 39, 46, 54, 55, 56}) all[i] = true;
  for (int managers : {0, 1, 4, 7, 9}) {
    MultiplierInputs in{managers, all, 5, 252, 50};
    double t = 1e12;
    EXPECT_NEAR(PassTime(in, t), t / static_cast<double>(SpeedMultiplier(in)), t * 1e-12) << managers;
  }
  MultiplierInputs managersOnly{4, none, 0, 0, 0};
  // Four managers give a speed of 3 * 5 = 15, and 30 / 15 = 2.
  EXPECT_DOUBLE_EQ(PassTime(managersOnly, 30), 2);
}

}  // namespace
