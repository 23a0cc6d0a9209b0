// The clocks of the small rewards: the gift ladder, the ticket refill, the spin, the quiz ticket,
// the daily double, the share reward and the crisis with its loss.
#include <cmath>
#include <limits>

#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"

namespace {

// Launches a game for each test and drives the main layer's reward timers directly, with no frames
// run. Each test seeds a timer, counter or clock-based time, makes one call and compares the
// result with Now() plus a delay in seconds. The gift, ticket and crisis tests walk tables, and
// since their rows share the one main layer, each row sets the fields its call depends on first.
class TimedRewardsTest : public GameTest {
 protected:
  // A fatal assertion here keeps the test body from running, which matters because the tests use
  // Main() without a null check.
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    ASSERT_NE(Main(), nullptr);
  }
};

// The step moves first and the delay belongs to the step reached: from 0 with nextStep the step
// becomes 1 and the wait 900 s, not 300. Climbing from 5 or 9 ends at 5, while an out-of-range
// step that does not climb, such as -3 or 6, is kept and gives no wait.
TEST_F(TimedRewardsTest, GiftLadderClimbsToItsTopAndStaysThere) {
  const struct {
    int step;
    bool nextStep;
    int stepAfter;
    double delay;
  } rows[] = {
      // clang-format off
      {0, false, 0, 300},
      {0, true, 1, 900},
      {1, true, 2, 1800},
      {2, true, 3, 3600},
      {3, true, 4, 10800},
      {4, true, 5, 21600},
      {5, true, 5, 21600},
      {9, true, 5, 21600},
      {-3, false, -3, 0},
      {6, false, 6, 0},
      // clang-format on
  };
  for (const auto& row : rows) {
    Main()->NextFreeGiftID = row.step;
    // Cleared so that the true expected below must come from the call.
    Main()->setAllowFreeGiftToShow(false);
    Main()->SetNextFreeGiftTime(row.nextStep, false);
    EXPECT_EQ(Main()->NextFreeGiftID, row.stepAfter) << row.step;
    EXPECT_DOUBLE_EQ(Main()->NextFreeGiftTime, Now() + row.delay) << row.step;
    EXPECT_TRUE(Main()->getAllowFreeGiftToShow());
  }
  Main()->ScheduleFreeGiftNotifyAgainTime(true);
  EXPECT_DOUBLE_EQ(Main()->getFreeGiftNotifyAgainTime(), Now() + 14400);
}

TEST_F(TimedRewardsTest, TicketsRefillOnePerIntervalUsingOnlyTheTimeNeeded) {
  // With 2 tickets, 1000 s left and 30000 s passed, the first 1000 s give the third ticket, two
  // full 14400 s waits give the fourth and fifth, and the last 200 s leave 14200. The countdown
  // wraps on past the cap of 5: 1e9 s from 14400 leaves 8000. A negative time left counts as due
  // at once; NaN or a huge value counts as a full 14400.
  const struct {
    int tickets;
    float left;
    double seconds;
    int ticketsAfter;
    float leftAfter;
  } rows[] = {
      // clang-format off
      {2, 1000, 0, 2, 1000},
      {2, 1000, -50, 2, 1000},
      {2, 1000, 1, 2, 999},
      {2, 1000, 14400, 3, 1000},
      {0, 14400, 5 * 14400, 5, 14400},
      {2, 1000, 30000, 5, 14200},
      {5, 100, 14400, 5, 100},
      {4, 14400, 1e9, 5, 8000},
      {-2, 3000, 6 * 14400, 4, 3000},
      {1, -5, 14400, 3, 14400},
      {1, std::numeric_limits<float>::quiet_NaN(), 14399, 1, 1},
      {1, 1e30f, 14400, 2, 14400},
      // clang-format on
  };
  for (const auto& row : rows) {
    Main()->VideoAdsTickets = row.tickets;
    Main()->VideoAdsAddTicketTimeLeft = row.left;
    Main()->UpdateVideoAdsTickets(row.seconds);
    EXPECT_EQ(Main()->VideoAdsTickets, row.ticketsAfter) << row.tickets << " " << row.seconds;
    EXPECT_FLOAT_EQ(Main()->VideoAdsAddTicketTimeLeft, row.leftAfter) << row.tickets << " " << row.seconds;
  }
  // Using a ticket from a full stock restarts the countdown; otherwise it runs on.
  Main()->VideoAdsTickets = 5;
  Main()->VideoAdsAddTicketTimeLeft = 2000;
  Main()->OnVideoAdsWatchAd();
  EXPECT_EQ(Main()->VideoAdsTickets, 4);
  EXPECT_FLOAT_EQ(Main()->VideoAdsAddTicketTimeLeft, 14400);
  Main()->VideoAdsAddTicketTimeLeft = 2000;
  Main()->OnVideoAdsWatchAd();
  EXPECT_EQ(Main()->VideoAdsTickets, 3);
  EXPECT_FLOAT_EQ(Main()->VideoAdsAddTicketTimeLeft, 2000);
}

TEST_F(TimedRewardsTest, SpinQuizDailyDoubleAndShareWaitTheirIntervals) {
  Main()->SetNextFreeSpinAndWinTime(true, true);
  EXPECT_DOUBLE_EQ(Main()->NextFreeSpinAndWinTime, Now() + 3600);
  Main()->SetNextFreeSpinAndWinTime(true, false);
  EXPECT_DOUBLE_EQ(Main()->NextFreeSpinAndWinTime, Now() + 43200);
  EXPECT_TRUE(Main()->getAllowSpinAndWinToShow());

  // A held ticket clears the free one's time and does not offer the quiz.
  Main()->setQuizTicketsCount(1);
  // A pending time and a cleared flag, so that both the reset to 0 and the missing offer show.
  Main()->NextFreeQuizTicketTime = Now() + 5;
  Main()->setAllowQuizToShow(false);
  Main()->SetNextFreeQuizTicketTime(true, false);
  EXPECT_EQ(Main()->NextFreeQuizTicketTime, 0);
  EXPECT_FALSE(Main()->getAllowQuizToShow());
  Main()->setQuizTicketsCount(0);
  Main()->SetNextFreeQuizTicketTime(true, false);
  EXPECT_DOUBLE_EQ(Main()->NextFreeQuizTicketTime, Now() + 43200);
  EXPECT_TRUE(Main()->getAllowQuizToShow());
  // A time already set is kept.
  Main()->SetNextFreeQuizTicketTime(true, true);
  EXPECT_DOUBLE_EQ(Main()->NextFreeQuizTicketTime, Now() + 43200);

  // The wait must be exceeded: exactly 7200 s is still too early.
  Main()->LastDailyDoubleTime = Now() - 7200;
  EXPECT_FALSE(Main()->IsDailyDoubleAvailable());
  Main()->LastDailyDoubleTime = Now() - 7201;
  EXPECT_TRUE(Main()->IsDailyDoubleAvailable());
  Main()->DailyDoubleDone();
  EXPECT_FALSE(Main()->IsDailyDoubleAvailable());

  // Here the limit itself is enough: exactly 86400 s allows the reward.
  Main()->setRewardSharingLastTime(Now() - 86400);
  EXPECT_TRUE(Main()->CanRewardSharing());
  const int cash = Main()->Cash;
  Main()->RewardSharing();
  EXPECT_EQ(Main()->Cash, cash + Main()->GetRewardSharingCashCount());
  EXPECT_FALSE(Main()->CanRewardSharing());
}

TEST_F(TimedRewardsTest, CrisisTakesItsShareOfTheOilOrOfItsPlatformsStack) {
  auto* platform = dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(0));
  ASSERT_NE(platform, nullptr);
  // Global damage 1 takes half of the 1000 oil and 4 a fifth; local damage 0 takes the whole stack
  // and 2 a third, 400 of 1200. Global 0, local 5 and no crisis take nothing.
  const struct {
    int type;
    int damage;
    uint64_t oilAfter;
    uint64_t stackAfter;
  } rows[] = {
      // clang-format off
      {kCrisisTypeGlobal, 1, 500, 1200},
      {kCrisisTypeGlobal, 4, 800, 1200},
      {kCrisisTypeGlobal, 0, 1000, 1200},
      {kCrisisTypeLocal, 0, 1000, 0},
      {kCrisisTypeLocal, 2, 1000, 800},
      {kCrisisTypeLocal, 5, 1000, 1200},
      {kCrisisTypeNone, 1, 1000, 1200},
      // clang-format on
  };
  for (const auto& row : rows) {
    // Both amounts are refilled for each row, as accepting a crisis cuts them.
    Main()->Oil.Set(1000);
    platform->OilOnStack.Set(1200);
    Main()->setCrisisType(row.type);
    // A local crisis names its platform by index, so 0 hits the one whose stack is checked.
    Main()->setCrisisId(row.type == kCrisisTypeLocal ? 0 : 3);
    Main()->setCrisisDamageAmount(row.damage);
    Main()->OnAcceptCrisis();
    EXPECT_EQ(Main()->Oil.ToU64(), row.oilAfter) << row.type << " " << row.damage;
    EXPECT_EQ(platform->OilOnStack.ToU64(), row.stackAfter) << row.type << " " << row.damage;
    // The crisis stays pending until its screen closes.
    EXPECT_EQ(Main()->getCrisisType(), row.type);
  }
  // Scheduling the next crisis is what clears the pending one, and it sets the time eight hours
  // ahead.
  Main()->SetNextCrisisOccurrence();
  EXPECT_EQ(Main()->getCrisisType(), kCrisisTypeNone);
  EXPECT_EQ(Main()->getCrisisId(), -1);
  EXPECT_DOUBLE_EQ(Main()->getCrisisOccurrenceTime(), Now() + 28800);
}

}  // namespace
