// Prices, building, the construction countdown, level-ups, milestones and the growth percents.
#include "PlatformFixture.h"

// Kind 0 is the one platform that starts ready to buy. The tests below that build kind 1 must
// therefore call Unlock() before Build().
TEST_F(PlatformTest, FreshGameDerrickReadyOthersLocked) {
  for (int kind = 0; kind < 14; ++kind) {
    PlatformLayer* p = Make(kind);
    EXPECT_EQ(p->State, kind == 0 ? ReadyToBuild : Locked) << kind;
    EXPECT_EQ(p->NumOfItems, 0);
    EXPECT_TRUE(p->OilOnStack.IsZero());
  }
}

// Amounts are compared as text because the largest build prices, such as the 30 digits of kind 13,
// don't fit in a 64-bit integer.
TEST_F(PlatformTest, ProductionParametersOfTheKinds) {
  struct Case {
    int kind;
    const char* levelUp;
    const char* build;
    double pass;
    const char* perPass;
  } cases[] = {
      {0, "1000", "1000", 1.5, "100"},
      {1, "6000", "10000", 3, "6000"},
      {2, "72000", "3600000", 6, "54000"},
      {9, "2578990176000", "386848526400000000", 768, "61809868800"},
      {12, "189967215120640000000", "8548524680428800000000000000", 768, "5562888192000"},
      {13, "7595778702064320000000", "683620083185788800000000000000", 768, "16688664576000"},
  };
  for (const Case& c : cases) {
    PlatformLayer* p = Make(c.kind);
    EXPECT_EQ(p->LevelUpPrice.ToString(), c.levelUp) << c.kind;
    EXPECT_EQ(p->BuildPrice.ToString(), c.build) << c.kind;
    EXPECT_DOUBLE_EQ(p->ProduceOilTimeBase, c.pass);
    EXPECT_EQ(p->ProduceOilPerPassBase.ToString(), c.perPass);
  }
}

// Each percent band includes its upper level: kind 10 still grows by 15 at level 20 and drops to
// 14 at level 21. Level 0 can have a percent of its own, as kind 10 does with 16 against 15 at
// level 1.
TEST_F(PlatformTest, GrowthPercentsAtTheBoundaryLevels) {
  struct Case {
    int kind, level, pct;
  } cases[] = {
      {0, 100, 7},  {0, 101, 6},  {0, 301, 5},  {4, 101, 11},  {4, 301, 10}, {4, 2101, 3}, {4, 9001, 3},
      {7, 25, 18},  {8, 25, 16},  {9, 25, 14},  {9, 26, 7},    {9, 101, 6},  {10, 0, 16},  {10, 1, 15},
      {10, 20, 15}, {10, 21, 14}, {10, 80, 12}, {10, 81, 7},   {10, 101, 6}, {11, 1, 20},  {11, 60, 16},
      {11, 61, 6},  {11, 101, 5}, {12, 0, 28},  {12, 60, 19},  {12, 61, 5},  {12, 101, 4}, {13, 0, 34},
      {13, 41, 22}, {13, 61, 4},  {13, 101, 3}, {13, 5001, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Make(c.kind)->GetLevelUpPriceIncRatePct(c.level), c.pct)
        << "kind " << c.kind << " level " << c.level;
}

TEST_F(PlatformTest, FirstDerrickBuildsAtOnceAndFirstPaidLevelUpIs1070) {
  PlatformLayer* p = Make(0);
  host.oil.Set(100000);
  engine::Node button;
  button.setTag(PlatformLayer::kTagMainButton);
  // The main button acts by state: here it builds, and on a platform in NeedsRebuild the same tag
  // rebuilds.
  p->MenuCallback(&button);
  EXPECT_EQ(p->State, Working);
  EXPECT_EQ(p->NumOfItems, 1);
  EXPECT_EQ(host.oil.ToString(), "99000");
  // Building counts as the first level-up for the price: 1000 x 107 / 100 = 1070, although the
  // build itself cost 1000.
  EXPECT_EQ(p->LevelUpPrice.ToString(), "1070");
  EXPECT_EQ(p->GetLevelUpPrice().ToString(), "1070");
  EXPECT_DOUBLE_EQ(p->ProduceOilTimeLeft, 1.5);  // the first pass starts full
  EXPECT_EQ(host.constructionsStarted, 0);
  EXPECT_EQ(host.taskValues[0], 1);
  p->LevelUp(false);
  EXPECT_EQ(host.oil.ToString(), "97930");
  EXPECT_EQ(p->NumOfItems, 2);
  EXPECT_EQ(p->LevelUpPrice.ToString(), "1144");  // floor(1070 x 107 / 100)
}

TEST_F(PlatformTest, LevelUpWithoutTheOilChangesNothing) {
  PlatformLayer* p = MakeWorking(0, 3);
  host.oil.Set(10);
  p->LevelUp(false);
  EXPECT_EQ(p->NumOfItems, 3);
  EXPECT_EQ(host.oil.ToString(), "10");
}

// The order matters because each step drops its fraction. With 5 managers and investor 2 the steps
// are 1070 -> 749 -> 374 -> 336; with the investor first they would be 963 -> 674 -> 337.
TEST_F(PlatformTest, DiscountsApplyManagersFirstThenInvestorsEachFloored) {
  PlatformLayer* p = MakeWorking(0, 1);
  p->LevelUpPrice.Set(1070);
  struct Case {
    int managers;
    std::vector<int> investors;
    const char* price;
  } cases[] = {
      {0, {}, "1070"},      {2, {}, "749"},  // x 0.7
      {5, {}, "374"},                        // then x 0.5
      {8, {}, "37"},                         // then x 0.1
      {5, {2}, "336"},                       // investor 10 % after the managers (before them it would be 337)
      {0, {54, 55}, "601"},                  // 1070 -> 802 -> 601
  };
  for (const Case& c : cases) {
    host.managers = c.managers;
    // All cases share one host, so an investor left from the previous case would lower the next
    // price too.
    host.investors.clear();
    for (int i : c.investors) host.investors[i] = true;
    EXPECT_EQ(p->GetLevelUpPrice().ToString(), c.price) << c.managers << " managers";
  }
}

TEST_F(PlatformTest, RebuildAndFinishForCashPrices) {
  PlatformLayer* p = MakeWorking(0, 1);
  p->LevelUpPrice.Set(1070);
  // A rebuild costs a seventh of the level-up price, rounded down: 1070 / 7 gives 152. For a price
  // of 6 that would be 0, so the result is raised to 1.
  EXPECT_EQ(p->GetRebuildPrice().ToString(), "152");
  p->LevelUpPrice.Set(6);
  EXPECT_EQ(p->GetRebuildPrice().ToString(), "1");
  struct Case {
    float left;
    int cash;
  } cases[] = {{600, 5}, {480, 4}, {121, 2}, {120, 1}, {0.5f, 1}, {0, 0}, {-3, 0}};
  // One cash pays for each started 120 s: 121 s cost 2 and 120 s cost 1. Half a second still costs
  // 1, while zero or negative time costs nothing.
  for (const Case& c : cases) {
    p->TMinusUnderConstruction = c.left;
    EXPECT_EQ(p->GetFinishBuildPrice(), c.cash) << c.left;
  }
}

TEST_F(PlatformTest, SecondPlatformTakesSixHundredSecondsTapsAndCash) {
  PlatformLayer* p = Make(1);
  p->Unlock();
  host.oil.Set(10000);
  p->Build();
  EXPECT_EQ(p->State, UnderConstruction);
  EXPECT_TRUE(host.oil.IsZero());
  EXPECT_EQ(host.constructionsStarted, 1);
  EXPECT_FLOAT_EQ(p->TMinusUnderConstruction, 600);
  // Each tap takes one second off the countdown, so five taps leave 595 of the 600 s.
  for (int i = 0; i < 5; ++i) p->SpeedUpConstruction();
  EXPECT_FLOAT_EQ(p->TMinusUnderConstruction, 595);
  Frames(p, 20 * 476, 0.05f);  // 476 s: 119 s left
  // The tolerance absorbs the rounding of 9520 float steps of 0.05 s. The remainder must stay at
  // or below 120 s for the price of 1 checked next.
  EXPECT_NEAR(p->TMinusUnderConstruction, 119, 0.5);
  EXPECT_EQ(p->GetFinishBuildPrice(), 1);
  host.cash = 0;
  // Without enough cash the call opens the bank and leaves the construction running.
  p->FinishConstructionForCash();
  EXPECT_EQ(host.bankOpened, 1);
  EXPECT_EQ(p->State, UnderConstruction);
  host.cash = 3;
  p->FinishConstructionForCash();
  EXPECT_EQ(host.cash, 2);
  EXPECT_EQ(p->State, UnderConstruction);  // completes at the next update
  Frames(p, 1);
  EXPECT_EQ(p->State, Working);
  EXPECT_EQ(p->NumOfItems, 1);
  EXPECT_EQ(p->LevelUpPrice.ToString(), "6900");
  EXPECT_EQ(host.constructionsDone, 1);
}

// The remaining construction time carries over between calls, so an absence can be handed over in
// several chunks. Here 100 s and 509 s cover the 600 s of building and 9 s of work, which make 3 x
// 6000 oil.
TEST_F(PlatformTest, OfflineCatchUpFinishesTheConstructionAndProducesTheRest) {
  PlatformLayer* p = Make(1);
  p->Unlock();
  host.oil.Set(10000);
  p->Build();
  host.deltaState = true;
  p->CalcDeltaState(100);
  EXPECT_FLOAT_EQ(p->TMinusUnderConstruction, 500);
  EXPECT_EQ(p->State, UnderConstruction);
  p->CalcDeltaState(509);  // 500 to finish, then 9 s: a full 3 s pass ends three times
  EXPECT_EQ(p->State, Working);
  EXPECT_EQ(p->OilOnStack.ToString(), "18000");
}

TEST_F(PlatformTest, RebuildKeepsTheLevelGrowsThePriceAndAdvancesTasks) {
  PlatformLayer* p = MakeWorking(0, 40);
  p->LevelUpPrice.Set(100000);
  p->SetState(NeedsRebuild);
  host.oil.Set(1000000);
  engine::Node button;
  button.setTag(PlatformLayer::kTagMainButton);
  p->MenuCallback(&button);
  EXPECT_EQ(p->State, Working);
  EXPECT_EQ(p->NumOfItems, 40);
  EXPECT_EQ(p->LevelUpPrice.ToString(), "107000");
  // The rebuild is paid from the price before it grows: 100000 / 7 = 14285, where the new 107000
  // would give 15285.
  EXPECT_EQ(host.oil.ToString(), std::to_string(1000000 - 100000 / 7));
  EXPECT_EQ(host.taskIncrements[46], 1);
  EXPECT_EQ(host.taskIncrements[62], 1);
  EXPECT_FALSE(p->Rebuilding);
}

TEST_F(PlatformTest, EachLevelUpTakesAtMostTheMilestoneOfItsLevel) {
  host.milestoneLevels = {10, 25, 50};
  PlatformLayer* p = MakeWorking(0, 8);
  // LevelUp does nothing when the oil is short, so the balance must outlast every level-up in this
  // test.
  host.oil.SetPow(10, 30);
  p->LevelUp(false);  // 9
  EXPECT_TRUE(host.milestonePopups.empty());
  p->LevelUp(false);  // 10
  ASSERT_EQ(host.milestonePopups.size(), 1u);
  EXPECT_EQ(host.milestonePopups[0], std::make_pair(0, 1));
  EXPECT_EQ(host.taskIncrements[17], 1);
  EXPECT_EQ(host.taskIncrements[193], 1);
  // Back at level 10 (a rebuild): the milestone is not taken twice.
  p->NumOfItems = 9;
  // This brings the level from 9 to 10 again, and the popup count must stay at one.
  p->LevelUp(false);
  EXPECT_EQ(host.milestonePopups.size(), 1u);
  // Fifteen level-ups from 10 end exactly on the next milestone level, 25.
  for (int i = 0; i < 15; ++i) p->LevelUp(false);  // 25
  ASSERT_EQ(host.milestonePopups.size(), 2u);
  EXPECT_EQ(host.milestonesReached, 2);
  EXPECT_EQ(host.taskValues[0 + 5], 25);
  EXPECT_EQ(host.taskValues[0 + 204], 25);
}

TEST_F(PlatformTest, FinishByVideoOnlyWhenWatchedToTheEnd) {
  PlatformLayer* p = Make(1);
  p->Unlock();
  host.oil.Set(10000);
  p->Build();
  p->FinishConstructionByVideo(0);
  EXPECT_EQ(host.sounds.back(), "notenoughcash");
  host.videoReady = true;
  p->FinishConstructionByVideo(0);
  EXPECT_EQ(host.videosShown, 1);
  // The argument true means the video was not watched to its end: the countdown stays at 600 s and
  // the purpose returns to -1, after which a new video can be requested. With false the countdown
  // drops to 0.
  p->OnVideoAdVideoCompleted(true);
  p->OnVideoAdDidHide();
  EXPECT_FLOAT_EQ(p->TMinusUnderConstruction, 600);
  EXPECT_EQ(p->VideoAdPurpose, -1);
  p->FinishConstructionByVideo(0);
  p->OnVideoAdVideoCompleted(false);
  p->OnVideoAdDidHide();
  EXPECT_FLOAT_EQ(p->TMinusUnderConstruction, 0);
}

// The state after a reset depends on the kind, as in a fresh game: kind 3 is locked again, while
// kind 0 can be bought at once.
TEST_F(PlatformTest, ResetRestoresTheKindsValues) {
  PlatformLayer* p = MakeWorking(3, 70);
  p->LevelUpPrice.Set(5);
  p->OilOnStack.Set(77);
  p->Reset();
  EXPECT_EQ(p->State, Locked);
  EXPECT_EQ(p->NumOfItems, 0);
  EXPECT_EQ(p->LevelUpPrice.ToString(), "864000");
  EXPECT_TRUE(p->OilOnStack.IsZero());
  PlatformLayer* derrick = MakeWorking(0, 3);
  derrick->Reset();
  EXPECT_EQ(derrick->State, ReadyToBuild);
}

// The required level rises by 20 per step up to n = 21, as 20 x (21 - 1) = 400, then by 25 up to n
// = 25 and by 50 up to n = 27. The step to n = 28 takes 100.
TEST_F(PlatformTest, StackLevelSteps) {
  PlatformLayer* p = Make(0);
  struct Case {
    int n, level;
  } cases[] = {{1, 0}, {2, 20}, {21, 400}, {22, 425}, {25, 500}, {26, 550}, {27, 600}, {28, 700}};
  for (const Case& c : cases) EXPECT_EQ(p->GetOilStackCapacityLevelRequiredNumOfItems(c.n), c.level) << c.n;
}
