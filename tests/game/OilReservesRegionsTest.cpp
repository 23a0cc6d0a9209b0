/*
 * Checks the region table through its lookup functions, then the world multiplier a running game
 * derives from it. The first test walks the whole id range and ties each row to its price, award
 * and task; the second pins single rows and the answers for ids outside the range. The last
 * launches a game first, because it marks regions as controlled on the main object and reads back
 * the sum of their bonuses.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/GameIds.h"
#include "game/OilReservesRegions.h"
#include "game/TaskTable.h"
#include "tests/game/GameFixture.h"

namespace {

TEST(OilReservesRegions, TheTableHoldsTwentyEightRegionsWhoseBonusesSumTo252) {
  std::set<int> flags;
  std::map<int, int> perContinent;
  int sum = 0;
  for (int id = kFirstOilReservesRegionId; id <= kLastOilReservesRegionId; ++id) {
    const OilReservesRegionRow* row = GetOilReservesRegionRow(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->id, id);
    flags.insert(row->flag);
    perContinent[row->continentMenuId] += row->bonus;
    sum += row->bonus;
    EXPECT_EQ(GetControlOilReservesPrice(id), 5 * row->bonus) << id;
    EXPECT_EQ(GetControlOilReservesAward(id), 100 * row->bonus) << id;
    // Tasks run parallel to regions at a fixed offset: region 80 advances task 139 and region 107
    // task 166.
    EXPECT_EQ(GetControlOilReservesTask(id), id + 59) << id;
    // The task it advances is a region task of the task table.
    EXPECT_EQ(std::string(kTaskTable[id + 59].description).rfind("Control oil reserves in ", 0), 0u) << id;
  }
  // The set drops duplicates, so 28 entries from 28 rows mean that no two regions share a flag.
  EXPECT_EQ(flags.size(), 28u);
  EXPECT_EQ(sum, 252);
  const std::map<int, int> expected = {{6, 28}, {7, 30}, {8, 72}, {9, 18}, {10, 68}, {11, 36}};
  EXPECT_EQ(perContinent, expected);
}

TEST(OilReservesRegions, RowsAndIdsOutsideTheTable) {
  struct Case {
    int id;
    int bonus, price, award, task;
  };
  // clang-format off
  const Case cases[] = {
      {80,  4,  20,  400,  139},  // Central Africa
      {92,  20, 100, 2000, 151},  // Middle-East
      {102, 8,  40,  800,  161},  // North America's Central
      {105, 12, 60,  1200, 164},  // South America's Central
      {107, 6,  30,  600,  166},
      {79,  0,  0,   0,    -1},
      {108, 0,  0,   0,    -1},
      {0,   0,  0,   0,    -1},
      {-80, 0,  0,   0,    -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(GetControlOilReservesProfitIncrease(c.id), c.bonus) << c.id;
    EXPECT_EQ(GetControlOilReservesPrice(c.id), c.price) << c.id;
    EXPECT_EQ(GetControlOilReservesAward(c.id), c.award) << c.id;
    // An id without a row gives -1 here, which cannot be mistaken for a task index, while the
    // amounts above give 0.
    EXPECT_EQ(GetControlOilReservesTask(c.id), c.task) << c.id;
  }
  EXPECT_STREQ(GetOilReservesRegionRow(93)->label, "Siberia");
  EXPECT_EQ(GetOilReservesRegionRow(93)->flag, AsiaNorth);
  EXPECT_EQ(GetOilReservesRegionRow(108), nullptr);
}

class WorldMultiplierTest : public GameTest {};

TEST_F(WorldMultiplierTest, NoneThenOneThenEveryRegion) {
  Launch();
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(Main()->GetWorldOilProfitMultiplier(), 0u);
  Main()->setControlOilReservesAsiaMiddleEastDone(true);  // region 92
  EXPECT_EQ(Main()->GetWorldOilProfitMultiplier(), 20u);
  for (int id = kFirstOilReservesRegionId; id <= kLastOilReservesRegionId; ++id)
    Main()->SetOilReservesRegionControlled(GetOilReservesRegionRow(id)->flag);
  // The loop sets region 92 a second time, yet the total is 252 and not 272: a region counts once.
  EXPECT_EQ(Main()->GetWorldOilProfitMultiplier(), 252u);
}

}  // namespace
