/*
 * Flies a helicopter node through a repeating cycle of landing, resting, taking off and waiting
 * out of sight. Setup must come first, since it stores the landing point and platform and leaves
 * the node hidden; Spawn starts the cycle and Hide ends it. update drives the cycle with timer_,
 * the time spent in the current state, and wait_, the length drawn for the next pause. PlaySound
 * and StopSound share audioId_, where -1 means that no engine sound is held, and page changes are
 * passed in through OnMainLayerPageChanged.
 */
#include "platforms/Helicopter.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "platforms/PlatformLayer.h"
#include "platforms/PlatformScenery.h"

namespace {
constexpr float kMainRotorX = -38;
constexpr float kMainRotorY = 180;
constexpr float kTailRotorX = 204;
constexpr float kTailRotorY = 120;
constexpr float kRotorFrameDelay = 0.03f;
constexpr float kTailTurnTime = 0.4f;
constexpr float kTopSpeed = 1000;
constexpr float kLandingSpeed = 250;
constexpr float kAcceleration = 500;
constexpr float kMinWait = 3;
constexpr float kWaitSpread = 2;
constexpr const char* kEngineSound = "helicopter_engine";
// clang-format off
constexpr int kRotorFrames[] = {1, 2, 3, 4, 5, 4, 3, 2};  // a back-and-forth sweep
// clang-format on

float R() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }
float WinH() { return engine::Window::shared().visibleSize().height; }
}  // namespace

Helicopter* Helicopter::create() { return engine::makeNode<Helicopter>(); }

// Gives back the references taken in init. Cleanup clears both pointers after its own release, so
// running it first does not lead to a second one.
Helicopter::~Helicopter() {
  if (rotorAnimation_) rotorAnimation_->release();
  if (tailRotation_) tailRotation_->release();
}

bool Helicopter::init() {
  float u = scenery::Unit();
  body_ = engine::Sprite::create("platform_02_helicopter_body.pvr");
  mainRotor_ = engine::Sprite::create("platform_02_helicopter_propeller1.pvr");
  tailRotor_ = engine::Sprite::create("platform_02_helicopter_propeller_small.pvr");
  if (body_) {
    body_->setAnchorPoint({0.5f, 0});
    addChild(body_);
  }
  if (mainRotor_) {
    mainRotor_->setPosition({kMainRotorX * u, kMainRotorY * u});
    addChild(mainRotor_);
  }
  if (tailRotor_) {
    tailRotor_->setPosition({kTailRotorX * u, kTailRotorY * u});
    addChild(tailRotor_);
  }
  // Eight frames of 0.03 s make one sweep of 0.24 s, and the frame list ends on 2 so that the
  // repeat runs on into 1 without showing it twice.
  if (engine::Animation* sweep = engine::Animation::create()) {
    char file[64];
    for (int frame : kRotorFrames) {
      std::snprintf(file, sizeof file, "platform_02_helicopter_propeller%i.pvr", frame);
      sweep->addSpriteFrameWithFile(file);
    }
    sweep->setDelayPerUnit(kRotorFrameDelay);
    rotorAnimation_ = engine::RepeatForever::create(engine::Animate::create(sweep));
  }
  tailRotation_ = engine::RepeatForever::create(engine::RotateBy::create(kTailTurnTime, 360));
  if (rotorAnimation_) {
    // The extra reference keeps the action alive for as long as this class holds the pointer,
    // whether or not a rotor sprite exists to run it.
    rotorAnimation_->retain();
    if (mainRotor_) mainRotor_->runAction(rotorAnimation_);
  }
  if (tailRotation_) {
    tailRotation_->retain();
    if (tailRotor_) tailRotor_->runAction(tailRotation_);
  }
  return true;
}

void Helicopter::Setup(engine::Node* parent, int z, engine::Vec2 landingPosition, PlatformLayer* platform) {
  scheduleUpdate();
  landingPosition_ = landingPosition;
  platform_ = platform;
  setPosition({landingPosition.x, WinH()});
  if (parent) parent->addChild(this, z);
  state_ = HelicopterState::Hidden;
  timer_ = 0;
  audioId_ = -1;
  setVisible(false);
}

// Starts a landing from the window's top at full speed, whatever the state was before. The state
// and visibility are set before the sound is asked for.
void Helicopter::Spawn() {
  state_ = HelicopterState::Landing;
  timer_ = 0;
  speed_ = kTopSpeed * scenery::Unit();
  setPositionY(WinH());
  setVisible(true);
  PlaySound();
}

void Helicopter::Hide() {
  setVisible(false);
  StopSound();
  state_ = HelicopterState::Hidden;
  timer_ = 0;
}

bool Helicopter::IsOnShownWorkingPage() const {
  return platform_ && platform_->State == Working && platform_->IsPageCurrent();
}

void Helicopter::OnMainLayerPageChanged() {
  // Away and Hidden count as off screen, so arriving at the page during either leaves the engine
  // silent until the next landing.
  bool onScreen = state_ == HelicopterState::Landing || state_ == HelicopterState::TakingOff ||
                  state_ == HelicopterState::Landed;
  if (onScreen && IsOnShownWorkingPage())
    PlaySound();
  else
    StopSound();
}

void Helicopter::PlaySound() {
  // A held id means the sound is already playing, so repeated calls, as on every page change, do
  // not start a second one.
  if (audioId_ != -1 || !IsOnShownWorkingPage() || !GameManagerBase::HasInstance()) return;
  audioId_ = sharedGameManager()->PlayAudio(kEngineSound, true, 1.0f, false);
}

void Helicopter::StopSound() {
  if (audioId_ == -1) return;
  if (GameManagerBase::HasInstance()) sharedGameManager()->StopAudio(audioId_);
  // The id is forgotten even when there is no manager left to stop it, so a later PlaySound can
  // start afresh.
  audioId_ = -1;
}

void Helicopter::update(float dt) {
  float u = scenery::Unit();
  timer_ += dt;
  switch (state_) {
    // No repositioning is needed here, because the climb ended exactly at the window's top.
    case HelicopterState::Away:
      if (timer_ >= wait_) {
        state_ = HelicopterState::Landing;
        timer_ = 0;
        speed_ = kTopSpeed * u;
        PlaySound();
      }
      break;
    // Braking from 1000 to 250 at 500 per second takes 1.5 s and about 940 scaled units; any
    // height left is flown at 250. That floor keeps the speed above zero, so the pad is always
    // reached.
    case HelicopterState::Landing: {
      float y = getPositionY() - speed_ * dt;
      if (y <= landingPosition_.y) {
        // A long frame could carry the node below the pad, so the height is clamped before the
        // state changes.
        y = landingPosition_.y;
        state_ = HelicopterState::Landed;
        timer_ = 0;
        wait_ = kMinWait + kWaitSpread * R();
      }
      setPositionY(y);
      speed_ -= kAcceleration * u * dt;
      if (speed_ < kLandingSpeed * u) speed_ = kLandingSpeed * u;
      break;
    }
    // The climb starts from speed 0, set on leaving Landed, and reaches the top speed of 1000
    // after 2 s. The sound stops once the node reaches the window's top.
    case HelicopterState::TakingOff: {
      float y = getPositionY() + speed_ * dt;
      if (y >= WinH()) {
        y = WinH();
        state_ = HelicopterState::Away;
        timer_ = 0;
        wait_ = kMinWait + kWaitSpread * R();
        StopSound();
      }
      setPositionY(y);
      speed_ += kAcceleration * u * dt;
      if (speed_ > kTopSpeed * u) speed_ = kTopSpeed * u;
      break;
    }
    case HelicopterState::Landed:
      if (timer_ >= wait_) {
        state_ = HelicopterState::TakingOff;
        timer_ = 0;
        speed_ = 0;
      }
      break;
    case HelicopterState::Hidden:
      break;
  }
}

// Detaches the sprites and drops the action references. Every pointer is cleared, so a second call
// finds nothing to do.
void Helicopter::Cleanup() {
  for (engine::Sprite** sprite : {&body_, &mainRotor_, &tailRotor_}) {
    if (!*sprite) continue;
    (*sprite)->stopAllActions();
    (*sprite)->removeFromParent();
    *sprite = nullptr;
  }
  for (engine::Action** action : {&rotorAnimation_, &tailRotation_}) {
    if (*action) (*action)->release();
    *action = nullptr;
  }
}
