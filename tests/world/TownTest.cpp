// The town's building table, the purchase and finish-for-cash rules, and a damaged save loading
// as the nearest valid town.
#include <cmath>
#include <limits>
#include <string>

#include "game/Task.h"
#include "tests/screens/ScreensFixture.h"
#include "world/TownLayer.h"

namespace {

// Checks the town's rules through the running main layer: prices and bonuses, buying, paying to
// finish early, unlocking, and the repair of a bad save. Most tests set building states or the
// done time directly and, where a construction has to end, run a frame, because the main loop is
// what ends it. LoadTown and States serve the save test: one writes a whole town into the store
// and loads it, the other reads the result back as a string. The states are 0 locked, 1 ready, 2
// under construction and 3 done.
class TownTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  TownLayer* Town() { return Screen<TownLayer>(26); }
  TownLevel* Level(int level) { return Town()->GetTownLevel(level); }
  // Stores the town's states (and the done time) as a save and loads it back.
  void LoadTown(std::initializer_list<std::pair<std::string, int>> states, double doneTime) {
    // Zeroing each key first keeps states stored by an earlier call out of this one. The keys
    // count levels and buildings from 1.
    for (int level = 1; level <= TownLayer::kLevelCount; ++level)
      for (int b = 1; b <= TownLayer::GetBuildingsCount(level); ++b)
        store.values["TownLevel" + std::to_string(level) + "_Building" + std::to_string(b) + "State"] = 0;
    for (const auto& [key, state] : states) store.values[key] = state;
    store.values["TownBuildingBuildDoneTime"] = doneTime;
    Main()->LoadState(true, true, true, true, false);
  }
  // The town's states in building order, one digit a building.
  std::string States() {
    // Level 1 has three buildings, so the first three digits are its own and the fourth is the
    // first building of level 2. A full town gives 41 digits.
    std::string text;
    for (int level = 1; level <= TownLayer::kLevelCount; ++level)
      for (int b = 1; b <= TownLayer::GetBuildingsCount(level); ++b)
        text += std::to_string(Town()->GetBuildingState(level, b));
    return text;
  }
};

TEST_F(TownTest, BuildingTable) {
  // The index counts from 0 here, while the building numbers of GetBuildingState start at 1.
  const struct {
    int level, index;
    const char* name;
    int bonus, price;
    float minutes, x;
  } rows[] = {
      {1, 0, "SMALL HOUSE", 2, 12, 48, 194},
      {7, 1, "STREET BENCH", 2, 24, 96, 778},
      {10, 1, "RESTAURANT", 3, 45, 180, 1126},
      {14, 2, "HOTEL", 3, 57, 228, 1200},
  };
  for (const auto& row : rows) {
    TownLevel* level = Level(row.level);
    EXPECT_STREQ(level->GetBuildingName(row.index), row.name);
    EXPECT_EQ(level->GetBuildingHappinessBonus(row.index), row.bonus) << row.name;
    EXPECT_EQ(level->GetBuildingPrice(row.index), row.price) << row.name;
    // The rows hold minutes and the getter returns seconds: 48 minutes are 2880.
    EXPECT_FLOAT_EQ(level->GetBuildingBuildTime(row.index), row.minutes * 60) << row.name;
    EXPECT_FLOAT_EQ(level->GetBuildingPositionX(row.index), row.x) << row.name;
  }
  // Outside the table: nothing to pay, nothing to gain.
  for (int index : {-1, 3}) {
    EXPECT_EQ(Level(5)->GetBuildingPrice(index), 0);
    EXPECT_EQ(Level(5)->GetBuildingBuildTime(index), 0);
    EXPECT_STREQ(Level(5)->GetBuildingName(index), "BUILDING NAME");
  }
  // Level 10 has two buildings, so index 2 is already outside its table, though other levels have
  // a third.
  EXPECT_EQ(Level(10)->GetBuildingPrice(2), 0);
  EXPECT_STREQ(Level(10)->GetBuildingName(2), "BUILDING NAME");
  int bonuses = 0, prices = 0;
  for (int level = 1; level <= TownLayer::kLevelCount; ++level)
    for (int i = 0; i < TownLayer::kMaxBuildings; ++i) {
      bonuses += Level(level)->GetBuildingHappinessBonus(i);
      prices += Level(level)->GetBuildingPrice(i);
    }
  // The totals cover the rows not sampled above, so a single changed bonus or price at any level
  // shows here.
  EXPECT_EQ(bonuses, 100);
  EXPECT_EQ(prices, 1239);
}

TEST_F(TownTest, FinishedBuildingsAddHappinessAndTheProductionMultiplier) {
  EXPECT_EQ(Main()->TownGetOilProductionMultiplier(), 0);
  Town()->SetBuildingState(1, 1, 3);
  EXPECT_EQ(Level(1)->GetHappinessContribution(), 2);
  EXPECT_EQ(Main()->TownGetOilProductionMultiplier(), 2);
  Town()->SetBuildingState(1, 3, 3);
  Town()->SetBuildingState(2, 1, 3);
  // The first building gives 2 and the third 3, which makes 5 for level 1; the first of level 2
  // adds another 3. The sums follow SetBuildingState at once, without a frame.
  EXPECT_EQ(Town()->GetHappiness(), 8);
  EXPECT_EQ(Main()->TownGetOilProductionMultiplier(), 8);
  Town()->SetBuildingState(1, 2, 2);  // under construction counts nothing
  EXPECT_EQ(Level(1)->GetHappinessContribution(), 5);
}

TEST_F(TownTest, SpecialBuildingsUnlockKindsTenToThirteen) {
  const struct {
    int level, building, task;
    const char* achievement;
    bool (MainLayer::*unlocked)() const;
    int (*where)(int&, int&);
  } rows[] = {
      {4, 1, 197, "MonstersOnBoard", &MainLayer::TownIsMonstersUnlocked, &TownLayer::GetMonstersBuilding},
      {7, 1, 198, "ZombiesOnBoard", &MainLayer::TownIsZombiesUnlocked, &TownLayer::GetZombiesBuilding},
      {9, 3, 199, "AliensOnBoard", &MainLayer::TownIsAliensUnlocked, &TownLayer::GetAliensBuilding},
      {13, 1, 200, "RobotOnBoard", &MainLayer::TownIsRobotUnlocked, &TownLayer::GetRobotBuilding},
  };
  for (const auto& row : rows) {
    // The lookup writes the level through its first argument and returns the building, both
    // counted from 0, hence the "- 1" on each expected value.
    int level = -1, building = -1;
    EXPECT_EQ(row.where(level, building), row.building - 1);
    EXPECT_EQ(level, row.level - 1);
    EXPECT_FALSE((Main()->*row.unlocked)()) << row.achievement;
    Town()->SetBuildingState(row.level, row.building, 2);
    // A done time in the past makes the next frame end the construction, which both unlocks the
    // kind and advances its task.
    Main()->setTownBuildingBuildDoneTime(Now() - 1);
    Frame();
    EXPECT_TRUE((Main()->*row.unlocked)()) << row.achievement;
    EXPECT_EQ(Main()->GetTask(row.task)->GetProgressCount(), 1) << row.achievement;
  }
}

TEST_F(TownTest, BuyingTakesThePriceAndStartsTheConstruction) {
  // One short of the price of 12: a refused purchase must leave the cash, the state and the done
  // time as they were.
  Main()->Cash = 11;
  EXPECT_FALSE(Level(1)->BuyReadyBuilding());
  EXPECT_EQ(Main()->Cash, 11);
  EXPECT_EQ(Town()->GetBuildingState(1, 1), 1);
  EXPECT_EQ(Main()->getTownBuildingBuildDoneTime(), 0);
  Main()->Cash = 12;  // exactly the price is enough
  ASSERT_TRUE(Level(1)->BuyReadyBuilding());
  EXPECT_EQ(Main()->Cash, 0);
  EXPECT_EQ(Town()->GetBuildingState(1, 1), 2);
  EXPECT_DOUBLE_EQ(Main()->getTownBuildingBuildDoneTime(), Now() + 2880);
  // 576 seconds are a fifth of the 2880 second build.
  EXPECT_FLOAT_EQ(Level(1)->GetBuildWatchAdTimeReduction(), 576);
  EXPECT_FALSE(Level(1)->BuyReadyBuilding());  // nothing else is ready
  // The construction ends with its time: the next building is ready.
  for (int i = 0; i < 2881 / 60 + 1; ++i) Frame(60);
  EXPECT_EQ(Town()->GetBuildingState(1, 1), 3);
  EXPECT_EQ(Town()->GetBuildingState(1, 2), 1);
}

TEST_F(TownTest, FinishPriceIsOneCashPerStartedFiveMinutes) {
  Town()->SetBuildingState(1, 1, 2);
  // The price is the time left divided by 300 seconds and rounded up: 2880 / 300 = 9.6 costs 10,
  // and 301 already costs 2. With no time left, or an overdue construction, it is 0.
  const struct {
    double left;
    int price;
  } rows[] = {{48 * 60, 10}, {300, 1}, {301, 2}, {1, 1}, {0, 0}, {-50, 0}};
  for (const auto& row : rows) {
    Main()->setTownBuildingBuildDoneTime(Now() + row.left);
    EXPECT_EQ(Level(1)->GetFinishBuildPrice(), row.price) << row.left;
  }
  // 301 seconds cost 2, so 1 cash is refused untouched and 5 cash leaves 3.
  Main()->setTownBuildingBuildDoneTime(Now() + 301);
  Main()->Cash = 1;
  EXPECT_FALSE(Level(1)->FinishBuildNow());
  EXPECT_EQ(Main()->Cash, 1);
  Main()->Cash = 5;
  ASSERT_TRUE(Level(1)->FinishBuildNow());
  EXPECT_EQ(Main()->Cash, 3);
  Frame();
  EXPECT_EQ(Town()->GetBuildingState(1, 1), 3);
  EXPECT_EQ(Main()->getTownBuildingBuildDoneTime(), 0);
}

TEST_F(TownTest, DamagedTownLoadsAsTheNearestValidTown) {
  const std::string rest41 = std::string(41, '0');
  // Pads the leading digits with locked buildings to the full 41, so a row names just the part
  // that matters.
  auto town = [&](const std::string& head) { return head + rest41.substr(head.size()); };
  const double inFuture = kStartTime + 1000;
  // Unknown states count as locked, and the first building then becomes ready. Of two
  // constructions the earlier one in building order stays. A building that is ready or done behind
  // an unfinished one is locked again, and the first unfinished one becomes ready, so 3, 0, 1
  // followed by a done building in level 2 loads as "31".
  const struct {
    const char* name;
    std::initializer_list<std::pair<std::string, int>> states;
    double doneTime;
    std::string expected;
    bool constructionEndsNow;
  } rows[] = {
      {"UnknownStates",
       {{"TownLevel1_Building1State", 7}, {"TownLevel1_Building2State", -1}},
       0,
       town("1"),
       false},
      {"TwoConstructions",
       {{"TownLevel1_Building1State", 3}, {"TownLevel1_Building2State", 2}, {"TownLevel2_Building1State", 2}},
       inFuture,
       town("32"),
       false},
      {"ReadyBeforeItsPredecessorIsDone",
       {{"TownLevel1_Building1State", 3}, {"TownLevel1_Building3State", 1}, {"TownLevel2_Building1State", 3}},
       0,
       town("31"),
       false},
      {"ConstructionWithoutDoneTime", {{"TownLevel1_Building1State", 2}}, 0, town("2"), true},
      {"ConstructionWithNegativeDoneTime", {{"TownLevel1_Building1State", 2}}, -5, town("2"), true},
      {"ConstructionWithNaNDoneTime",
       {{"TownLevel1_Building1State", 2}},
       std::numeric_limits<double>::quiet_NaN(),
       town("2"),
       true},
  };
  for (const auto& row : rows) {
    LoadTown(row.states, row.doneTime);
    EXPECT_EQ(States(), row.expected) << row.name;
    // A missing, negative or NaN done time is replaced by one that has passed but is above 0,
    // since 0 stands for no construction. NaN would fail both comparisons.
    if (row.constructionEndsNow) {
      EXPECT_LE(Main()->getTownBuildingBuildDoneTime(), Now()) << row.name;
      EXPECT_GT(Main()->getTownBuildingBuildDoneTime(), 0) << row.name;
      Frame();
      EXPECT_EQ(States(), town("31")) << row.name;
    }
  }
  // A done time of 1e300 is held to the longest build; a done time with no construction is dropped.
  LoadTown({{"TownLevel1_Building1State", 2}, {"TownLevel1_Building2State", 2}}, 1e300);
  EXPECT_EQ(States(), town("2"));
  // The limit is 8 * 19 * 240 = 36480 seconds from now, with one second to spare.
  EXPECT_LT(Main()->getTownBuildingBuildDoneTime(), Now() + 8 * 19 * 240 + 1);
  LoadTown({{"TownLevel1_Building1State", 3}}, inFuture);
  EXPECT_EQ(States(), town("31"));
  EXPECT_EQ(Main()->getTownBuildingBuildDoneTime(), 0);
  // The repaired town is what is saved.
  Main()->SaveState(true, false);
  // LoadTown stored 0 for this building, so the 1 can come only from the repair that made it
  // ready.
  EXPECT_EQ(store.Get("TownLevel1_Building2State", -1), 1);
}

}  // namespace
