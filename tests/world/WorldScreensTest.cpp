// The town's levels ending their constructions and the stock markets stepping in the main loop.
#include <cstdlib>

#include "game/StockMarket.h"
#include "game/Task.h"
#include "tests/screens/ScreensFixture.h"
#include "world/TownLayer.h"
#include "world/WorldScreens.h"

namespace {

// Drives the town and the stock markets mostly through whole frames of the main loop and checks
// what each frame changes. FinishConstruction is the town's shortcut: it puts a building under
// construction with an expired done time and lets one frame complete it, after which the next
// building, the unlocks, the task and the save are checked. The market tests feed in frame time to
// cross the four second step, first through the main loop and then on a friend's market updated
// directly.
class WorldTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  TownLayer* Town() { return Screen<TownLayer>(26); }
  // The main loop ends the town's construction on its next frame.
  void FinishConstruction(int level, int building) {
    // Setting the state directly skips the price and the building order, so a test can finish
    // level 10 without the nine levels before it. Both values must be in place before the frame.
    Town()->SetBuildingState(level, building, int(TownBuildingState::BuildInProgress));
    Main()->setTownBuildingBuildDoneTime(Now() - 1);
    Frame();
  }
};

TEST_F(WorldTest, TownLevelsAndTheirHappiness) {
  // Levels run from 1 to 14, and the numbers on either side give no level.
  EXPECT_EQ(Town()->GetTownLevel(0), nullptr);
  EXPECT_EQ(Town()->GetTownLevel(15), nullptr);
  ASSERT_NE(Town()->GetTownLevel(10), nullptr);
  EXPECT_EQ(Town()->GetTownLevel(10)->GetBuildingsCount(), 2);
  int total = 0;
  for (int level = 1; level <= TownLayer::kLevelCount; ++level)
    for (int b = 1; b <= TownLayer::GetBuildingsCount(level); ++b) Town()->SetBuildingState(level, b, 3);
  for (int level = 1; level <= TownLayer::kLevelCount; ++level)
    total += Town()->GetTownLevel(level)->GetHappinessContribution();
  EXPECT_EQ(total, 100);
  EXPECT_EQ(Town()->GetBuildingsDoneCount(), TownLayer::kBuildingCount);
}

TEST_F(WorldTest, FinishedBuildingReadiesTheNextOneAndTheNextLevel) {
  FinishConstruction(1, 1);
  EXPECT_EQ(Main()->getTownBuildingBuildDoneTime(), 0);
  EXPECT_EQ(Town()->GetBuildingState(1, 1), int(TownBuildingState::Done));
  EXPECT_EQ(Town()->GetBuildingState(1, 2), int(TownBuildingState::ReadyToBuild));
  // Level 1 still has two unfinished buildings, so level 2 stays locked until its third is done.
  EXPECT_EQ(Town()->GetBuildingState(2, 1), int(TownBuildingState::Locked));
  FinishConstruction(1, 2);
  FinishConstruction(1, 3);
  EXPECT_EQ(Town()->GetBuildingState(2, 1), int(TownBuildingState::ReadyToBuild));
  // Three buildings are finished by now; the min allows for a task whose target is lower, where
  // progress stops at the target.
  EXPECT_EQ(Main()->GetTask(73)->GetProgressCount(), std::min(3, Main()->GetTask(73)->GetTarget()));
  // Level 10 has two buildings: its second readies level 11.
  FinishConstruction(10, 2);
  EXPECT_EQ(Town()->GetBuildingState(11, 1), int(TownBuildingState::ReadyToBuild));
  Main()->SaveState(true, false);
  EXPECT_EQ(store.Get("TownLevel1_Building3State", -1), 3);
  EXPECT_EQ(store.Get("TownLevel11_Building1State", -1), 1);
}

TEST_F(WorldTest, SpecialBuildingsUnlockTheLatePlatforms) {
  const struct {
    int level, building;
    bool (TownLayer::*unlocked)() const;
  } rows[] = {{4, 1, &TownLayer::IsMonstersUnlocked},
              {7, 1, &TownLayer::IsZombiesUnlocked},
              {9, 3, &TownLayer::IsAliensUnlocked},
              {13, 1, &TownLayer::IsRobotUnlocked}};
  for (const auto& row : rows) {
    // Checked after the earlier rows have finished their buildings, so it also shows that none of
    // those unlocks this kind.
    EXPECT_FALSE((Town()->*row.unlocked)());
    FinishConstruction(row.level, row.building);
    EXPECT_TRUE((Town()->*row.unlocked)()) << row.level;
  }
}

TEST_F(WorldTest, NoConstructionMeansNothingChanges) {
  // An expired done time alone completes nothing: a building must also be in the construction
  // state.
  Main()->setTownBuildingBuildDoneTime(Now() - 1);
  Frame();
  EXPECT_EQ(Town()->GetBuildingsDoneCount(), 0);
  EXPECT_EQ(Town()->GetBuildingState(1, 1), int(TownBuildingState::ReadyToBuild));
}

TEST_F(WorldTest, TownShowStartsTheJackhammerOnlyDuringAConstruction) {
  Menus()->ShowMenu(26);
  EXPECT_EQ(Main()->GetJackhammerSoundId(), -1);
  Menus()->HideOverlayMenu(false);
  // No building state is set, so the sound follows the done time alone.
  Main()->setTownBuildingBuildDoneTime(Now() + 100);
  Menus()->ShowMenu(26);
  EXPECT_NE(Main()->GetJackhammerSoundId(), -1);
  EXPECT_EQ(Played("jackhammer"), 1);
  // Leaving the town stops the loop; coming back starts it again.
  Menus()->HideOverlayMenu(false);
  EXPECT_EQ(Main()->GetJackhammerSoundId(), -1);
  Menus()->ShowMenu(26);
  EXPECT_NE(Main()->GetJackhammerSoundId(), -1);
}

TEST_F(WorldTest, MarketsStepEveryFourSecondsOfFrameTimeInTheMainLoop) {
  StockMarket* mine = Main()->GetMyStockMarket();
  // Five seconds exceed one step, yet the price stays 0 because the market has not been entered.
  Frame(5);
  EXPECT_EQ(mine->GetPriceHistory().size(), 1u);  // the load's point; closed markets keep still
  EXPECT_EQ(mine->StockPrice, 0);
  mine->EnterStockMarket();
  ASSERT_EQ(mine->GetPriceHistory().size(), 1u);
  // 3.9 seconds stay under the step, and the next 0.2 bring the total to 4.1, so exactly one point
  // is added.
  Frame(3.9f);
  EXPECT_EQ(mine->GetPriceHistory().size(), 1u);
  Frame(0.2f);
  EXPECT_EQ(mine->GetPriceHistory().size(), 2u);
  for (int i = 0; i < 40; ++i) {
    Frame(4.0f);
    ASSERT_GE(mine->StockPrice, 1);
    ASSERT_LE(mine->StockPrice, 50);
    ASSERT_EQ(mine->GetPriceHistory().back(), mine->StockPrice);
  }
  // Two points and 40 more steps would exceed the limit, so the history must have stopped growing
  // at kPriceHistoryCount.
  EXPECT_EQ(mine->GetPriceHistory().size(), StockMarket::kPriceHistoryCount);
  EXPECT_TRUE(mine->Dividends.IsZero());  // the own market earns none
}

TEST(StockMarketModel, FriendsMarketAccruesDividendsOnEachPriceStep) {
  engine::RefPtr<StockMarket> market(StockMarket::create());
  market->Setup(StockMarket::kFriendsMarket, 2);
  EXPECT_EQ(market->GetPrefix(), "FriendsStockMarket2");
  market->EnterStockMarket();
  EXPECT_TRUE(market->Stocks.IsZero());
  market->Update(4.0f);
  EXPECT_TRUE(market->Dividends.IsZero());  // no stocks, no dividends
  market->Stocks.Set(12345);
  market->Update(4.0f);
  // The dividend uses the price after the step and drops the fraction: at a price of 20, 12345 *
  // 20 / 10000 = 24.
  const uint64_t first = 12345u * static_cast<uint64_t>(market->StockPrice) / 10000;
  EXPECT_EQ(market->Dividends.ToU64(), first);
  // One second is less than a step, so nothing more accrues.
  market->Update(1.0f);
  EXPECT_EQ(market->Dividends.ToU64(), first);
  market->ResetState();
  // After the reset the market is closed again, so even ten seconds leave the price at 0.
  market->Update(10.0f);
  EXPECT_EQ(market->StockPrice, 0);
  // The RefPtr lets go before the drain ends the pool's own hold, so the market does not outlive
  // the test.
  market.reset();
  engine::ReleasePool::shared().drain();  // create() hands out an autoreleased market
}

}  // namespace
