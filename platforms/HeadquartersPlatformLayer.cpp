/*
 * Runs a platform page with one building, tinted grass blades, a walking worker and a telephone
 * timed by the wall clock. Setup builds the scenery and starts the ring interval;
 * SetVisibleWorkingPlatform shows or hides the building and creates the worker on first need, then
 * reuses it. update handles only the ringing on top of the base class's work.
 */
#include "platforms/HeadquartersPlatformLayer.h"

#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

constexpr int kBuildingZ = 9;
constexpr int kDecorationZ = 2;
constexpr int kWorkerZ = 10;
constexpr float kRowDepth = 460;
constexpr float kWalkMargin = 300;
constexpr float kSpawnMargin = 400;
constexpr float kRingMin = 10, kRingSpread = 10;
const engine::Color3B kGrassColour{71, 100, 14};

// One grass blade: its place, with depth counted downwards from the ground's top, and its size,
// all multiplied by scenery::Unit().
struct Blade {
  float x, depth, w, h;
};
// clang-format off
constexpr Blade kBlades[] = {
    {88, 326, 18, 96},
    {242, 284, 14, 36},
    {322, 276, 14, 86},
    {606, 292, 12, 74},
    {824, 366, 22, 84},
    {946, 242, 10, 32},
    {1252, 256, 10, 78},
    {1336, 364, 12, 88},
    {1490, 316, 12, 78},
    {132, 512, 16, 72},
    {258, 495, 10, 80},
    {538, 522, 10, 72},
    {650, 556, 12, 32},
    {904, 530, 12, 82},
    {1234, 512, 26, 94},
    {1468, 534, 10, 64},
};
// The poses the worker may take; 9 and 22 are left out of the run from 1 to 25.
constexpr int kPoses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25};
// clang-format on

float R() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }
double Now() {
  return GameManagerBase::HasInstance() ? sharedGameManager()->GetTimeIntervalSinceOSRefDate() : 0;
}

}  // namespace

void HeadquartersPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  lastRingTime_ = Now();
  ringInterval_ = kRingMin + kRingSpread * R();
  building_ = CreateMachineSprite("platform_05_headquarters.png", {winW * 0.5f, top}, {0.5f, 0}, kBuildingZ);
  // The 16 blades are laid out twice, the second row 460 lower: the first blade sits at depth 326
  // and again at 786.
  for (int row = 0; row < 2; ++row)
    for (const Blade& b : kBlades) {
      engine::Sprite* blade = engine::Sprite::create("empty_texture.png");
      if (!blade) continue;
      blade->setTextureRect({0, 0, b.w * u, b.h * u});
      blade->setPosition({b.x * u, top - b.depth * u - row * kRowDepth * u});
      blade->setColor(kGrassColour);
      AddChildToClippingNode(blade, kDecorationZ);
    }
  worker_ = nullptr;
}

void HeadquartersPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!building_) return;
  building_->setVisible(visible);
  if (!visible) {
    HideCharacters({worker_});
    return;
  }
  const float u = scenery::Unit();
  const float winW = engine::Window::shared().visibleSize().width;
  MainLayerPools* pools = Pools();
  if (!worker_ && pools && (worker_ = pools->CreateWorker(GetPageParent(), kWorkerZ, this))) {
    worker_->SetupPoseChangeParams(3, 5);
    // The walk keeps 300 scaled units from either edge. Spawning keeps 400, so the worker starts
    // inside that range.
    worker_->SetupWalkParams(5, 2, kWalkMargin * u, winW - kWalkMargin * u);
    for (int pose : kPoses) worker_->AddAvailablePose(pose);
  }
  if (worker_) {
    // With a unit of 1 and a window 1536 wide, x falls between 400 and 1136.
    const float x = kSpawnMargin * u + (winW - 2 * kSpawnMargin * u) * R();
    worker_->Spawn({x, DrawGroundBandY()}, 0);
  }
}

void HeadquartersPlatformLayer::ShowWorkingPlatform() { Grow(building_, false); }

void HeadquartersPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  const double now = Now();
  const bool due = IsDue(now, lastRingTime_, ringInterval_);
  // Off the current page the stamp is left alone, so a due ring waits for the page. On the page
  // the interval is used up even when the platform is not working; only the sound is left out.
  if (!due || !IsPageCurrent()) return;
  lastRingTime_ = now;
  ringInterval_ = kRingMin + kRingSpread * R();
  if (State == Working) PlayPageSound("phone_ring");
}
