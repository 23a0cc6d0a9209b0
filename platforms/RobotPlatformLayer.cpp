/*
 * Builds the robot's page from machine sprites placed in layout units around the window's middle
 * and the ground line, then animates and sounds it while it works. Setup makes the sprites and the
 * animation; SetVisibleWorkingPlatform shows them and makes the workers; ShowWorkingPlatform grows
 * them and starts the drone. After that update starts the loop and the tyre smoke as soon as the
 * robot has no running action. A null effect or worker pointer means there is none yet, and the
 * next call that needs one asks the pools for it.
 */
#include "platforms/RobotPlatformLayer.h"

#include <cstdio>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "framework/ParticleEffect.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

// The workers take the gaps in this order: 10 lies between the slab at 9 and the robot at 12,
// while 16 lies above the tyre smoke at 15.
constexpr int kBaseZ = 9;
constexpr int kSignZ = 9;
constexpr int kRobotZ = 12;
constexpr int kJoystickZ = 9;
constexpr int kExhaustZ = 9;
constexpr int kTireZ = 15;
constexpr int kWorkerAZ = 10;
constexpr int kWorkerBZ = 16;
constexpr float kBaseY = 70;
// Sign and joystick are measured from the slab's left edge, not the window's, so they keep their
// place on it at any window width.
constexpr float kSignFromBaseLeft = 542, kSignY = 1230;
constexpr float kRobotY = 44;
constexpr float kJoystickFromBaseLeft = 804, kJoystickY = 1056;
// Five frames of 0.2 s make a cycle of one second.
constexpr float kFrameDelay = 0.2f;
constexpr float kTireX = 436;
constexpr float kExhaustX = 370, kExhaustY = 630, kExhaustTurn = 45;
constexpr float kWorkerAX = 1124, kWorkerAY = 866;
constexpr float kWorkerBX = 1100, kWorkerBSpread = 200, kWorkerBY = -60;
constexpr float kWalkMin = 1000, kWalkMax = 1400;
constexpr float kIdleCentre = 5, kIdleSpread = 2;
// Must be the same picture as frame 1 of the pattern given to CreateFrameLoop, because update
// recognises the start of a cycle by this texture.
constexpr const char* kFirstFrame = "platform_14_robot1.png";
constexpr const char* kEngineSound = "robot_engine";

// A picture number with its x and its depth below the ground's top, both in units that Setup
// scales.
struct Decoration {
  int index;
  float x, depth;
};
// clang-format off
constexpr Decoration kDecorations[RobotPlatformLayer::kDecorationCount] = {
    {1, 1460, 520},
    {2, 940, 280},
    {3, 680, 524},
    {4, 650, 340},
    {5, 1330, 350},
    {6, 240, 400},
    {6, 1036, 624},
    {1, 76, 980},
    {2, 596, 740},
    {3, 856, 984},
    {4, 886, 800},
    {5, 206, 810},
    {6, 1296, 860},
    {6, 500, 1084},
};
// The poses both workers may take; 9, 15, 16 and 22 are left out of the run from 1 to 25.
constexpr int kPoses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 23, 24, 25};
// clang-format on

void StopEffect(ParticleEffect*& effect) {
  // The pointer comes by reference so that the member itself is cleared; the creating code takes
  // null as leave to make a new effect.
  if (!effect) return;
  effect->Stop(true);
  effect = nullptr;
}

}  // namespace

// Gives back the reference the layer holds on its animation, which is null if Setup never ran.
RobotPlatformLayer::~RobotPlatformLayer() {
  if (robotAnimation_) robotAnimation_->release();
}

void RobotPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  engineAudioId_ = -1;
  // Anchored at its top edge, so the slab reaches 70 units above the ground line and extends down
  // from there.
  base_ = CreateMachineSprite("platform_14_base.png", {winW * 0.5f, top + kBaseY * u}, {0.5f, 1}, kBaseZ);
  // Without a slab the left edge counts as 0, so the sign and the joystick still get a position.
  const float left = base_ ? base_->getPositionX() - GetSpriteHalfWidth(base_) : 0;
  sign_ = CreateMachineSprite("platform_14_sign.png", {left + kSignFromBaseLeft * u, top + kSignY * u},
                              {0.5f, 1}, kSignZ);
  // Anchored at the bottom centre, so the robot's position is the point between its feet; all the
  // smoke offsets count from there.
  robot_ = CreateMachineSprite(kFirstFrame, {winW * 0.5f, top + kRobotY * u}, {0.5f, 0}, kRobotZ);
  joystick_ =
      CreateMachineSprite("platform_14_joystick.png",
                          {left + kJoystickFromBaseLeft * u, top + kJoystickY * u}, {0, 0.5f}, kJoystickZ);
  robotAnimation_ = CreateFrameLoop("platform_14_robot%i.png", 1, 5, kFrameDelay);
  for (const Decoration& d : kDecorations) CreateGroundDecoration(d.index, d.x * u, d.depth * u);
  // Kept to be compared by pointer in update, which relies on the cache giving one texture per
  // file.
  firstFrame_ = engine::TextureCache::shared().addImage(kFirstFrame);
  workerA_ = workerB_ = nullptr;
}

void RobotPlatformLayer::CreateGroundDecoration(int index, float x, float depth) {
  char file[48];
  std::snprintf(file, sizeof file, "platform_14_ground_decoration%i.png", index);
  engine::Sprite* sprite = CreateDecoration(file, {x, GetGroundPlatformTopY() - depth});
  // A missing picture takes no slot, and the count check keeps the writes inside the array.
  if (sprite && decorationCount_ < kDecorationCount) groundDecorations_[decorationCount_++] = sprite;
}

// The workers are made at the first showing and kept, so a later one just spawns them again. Where
// the pools are missing the pointers stay null and the next showing tries again.
void RobotPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  // The drone ends with the work: a platform that no longer works hears of no page change.
  if (State != Working) StopSound();
  // Comes after the sound is stopped, so a page without a slab still falls silent.
  if (!base_) return;
  for (engine::Sprite* s : {base_, sign_, robot_, joystick_})
    if (s) s->setVisible(visible);
  if (!visible) {
    HideCharacters({workerA_, workerB_});
    return;
  }
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  MainLayerPools* pools = Pools();
  // The first stands up on the controls, the second walks about the robot's feet.
  if (!workerA_ && pools && (workerA_ = pools->CreateWorker(GetPageParent(), kWorkerAZ, this)))
    SetUpWorkerPoses(workerA_, kPoses);
  if (!workerB_ && pools && (workerB_ = pools->CreateWorker(GetPageParent(), kWorkerBZ, this))) {
    // Walk settings and poses are given once, at creation, ahead of the first Spawn.
    workerB_->SetupWalkParams(kIdleCentre, kIdleSpread, kWalkMin * u, kWalkMax * u);
    SetUpWorkerPoses(workerB_, kPoses);
  }
  if (workerA_) workerA_->Spawn({kWorkerAX * u, top + kWorkerAY * u}, 0);
  if (workerB_) workerB_->Spawn({kWorkerBX * u + kWorkerBSpread * u * DrawRandom(), top + kWorkerBY * u}, 0);
}

void RobotPlatformLayer::ShowWorkingPlatform() {
  Grow(base_, false);
  Grow(sign_, false);
  // Ends a loop left from an earlier showing. update makes the tyre smoke only when the robot has
  // no running action, so a loop left going would also keep the smoke from coming back.
  if (robot_) robot_->stopAllActions();
  Grow(robot_, true);
  Grow(joystick_, true);
  PlaySound();
}

void RobotPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State != Working || !robot_) return;
  // Passes once per showing: the loop started here is itself a running action and keeps the test
  // false until ShowWorkingPlatform stops it. Without an animation there is no tyre smoke either.
  if (robot_->getNumberOfRunningActions() == 0 && robotAnimation_) {
    robot_->runAction(robotAnimation_);
    const float u = scenery::Unit();
    const engine::Vec2 at = robot_->getPosition();
    // An effect that already smokes is not made twice.
    MainLayerPools* pools = Pools();
    const int tire = static_cast<int>(ParticleEffectKind::RobotTireSmoke);
    if (pools && !tireSmokeRight_ &&
        (tireSmokeRight_ = pools->CreateParticleEffect(tire, kTireZ, GetPageParent())))
      tireSmokeRight_->SetPosition({at.x + kTireX * u, at.y}, true);
    if (pools && !tireSmokeLeft_ &&
        (tireSmokeLeft_ = pools->CreateParticleEffect(tire, kTireZ, GetPageParent())))
      tireSmokeLeft_->SetPosition({at.x - kTireX * u, at.y}, true);
  }
  // What follows is sound alone; the loop and the smoke above go on while another page is shown.
  if (!IsPageCurrent()) return;
  // One clank per animation cycle, as it shows its first frame.
  if (robot_->getTexture() == firstFrame_) {
    // The first frame stays up for 0.2 s, about 12 updates at 60 a second. The flag lets the first
    // of them play and holds the rest back until a different frame has been seen.
    if (!soundCycle_) {
      soundCycle_ = true;
      PlayPageSound("robot_sfx");
    }
  } else {
    soundCycle_ = false;
  }
}

void RobotPlatformLayer::SpawnPlatformSpecificStuff() {
  MainLayerPools* pools = Pools();
  if (!pools || !robot_) return;
  const float u = scenery::Unit();
  const engine::Vec2 at = robot_->getPosition();
  const int kind = static_cast<int>(ParticleEffectKind::RobotExhaustSmoke);
  if (!exhaustSmokeRight_ &&
      (exhaustSmokeRight_ = pools->CreateParticleEffect(kind, kExhaustZ, GetPageParent()))) {
    // The robot stands 44 units above the ground line, so the exhausts are at 44 + 630 = 674. The
    // left one mirrors both the offset and the turn.
    exhaustSmokeRight_->SetPosition({at.x + kExhaustX * u, at.y + kExhaustY * u}, true);
    exhaustSmokeRight_->SetRotation(kExhaustTurn);
  }
  if (!exhaustSmokeLeft_ &&
      (exhaustSmokeLeft_ = pools->CreateParticleEffect(kind, kExhaustZ, GetPageParent()))) {
    exhaustSmokeLeft_->SetPosition({at.x - kExhaustX * u, at.y + kExhaustY * u}, true);
    exhaustSmokeLeft_->SetRotation(-kExhaustTurn);
  }
}

// Also ends the tyre smoke, which update makes rather than SpawnPlatformSpecificStuff.
void RobotPlatformLayer::HidePlatformSpecificStuff(bool /*immediately*/) {
  StopEffect(exhaustSmokeRight_);
  StopEffect(exhaustSmokeLeft_);
  StopEffect(tireSmokeRight_);
  StopEffect(tireSmokeLeft_);
}

// Starting, stopping and following the page all go through engineAudioId_, so they act on the same
// engine loop.
void RobotPlatformLayer::PlaySound() { PlayLoopingSoundOnPage(kEngineSound, engineAudioId_); }

void RobotPlatformLayer::StopSound() { StopLoopingSound(engineAudioId_); }

void RobotPlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  FollowPageWithLoopingSound(kEngineSound, engineAudioId_);
}

// Silences the drone as soon as the work ends, without waiting for the platform to be hidden.
void RobotPlatformLayer::OnWorkExpired() {
  PlatformLayer::OnWorkExpired();
  StopSound();
}
