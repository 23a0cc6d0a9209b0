// The free gift played frame by frame: the box, the burst, the payment with its boosts, and the
// ladder that moves on with the payment.
#include <cmath>
#include <cstdlib>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/FreeGiftLayer.h"
#include "events/RewardNodes.h"
#include "game/Task.h"
#include "tests/events/RewardScreensFixture.h"

namespace {

// Played against the launched game that RewardScreensTest sets up with the timed popups pushed far
// ahead, so a gift opens here when a test opens it or makes it due. Opening, tapping and waiting
// go through the real menus, and the tests read the layer's state, the cash, the ladder step and
// the reminder time between frames. Frames also move the game's clock, so expected times are
// compared with a tolerance wherever the payment lies some frames back.
class FreeGiftLayerTest : public RewardScreensTest {
 protected:
};

// Tripling replaces doubling instead of multiplying with it: an amount of 2 with both boosts reads
// 2x3=6, never 2x6. The trailing space belongs to the expected text.
TEST(FreeGiftTextTest, AmountTextsAndLadderLabels) {
  const struct {
    int amount;
    bool x2, x3;
    const char* text;
  } amounts[] = {{3, false, false, "3 "},
                 {3, true, false, "3x2=6 "},
                 {2, false, true, "2x3=6 "},
                 {2, true, true, "2x3=6 "},
                 {15, false, true, "15x3=45 "}};
  for (const auto& row : amounts) EXPECT_EQ(rewards::BoostedAmountText(row.amount, row.x2, row.x3), row.text);
  // The tripling investor wins one opening in ten; without it no number is drawn.
  srand48(11);
  // The number that follows the seed is read first and the seed set again. Had the roll without
  // the investor drawn a number, the next lrand48 would no longer match.
  const long next = lrand48();
  srand48(11);
  EXPECT_FALSE(rewards::RollTripleBoost(false));
  EXPECT_EQ(lrand48(), next);
  int triples = 0;
  // Each win adds 1, so about 200 of 2000 rolls are expected. The bounds of 140 and 260 lie more
  // than four standard deviations away, and the fixed seed makes the count repeatable.
  for (int i = 0; i < 2000; ++i) triples += rewards::RollTripleBoost(true);
  EXPECT_GT(triples, 140);
  EXPECT_LT(triples, 260);
  EXPECT_EQ(rewards::BoostFactor(true, true), 3);
  EXPECT_EQ(rewards::BoostFactor(true, false), 2);
  const char* labels[] = {"0:05", "0:15", "0:30", "1:00", "3:00", "6:00"};
  for (int step = 0; step <= 5; ++step) EXPECT_EQ(FreeGiftLayer::GetIntervalText(step), labels[step]);
  // A step past the last label gives a zero time instead of reading beyond the ladder.
  EXPECT_EQ(FreeGiftLayer::GetIntervalText(6), "0:00");
  // Fractions are cut, not rounded: 899.5 becomes 899 seconds, which is 14 minutes and 59 seconds.
  // A time too large to show ends in the same text as 2147483.647 seconds, and a negative one
  // reads as zero.
  EXPECT_EQ(rewards::ClockText(899.5), "00:14:59");
  EXPECT_EQ(rewards::ClockText(1e12), rewards::ClockText(2147483.647));
  EXPECT_EQ(rewards::ClockText(-5), "00:00:00");
}

TEST_F(FreeGiftLayerTest, TheTappedBoxBurstsAndPaysWithTheLadderMovingOnAtOnce) {
  Main()->NextFreeGiftID = 0;
  Main()->Cash = 0;
  // The counts are kept from before the opening, so that the checks below measure just what this
  // gift adds.
  const int task97 = TaskCount(97), task3 = TaskCount(3);
  auto* gift = Open<FreeGiftLayer>(16);
  ASSERT_EQ(gift->GetGiftState(), FreeGiftLayer::GiftDrop);
  // A tap before the box is there would still be a tap on it: the box is the only way on.
  Seconds(2.0f);
  EXPECT_NEAR(gift->GetGiftBox()->getPositionY(), rewards::Window().height / 2 - 100, 1);
  Press(gift, FreeGiftLayer::kTagGiftBox);
  ASSERT_EQ(gift->GetGiftState(), FreeGiftLayer::GiftOpening);
  EXPECT_EQ(Played("freegift_box_prepare_explode"), 1);
  // No way out from the tap until the next-gift band shows.
  Press(gift, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 16);
  Seconds(1.3f);
  ASSERT_EQ(gift->GetGiftState(), FreeGiftLayer::GiftBurst);
  EXPECT_EQ(gift->GetConfettiCount(), size_t(FreeGiftLayer::kConfettiCount));
  Seconds(3.1f);
  ASSERT_EQ(gift->GetGiftState(), FreeGiftLayer::GiftReward);
  // Reaching the reward state does not pay yet; the cash arrives during the next 2.1 seconds.
  EXPECT_EQ(Main()->Cash, 0);
  Seconds(2.1f);
  // Paid: the step, its time and the tasks went with the payment.
  const int amount = gift->GetCashAmount();
  // The first step of the ladder pays either 2 or 3, so every later check uses the amount that was
  // drawn.
  EXPECT_TRUE(amount == 2 || amount == 3) << amount;
  EXPECT_EQ(Main()->Cash, amount);
  EXPECT_EQ(Main()->NextFreeGiftID, 1);
  // The step has already moved from 0 to 1, so the wait is the new step's 0:15, or 900 seconds.
  // The payment may lie up to a second before this moment.
  EXPECT_NEAR(Main()->NextFreeGiftTime, Now() + 900, 1);
  // Task 97 grows by the cash amount, task 3 by one for the gift itself.
  EXPECT_EQ(TaskCount(97), task97 + amount);
  EXPECT_EQ(TaskCount(3), task3 + 1);
  Press(gift, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 16);
  // At most 200 frames, a little over three seconds, are allowed for the last state, so a gift
  // that got stuck fails the assertion below instead of looping forever.
  for (int i = 0; i < 200 && gift->GetGiftState() != FreeGiftLayer::GiftNextInfo; ++i) Frame(1.0f / 60);
  ASSERT_EQ(gift->GetGiftState(), FreeGiftLayer::GiftNextInfo);
  EXPECT_EQ(Played("next_event"), 1);
  // The band comes up with the ladder's plain label and changes to the running countdown one frame
  // later. The seconds of the countdown are left out of the comparison because time has passed
  // since the payment.
  EXPECT_EQ(gift->GetNextGiftTimeLabel()->getString(), "0:15");
  Frame(1.0f / 60);
  EXPECT_EQ(gift->GetNextGiftTimeLabel()->getString().substr(0, 6), "00:14:");
  EXPECT_EQ(Main()->NextFreeGiftID, 1);
  // Leaving now schedules no reminder.
  const double remindAt = Main()->getFreeGiftNotifyAgainTime();
  Press(gift, FullscreenLayer::kTagBack);
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_DOUBLE_EQ(Main()->getFreeGiftNotifyAgainTime(), remindAt);
  EXPECT_EQ(TaskCount(3), task3 + 1);
}

TEST_F(FreeGiftLayerTest, TheDoublingInvestorPaysTwiceTheTaskCountsOnce) {
  Main()->NextFreeGiftID = 5;
  Main()->SetInvestorPurchased(7, true);
  Main()->Cash = 0;
  const int task97 = TaskCount(97);
  auto* gift = Open<FreeGiftLayer>(16);
  Press(gift, FreeGiftLayer::kTagGiftBox);
  // Nine seconds cover the whole way from tap to payment, which takes about six and a half in the
  // test above.
  Seconds(9);
  const int amount = gift->GetCashAmount();
  EXPECT_EQ(Main()->Cash, 2 * amount);
  EXPECT_EQ(gift->GetAmountLabel()->getString(), rewards::BoostedAmountText(amount, true, false));
  // The task counts the drawn amount before doubling: a drawn 3 would add 6 to the cash but 3 to
  // the task.
  EXPECT_EQ(TaskCount(97), task97 + amount);
  // The top of the ladder stays there.
  EXPECT_EQ(Main()->NextFreeGiftID, 5);
  EXPECT_NEAR(Main()->NextFreeGiftTime, Now() + 21600, 10);
}

TEST_F(FreeGiftLayerTest, ClosedUntakenComesBackInFourHoursWithoutMovingTheLadder) {
  Main()->NextFreeGiftID = 2;
  Main()->NextFreeGiftTime = Now() - 1;
  Main()->setAllowFreeGiftToShow(true);
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 16);
  auto* gift = Screen<FreeGiftLayer>(16);
  Press(gift, FullscreenLayer::kTagBack);
  EXPECT_EQ(gift->GetGiftState(), FreeGiftLayer::GiftLeaving);
  Seconds(0.6f);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  // The reminder is set when the back button is pressed, and the 0.6 seconds run since then have
  // moved the clock on, so they are taken off again before the four hours are added.
  EXPECT_NEAR(Main()->getFreeGiftNotifyAgainTime(), Now() - 0.6 + 14400, 0.01);
  EXPECT_EQ(Main()->NextFreeGiftID, 2);
  // The gift is still due here, its time being in the past; the reminder time alone keeps it from
  // opening again at once.
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  engine::Clock::shared().setFixed(Now() + 14400);
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 16);
}

TEST_F(FreeGiftLayerTest, AWobbleTurnsSevenTimesWithinSixDegreesThenPauses) {
  auto* gift = Open<FreeGiftLayer>(16);
  Seconds(2.5f);
  int turns = 0;
  float previous = 0, direction = 0;
  for (int i = 0; i < 60; ++i) {
    Frame(1.0f / 60);
    const float rotation = gift->GetGiftBox()->getRotation();
    EXPECT_LE(std::abs(rotation), 6.0f);
    const float step = rotation - previous;
    // A turn is a change of sign between two steps that are not zero. Frames without movement
    // leave the last direction as it was, so the steps +1, 0, -1 count as one turn and a rest
    // counts as none.
    if (step != 0 && direction != 0 && (step > 0) != (direction > 0)) ++turns;
    if (step != 0) direction = step;
    previous = rotation;
  }
  EXPECT_EQ(turns, 7);
  EXPECT_EQ(gift->GetGiftBox()->getRotation(), 0.0f);
}

}  // namespace
