// The offshore platform's page: its rig and tanker only while it works, the helicopter's trips,
// the tanker's turns with its deck workers, the horn on its page and the fish at the edges.
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/Fish.h"
#include "platforms/Helicopter.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/OilPlatformLayer.h"
#include "platforms/Worker.h"
#include "tests/game/GameFixture.h"

namespace {

// Runs the offshore platform in a launched game and checks what shows, moves and sounds in each
// state and on each page. SetUp fetches platform 1, whose rig and helicopter exist before anything
// is built; Build then takes it through construction to work. Frames move the helicopter through
// landing, rest, take-off and absence, while the tanker crosses and waits and the fish swim. Sound
// checks depend on the page shown, so ShowPage has to come before them, and they count log entries
// made since the last Forget.
class OffshorePlatformTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
    rig = dynamic_cast<OilPlatformLayer*>(Main()->GetPlatformLayer(1));
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->GetRig(), nullptr);
    ASSERT_NE(rig->GetHelicopter(), nullptr);
  }
  // Pages count from 1, so platform 1 is on page 2. The layer's page handler is called directly,
  // so its sounds can be checked without running a frame.
  void ShowPage(int page) {
    Main()->SetSwipeCurrentPage(page, false);
    rig->OnMainLayerPageChanged();
  }
  void Build() {
    rig->NumOfItems = 1;
    rig->SetState(UnderConstruction);
    rig->OnConstructionDone();
  }
  // Unlike a count that moves its own mark, this one leaves it in place, so repeated calls give a
  // growing total until Forget is called.
  int Plays(const std::string& name) {
    int n = 0;
    for (size_t i = seen_; i < audio.calls.size(); ++i)
      if (audio.calls[i].op == "play" && audio.calls[i].path.find(name) != std::string::npos) ++n;
    return n;
  }
  void Forget() { seen_ = audio.calls.size(); }
  // Frames until the helicopter reaches the state, at most the given seconds.
  bool RunUntil(HelicopterState state, float seconds) {
    // The frame runs before the check, so a state that already holds on entry is not seen until
    // one frame later. Running out of time gives false.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      Frame();
      if (rig->GetHelicopter()->GetState() == state) return true;
    }
    return false;
  }

  OilPlatformLayer* rig = nullptr;

 private:
  size_t seen_ = 0;
};

TEST_F(OffshorePlatformTest, UnderConstructionOnlyTheSeaAndItsFishShow) {
  rig->NumOfItems = 1;
  // With 500 s left, the 60 frames below cannot finish the construction.
  rig->TMinusUnderConstruction = 500;
  rig->SetState(UnderConstruction);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(rig->GetRig()->isVisible());
  EXPECT_FALSE(rig->GetTanker()->isVisible());
  EXPECT_FALSE(rig->GetFlare()->isVisible());
  EXPECT_FALSE(rig->GetHelicopter()->isVisible());
  EXPECT_EQ(rig->GetHelicopter()->GetState(), HelicopterState::Hidden);
  // The deck workers are not created until the platform first works.
  EXPECT_EQ(rig->GetWorkerA(), nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(rig->GetFish(i), nullptr);
    EXPECT_TRUE(rig->GetFish(i)->isVisible());
  }
  float x = rig->GetFish(0)->getPositionX();
  Frame();
  EXPECT_NE(rig->GetFish(0)->getPositionX(), x);  // swimming in every state
}

TEST_F(OffshorePlatformTest, TheHelicopterLandsRestsClimbsOutWaitsAndComesBackHeardOnlyOnItsPage) {
  // The page is shown before the build so that the engine is heard from the start of the landing.
  ShowPage(2);
  Build();
  Helicopter* h = rig->GetHelicopter();
  float winH = engine::Window::shared().visibleSize().height;
  EXPECT_EQ(h->GetState(), HelicopterState::Landing);
  EXPECT_TRUE(h->isVisible());
  // The trip starts at the top of the window and ends there again when the helicopter goes away.
  EXPECT_FLOAT_EQ(h->getPositionY(), winH);
  EXPECT_FLOAT_EQ(h->GetSpeed(), 1000);
  EXPECT_NE(h->GetAudioId(), -1);
  Frame();
  EXPECT_LT(h->GetSpeed(), 1000);
  float speed = h->GetSpeed();
  ASSERT_TRUE(RunUntil(HelicopterState::Landed, 5));
  EXPECT_LT(h->GetSpeed(), speed);  // braking on its way down, never below 250
  EXPECT_GE(h->GetSpeed(), 250);
  float padY = h->getPositionY();
  EXPECT_GE(h->GetWait(), 3);
  EXPECT_LT(h->GetWait(), 5);
  // The rest lasts less than 5 s, so 5.1 s covers the longest one.
  ASSERT_TRUE(RunUntil(HelicopterState::TakingOff, 5.1f));
  // The first frame of the take-off has not yet lifted it from the pad.
  EXPECT_FLOAT_EQ(h->getPositionY(), padY);
  ASSERT_TRUE(RunUntil(HelicopterState::Away, 5));
  EXPECT_FLOAT_EQ(h->getPositionY(), winH);
  EXPECT_EQ(h->GetAudioId(), -1);  // out of sight, out of hearing
  EXPECT_GE(h->GetWait(), 3);
  EXPECT_LT(h->GetWait(), 5);
  ASSERT_TRUE(RunUntil(HelicopterState::Landing, 5.1f));
  EXPECT_NE(h->GetAudioId(), -1);
  // Paging away stops the engine, paging back starts it again.
  ShowPage(1);
  EXPECT_EQ(h->GetAudioId(), -1);
  ShowPage(2);
  EXPECT_NE(h->GetAudioId(), -1);
  // A platform that stops working: the helicopter is hidden and its sound stays off.
  rig->Reset();
  EXPECT_EQ(h->GetState(), HelicopterState::Hidden);
  EXPECT_FALSE(h->isVisible());
  EXPECT_EQ(h->GetAudioId(), -1);
}

TEST_F(OffshorePlatformTest, TheTankerTurnsSixtyUnitsFromAnEdgeAndItsWorkersKeepTheirPlaces) {
  Build();
  engine::Sprite* tanker = rig->GetTanker();
  EXPECT_EQ(rig->GetTankerState(), 1);  // waiting first
  EXPECT_GE(rig->GetTankerWaitTimer(), 1);
  EXPECT_LT(rig->GetTankerWaitTimer(), 3);
  ASSERT_NE(rig->GetWorkerA(), nullptr);
  ASSERT_NE(rig->GetWorkerB(), nullptr);
  float deckY = tanker->getPositionY() + 110;
  float winW = engine::Window::shared().visibleSize().width;
  float half = tanker->getContentSize().width * 0.5f;
  int turns = 0;
  float direction = rig->GetTankerDirection();
  // Two turns cover both edges; the limit of 40 s keeps a tanker that never turns from looping
  // forever.
  for (int i = 0; i < 60 * 40 && turns < 2; ++i) {
    Frame();
    if (rig->GetTankerDirection() != direction) {
      direction = rig->GetTankerDirection();
      ++turns;
      // After a turn the tanker faces away from the edge it reached, so a positive direction means
      // the left one. For a width of 600 its centre stops at 300 + 60 = 360, or at the window
      // width minus 360 on the right.
      float expected = direction > 0 ? half + 60 : winW - (half + 60);
      EXPECT_FLOAT_EQ(tanker->getPositionX(), expected);
      EXPECT_EQ(rig->GetTankerState(), 1);
      // The new wait may already have lost one frame when it is read.
      EXPECT_GE(rig->GetTankerWaitTimer(), 3 - 1.0f / 60);
      EXPECT_LT(rig->GetTankerWaitTimer(), 5);
    }
    // Checked on every frame, turns included: the offsets of -270 and +320 do not swap sides when
    // the tanker changes direction.
    EXPECT_FLOAT_EQ(rig->GetWorkerA()->GetPositionX(), tanker->getPositionX() - 270);
    EXPECT_FLOAT_EQ(rig->GetWorkerB()->GetPositionX(), tanker->getPositionX() + 320);
  }
  EXPECT_EQ(turns, 2);
  EXPECT_FLOAT_EQ(rig->GetWorkerA()->GetPositionY(), deckY);
}

TEST_F(OffshorePlatformTest, TheHornSoundsEverySevenSecondsOnlyOnItsPageAndAClockSetBackIsDue) {
  Build();
  ShowPage(1);
  Forget();
  for (int i = 0; i < 60 * 20; ++i) Frame();
  // Twenty seconds hold more than two intervals of seven, yet returning gives a single horn.
  EXPECT_EQ(Plays("boathorn"), 0);  // none queued while away
  ShowPage(2);
  Frame();
  EXPECT_EQ(Plays("boathorn"), 1);
  for (int i = 0; i < 60 * 6; ++i) Frame();
  EXPECT_EQ(Plays("boathorn"), 1);
  // 360 + 62 frames are about 7.03 s, just past the interval.
  for (int i = 0; i < 60 * 1 + 2; ++i) Frame();
  EXPECT_EQ(Plays("boathorn"), 2);
  Forget();
  // The last horn now lies an hour in the future. Elapsed time alone would be negative and keep
  // the horn silent for that hour, so a clock set back must count as due.
  engine::Clock::shared().setFixed(Now() - 3600);
  Frame();
  EXPECT_EQ(Plays("boathorn"), 1);
}

TEST_F(OffshorePlatformTest, AFishAtAnEdgeIsPutBackTurnedWithANewSpeed) {
  Fish* fish = rig->GetFish(1);
  // The drawn width is also the margin the fish keeps from either edge.
  float w = fish->GetSprite()->getContentSize().width * fish->GetSprite()->getScaleX();
  fish->SetMoveDir(-1);
  // Just 0.1 inside the margin and heading out: even at 50 units a second one frame covers about
  // 0.83, enough to cross it.
  fish->setPositionX(w + 0.1f);
  Frame();
  // Put back exactly on the margin, not left beyond it, and now heading inward.
  EXPECT_FLOAT_EQ(fish->getPositionX(), w);
  EXPECT_GT(fish->GetDirection(), 0);
  EXPECT_FALSE(fish->GetSprite()->isFlippedX());
  EXPECT_GE(fish->GetSpeed(), 50);
  EXPECT_LT(fish->GetSpeed(), 100);
  EXPECT_GE(fish->GetTimer(), 1);
  float winW = engine::Window::shared().visibleSize().width;
  fish->SetMoveDir(1);
  // The same at the right edge, where the fish must end up flipped and moving left.
  fish->setPositionX(winW - w - 0.1f);
  Frame();
  EXPECT_FLOAT_EQ(fish->getPositionX(), winW - w);
  EXPECT_LT(fish->GetDirection(), 0);
  EXPECT_TRUE(fish->GetSprite()->isFlippedX());
}

}  // namespace
