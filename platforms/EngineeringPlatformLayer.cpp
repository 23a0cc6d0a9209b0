/*
 * Builds the engineering page and keeps it moving. Setup places the building, the gear and two
 * rows of ground decorations and starts the sound clock. SetVisibleWorkingPlatform takes two
 * workers from the pools when first shown and spawns them again on later showings. update turns
 * the gear and plays the noises, both only in the Working state.
 */
#include "platforms/EngineeringPlatformLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

// Worker A's order lies between the building and the gear, so he passes in front of the one and
// behind the other, while worker B passes in front of both.
constexpr int kBuildingZ = 9;
constexpr int kGearZ = 12;
constexpr int kWorkerAZ = 10;
constexpr int kWorkerBZ = 13;
constexpr float kGearY = 500;
constexpr float kRowDepth = 460;
constexpr float kTurnPerSecond = 360;
constexpr float kSoundMin = 5, kSoundSpread = 5;
constexpr int kSoundCount = 4;
constexpr float kWalkMargin = 300;
// Larger than kWalkMargin, so workers appear inside their walking range: at unit 1 in a window
// 1600 wide they spawn from 400 to 1200 and walk from 300 to 1300.
constexpr float kSpawnMargin = 400;
constexpr float kGroundEdge = 20;  // in from the ground platform's back and front edges
constexpr float kIdleCentre = 5;
constexpr float kIdleSpread = 2;

// Both values are in unscaled units, and depth is measured downwards from the top of the ground.
struct Decoration {
  int type;
  float x, depth;
};
// clang-format off
constexpr Decoration kDecorations[] = {
    {1, 290, 254},
    {1, 1288, 240},
    {1, 172, 554},
    {1, 990, 550},
    {1, 1458, 474},
    {2, 248, 292},
    {2, 174, 554},
    {3, 540, 340},
    {3, 940, 290},
    {4, 350, 520},
    {4, 1370, 280},
    {5, 840, 234},
    {5, 690, 520},
    {5, 1244, 508},
    {6, 250, 446},
    {6, 1400, 432},
    {7, 142, 280},
    {7, 918, 430},
    {7, 1440, 360},
};
constexpr int kPoses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 23, 24, 25};
// clang-format on

}  // namespace

void EngineeringPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  lastSoundTime_ = WallClockNow();
  soundInterval_ = kSoundMin + kSoundSpread * DrawRandom();
  building_ = CreateMachineSprite("platform_07_engineering.png", {winW * 0.5f, top}, {0.5f, 0}, kBuildingZ);
  // The gear takes its x from the building, so the two stay lined up; the window's middle serves
  // if the building is missing.
  const float gearX = building_ ? building_->getPositionX() : winW * 0.5f;
  gear_ = CreateMachineSprite("platform_07_engineering_gear.png", {gearX, top + kGearY * u}, {0.5f, 0.5f},
                              kGearZ);
  char file[48];
  for (int row = 0; row < 2; ++row)
    for (const Decoration& d : kDecorations) {
      std::snprintf(file, sizeof file, "platform_07_ground_decoration%i.png", d.type);
      // The whole list is laid twice, the second time 460 units lower: at unit 1 a depth of 254
      // gives top - 254 and top - 714.
      CreateDecoration(file, {d.x * u, top - d.depth * u - row * kRowDepth * u});
    }
  workerA_ = workerB_ = nullptr;
}

void EngineeringPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!building_) return;
  building_->setVisible(visible);
  if (gear_) gear_->setVisible(visible);
  if (!visible) {
    // The pointers are kept, so the next showing spawns the same two workers instead of taking new
    // ones.
    HideCharacters({workerA_, workerB_});
    return;
  }
  const float u = scenery::Unit();
  const float winW = engine::Window::shared().visibleSize().width;
  const float top = GetGroundPlatformTopY();
  MainLayerPools* pools = Pools();
  Worker** workers[] = {&workerA_, &workerB_};
  const int z[] = {kWorkerAZ, kWorkerBZ};
  // A at the back of the ground, B at its front.
  const float y[] = {top - kGroundEdge * u, top - GetGroundPlatformHeight() + kGroundEdge * u};
  for (int i = 0; i < 2; ++i) {
    // A reference to the member pointer, so the assignment inside the condition below stores the
    // new worker in workerA_ or workerB_.
    Worker*& worker = *workers[i];
    // Skips a worker already held. If there are no pools or none is handed out, the member stays
    // null and the next showing tries again.
    if (worker || !pools || !(worker = pools->CreateWorker(GetPageParent(), z[i], this))) continue;
    SetUpWorkerPoses(worker, kPoses);
    worker->SetupWalkParams(kIdleCentre, kIdleSpread, kWalkMargin * u, winW - kWalkMargin * u);
  }
  for (int i = 0; i < 2; ++i)
    if (Worker* worker = *workers[i])
      worker->Spawn({kSpawnMargin * u + (winW - 2 * kSpawnMargin * u) * DrawRandom(), y[i]}, 0);
}

void EngineeringPlatformLayer::ShowWorkingPlatform() {
  Grow(building_, false);
  Grow(gear_, true);
}

void EngineeringPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  // Waits while an action runs on the gear, such as one started by Grow, and turns it only
  // afterwards.
  if (State == Working && gear_ && gear_->getNumberOfRunningActions() == 0) {
    float rotation = gear_->getRotation() + kTurnPerSecond * dt;
    // One subtraction is enough for frames shorter than a second: 354 degrees plus 12 for a
    // thirtieth of a second gives 366, stored as 6.
    if (rotation >= 360) rotation -= 360;
    gear_->setRotation(rotation);
  }
  const double now = WallClockNow();
  // While another page is current the clock is not restarted, so an overdue noise comes as soon as
  // this page returns. On the current page it restarts even when the platform is not working, and
  // that turn passes in silence.
  if (IsDue(now, lastSoundTime_, soundInterval_) && IsPageCurrent()) {
    lastSoundTime_ = now;
    soundInterval_ = kSoundMin + kSoundSpread * DrawRandom();
    if (State == Working) {
      char name[16];
      std::snprintf(name, sizeof name, "engineering%i", static_cast<int>(lrand48() % kSoundCount) + 1);
      PlayPageSound(name);
    }
  }
}
