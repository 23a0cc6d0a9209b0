// The 214 tasks: the table's rows, the progress rules, which game events advance which tasks, the
// saved state and the reward that is paid once.
#include <map>
#include <set>

#include "GameFixture.h"
#include "game/OilReservesRegions.h"
#include "game/Task.h"
#include "game/TaskTable.h"
#include "world/ContinentOilReservesLayer.h"
#include "world/StockMarketsLayer.h"
#include "world/WorldScreens.h"

namespace {

// Checks the task table itself and then how a running game counts against it. The plain table
// tests read kTaskTable without launching anything; the TasksTest ones launch the game and work
// through the main layer, which finds a task by its id, the row's index in the table. Progress is
// moved by direct calls, by game events or from the saved store, and is read back from the task
// objects. The event and oil tests run their steps on one launched game, so each step starts from
// the progress the earlier ones left.
struct Row {
  int id, target, xp;
  const char* description;
};

// clang-format off
// The first and last rows, tasks 20 and 32, and one or more of every family.
constexpr Row kSampleRows[] = {
    {0, 10, 100, "Buy first 10 oil platforms."},
    {1, 1, 100, "Hire a manager."},
    {2, 1, 100, "Hire an investor."},
    {3, 5, 100, "Collect Free Gift 5 times."},
    {4, 10, 100, "Watch video ads 10 times."},
    {5, 100, 300, "Level-up Oil Derrick 100 times."},
    {8, 100, 300, "Level-up Refinery 100 times."},
    {15, 1, 100, "Exchange oil for cash."},
    {19, 1, 100, "Get a badge."},
    {20, 1, 300, "Produce billion barrels of oil."},
    {24, 200, 300, "Upgrade Oil Refinery 200 times."},
    {32, 1, 500, "Produce trillion barrels of oil."},
    {43, 25, 200, "Collect 25 lifetime cash."},
    {47, 10, 100, "Win extra cash in Ved & Odado 10 times."},
    {73, 3, 500, "Complete town level 1."},
    {82, 2, 500, "Complete town level 10."},
    {86, 3, 500, "Complete town level 14."},
    {97, 100, 600, "Earn 100 cash from Free Gift."},
    {98, 1, 500, "Hire an investor temporary by watching a video ad."},
    {120, 1000, 1700, "Produce 1bb barrels of oil."},
    {122, 20, 500, "Hire 20 investor."},
    {125, 1000, 1000, "Produce 1dd barrels of oil."},
    {139, 1, 200, "Control oil reserves in Central Africa."},
    {152, 1, 800, "Control oil reserves in Siberia."},
    {166, 1, 300, "Control oil reserves in South America (south)."},
    {195, 40, 1800, "Learn all skills."},
    {196, 5000, 2200, "Collect 5.000 lifetime cash."},
    {200, 1, 500, "Unlock the robot."},
    {203, 90, 500, "Hire 90 managers."},
    {213, 3000, 500, "Upgrade Science Lab 3000 times."},
};
// clang-format on

TEST(TaskTable, HoldsTheFixedRows) {
  // The count is fixed at compile time. The reward total reaches the rows that kSampleRows leaves
  // out: one altered reward anywhere moves the sum away from 96800.
  static_assert(kTaskCount == 214);
  int xp = 0;
  for (const TaskRow& row : kTaskTable) {
    xp += row.xpReward;
    // A target is at least 1, so no task starts out complete. The upper bound is the target of row
    // 196.
    EXPECT_GE(row.target, 1);
    EXPECT_LE(row.target, 5000);
  }
  EXPECT_EQ(xp, 96800);
  for (const Row& row : kSampleRows) {
    EXPECT_EQ(kTaskTable[row.id].target, row.target) << row.id;
    EXPECT_EQ(kTaskTable[row.id].xpReward, row.xp) << row.id;
    EXPECT_STREQ(kTaskTable[row.id].description, row.description) << row.id;
  }
}

TEST(TaskTable, LevelFamiliesNameEachPlatform) {
  // The two lists differ at index 3 alone: row 8 says "Level-up Refinery 100 times." while row 24
  // says "Upgrade Oil Refinery 200 times." The family with base 5 uses the first list and its own
  // wording, the other nine use the second.
  const char* nameA[] = {"Oil Derrick",   "Offshore Platform", "Oil Storage", "Refinery",
                         "Headquarters",  "Petrol Station",    "Engineering", "Geo Camp",
                         "Oil Extractor", "Science Lab"};
  const char* nameB[] = {"Oil Derrick",   "Offshore Platform", "Oil Storage", "Oil Refinery",
                         "Headquarters",  "Petrol Station",    "Engineering", "Geo Camp",
                         "Oil Extractor", "Science Lab"};
  struct Family {
    int base, target, xp;
  };
  // Base is the first of ten consecutive ids, one per platform in list order. Base 204 with k = 9
  // gives row 213, "Upgrade Science Lab 3000 times."
  const Family families[] = {{5, 100, 300},    {21, 200, 300},  {33, 300, 300},   {48, 400, 300},
                             {63, 500, 300},   {87, 1000, 500}, {107, 1500, 500}, {126, 2000, 500},
                             {178, 2500, 500}, {204, 3000, 500}};
  for (const Family& f : families) {
    for (int k = 0; k < 10; ++k) {
      const std::string text =
          f.base == 5 ? "Level-up " + std::string(nameA[k]) + " 100 times."
                      : "Upgrade " + std::string(nameB[k]) + " " + std::to_string(f.target) + " times.";
      // The right side is a std::string, so this compares the text and not the pointers.
      EXPECT_EQ(kTaskTable[f.base + k].description, text) << f.base + k;
      EXPECT_EQ(kTaskTable[f.base + k].target, f.target) << f.base + k;
      EXPECT_EQ(kTaskTable[f.base + k].xpReward, f.xp) << f.base + k;
    }
  }
  // Town levels 1 to 14 sit in rows 73 to 86, so the row is the level plus 72.
  for (int level = 1; level <= 14; ++level)
    EXPECT_EQ(kTaskTable[72 + level].description, "Complete town level " + std::to_string(level) + ".");
}

TEST(TaskTable, EveryRegionHasItsOwnTask) {
  // The set drops duplicates. With 139 as the smallest, 166 as the largest and 28 distinct values,
  // the span 139 to 166 is filled without a gap.
  std::set<int> tasks;
  for (int id = kFirstOilReservesRegionId; id <= kLastOilReservesRegionId; ++id)
    tasks.insert(GetControlOilReservesTask(id));
  EXPECT_EQ(tasks.size(), 28u);
  EXPECT_EQ(*tasks.begin(), 139);
  EXPECT_EQ(*tasks.rbegin(), 166);
  EXPECT_STREQ(kTaskTable[GetControlOilReservesTask(93)].description, "Control oil reserves in Siberia.");
  EXPECT_STREQ(kTaskTable[GetControlOilReservesTask(104)].description, "Control oil reserves in USA.");
}

class TasksTest : public GameTest {
 protected:
  // The task is looked up again on each call, so no pointer is kept across a Restart.
  Task* T(int id) { return Main()->GetTask(id); }
  // Copies the count of all the tasks, so that two snapshots can be compared and a task that moved
  // unexpectedly shows up too.
  std::map<int, int> Progress() {
    std::map<int, int> all;
    for (int id = 0; id < kTaskCount; ++id) all[id] = T(id)->GetProgressCount();
    return all;
  }
};

TEST_F(TasksTest, ProgressRules) {
  Launch();
  // Valid ids run from 0 to 213; one step outside at either end gives null, not a neighbouring
  // task.
  ASSERT_EQ(Main()->GetTask(214), nullptr);
  ASSERT_EQ(Main()->GetTask(-1), nullptr);
  Task* task = T(0);  // target 10
  // 8 plus 5 would be 13, but progress stops at the target of 10.
  Main()->UpdateTask(0, 8);
  Main()->IncrementTask(0, 5);
  EXPECT_EQ(task->GetProgressCount(), 10);
  EXPECT_TRUE(task->IsAchieved());
  // Achieved: nothing moves it any more, not even down.
  Main()->IncrementTask(0, 1);
  Main()->UpdateTask(0, 0);
  EXPECT_EQ(task->GetProgressCount(), 10);

  Task* town = T(75);  // target 3
  Main()->UpdateTask(75, 2);
  Main()->UpdateTask(75, 1);
  EXPECT_EQ(town->GetProgressCount(), 1);  // a set, not a maximum
  Main()->IncrementTask(75, 1);
  // The set to 1 and one increment make 2 of 3.
  EXPECT_FLOAT_EQ(town->GetProgress(), 2.0f / 3.0f);
  Main()->IncrementTask(1, 2000000000);  // target 1, no overflow on the way
  EXPECT_TRUE(T(1)->IsAchieved());
  Main()->UpdateTask(82, 2);  // town level 10 needs two buildings
  EXPECT_TRUE(T(82)->IsAchieved());
  EXPECT_EQ(T(5)->GetProgress(), 0.0f);
}

TEST_F(TasksTest, SavedLoadedAndReset) {
  Launch();
  Main()->UpdateTask(0, 10);
  Main()->IncrementTask(43, 7);
  // The reward is collected after the task is achieved and before the save, so both the count and
  // the flag have something to store.
  Main()->TaskCollectReward(0);
  Main()->SaveState(true, false);
  // The keys are built from the task's id. The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store.getInt("Task0_NumAchieved", -1), 10);
  EXPECT_TRUE(store.getBool("Task0_RewardCollected", false));
  EXPECT_EQ(store.getInt("Task43_NumAchieved", -1), 7);
  EXPECT_FALSE(store.getBool("Task43_RewardCollected", false));

  // An edited save: progress past the target, below zero, collected before achieved.
  store.setInt("Task7_NumAchieved", 12000);
  // Each edit tries another rule: task 7 lies beyond its target of 100, task 8 is negative, and
  // task 82 has its reward marked as collected at 1 of 2.
  store.setInt("Task8_NumAchieved", -5);
  store.setInt("Task82_NumAchieved", 1);
  store.setBool("Task82_RewardCollected", true);
  Restart();
  EXPECT_EQ(T(0)->GetProgressCount(), 10);
  EXPECT_TRUE(T(0)->IsRewardCollected());
  EXPECT_EQ(T(43)->GetProgressCount(), 7);
  // 12000 is cut to the target and counts as achieved; -5 below becomes 0.
  EXPECT_EQ(T(7)->GetProgressCount(), 100);
  EXPECT_TRUE(T(7)->IsAchieved());
  EXPECT_EQ(T(8)->GetProgressCount(), 0);
  EXPECT_FALSE(T(82)->IsAchieved());
  // The flag is loaded as stored, whatever the progress says.
  EXPECT_TRUE(T(82)->IsRewardCollected());

  Main()->Reset();
  for (int id = 0; id < kTaskCount; ++id) {
    EXPECT_EQ(T(id)->GetProgressCount(), 0) << id;
    EXPECT_FALSE(T(id)->IsRewardCollected()) << id;
  }
}

TEST_F(TasksTest, CollectPaysOnceAndOnlyWhenAchieved) {
  Launch();
  // Rewards are measured against the XP after launch, so the test doesn't depend on a starting
  // value.
  const int xp = Main()->getXP();
  Main()->TaskCollectReward(3);  // not achieved
  EXPECT_EQ(Main()->getXP(), xp);
  EXPECT_FALSE(T(3)->IsRewardCollected());
  Main()->UpdateTask(3, 5);
  // The first of these two calls pays the 100 XP of row 3. The second finds the reward collected
  // and adds nothing.
  Main()->TaskCollectReward(3);
  Main()->TaskCollectReward(3);
  EXPECT_EQ(Main()->getXP(), xp + 100);
  EXPECT_TRUE(T(3)->IsRewardCollected());
  Main()->TaskCollectReward(214);  // no such task
  EXPECT_EQ(Main()->getXP(), xp + 100);
}

TEST_F(TasksTest, EventsAdvanceTheirTasks) {
  Launch();
  for (int i = 0; i < 3; ++i) Frame();  // the loading scene gives way to the main screen
  MainLayer* main = Main();
  MenuScene* menus = GameManager::Instance()->GetMenuScene();
  // The gained map is the complete expected change: a task that moves without being listed fails
  // the step just as a listed one that stays still.
  struct Event {
    const char* name;
    std::function<void()> happen;
    std::map<int, int> gained;  // task -> progress gained
  };
  // Earned cash counts in full for six tasks at once. Task 43 has a target of 25 and takes 10 here
  // and 10 more from the exchange, so a third such event would show a gain of 5, not 10.
  const std::map<int, int> cash10 = {{43, 10}, {101, 10}, {124, 10}, {170, 10}, {174, 10}, {196, 10}};
  std::map<int, int> exchange = {{15, 1}, {31, 1}, {58, 1}, {103, 1}};
  for (int id : {43, 101, 124, 170, 174, 196}) exchange[id] = 10;  // the exchange pays earned cash
  // Order and number matter. Several tasks have a target of 1, such as 1, 15 and 19, so repeating
  // their event would gain nothing.
  const Event events[] = {
      {"earned cash", [&] { main->AddCash(10, true); }, cash10},
      {"cash that was not earned", [&] { main->AddCash(10, false); }, {}},
      {"manager hired",
       [&] { main->HireNextManager(0); },
       {{1, 1},
        {44, 1},
        {99, 1},
        {104, 1},
        {121, 1},
        {136, 1},
        {167, 1},
        {172, 1},
        {176, 1},
        {188, 1},
        {192, 1},
        {194, 1},
        {201, 1},
        {202, 1},
        {203, 1}}},
      {"investor bought",
       [&] { main->PurchaseInvestor(3); },
       {{2, 1}, {45, 1}, {100, 1}, {105, 1}, {122, 1}, {137, 1}, {168, 1}, {173, 1}, {177, 1}, {189, 1}}},
      {"investor hired by video", [&] { main->TemporaryHireInvestor(4); }, {{98, 1}}},
      {"oil exchanged",
       [&] {
         // Oil is set to exactly the price, which is enough for the exchange. A failed ASSERT in
         // these lambdas leaves the lambda alone; the comparison of gains still runs.
         main->Oil.Set(main->GetExchangeOilForCashPrice());
         ASSERT_TRUE(main->ExchangeOilForCash());
       },
       exchange},
      {"badge unlocked",
       [&] {
         // XP is raised to what the next badge needs before the menu opens, and the overlay is
         // hidden afterwards so that the next event doesn't start under it.
         main->setXP(main->GetNextBadgeXPWorth());
         menus->ShowMenu(MenuLayerId::Badges);
         ASSERT_TRUE(dynamic_cast<BadgesLayer*>(menus->GetMenuLayer(MenuLayerId::Badges))->UnlockNextBadge());
         menus->HideOverlayMenu(false);
       },
       {{19, 1}, {190, 1}}},
      {"region taken",
       [&] {
         // Cash is assigned directly instead of through AddCash, so the earned-cash tasks stay
         // still and task 152 is the one gain.
         main->Cash = 1000;
         dynamic_cast<ContinentOilReservesLayer*>(menus->GetMenuLayer(8))->OnControlOilReserves(93);
         ASSERT_TRUE(main->getControlOilReservesAsiaNorthDone());
       },
       {{152, 1}}},
      {"second region of the continent",
       [&] { dynamic_cast<ContinentOilReservesLayer*>(menus->GetMenuLayer(8))->OnControlOilReserves(91); },
       {{150, 1}}},
      {"stock market entered",
       [&] { dynamic_cast<StockMarketsLayer*>(menus->GetMenuLayer(33))->EnterStockMarket(); },
       {{102, 1}}},
      {"free gift collected",
       [&] {
         // One collection counts as one gift for task 3 and as 2 cash for task 97, while the six
         // earned-cash tasks don't move.
         menus->ShowMenu(16);
         // Paid 2 before its boosts.
         dynamic_cast<FreeGiftLayer*>(menus->GetMenuLayer(16))->OnCashCollected(2);
       },
       {{3, 1}, {97, 2}}},
      {"skill learned",
       [&] {
         // The finish time is put one second in the past, and the next frame notices it and
         // completes the skill.
         main->setSkillLearnDoneTime(Now() - 1);
         Frame();
       },
       {{195, 1}}},
  };
  for (const Event& e : events) {
    const std::map<int, int> before = Progress();
    e.happen();
    const std::map<int, int> after = Progress();
    std::map<int, int> gained;
    // Both snapshots hold all ids, so at() finds its entry.
    for (const auto& [id, p] : after)
      if (p != before.at(id)) gained[id] = p - before.at(id);
    EXPECT_EQ(gained, e.gained) << e.name;
  }
}

TEST_F(TasksTest, LifetimeOilTasksCountTheirGroups) {
  Launch();
  MainLayer* main = Main();
  struct Step {
    // Task 120 counts in "aa" and task 125 in "cc", each with a target of 1000, which is one unit
    // of the next group: 5 "aa" gives 5, and 1 "bb" gives 1000 "aa". Task 125 still reads 0 there
    // and starts at 7 with 7 "cc".
    const char* barrels;  // oil earned since the company started, whole barrels
    int t20, t32, t120, t125;
  };
  // clang-format off
  const Step steps[] = {
      {"999999", 0, 0, 0, 0},
      {"12500000", 0, 0, 0, 0},          // millions: the billion task waits for its own group
      {"1000000000", 1, 0, 0, 0},        // a billion
      {"1000000000000", 1, 1, 0, 0},     // a trillion
      {"5000000000000000", 1, 1, 5, 0},     // 5 "aa"
      {"1000000000000000000", 1, 1, 1000, 0},  // 1 "bb"
      {"7000000000000000000000", 1, 1, 1000, 7},  // 7 "cc"
      {"1000000000000000000000000", 1, 1, 1000, 1000},  // 1 "dd"
  };
  // clang-format on
  for (const Step& s : steps) {
    // The two added zeros turn whole barrels into the field's unit, a hundredth of a barrel. The
    // total is replaced on each step, not added to.
    ASSERT_TRUE(main->OilEarningsSinceLastReset.SetFromDecimal(std::string(s.barrels) + "00"));
    main->UpdateLifetimeOilProducedTasks();
    EXPECT_EQ(T(20)->GetProgressCount(), s.t20) << s.barrels;
    EXPECT_EQ(T(32)->GetProgressCount(), s.t32) << s.barrels;
    EXPECT_EQ(T(120)->GetProgressCount(), s.t120) << s.barrels;
    EXPECT_EQ(T(125)->GetProgressCount(), s.t125) << s.barrels;
  }
}

}  // namespace
