// The oil refinery's tanker truck: its trips across the page, its bounce, its engine and horn on
// the page, and how stopping work sends it away or parks it.
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/OilRefineryPlatformLayer.h"
#include "tests/game/GameFixture.h"

namespace {

class RefineryPlatformTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
    refinery = dynamic_cast<OilRefineryPlatformLayer*>(Main()->GetPlatformLayer(3));
    ASSERT_NE(refinery, nullptr);
    ASSERT_NE(refinery->GetTruck(), nullptr);
    winW = engine::Window::shared().visibleSize().width;
  }
  void ShowPage(int page) {
    Main()->SetSwipeCurrentPage(page, false);
    refinery->OnMainLayerPageChanged();
  }
  void Build() {
    refinery->NumOfItems = 1;
    refinery->SetState(UnderConstruction);
    refinery->OnConstructionDone();
  }
  // Frames until the truck's trip reaches the state; the seconds it took, or -1.
  float RunUntil(int state, float limit) {
    for (float t = 0; t < limit; t += 1.0f / 60) {
      Frame();
      if (refinery->GetTripState() == state) return t + 1.0f / 60;
    }
    return -1;
  }
  int Plays(const std::string& name) {
    int n = 0;
    for (size_t i = seen_; i < audio.calls.size(); ++i)
      if (audio.calls[i].op == "play" && audio.calls[i].path.find(name) != std::string::npos) ++n;
    seen_ = audio.calls.size();
    return n;
  }

  OilRefineryPlatformLayer* refinery = nullptr;
  float winW = 0;

 private:
  size_t seen_ = 0;
};

TEST_F(RefineryPlatformTest, TheTruckDrivesInStopsMidPageForThreeSecondsLeavesAndComesBackAfterThree) {
  engine::Sprite* truck = refinery->GetTruck();
  float half = truck->getContentSize().width * 0.5f;
  EXPECT_FLOAT_EQ(truck->getPositionX(), -half);
  // Not working: the truck stays parked.
  for (int i = 0; i < 60 * 4; ++i) Frame();
  EXPECT_EQ(refinery->GetTripState(), Parked);
  ShowPage(4);
  Build();
  float wheelY = refinery->GetWheel(0)->getPositionY();
  float first = RunUntil(DrivingIn, 3.1f);
  EXPECT_GE(first, 0);  // after 1 to 3 s of work
  EXPECT_NE(refinery->GetAudioId(), -1);
  float low = 1e9f, high = -1e9f;
  float in = RunUntil(Stopped, 5);
  ASSERT_GT(in, 0);
  // Stops at the middle or the frame's step past it, at 800 units a second.
  EXPECT_GE(truck->getPositionX(), winW * 0.5f);
  EXPECT_LT(truck->getPositionX(), winW * 0.5f + 800.0f / 60 + 0.01f);
  EXPECT_NEAR(in, (winW * 0.5f + half) / 800, 2.0f / 60);
  const float wheelX[] = {304, -132, -334};
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(refinery->GetWheel(i)->getPositionX(), truck->getPositionX() + wheelX[i]);
  float stopped = RunUntil(DrivingOut, 4);
  EXPECT_NEAR(stopped, 3, 2.0f / 60);
  for (float t = 0; t < 3 && refinery->GetTripState() == DrivingOut; t += 1.0f / 60) {
    Frame();
    low = std::min(low, truck->getPositionY());
    high = std::max(high, truck->getPositionY());
  }
  EXPECT_EQ(refinery->GetTripState(), Parked);
  EXPECT_FLOAT_EQ(truck->getPositionX(), -half);
  EXPECT_EQ(refinery->GetAudioId(), -1);
  EXPECT_FLOAT_EQ(refinery->GetTripTimer(), 3);
  EXPECT_FLOAT_EQ(low, wheelY - 4);  // bouncing 4 units either side of the wheels
  EXPECT_FLOAT_EQ(high, wheelY + 4);
  float parkedY = truck->getPositionY();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FLOAT_EQ(truck->getPositionY(), parkedY);  // no bounce while parked
  float next = RunUntil(DrivingIn, 4);
  EXPECT_NEAR(next, 2, 2.0f / 60);
  EXPECT_NE(truck->getPositionY(), parkedY);  // bouncing again
}

TEST_F(RefineryPlatformTest, ATruckThatLeftThePageKeepsItsBounceWhileAResetLevelsIt) {
  Build();
  ASSERT_GT(RunUntil(DrivingOut, 10), 0);
  for (int i = 0; i < 60 && refinery->GetBounceDirection() > 0; ++i) Frame();
  ASSERT_LT(refinery->GetBounceDirection(), 0);  // on its way down
  float half = refinery->GetTruck()->getContentSize().width * 0.5f;
  refinery->SetTruckPosition(winW + half - 1);
  Frame();
  EXPECT_EQ(refinery->GetTripState(), Parked);
  EXPECT_LT(refinery->GetBounceDirection(), 0);
  refinery->HidePlatformSpecificStuff(true);
  EXPECT_GT(refinery->GetBounceDirection(), 0);
}

TEST_F(RefineryPlatformTest, TheEngineAndTheHornAreHeardOnlyOnThePageDuringATrip) {
  Build();
  ShowPage(1);
  Plays("");
  for (int i = 0; i < 60 * 8; ++i) Frame();
  EXPECT_EQ(Plays("truck_horn"), 0);
  ASSERT_GT(RunUntil(DrivingIn, 10), 0);
  EXPECT_EQ(refinery->GetAudioId(), -1);  // on another page
  ShowPage(4);
  EXPECT_NE(refinery->GetAudioId(), -1);
  EXPECT_EQ(Plays("truck_engine"), 1);
  Frame();
  EXPECT_EQ(Plays("truck_horn"), 1);  // more than 7 s since the last check: at once
  ShowPage(1);
  EXPECT_EQ(refinery->GetAudioId(), -1);
  // A horn check while parked restarts the wait without a sound.
  ShowPage(4);
  refinery->HidePlatformSpecificStuff(true);
  EXPECT_EQ(refinery->GetTripState(), Parked);
  EXPECT_EQ(refinery->GetAudioId(), -1);
  refinery->SetState(NeedsRebuild);
  for (int i = 0; i < 60 * 8; ++i) Frame();
  EXPECT_EQ(Plays("truck_horn"), 0);
  EXPECT_EQ(refinery->GetTripState(), Parked);  // no trip starts without work
}

TEST_F(RefineryPlatformTest, StoppingWorkSendsAnArrivingTruckAwayAndItsTripFinishes) {
  Build();
  ASSERT_GT(RunUntil(DrivingIn, 3.1f), 0);
  for (int i = 0; i < 10; ++i) Frame();
  refinery->HidePlatformSpecificStuff(false);
  EXPECT_EQ(refinery->GetTripState(), DrivingOut);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(refinery->GetSmoke(i), nullptr);
  refinery->SetState(NeedsRebuild);
  EXPECT_GT(RunUntil(Parked, 5), 0);
}

}  // namespace
