/*
 * Moves one sprite sideways across the window. Setup draws a random heading, speed and countdown
 * and starts the updates; update then runs the countdown, moves the node and turns it back near
 * the window's edges. Each turn in update draws a new speed and countdown with it, so no two legs
 * need match.
 */
#include "platforms/Fish.h"

#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/PlatformScenery.h"

namespace {
constexpr float kMinSpeed = 50;
constexpr float kSpeedSpread = 50;
constexpr float kMinTurnTime = 1;
constexpr float kTurnTimeSpread = 4;

// lrand48 gives 0 to 2^31 - 1, so the quotient runs from 0 up to about 1.
float R() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }
}  // namespace

Fish* Fish::create() { return engine::makeNode<Fish>(); }

bool Fish::init() {
  sprite_ = engine::Sprite::create("platform_02_fish.pvr");
  if (sprite_) addChild(sprite_);
  return true;
}

void Fish::Setup(engine::Node* parent, int z, engine::Vec2 position, float scale, engine::Color3B colour) {
  scheduleUpdate();
  SetMoveDir(lrand48() % 100 < 50 ? -1.0f : 1.0f);
  SetRandomSpeed();
  SetRandomTimer();
  if (sprite_) {
    sprite_->setScale(scale);
    sprite_->setColor(colour);
  }
  setPosition(position);
  if (parent) parent->addChild(this, z);
}

// A draw of 0.5 gives 75 scaled units per second; the sign lives in direction_, so speed_ stays a
// magnitude.
void Fish::SetRandomSpeed() { speed_ = scenery::Unit() * (kMinSpeed + kSpeedSpread * R()); }

void Fish::SetRandomTimer() { timer_ = kMinTurnTime + kTurnTimeSpread * R(); }

void Fish::SetMoveDir(float direction) {
  direction_ = direction;
  if (sprite_) sprite_->setFlippedX(!(direction > 0));
}

void Fish::update(float dt) {
  timer_ -= dt;
  if (timer_ <= 0) {
    SetMoveDir(-direction_);
    SetRandomSpeed();
    SetRandomTimer();
  }
  float x = getPositionX() + speed_ * direction_ * dt;
  float w = sprite_ ? sprite_->getContentSize().width * sprite_->getScaleX() : 0;
  float winW = engine::Window::shared().visibleSize().width;
  // Testing the heading too keeps a fish that has just turned inward from turning again while
  // still at the margin. A 60-wide picture at scale 0.5 turns 30 from the edge.
  if (x <= w && direction_ < 0) {
    x = w;
    SetMoveDir(1);
    SetRandomSpeed();
    SetRandomTimer();
  } else if (x >= winW - w && direction_ > 0) {
    x = winW - w;
    SetMoveDir(-1);
    SetRandomSpeed();
    SetRandomTimer();
  }
  setPositionX(x);
}

void Fish::Cleanup() {
  if (sprite_) sprite_->removeFromParent();
  sprite_ = nullptr;
}
