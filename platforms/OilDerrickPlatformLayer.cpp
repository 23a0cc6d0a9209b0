/*
 * Runs the oil derrick page: a looping pump animation, its hole in the ground and two workers.
 * Setup creates the sprites and the frame loop, and SetVisibleWorkingPlatform shows them and
 * spawns the workers, taking them from the pools when a slot is empty. While the platform is
 * Working, update keeps the loop going on every page but plays sounds only on the current one. The
 * sound is timed by the texture the derrick shows, so it follows the animation without a timer of
 * its own.
 */
#include "platforms/OilDerrickPlatformLayer.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

constexpr int kMachineZ = 9;
constexpr int kWorkerZ = 25;
constexpr float kDerrickDepth = 78;
constexpr float kHoleFromDerrickLeft = 1000;
constexpr float kRowDepth = 370;
constexpr float kPumpFrameDelay = 0.18f;
constexpr float kWorkerAWalkMin = 130;
constexpr float kWorkerAWalkMax = 900;
constexpr float kWorkerASpawnX = 200;
constexpr float kWorkerASpawnSpread = 600;
constexpr float kWorkerBX = 1380;
constexpr float kPoseChangeMin = 3;
constexpr float kPoseChangeMax = 5;
constexpr float kIdleCentre = 5;
constexpr float kIdleSpread = 2;
constexpr const char* kFirstFrame = "platform_01_oil_derrick_1.pvr";

struct Decoration {
  const char* file;
  float x;
  float depth;
};
// clang-format off
constexpr Decoration kDecorations[] = {
    {"platform_01_ground4.pvr", 1350, 300},
    {"platform_01_ground3.pvr", 188, 344},
    {"platform_01_ground5.pvr", 840, 372},
    {"platform_01_ground1.pvr", 1336, 370},
    {"platform_01_ground2.pvr", 1458, 370},
    {"platform_01_ground1.pvr", 60, 440},
    {"platform_01_ground2.pvr", 182, 440},
    {"platform_01_ground1.pvr", 748, 524},
    {"platform_01_ground4.pvr", 946, 524},
};
constexpr int kWorkerPoses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 23, 24};
// clang-format on

float R() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }

void SetUpWorker(Worker* worker) {
  worker->SetupPoseChangeParams(kPoseChangeMin, kPoseChangeMax);
  for (int pose : kWorkerPoses) worker->AddAvailablePose(pose);
}

}  // namespace

// The frame loop is held for the platform's lifetime and given up here; it may be null if Setup
// never ran.
OilDerrickPlatformLayer::~OilDerrickPlatformLayer() {
  if (pumping_) pumping_->release();
}

void OilDerrickPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  float u = scenery::Unit();
  float top = GetGroundPlatformTopY();
  float winW = engine::Window::shared().visibleSize().width;
  // The same nine decorations are laid out twice, the second row 370 units lower: one at depth 300
  // appears at 300 and again at 670.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < static_cast<int>(std::size(kDecorations)); ++i) {
      const Decoration& d = kDecorations[i];
      groundDecorations_[row][i] =
          CreateDecoration(d.file, {d.x * u, top - d.depth * u - row * kRowDepth * u});
    }
  // Six frames at 0.18 seconds make one pump cycle of 1.08 seconds.
  pumping_ = CreateFrameLoop("platform_01_oil_derrick_%i.pvr", 1, 6, kPumpFrameDelay);
  derrick_ = CreateMachineSprite(kFirstFrame, {winW * 0.5f, top - kDerrickDepth * u}, {0.5f, 0}, kMachineZ);
  float left = derrick_ ? derrick_->getPositionX() - GetSpriteHalfWidth(derrick_) : winW * 0.5f;
  derrickHole_ = CreateMachineSprite(
      "platform_01_derrick_hole.pvr",
      {left + kHoleFromDerrickLeft * u, top - GetGroundPlatformHeight() * 0.5f}, {0.5f, 0.5f}, kMachineZ);
  // Kept so that update can recognise the first frame by comparing texture pointers; this relies
  // on the cache returning the same texture for the same file.
  firstFrame_ = engine::TextureCache::shared().addImage(kFirstFrame);
  workerA_ = workerB_ = nullptr;
  soundCycle_ = false;
}

void OilDerrickPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!derrick_) return;
  derrick_->setVisible(visible);
  if (derrickHole_) derrickHole_->setVisible(visible);
  if (!visible) {
    HideCharacters({workerA_, workerB_});
    return;
  }
  float u = scenery::Unit();
  MainLayerPools* pools = Pools();
  if (!workerA_ && pools && (workerA_ = pools->CreateWorker(GetPageParent(), kWorkerZ, this))) {
    SetUpWorker(workerA_);
    // Only the first worker gets walking limits; the second is always spawned at one fixed x.
    workerA_->SetupWalkParams(kIdleCentre, kIdleSpread, kWorkerAWalkMin * u, kWorkerAWalkMax * u);
  }
  if (!workerB_ && pools && (workerB_ = pools->CreateWorker(GetPageParent(), kWorkerZ, this)))
    SetUpWorker(workerB_);
  if (workerA_) {
    // R() is at least 0 and below 1, so x falls between 200 and 800 units, inside the walking
    // limits of 130 and 900.
    float x = u * (kWorkerASpawnX + kWorkerASpawnSpread * R());
    workerA_->Spawn({x, DrawGroundBandY()}, 0);
  }
  if (workerB_) {
    // Drawn before the call because C++ does not fix the order in which arguments are evaluated,
    // and the other argument makes a random draw too.
    float y = DrawGroundBandY();
    workerB_->Spawn({kWorkerBX * u, y}, 1 + 2 * R());
  }
}

void OilDerrickPlatformLayer::ShowWorkingPlatform() {
  Grow(derrick_, false);
  Grow(derrickHole_, false);
}

void OilDerrickPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State != Working || !derrick_) return;
  KeepLooping(derrick_, pumping_);
  if (!IsPageCurrent()) return;
  if (derrick_->getTexture() == firstFrame_) {
    // The first frame stays up for many updates, and the flag lets only the first of them play a
    // sound. It is cleared once another frame shows, which gives one sound per cycle.
    if (!soundCycle_) {
      soundCycle_ = true;
      char name[16];
      // The remainder is 0 to 3, so the name runs from oil_derrick1 to oil_derrick4, 12 characters
      // that fit the buffer with the terminator.
      std::snprintf(name, sizeof name, "oil_derrick%i", static_cast<int>(lrand48() % 4) + 1);
      PlayPageSound(name);
    }
  } else {
    soundCycle_ = false;
  }
}
