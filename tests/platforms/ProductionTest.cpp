// Oil per pass and per second, the level bonus, the stack's capacity and the production passes.
#include "PlatformFixture.h"

// The rows show the bonus per level growing by block: 1 percent a level in 201..210, 2 in
// 211..220, up to 10 in 291..300, then 5 more for each further block. So 215 gives 10 + 5 x 2 =
// 20, and 301 gives 550 + 15 = 565.
TEST(LevelBonus, BlocksOfTenLevelsAbove200) {
  struct Case {
    int level;
    uint64_t d;
  } cases[] = {{1, 0},
               {200, 0},
               {201, 1},
               {205, 5},
               {210, 10},
               {215, 20},
               {290, 450},
               {300, 550},
               {301, 565},
               // 391: the blocks of 201..390 full (450 + 3250) and one level at 60; nothing past 5500.
               {391, 3760},
               {5500, 1290300},
               {9000, 1290300}};
  for (const Case& c : cases) EXPECT_EQ(PlatformLevelBonusPercent(c.level), c.d) << "level " << c.level;
}

TEST_F(PlatformTest, OilDerrickAtLevelOneMakesOneBarrelAPass) {
  PlatformLayer* p = MakeWorking(0, 1);
  EXPECT_EQ(p->GetProduceOilPerPass().ToString(), "100");
  // A pass longer than a second is spread over its length, and the fraction is dropped.
  EXPECT_EQ(p->GetOilProductionPerSec().ToString(), "66");  // 100 / 1.5, truncated
  EXPECT_FLOAT_EQ(p->GetOilStackCapacityTime(), 4504);
  // Capacity builds on the already truncated rate, 66 x 4504 = 297264; the exact rate would give
  // about 300266.
  EXPECT_EQ(p->GetOilStackCapacity().ToString(), std::to_string(66 * 4504));
}

TEST_F(PlatformTest, PerPassAppliesMultiplierLevelBonusAndPercentInOrder) {
  PlatformLayer* p = MakeWorking(0, 201);
  EXPECT_EQ(p->GetProduceOilPerPass().ToString(), "20301");  // 201 x 100, plus 1 percent
  // The order shows in the result: adding the two percentages first would give 60300 + 11 percent
  // = 66933, not 66993.
  host.productionMultiplier = 3;
  host.productionPercent = 10;
  // 60300, + floor(60300 x 1 / 100) = 60903, + floor(60903 x 10 / 100) = 66993
  EXPECT_EQ(p->GetProduceOilPerPass().ToString(), "66993");
}

// Once a pass takes less than a second, the rate counts completed passes only: 1 / 0.75 gives 1
// pass and 1 / 0.3 gives 3, so 300 rather than 333.
TEST_F(PlatformTest, FastPassesCountWholePassesPerSecond) {
  PlatformLayer* p = MakeWorking(0, 1);
  host.speedDivisor = 2;  // 0.75 s
  EXPECT_EQ(p->GetOilProductionPerSec().ToString(), "100");
  host.speedDivisor = 5;  // 0.3 s
  EXPECT_EQ(p->GetOilProductionPerSec().ToString(), "300");
}

TEST_F(PlatformTest, CapacityTimeByKindLevelAndInvestors) {
  // The rows fit 4500 - 300 x kind + 4 x level, with the kind's part no lower than 1800 and the
  // level's part no higher than 4000. Kind 4 at level 100 gives 3300 + 400 = 3700.
  struct Case {
    int kind, level;
    float seconds;
  } cases[] = {{0, 1, 4504},     {4, 100, 3700},   {9, 1000, 5800},
               {13, 1000, 5800}, {13, 5000, 5800}, {8, 0, 2100}};
  for (const Case& c : cases) {
    PlatformLayer* p = Make(c.kind);
    p->NumOfItems = c.level;
    EXPECT_FLOAT_EQ(p->GetOilStackCapacityTime(), c.seconds) << "kind " << c.kind << " level " << c.level;
  }
  PlatformLayer* p = Make(0);
  p->NumOfItems = 1;
  // Together these two investors add 60 minutes on top of the base time: 4504 + 3600 = 8104 s.
  host.investors[49] = true;
  host.investors[53] = true;
  EXPECT_FLOAT_EQ(p->GetOilStackCapacityTime(), 4504 + 60 * (10 + 50));
}

TEST_F(PlatformTest, ZeroCapacityShowsFullWithNoTimeLeft) {
  PlatformLayer* p = Make(1);  // level 0: nothing produced, capacity 0
  // Oil on a stack of capacity 0 would make the fill percentage a division by zero; the expected
  // answer is 100.
  p->OilOnStack.Set(5);
  p->UpdateOilStackCapacity();
  EXPECT_EQ(p->GetOilStackFillPercent(), 100);
  EXPECT_FLOAT_EQ(p->GetOilStackCapacityTimeLeft(), 0);
}

class PassesTest : public PlatformTest {
 protected:
  // An oil derrick with one-second passes whose oil goes straight onto the stack.
  PlatformLayer* OneSecondPasses(double left) {
    // Dividing the derrick's 1.5 s pass by 1.5 gives exactly 1 s, so intervals in these tests read
    // directly as passes.
    host.speedDivisor = 1.5;
    host.deltaState = true;
    PlatformLayer* p = MakeWorking(0, 1);
    p->ProduceOilTimeLeft = left;
    return p;
  }
};

TEST_F(PassesTest, LongIntervalYieldsEveryWholePassAndCarriesTheRest) {
  PlatformLayer* p = OneSecondPasses(0.25);
  // Passes end at 0.25, 1.25 and so on to 9.25 s, ten in all; the last 0.75 s runs into the next
  // pass and leaves 0.25.
  p->UpdateOilProduction(10);
  EXPECT_EQ(p->OilOnStack.ToString(), "1000");  // 10 passes
  EXPECT_EQ(host.producedAway.ToString(), "1000");
  EXPECT_NEAR(p->ProduceOilTimeLeft, 0.25, 1e-9);
}

TEST_F(PassesTest, ShortIntervalOnlyRunsTheTimerDown) {
  PlatformLayer* p = OneSecondPasses(0.25);
  p->UpdateOilProduction(0.1);
  EXPECT_TRUE(p->OilOnStack.IsZero());
  EXPECT_NEAR(p->ProduceOilTimeLeft, 0.15, 1e-9);
  p->UpdateOilProduction(0.15);  // exactly the rest: one pass, a new full pass
  EXPECT_EQ(p->OilOnStack.ToString(), "100");
  EXPECT_NEAR(p->ProduceOilTimeLeft, 1.0, 1e-9);
}

TEST_F(PassesTest, TimerAtZeroProducesAtTheFirstUpdate) {
  PlatformLayer* p = OneSecondPasses(0);
  // One pass only: the new pass has 0.99 s to go after this update.
  p->UpdateOilProduction(0.01);
  EXPECT_EQ(p->OilOnStack.ToString(), "100");
}

TEST_F(PassesTest, FullStackStopsTheTimerAndOfflineOilStopsAtCapacity) {
  PlatformLayer* p = OneSecondPasses(0.5);
  p->OilOnStack.Set(p->GetOilStackCapacity());
  p->OilOnStack.Sub(uint64_t{50});
  // Passes end at 0.5, 1.5 and 2.5 s and make 300, but producedAway counts just the 50 that
  // fitted.
  p->UpdateOilProduction(3);  // three passes, room for 50
  EXPECT_EQ(p->OilOnStack, p->GetOilStackCapacity());
  EXPECT_EQ(host.producedAway.ToString(), "50");
  EXPECT_TRUE(p->IsOilStackFull());
  double left = p->ProduceOilTimeLeft;
  p->UpdateOilProduction(5);
  EXPECT_EQ(p->ProduceOilTimeLeft, left);
  EXPECT_EQ(host.producedAway.ToString(), "50");
}

TEST_F(PlatformTest, LiveOilFallsInDropsAtMostEveryFifthOfASecond) {
  host.speedDivisor = 15;  // 0.1 s passes
  PlatformLayer* p = MakeWorking(0, 1);
  p->ProduceOilTimeLeft = 0.1;
  Frames(p, 60);  // one second: about ten passes
  // Ten passes against one drop per 0.2 s: the oil of passes in between gathers in
  // OilWaitingToDrop.
  EXPECT_LE(p->GetOilDropsInFlight(), 5);
  Frames(p, 120);
  // Every pass lands or waits: nothing is lost while the stack has room.
  p->FinishOilInFlight();
  EXPECT_EQ(p->GetOilDropsInFlight(), 0);
  BigNumber total(p->OilOnStack);
  total.Add(p->OilWaitingToDrop);
  // 180 frames are 3 s, or 30 passes of 100; the tolerance of one pass allows for rounding in the
  // frame steps.
  EXPECT_NEAR(static_cast<double>(total.ToU64()) / 100, 30, 1);
  EXPECT_EQ(total.Mod(100), 0u);
}

TEST_F(PlatformTest, StackFullShowsTheSignAtTheNextUpdate) {
  PlatformLayer* p = MakeWorking(0, 1);
  p->OilOnStack.Set(p->GetOilStackCapacity());
  EXPECT_TRUE(p->IsOilStackFull());
  double left = p->ProduceOilTimeLeft;
  // Runs the frame path, where a full stack must freeze the pass timer just as in a direct
  // UpdateOilProduction call.
  Frames(p, 10);
  EXPECT_EQ(p->ProduceOilTimeLeft, left);
  EXPECT_EQ(p->GetOilStackFillPercent(), 100);
}

TEST_F(PlatformTest, ManagerChangeKeepsTheCompletedShareOfThePass) {
  PlatformLayer* p = MakeWorking(3, 5);  // 12 s passes
  p->ProduceOilTimeLeft = 3;             // three quarters done
  host.speedMultiplier = 2;
  host.speedDivisor = 2;
  // The remaining time scales with the pass: 3 of 12 s is a quarter, so 1.5 of the new 6 s remain.
  p->OnNextManagerHired();
  EXPECT_DOUBLE_EQ(p->ProduceOilTime, 6);
  EXPECT_DOUBLE_EQ(p->ProduceOilTimeLeft, 1.5);
  p->OnNextManagerHired();  // same multiplier: nothing changes
  EXPECT_DOUBLE_EQ(p->ProduceOilTimeLeft, 1.5);
}
