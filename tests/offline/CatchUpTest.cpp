#include <cmath>
#include <limits>

#include "OfflineFixture.h"
#include "events/EventScreens.h"
#include "events/WelcomeBackLayer.h"
#include "game/MainLayerOffline.h"

namespace {

std::vector<double> Seconds(const std::vector<RecordingPlatform::Chunk>& chunks) {
  std::vector<double> out;
  for (const auto& c : chunks) out.push_back(c.seconds);
  return out;
}

}  // namespace

struct ChunkCase {
  const char* name;
  double away;
  int hired;  // temporary hire, -1 for none
  float hireLeft;
  std::vector<double> chunks;
};

TEST_F(OfflineTest, TimeAwayIsReplayedInChunksThatNeverCrossTheEndOfAHire) {
  const double day = 86400;
  std::vector<double> threeDays(36, 7200.0);
  std::vector<double> week(84, 7200.0);  // 30 days away replay one week
  const ChunkCase cases[] = {
      {"ten seconds", 10, -1, 0, {10}},
      {"exactly one chunk", 7200, -1, 0, {7200}},
      {"one second more", 7201, -1, 0, {7200, 1}},
      {"two hours with a short hire", 7200, 3, 1000, {1000, 6200}},
      {"a hire ending in the second chunk", 10000, 3, 1000, {1000, 7200, 1800}},
      {"a hire longer than a chunk", 10000, 5, 9000, {7200, 1800, 1000}},
      {"a hire with no time left", 100, 5, 0, {100}},
      {"three days", 3 * day, -1, 0, threeDays},
      {"thirty days", 30 * day, -1, 0, week},
  };
  LaunchRecording();
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Clock::shared().advance(40 * 86400.0);  // a new absence, not the one just replayed
    MainLayer* main = Main();
    for (int kind = 0; kind < kPlatformKindCount; ++kind) Recorder(kind)->chunks.clear();
    main->setInvestorTemporaryHiredIndex(c.hired);
    main->setInvestorTemporaryHiredDurationTimer(c.hireLeft);
    main->Timestamp = Now() - c.away;
    main->BeginPlay();
    // Every platform, in kind order, gets the same chunks.
    for (int kind = 0; kind < kPlatformKindCount; ++kind)
      EXPECT_EQ(Seconds(Recorder(kind)->chunks), c.chunks);
    EXPECT_DOUBLE_EQ(main->deltaStateAway, c.away);  // the real time away, also past a week
    // A chunk is produced wholly with or wholly without the hire; it ends where the hire ends.
    if (c.hired != -1 && c.hireLeft > 0) {
      double produced = 0;
      for (const auto& chunk : Recorder(0)->chunks) {
        EXPECT_EQ(chunk.hiredInvestor, produced < c.hireLeft ? c.hired : -1) << "at " << produced;
        produced += chunk.seconds;
      }
      EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), -1);
      EXPECT_EQ(Recorder(0)->hireExpiries, 1);
      Recorder(0)->hireExpiries = 0;
    }
  }
}

TEST_F(OfflineTest, DamagedOrFutureStampsReplayNothingAndPlayGoesOnFromNow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  LaunchRecording();
  MainLayer* main = Main();
  for (double stamp : {Now() + 3600, Now() + 1e12, nan, -inf, inf, -5.0}) {
    SCOPED_TRACE(stamp);
    main->Timestamp = stamp;
    main->BeginPlay();
    EXPECT_TRUE(Recorder(0)->chunks.empty());
    EXPECT_TRUE(main->deltaStateOil.IsZero());
    EXPECT_FALSE(Shown(25));
    // Re-stamped: the next return replays only the time since now, and the autosave runs again.
    EXPECT_DOUBLE_EQ(main->Timestamp, Now());
  }
  engine::Clock::shared().advance(60);
  main->BeginPlay();
  EXPECT_EQ(Seconds(Recorder(0)->chunks), std::vector<double>{60});
}

TEST_F(OfflineTest, NoSaveYetOrNoTimeAwayReplaysNothing) {
  LaunchRecording();
  MainLayer* main = Main();
  for (double stamp : {0.0, Now()}) {
    main->Timestamp = stamp;
    main->BeginPlay();
    EXPECT_TRUE(Recorder(0)->chunks.empty()) << stamp;
    EXPECT_TRUE(main->deltaStateOil.IsZero());
  }
}

TEST_F(OfflineTest, ASecondStartOfPlayFromTheSameSaveNeverReplaysTheSameTimeAgain) {
  LaunchRecording();
  MainLayer* main = Main();
  main->Timestamp = Now() - 500;
  main->BeginPlay();
  main->BeginPlay();  // e.g. a return to the foreground without a save in between
  EXPECT_EQ(Seconds(Recorder(0)->chunks), std::vector<double>{500});
  engine::Clock::shared().advance(20);
  main->BeginPlay();
  EXPECT_EQ(Seconds(Recorder(0)->chunks), (std::vector<double>{500, 20}));
  // A newer save starts the count again from its stamp.
  main->Timestamp = Now() - 7;
  main->BeginPlay();
  EXPECT_EQ(Recorder(0)->chunks.back().seconds, 7);
}

TEST_F(OfflineTest, WelcomeBackShowsTheRealTimeAwayAndTheOilProducedMeanwhile) {
  LaunchReal();
  MainLayer* main = Main();
  PlatformLayer* derrick = MakeWorking(0, 10);
  BigNumber perSec(derrick->GetOilProductionPerSec());
  main->Timestamp = Now() - 600;
  main->BeginPlay();
  ASSERT_TRUE(Shown(25));
  auto* welcome = dynamic_cast<WelcomeBackLayer*>(GameManager::Instance()->GetMenuScene()->GetMenuLayer(25));
  ASSERT_NE(welcome, nullptr);
  EXPECT_DOUBLE_EQ(welcome->GetDeltaTime(), 600);
  EXPECT_EQ(welcome->GetOil().ToString(), derrick->OilOnStack.ToString());
  EXPECT_EQ(main->deltaStateOil.ToString(), derrick->OilOnStack.ToString());
  EXPECT_FALSE(derrick->OilOnStack.IsZero());
  EXPECT_FALSE(main->inDeltaState);
}

TEST_F(OfflineTest, WelcomeBackStaysHiddenWhileAnExternalTaskRunsOrNothingWasProduced) {
  LaunchReal();
  MainLayer* main = Main();
  PlatformLayer* derrick = MakeWorking(0, 10);
  main->OnExternalTaskBegin(false);
  main->Timestamp = Now() - 600;
  main->BeginPlay();
  EXPECT_FALSE(Shown(25));
  EXPECT_FALSE(derrick->OilOnStack.IsZero());  // credited anyway
  main->OnExternalTaskEnd();
  EXPECT_FALSE(main->externalTaskRunning);
  // A full stack produces nothing more: no greeting.
  derrick->OilOnStack.Set(derrick->GetOilStackCapacity());
  main->Timestamp = Now() - 600;
  main->BeginPlay();
  EXPECT_TRUE(main->deltaStateOil.IsZero());
  EXPECT_FALSE(Shown(25));
}

TEST_F(OfflineTest, ConstructionFinishingMidChunkProducesForTheRestOfIt) {
  LaunchReal();
  MainLayer* main = Main();
  PlatformLayer* second = Platform(1);
  second->NumOfItems = 0;  // its first construction
  second->SetState(UnderConstruction);
  second->TMinusUnderConstruction = 300;
  main->Timestamp = Now() - 900;
  main->BeginPlay();
  EXPECT_EQ(second->State, Working);
  EXPECT_EQ(second->NumOfItems, 1);
  EXPECT_EQ(second->TMinusUnderConstruction, 0);
  // Only the 600 s after the building count: every whole pass of them, on a fresh first pass.
  double pass = second->GetProduceOilTime();
  BigNumber expected(second->GetProduceOilPerPass());
  expected.Mul(static_cast<uint64_t>(600 / pass));
  EXPECT_EQ(second->OilOnStack.ToString(), expected.ToString());
  EXPECT_NEAR(second->ProduceOilTimeLeft, pass - std::fmod(600, pass), 1e-6);
}

TEST_F(OfflineTest, LongAbsencesFillTheStacksAndStopThere) {
  LaunchReal();
  MainLayer* main = Main();
  PlatformLayer* derrick = MakeWorking(0, 10);
  PlatformLayer* second = MakeWorking(1, 3);
  for (double away : {3 * 86400.0, 30 * 86400.0}) {
    derrick->OilOnStack.SetZero();
    second->OilOnStack.SetZero();
    main->Timestamp = Now() - away;
    main->BeginPlay();
    EXPECT_EQ(derrick->OilOnStack.ToString(), derrick->GetOilStackCapacity().ToString()) << away;
    EXPECT_EQ(second->OilOnStack.ToString(), second->GetOilStackCapacity().ToString()) << away;
    BigNumber both(derrick->GetOilStackCapacity());
    both.Add(second->GetOilStackCapacity());
    EXPECT_EQ(main->deltaStateOil.ToString(), both.ToString());
  }
}

TEST_F(OfflineTest, AHireEndingInsideTheAbsenceDoublesOnlyItsOwnPart) {
  LaunchReal();
  MainLayer* main = Main();
  // An hour away: even with the bonus the stack stays below its capacity (about two hours).
  PlatformLayer* derrick = MakeWorking(0, 700);
  auto awayAnHour = [&](bool hired) {
    engine::Clock::shared().advance(40 * 86400.0);
    derrick->OilOnStack.SetZero();
    derrick->ProduceOilTimeLeft = derrick->GetProduceOilTime();
    if (hired) {
      // Investor 0 doubles every pass; 1000 s of the hire are left.
      main->setInvestorTemporaryHiredIndex(0);
      main->setInvestorTemporaryHiredDurationTimer(1000);
      derrick->OnInvestorHired(0);
    }
    main->Timestamp = Now() - 3600;
    main->BeginPlay();
    return derrick->OilOnStack;
  };
  BigNumber plain = awayAnHour(false);
  BigNumber perPass(derrick->GetProduceOilPerPass());
  double pass = derrick->GetProduceOilTime();
  BigNumber hired = awayAnHour(true);
  EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), -1);
  EXPECT_EQ(derrick->GetProduceOilPerPass().ToString(), perPass.ToString());  // the bonus is gone again
  ASSERT_LT(hired, derrick->GetOilStackCapacity());
  // The difference is the second pass value of the hire's 1000 s, give or take a pass.
  BigNumber extra(hired);
  extra.Sub(plain);
  BigNumber expected(perPass);
  expected.Mul(static_cast<uint64_t>(1000 / pass));
  BigNumber low(expected), high(expected);
  low.Sub(perPass);
  high.Add(perPass);
  EXPECT_GE(extra, low) << extra.ToString() << " vs " << expected.ToString();
  EXPECT_LE(extra, high) << extra.ToString() << " vs " << expected.ToString();
}
