// The living pages in a launched game: the main layer's pools, the characters' poses and blinks,
// and the oil derrick's machine, workers and pump sounds.
#include <cmath>

#include "engine/Sprite.h"
#include "framework/ParticleEffect.h"
#include "platforms/Characters.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/MainLayerPools.h"
#include "platforms/OilDerrickPlatformLayer.h"
#include "platforms/Package.h"
#include "platforms/Worker.h"
#include "tests/game/GameFixture.h"

namespace {

// Drives a launched game frame by frame and checks that trashed objects return from the pools,
// that characters pop in, change pose, blink and hide, and that the derrick's machine, workers and
// sounds follow its state. SetUp fetches the pools and platform 0 from the main layer, so a test
// begins with a derrick not yet built. The tests change state through the pools or the layer, let
// time pass with Frame or Ticks, then read getters. Sounds come from the fixture's log of audio
// calls, read from a remembered index onward.
class LivingPagesTest : public GameTest {
 protected:
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests use both pointers
  // unchecked. The cast gives null if platform 0 is of another type.
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
    pools = MainLayerPools::Of(Main());
    ASSERT_NE(pools, nullptr);
    derrick = dynamic_cast<OilDerrickPlatformLayer*>(Main()->GetPlatformLayer(0));
    ASSERT_NE(derrick, nullptr);
  }
  // Adds the live and the free list, so reuse leaves the sum unchanged and a newly made object
  // raises it by one.
  template <class Pool>
  static int Count(const Pool& pool) {
    int n = 0;
    for (auto node = pool.LiveList().head; node; node = node->next) ++n;
    for (auto node = pool.FreeList().head; node; node = node->next) ++n;
    return n;
  }
  // Frames of the running game: the character's own update and its actions.
  void Ticks(Entity*, float seconds, float dt = 1.0f / 60) {
    // Rounds up to whole frames: 0.5 s at the default step is about 30 frames, and zero or
    // negative seconds run none.
    for (float t = 0; t < seconds; t += dt) Frame(dt);
  }
  // Pump sounds heard since the last call.
  int PumpSounds() {
    int n = 0;
    for (size_t i = seenCalls_; i < audio.calls.size(); ++i)
      if (audio.calls[i].op == "play" && audio.calls[i].path.find("oil_derrick") != std::string::npos) ++n;
    // Moves the mark to the end of the log, so a sound is counted by one call and not by the next.
    seenCalls_ = audio.calls.size();
    return n;
  }

  MainLayerPools* pools = nullptr;
  OilDerrickPlatformLayer* derrick = nullptr;

 private:
  size_t seenCalls_ = 0;
};

TEST_F(LivingPagesTest, ATrashedObjectIsHandedOutAgainCharactersAtOnceEffectsFromTheNextFrame) {
  Worker* worker = pools->CreateWorker(derrick->GetPageParent(), 25, derrick);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->GetPlatformKind(), 0);
  worker->MoveToTrash();
  // No frame passes between the trash and this request, yet the same worker must come back.
  EXPECT_EQ(pools->CreateWorker(derrick->GetPageParent(), 25, nullptr), worker);
  // The second request passes no platform, so the kind 0 left from the first use must be gone.
  EXPECT_EQ(worker->GetPlatformKind(), -1);
  EXPECT_FLOAT_EQ(worker->GetWorkerScale(), 0.5f);

  ParticleEffect* a = pools->CreateParticleEffect(3, 10, nullptr);
  ASSERT_NE(a, nullptr);
  a->MoveToTrash();
  ParticleEffect* b = pools->CreateParticleEffect(3, 10, nullptr);
  EXPECT_NE(a, b);  // freed this frame: not yet reusable
  // Called by hand so that the freed effect becomes reusable without running a frame.
  pools->ReadyMovedToTrashObjects();
  // b is still live here, so a is the one that can come back.
  EXPECT_EQ(pools->CreateParticleEffect(3, 10, nullptr), a);
  // Last freed first for characters, first freed first for effects.
  Scientist* s1 = pools->CreateScientist(nullptr, 1, nullptr);
  Scientist* s2 = pools->CreateScientist(nullptr, 1, nullptr);
  Scientist* s3 = pools->CreateScientist(nullptr, 1, nullptr);
  for (Scientist* s : {s1, s2, s3}) s->MoveToTrash();
  EXPECT_EQ(pools->CreateScientist(nullptr, 1, nullptr), s3);
  // An effect type out of range gives null, so callers must be ready for it.
  EXPECT_EQ(pools->CreateParticleEffect(16, 1, nullptr), nullptr);
  EXPECT_EQ(pools->CreateParticleEffect(-1, 1, nullptr), nullptr);
}

TEST_F(LivingPagesTest, ABurstOfTwoHundredRequestsKeepsThePoolsBounded) {
  for (int i = 0; i < 200; ++i) {
    ParticleEffect* e = pools->CreateParticleEffect(14, 52, nullptr);
    Package* p = pools->CreatePackage(derrick, 27);
    Worker* w = pools->CreateWorker(derrick->GetPageParent(), 25, derrick);
    ASSERT_TRUE(e && p && w);
    e->MoveToTrash();
    p->MoveToTrash();
    w->MoveToTrash();
    Frame();  // the frame's end makes them reusable
  }
  // Live and free objects together make one: the same effect served all 200 requests.
  EXPECT_EQ(Count(pools->ParticleEffects(14)), 1);
  EXPECT_EQ(Count(pools->Packages()), 1);
  EXPECT_LE(Count(pools->Workers()), 3);  // the derrick's two, if it worked, and this one
  EXPECT_FALSE(pools->IsSomePackageAlive());
}

TEST_F(LivingPagesTest, AWorkerPopsInChangesPoseWithinItsBoundsAndBlinksEveryTwoSeconds) {
  Worker* w = pools->CreateWorker(derrick->GetPageParent(), 25, derrick);
  // The bounds are in seconds, the lower included and the upper not, as the timer checks below
  // show.
  w->SetupPoseChangeParams(3, 5);
  w->AddAvailablePose(1);
  w->AddAvailablePose(2);
  w->Spawn({400, 300}, 0);
  EXPECT_FALSE(w->GetBody()->isVisible());  // until the next tick
  Frame();
  EXPECT_EQ(w->GetState(), EntityState::Appearing);
  EXPECT_TRUE(w->GetBody()->isVisible());
  EXPECT_GE(w->GetPoseTimer(), 3);
  EXPECT_LT(w->GetPoseTimer(), 5);
  // Half a second outlasts the pop-in, after which the worker idles.
  Ticks(w, 0.5f);
  EXPECT_EQ(w->GetState(), EntityState::Idle);
  int pose = w->GetPose();
  float left = w->GetPoseTimer();
  // Stops 0.05 s short of the change. Rounding up adds at most one frame, about 0.017 s, so the
  // pose must still hold; the 0.1 s that follows surely crosses the change.
  Ticks(w, left - 0.05f);
  EXPECT_EQ(w->GetPose(), pose);
  Ticks(w, 0.1f);
  EXPECT_NE(w->GetPose(), pose);  // never the same pose twice running
  // Blinks: the eyes run their animation right after a blink timer turn, then come back.
  Ticks(w, 0.6f);
  float toBlink = w->GetBlinkTimer();
  // One frame more than the time left makes sure the timer has run out and started again.
  Ticks(w, toBlink + 1.0f / 60);
  // The restarted timer has lost a frame or two from 2 s at most, so it still reads above 1.9.
  EXPECT_GT(w->GetBlinkTimer(), 1.9f);
  EXPECT_GT(w->GetEyes()->getNumberOfRunningActions(), 0);
  Frame();
  Ticks(w, 0.2f);
  EXPECT_EQ(w->GetEyes()->getNumberOfRunningActions(), 0);
}

TEST_F(LivingPagesTest, HideDuringThePopInWaitsAndHideAtOnceLeavesNothingRunning) {
  Geologist* g = pools->CreateGeologist(derrick->GetPageParent(), 10, derrick);
  g->SetupPoseChangeParams(3, 5);
  g->Spawn({300, 300}, 0);
  Frame();
  // Hide(false) during the pop-in is only noted; the state stays Appearing until the pop-in ends,
  // and then the hiding starts by itself.
  g->Hide(false);
  EXPECT_TRUE(g->IsHidePending());
  EXPECT_EQ(g->GetState(), EntityState::Appearing);
  Ticks(g, 0.5f);
  EXPECT_EQ(g->GetState(), EntityState::Hiding);
  // Hide(true) cuts short the hiding already under way and needs no further frame.
  g->Hide(true);
  EXPECT_EQ(g->GetState(), EntityState::Hidden);
  // An action left running could go on changing the body after it is hidden.
  EXPECT_EQ(g->GetBody()->getNumberOfRunningActions(), 0);
  EXPECT_FALSE(g->GetBody()->isVisible());
  EXPECT_FALSE(g->GetEyes()->isVisible());
}

TEST_F(LivingPagesTest, TheDerrickGrowsAtConstructionEndPumpsAndSoundsOnlyOnItsPage) {
  ASSERT_NE(derrick->GetDerrick(), nullptr);
  EXPECT_FALSE(derrick->GetDerrick()->isVisible());  // ready to build: nothing of the machine
  EXPECT_EQ(derrick->GetWorkerA(), nullptr);
  derrick->NumOfItems = 1;
  derrick->SetState(UnderConstruction);
  EXPECT_FALSE(derrick->GetDerrick()->isVisible());
  derrick->OnConstructionDone();
  EXPECT_EQ(derrick->State, Working);
  EXPECT_TRUE(derrick->GetDerrick()->isVisible());
  EXPECT_TRUE(derrick->GetDerrickHole()->isVisible());
  // Visible but flat: the machine grows from zero height to full scale over the next frames.
  EXPECT_FLOAT_EQ(derrick->GetDerrick()->getScaleY(), 0);
  ASSERT_NE(derrick->GetWorkerA(), nullptr);
  ASSERT_NE(derrick->GetWorkerB(), nullptr);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(derrick->GetDerrick()->getScaleY(), 1);
  // Pumping: the pictures change frame by frame, and one pump sound plays per 1.08 s stroke.
  PumpSounds();
  engine::Texture* seen = derrick->GetDerrick()->getTexture();
  int changes = 0;
  // 65 frames at 1/60 s make one stroke of about 1.08 s, so this loop covers three strokes.
  for (int i = 0; i < 65 * 3; ++i) {
    Frame();
    if (derrick->GetDerrick()->getTexture() != seen) ++changes, seen = derrick->GetDerrick()->getTexture();
  }
  EXPECT_GE(changes, 15);
  int heard = PumpSounds();
  // Three strokes are expected; one more or less is allowed because the count may start or end in
  // mid-stroke.
  EXPECT_GE(heard, 2);
  EXPECT_LE(heard, 4);
  EXPECT_NE(derrick->GetWorkerA()->GetState(), EntityState::Spawning);
  // Another page shown: no pump sound.
  Main()->SetSwipeCurrentPage(2, false);
  for (int i = 0; i < 65 * 3; ++i) Frame();
  // The mark was last moved before the page change, so this covers every frame spent on the other
  // page.
  EXPECT_EQ(PumpSounds(), 0);
}

TEST_F(LivingPagesTest, LeavingWorkHidesTheWorkersAndTheNextWorkSpawnsTheSameOnes) {
  derrick->NumOfItems = 1;
  derrick->SetState(Working);
  Worker* a = derrick->GetWorkerA();
  ASSERT_NE(a, nullptr);
  for (int i = 0; i < 60; ++i) Frame();
  derrick->SetState(NeedsRebuild);
  EXPECT_FALSE(derrick->GetDerrick()->isVisible());
  // A worker still popping in can only have its hide pending, so either result is right.
  EXPECT_TRUE(a->GetState() == EntityState::Hiding || a->IsHidePending());
  // In the delta state, time is being caught up, and the workers must not wait for a hiding
  // animation.
  Main()->inDeltaState = true;
  derrick->SetState(Working);
  derrick->SetState(NeedsRebuild);
  EXPECT_EQ(a->GetState(), EntityState::Hidden);  // during the catch-up, at once
  Main()->inDeltaState = false;
  derrick->SetState(Working);
  // The layer keeps its worker through the rebuild and spawns it again instead of showing a
  // different one.
  EXPECT_EQ(derrick->GetWorkerA(), a);
  EXPECT_EQ(a->GetState(), EntityState::Spawning);
}

}  // namespace
