/*
 * Shows a storage tank with a fence, a quivering gauge pointer, two workers and a looping hum.
 * Setup places the fence and pointer from the tank's left edge, and the workers are made when the
 * working platform is first shown. The hum has several ways to start and stop, all going through
 * PlaySound and StopSound, which share soundId_. It starts when work is shown or its page becomes
 * current, and ends on a page change, on expiry of the work or when the platform is no longer
 * working.
 */
#include "platforms/OilStoragePlatformLayer.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

constexpr int kTankZ = 12;
constexpr int kFenceZ = 9;
constexpr int kPointerZ = 15;
constexpr int kStripeZ = 2;
constexpr int kWorkerAZ = 10;
constexpr int kWorkerBZ = 25;
constexpr float kFenceX = 656, kFenceY = 848;
constexpr float kPointerX = 158, kPointerY = 620;
// Degrees and degrees per second. The sweep covers 60 degrees at 600 a second, so the pointer
// jumps back about ten times a second.
constexpr float kPointerSpeed = 600, kPointerMax = 40, kPointerMin = -20;
constexpr float kGrowDelay = 0.3f, kGrowTime = 0.5f;
constexpr float kOnTankMin = -152, kOnTankMax = 248, kOnTankSpread = 100, kOnTankY = 850;
constexpr float kGroundMin = 260, kGroundMax = 1320, kGroundX = 500, kGroundSpread = 600;
const engine::Color3B kStripeColour{187, 62, 60};

// Width and centre x of a vertical stripe, in scale units.
struct Stripe {
  float w, x;
};
// clang-format off
constexpr Stripe kStripes[] = {
    {240, 170},
    {42, 534},
    {18, 724},
    {90, 1178},
    {52, 1370},
};
constexpr int kPoses[] = {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 14, 17, 18, 19, 22, 23, 24, 25};
// clang-format on

float R() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }

// Makes a new action at each call, because a running action holds its own target and progress and
// can't be shared by the fence and the pointer.
engine::Action* DelayedGrow() {
  return engine::Sequence::create(engine::DelayTime::create(kGrowDelay),
                                  engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, 1.0f)));
}

}  // namespace

OilStoragePlatformLayer::~OilStoragePlatformLayer() = default;

void OilStoragePlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  soundId_ = -1;
  tank_ = CreateMachineSprite("platform_03_storage_tank.png", {winW * 0.5f, top}, {0.5f, 0}, kTankZ);
  const float left = tank_ ? tank_->getPositionX() - GetSpriteHalfWidth(tank_) : winW * 0.5f;
  fence_ = CreateMachineSprite("platform_03_storage_tank_fence.png", {left + kFenceX * u, top + kFenceY * u},
                               {0.5f, 0}, kFenceZ);
  // The low anchor is the point the pointer turns about, near its base rather than its middle.
  pointer_ = CreateMachineSprite("platform_03_pointer.png", {left + kPointerX * u, top + kPointerY * u},
                                 {0.5f, 0.19f}, kPointerZ);
  const float below =
      top - (GetGroundPlatformHeight() + GetGroundLayerTopHeight() + GetGroundLayerBottomHeight());
  for (const Stripe& s : kStripes) {
    engine::Sprite* stripe = engine::Sprite::create("empty_texture.png");
    if (!stripe) continue;
    // The width is cut to a whole number: 90 at a unit of 0.25 gives 22, not 22.5. The height
    // equals the ground's top y, so a stripe hung from below the ground layers reaches past the
    // bottom of the screen.
    stripe->setTextureRect({0, 0, std::trunc(s.w * u), top});
    stripe->setAnchorPoint({0.5f, 1});
    stripe->setPosition({s.x * u, below});
    stripe->setColor(kStripeColour);
    AddChildToClippingNode(stripe, kStripeZ);
  }
  workerA_ = workerB_ = nullptr;
}

void OilStoragePlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  // The hum ends with the work: a platform that no longer works (a new company's, after a reset)
  // hears of no page change that would end it.
  if (State != Working) StopSound();
  if (!tank_) return;
  for (engine::Sprite* s : {tank_, fence_, pointer_})
    if (s) s->setVisible(visible);
  if (!visible) {
    HideCharacters({workerA_, workerB_});
    return;
  }
  const float u = scenery::Unit();
  const engine::Vec2 tank = tank_->getPosition();
  MainLayerPools* pools = Pools();
  // Returns true only when it has just made the worker, so that limits and poses are added once
  // and not again at each showing. On failure the pointer stays null for a later try.
  auto make = [&](Worker*& worker, int z) {
    if (worker || !pools || !(worker = pools->CreateWorker(GetPageParent(), z, this))) return false;
    worker->SetupPoseChangeParams(3, 5);
    return true;
  };
  if (make(workerA_, kWorkerAZ)) {
    workerA_->SetupWalkParams(5, 2, tank.x + kOnTankMin * u, tank.x + kOnTankMax * u);
    for (int pose : kPoses) workerA_->AddAvailablePose(pose);
  }
  if (make(workerB_, kWorkerBZ)) {
    workerB_->SetupWalkParams(5, 2, kGroundMin * u, kGroundMax * u);
    for (int pose : kPoses) workerB_->AddAvailablePose(pose);
  }
  if (workerA_) {
    // Drawn from the tank's centre to 100 units right of it, inside the walk range of -152 to 248.
    const float x = tank.x + kOnTankSpread * u * R();
    workerA_->Spawn({x, tank.y + kOnTankY * u}, 1 + 2 * R());
  }
  if (workerB_) {
    // Separate variables fix the order of the random draws, which the evaluation order of call
    // arguments wouldn't. The start lies between 500 and 1100, within the walk range of 260 to
    // 1320.
    const float x = u * (kGroundX + kGroundSpread * R());
    const float y = DrawGroundBandY();
    workerB_->Spawn({x, y}, 1 + 2 * R());
  }
}

void OilStoragePlatformLayer::ShowWorkingPlatform() {
  // The tank starts first; the fence and the pointer follow after 0.3 seconds, so they don't stand
  // in the air before it has risen.
  Grow(tank_, false);
  if (fence_) {
    fence_->setScaleY(0);
    fence_->runAction(DelayedGrow());
  }
  if (pointer_) {
    pointer_->setScale(0);
    pointer_->runAction(DelayedGrow());
  }
  PlaySound();
}

void OilStoragePlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State != Working || !pointer_) return;
  float r = pointer_->getRotation() + kPointerSpeed * dt;
  // Jumps back instead of turning round, and drops the overshoot. In steps of 10 degrees the
  // pointer goes from -20 up to 40, and the next step would be 50, so it returns to -20.
  if (r > kPointerMax) r = kPointerMin;
  pointer_->setRotation(r);
}

void OilStoragePlatformLayer::PlaySound() {
  // The check for -1 keeps a second loop from starting, which would overwrite the handle needed to
  // stop the first.
  if (IsPageCurrent() && soundId_ == -1) soundId_ = PlayLoopingSound("oilstorage_tank");
}

void OilStoragePlatformLayer::StopSound() { StopLoopingSound(soundId_); }

void OilStoragePlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  if (IsPageCurrent() && State == Working)
    PlaySound();
  else
    StopSound();
}

void OilStoragePlatformLayer::OnWorkExpired() {
  PlatformLayer::OnWorkExpired();
  // Work can expire while the page stays in view, when no page change would end the hum.
  StopSound();
}
