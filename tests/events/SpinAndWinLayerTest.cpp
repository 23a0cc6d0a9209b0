// The prize wheel: its sector rule, the flick, the spin-down and what each sector pays.
#include <cmath>
#include <limits>
#include <memory>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "events/SpinAndWinLayer.h"
#include "game/Task.h"
#include "tests/events/RewardScreensFixture.h"

namespace {

// Sixteen sectors of 22.5 degrees each, with a boundary belonging to the sector below it. Rotation
// -67.5 lands at 22.5 and is still sector 0, while -67.4 lands at 22.6 and is sector 1. Rotation 0
// lands at 90, the upper end of sector 3. Whole turns make no difference: 630 and -450 both land
// at 0 and so in sector 15, like -90.
TEST(SpinAndWinRulesTest, SectorsAtTheirBoundariesAndAngles) {
  // The landing angle is rotation + 90: rotation -90 lands at 0, which counts as 360.
  const struct {
    float rotation;
    int sector;
  } rows[] = {{-90, 15},
              {-89.9f, 0},
              {-67.5f, 0},
              {-67.4f, 1},
              {0, 3},
              {0.1f, 4},
              {247.5f, 14},
              {247.6f, 15},
              {270, 15},
              {630, 15},
              {-450, 15},
              {157.5f, 10},
              {1e9f, SpinAndWinLayer::GetSectorForRotation(std::fmod(1e9f, 360.0f))}};
  // The last row compares a very large rotation with its own remainder after whole turns, so both
  // must give the same sector.
  for (const auto& row : rows)
    EXPECT_EQ(SpinAndWinLayer::GetSectorForRotation(row.rotation), row.sector) << row.rotation;
  // The result starts at 0 and stays below 360, negative angles are brought up by a turn, and
  // values that are not finite become 0 instead of spreading into the sector rule.
  EXPECT_EQ(SpinAndWinLayer::NormaliseAngle(360), 0);
  EXPECT_EQ(SpinAndWinLayer::NormaliseAngle(-30), 330);
  EXPECT_EQ(SpinAndWinLayer::NormaliseAngle(std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(SpinAndWinLayer::NormaliseAngle(std::nanf("")), 0);
  EXPECT_EQ(SpinAndWinLayer::GetSegmentPrize(8), 15);
  EXPECT_EQ(SpinAndWinLayer::GetSegmentPrize(10), SpinAndWinLayer::kCharacterPrize);
  EXPECT_EQ(SpinAndWinLayer::GetSegmentPrize(14), SpinAndWinLayer::kCharacterPrize);
  // The blend starts at exactly 0 and ends at exactly 1, so a spin neither jumps at its start nor
  // misses its final rotation.
  EXPECT_FLOAT_EQ(SpinAndWinLayer::BezierBlend(0), 0);
  EXPECT_FLOAT_EQ(SpinAndWinLayer::BezierBlend(1), 1);
}

class SpinAndWinLayerTest : public RewardScreensTest {
 protected:
  // Spins from a rotation that lands, after v revolutions a second for 5 s, on the rotation given.
  void SpinOnto(SpinAndWinLayer* wheel, float landing, float v = 2) {
    // The wheel is set back by the full distance of the spin: 2 revolutions a second for 5 seconds
    // are 3600 degrees, so a landing at 101.25 starts from -3498.75.
    wheel->GetWheel()->setRotation(landing - 360 * v * 5);
    wheel->RotateWheelWithRevolutions(v, 5);
    // A little longer than the spin itself, so that the wheel has stopped and its result has been
    // handled.
    Seconds(5.2f);
  }
  // The middle of sector i under the pointer.
  static float Rotation(int sector) { return sector * 22.5f + 11.25f - 90; }
};

TEST_F(SpinAndWinLayerTest, ACashSectorPaysItsBoostedPrizeForOneSpin) {
  Main()->SetInvestorPurchased(8, true);
  Main()->setSpinAndWinSpinsCount(2);
  Main()->Cash = 0;
  const int task16 = TaskCount(16);
  auto* wheel = Open<SpinAndWinLayer>(18);
  Seconds(1.1f);
  // Sector 8 has its middle at rotation 8 x 22.5 + 11.25 - 90 = 101.25. Its prize of 15 is doubled
  // by investor 8, which gives the 30 expected below.
  SpinOnto(wheel, Rotation(8));
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_EQ(Main()->Cash, 30);
  EXPECT_EQ(wheel->GetPrizeLabel()->getString(), "15x2=30 ");
  EXPECT_EQ(wheel->GetTitleLabel()->getString(), "You won ");
  EXPECT_EQ(Main()->getSpinAndWinSpinsCount(), 1);
  EXPECT_EQ(TaskCount(16), task16 + 1);
  EXPECT_TRUE(wheel->CanHide());
  EXPECT_GT(Played("spinthewheel_click"), 10);
}

TEST_F(SpinAndWinLayerTest, WithoutASpinTheWheelTurnsAndPaysNothing) {
  Main()->setSpinAndWinSpinsCount(0);
  Main()->Cash = 0;
  auto* wheel = Open<SpinAndWinLayer>(18);
  Seconds(1.1f);
  // One revolution a second is the least that starts the wheel: 0.99 is refused, while -1.0 is
  // accepted because its size counts and not its direction.
  wheel->RotateWheelWithRevolutions(0.99f, 5);
  EXPECT_FALSE(wheel->IsSpinning());
  wheel->RotateWheelWithRevolutions(-1.0f, 5);
  EXPECT_TRUE(wheel->IsSpinning());
  // Turning, it cannot be closed.
  EXPECT_FALSE(wheel->CanHide());
  Press(wheel, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 18);
  Seconds(5.2f);
  EXPECT_EQ(Main()->Cash, 0);
  EXPECT_EQ(Main()->getSpinAndWinSpinsCount(), 0);
  EXPECT_EQ(wheel->GetTitleLabel()->getString(), "Sorry. ");
  EXPECT_EQ(wheel->GetPrizeLabel()->getString(), "Get more spins!");
  EXPECT_TRUE(wheel->CanHide());
}

TEST_F(SpinAndWinLayerTest, ACharacterSectorHiresAManagerWhileTheRobotIsUnbuilt) {
  // Platform 2 is built and has room for another manager, so the character sector can give one.
  platforms_[2]->level = 5;
  Main()->SetManagersCount(2, 3);
  Main()->setSpinAndWinSpinsCount(1);
  auto* wheel = Open<SpinAndWinLayer>(18);
  Seconds(1.1f);
  SpinOnto(wheel, Rotation(10));
  EXPECT_EQ(wheel->GetAwardState(), SpinAndWinLayer::AwardManager);
  EXPECT_EQ(wheel->GetPrizeLabel()->getString(), "a Manager");
  // The spin is already used when the wheel stops, but the manager arrives about two seconds
  // later. Until then the popup stays locked, so the prize cannot be lost by closing it.
  EXPECT_FALSE(wheel->CanHide());
  EXPECT_EQ(Main()->getSpinAndWinSpinsCount(), 0);
  Seconds(2.1f);
  EXPECT_EQ(Main()->GetManagersCount(2), 4);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 14);
}

TEST_F(SpinAndWinLayerTest, EveryCharacterTakenIsSpinAgainWithoutUsingTheSpin) {
  // No platform built takes a manager, and the Robot is not there for an investor.
  Main()->setSpinAndWinSpinsCount(1);
  // Each investor but number 9 is taken, which leaves exactly one that could still be hired.
  for (int investor = 0; investor < 57; ++investor) Main()->SetInvestorPurchased(investor, investor != 9);
  auto* wheel = Open<SpinAndWinLayer>(18);
  Seconds(1.1f);
  SpinOnto(wheel, Rotation(14));
  EXPECT_EQ(wheel->GetPrizeLabel()->getString(), "Spin the wheel again!");
  EXPECT_EQ(Main()->getSpinAndWinSpinsCount(), 1);
  // With the Robot built, the one free investor is hired.
  platforms_[13]->level = 1;
  // Nine managers are set on the new platform, and the award that follows is the investor and not
  // another manager.
  Main()->SetManagersCount(13, 9);
  Seconds(1.1f);
  SpinOnto(wheel, Rotation(14));
  EXPECT_EQ(wheel->GetAwardState(), SpinAndWinLayer::AwardInvestor);
  Seconds(2.1f);
  // The award was chosen when the wheel stopped; the hiring follows after the delay, together with
  // the change to menu 15.
  EXPECT_TRUE(Main()->IsInvestorPurchased(9));
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 15);
}

TEST_F(SpinAndWinLayerTest, AFlickLaunchesByItsAverageSpeedAnInstantReleaseNothing) {
  Main()->setSpinAndWinSpinsCount(0);
  auto* wheel = Open<SpinAndWinLayer>(18);
  Seconds(1.1f);
  const engine::Vec2 c = wheel->GetWheel()->getPosition();
  // Plays a drag around the wheel's centre in ten equal steps, starting 500 units to its right. No
  // frame runs meanwhile: the clock is moved by hand, so the time between grab and release is
  // exactly the one given.
  auto drag = [&](float seconds, float degrees) {
    engine::Touch touch;
    touch.location = touch.previous = touch.start = {c.x + 500, c.y};
    EXPECT_TRUE(wheel->onTouchBegan(&touch));
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
      engine::Clock::shared().setFixed(Now() + seconds / steps);
      touch.previous = touch.location;
      // The angle is negative because y grows upwards here, which makes the drag clockwise.
      const float a = -degrees * i / steps * static_cast<float>(M_PI / 180);
      touch.location = {c.x + 500 * std::cos(a), c.y + 500 * std::sin(a)};
      wheel->onTouchMoved(&touch);
    }
    wheel->onTouchEnded(&touch);
  };
  // Clockwise half a turn in a second: half a revolution a second launches nothing.
  drag(1, 180);
  EXPECT_FALSE(wheel->IsSpinning());
  // Clockwise a full turn in half a second: two a second.
  drag(0.5f, 350);
  EXPECT_TRUE(wheel->IsSpinning());
  Seconds(5.2f);
  EXPECT_FALSE(wheel->IsSpinning());
  // A release at the grab's instant launches nothing.
  engine::Touch touch;
  // The clock stands still from grab to release, so a quarter turn is made in no time at all. The
  // average speed has no meaning then and must not become an endless one.
  touch.location = touch.previous = touch.start = {c.x + 500, c.y};
  ASSERT_TRUE(wheel->onTouchBegan(&touch));
  touch.location = {c.x, c.y - 500};
  wheel->onTouchMoved(&touch);
  wheel->onTouchEnded(&touch);
  EXPECT_FALSE(wheel->IsSpinning());
}

TEST_F(SpinAndWinLayerTest, TheDueFreeSpinIsClaimedWithAWatchedVideo) {
  ReadyVideoAds* ads = InstallVideoAds();
  Main()->NextFreeSpinAndWinTime = Now() - 1;
  Main()->setSpinAndWinSpinsCount(0);
  Main()->VideoAdsTickets = 0;
  auto* wheel = Open<SpinAndWinLayer>(18);
  ASSERT_TRUE(wheel->GetClaimSpinItem()->isVisible());
  EXPECT_EQ(wheel->GetTitleLabel()->getString(), "Claim your free spin!");
  Press(wheel, SpinAndWinLayer::kTagClaimSpin);
  EXPECT_EQ(ads->shown, 1);
  // This completion, reported with true, earns nothing: the spin count stays at 0 and the claim
  // can be pressed again after a frame. The later one, reported with false, gives the spin.
  wheel->OnVideoAdVideoCompleted(true);
  wheel->OnVideoAdDidHide();
  EXPECT_EQ(Main()->getSpinAndWinSpinsCount(), 0);
  Frame();
  Press(wheel, SpinAndWinLayer::kTagClaimSpin);
  wheel->OnVideoAdVideoCompleted(false);
  wheel->OnVideoAdDidHide();
  EXPECT_EQ(Main()->getSpinAndWinSpinsCount(), 1);
  // The next free spin is twelve hours away, counted from the claim.
  EXPECT_NEAR(Main()->NextFreeSpinAndWinTime, Now() + 43200, 0.01);
  EXPECT_TRUE(Main()->getFirstFreeSpinAndWinDone());
  // No ticket to use: the count stays at 0.
  EXPECT_EQ(Main()->VideoAdsTickets, 0);
  EXPECT_FALSE(wheel->GetClaimSpinItem()->isVisible());
  EXPECT_EQ(wheel->GetTitleLabel()->getString(), "Spin and Win!");
}

TEST_F(SpinAndWinLayerTest, TheDueFreeSpinRefreshesTheShownWheel) {
  auto* wheel = Open<SpinAndWinLayer>(18);
  EXPECT_FALSE(wheel->GetClaimSpinItem()->isVisible());
  Main()->NextFreeSpinAndWinTime = Now() - 1;
  Main()->setAllowSpinAndWinToShow(true);
  Frame();
  // The wheel was opened before the spin was due, so its claim button has to appear through the
  // game's frame and not through opening the popup again.
  EXPECT_TRUE(wheel->GetClaimSpinItem()->isVisible());
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 18);
}

}  // namespace
