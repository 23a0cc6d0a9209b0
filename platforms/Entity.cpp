/*
 * Runs the life of a platform character as a state machine driven by Tick. Spawn hides the sprites
 * and starts a delay, after which the character goes through Appearing to Idle, where timers
 * trigger new poses and voice requests. Hide leads to Hiding or Hidden, at once or after the
 * running body action. SetState does the work of entering a state, and the pop and shrink actions
 * it relies on are built once and reused.
 */
#include "platforms/Entity.h"

#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"

float EntityRandom() { return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f); }

Entity::~Entity() { Destroy(); }

bool Entity::init() {
  if (!GameObject::init()) return false;
  className_ = "Entity";
  kind_ = -1;
  engine::Sprite* body = engine::Sprite::create();
  if (!body) return false;
  body->setAnchorPoint({0.5f, 0});
  SetBaseSprite(body);
  eyes_ = engine::Sprite::create();
  // The eyes have no parent until Setup, and Cleanup takes them off again, so this reference is
  // what keeps them alive in between.
  if (eyes_) eyes_->retain();
  BuildPopActions(1);
  return true;
}

// Does nothing if the actions for this scale already exist. Otherwise the four old ones are
// released before new ones are made and retained.
void Entity::BuildPopActions(float scale) {
  if (scale == popScale_ && popIn_) return;
  popScale_ = scale;
  for (engine::Action** a : {&popIn_, &eyesPopIn_, &shrink_, &eyesShrink_}) {
    if (*a) (*a)->release();
    *a = nullptr;
  }
  popIn_ = engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, scale));
  // The eyes start 0.3 s into the body's 0.4 s pop and end at 0.5 s, just after it. They need
  // their own action since both run at the same time.
  eyesPopIn_ =
      engine::Sequence::create(engine::DelayTime::create(kEyesPopDelay),
                               engine::EaseBackOut::create(engine::ScaleTo::create(kEyesPopTime, scale)));
  shrink_ = engine::EaseBackIn::create(engine::ScaleTo::create(kHideTime, 0));
  eyesShrink_ = engine::EaseBackIn::create(engine::ScaleTo::create(kHideTime, 0));
  for (engine::Action* a : {popIn_, eyesPopIn_, shrink_, eyesShrink_})
    if (a) a->retain();
}

// The action is shared between uses, so the caller stops what the sprite is running first. Without
// an action the sprite stays at scale 0.
void Entity::PopIn(engine::Sprite* sprite, bool eyes) {
  if (!sprite) return;
  sprite->setScale(0);
  if (engine::Action* a = eyes ? eyesPopIn_ : popIn_) sprite->runAction(a);
}

void Entity::Destroy() {
  for (engine::Action** a : {&popIn_, &eyesPopIn_, &shrink_, &eyesShrink_}) {
    if (*a) (*a)->release();
    *a = nullptr;
  }
  popScale_ = 0;
  if (eyes_) {
    eyes_->removeFromParent(true);
    eyes_->release();
    eyes_ = nullptr;
  }
  GameObject::Destroy();
}

// Resets what an earlier use may have left behind. state_ is written directly, so no pose is
// chosen and no action starts. With a null parent the reset still happens but nothing is attached.
void Entity::Setup(engine::Node* parent, int zOrder, int kind) {
  GameObject::Setup(parent, -2);
  hidePending_ = false;
  walkingEnabled_ = false;
  state_ = static_cast<int>(EntityState::Inactive);
  walkDirection_ = 0;
  kind_ = kind;
  blinkTimer_ = kBlinkInterval;
  eyesRestored_ = true;
  if (!parent) return;
  if (engine::Sprite* body = GetBody()) parent->addChild(body, zOrder);
  if (HasEyes() && eyes_) parent->addChild(eyes_, zOrder + 1);
}

void Entity::Cleanup() {
  if (eyes_ && eyes_->getParent()) eyes_->removeFromParent(true);
  GameObject::Cleanup();
}

void Entity::Spawn(engine::Vec2 position, float delay) {
  spawnDelay_ = delay;
  SetPosition(position, true);
  SetState(EntityState::Spawning);
}

// A body in the middle of an action, such as its pop-in, finishes it first: the request is
// remembered and Tick starts the shrinking. A walking character does not wait for its action.
void Entity::Hide(bool immediately) {
  engine::Sprite* body = GetBody();
  if (immediately)
    SetState(EntityState::Hidden);
  else if (state_ != static_cast<int>(EntityState::Walking) && body && body->getNumberOfRunningActions() > 0)
    hidePending_ = true;
  else
    SetState(EntityState::Hiding);
}

void Entity::SetState(int state) {
  engine::Sprite* body = GetBody();
  switch (static_cast<EntityState>(state)) {
    case EntityState::Spawning:
      if (body) body->setVisible(false);
      if (eyes_) eyes_->setVisible(false);
      break;
    case EntityState::Idle:
      // Coming from Appearing the pose has just been chosen and popped in, so choosing here would
      // swap it at once.
      if (state_ != static_cast<int>(EntityState::Appearing)) ChoosePose(false);
      break;
    case EntityState::Appearing:
      ChoosePose(true);
      break;
    case EntityState::Hiding:
      if (body) {
        body->stopAllActions();
        if (shrink_) body->runAction(shrink_);
      }
      if (eyes_ && eyes_->isVisible()) {
        eyes_->stopAllActions();
        if (eyesShrink_) eyes_->runAction(eyesShrink_);
      }
      // Must be cleared, or Tick would start the shrinking again each time the body came to rest.
      hidePending_ = false;
      break;
    case EntityState::Hidden:
      for (engine::Sprite* sprite : {body, eyes_}) {
        if (!sprite) continue;
        sprite->stopAllActions();
        sprite->setVisible(false);
      }
      break;
    default:
      break;
  }
  // Set last, because the Idle case compares against the state being left.
  state_ = state;
}

void Entity::ChoosePose(bool /*appear*/) {
  // With limits of 3 and 5 s a draw of 0.5 gives 4 s. SetupPoseChangeParams should come first:
  // with both limits at 0 the timer is already due at the next idle tick.
  poseTimer_ = poseChangeMin_ + (poseChangeMax_ - poseChangeMin_) * EntityRandom();
}

void Entity::OnEventForVoice() {
  if (!GameManagerBase::HasInstance()) return;
  if (MainLayer* main = GameManager::GetMainLayer()) main->OnEventForVoice(this);
}

// Uses the unscaled width, so the edge does not shift during a pop. A body 200 wide, anchored at
// 0.4 and standing at x = 500, reaches from 420 to 620.
float Entity::GetSpriteLeftX() const {
  engine::Sprite* body = GetBody();
  if (!body) return GetPositionX();
  return body->getPosition().x - body->getContentSize().width * body->getAnchorPoint().x;
}

float Entity::GetSpriteRightX() const {
  engine::Sprite* body = GetBody();
  if (!body) return GetPositionX();
  return body->getPosition().x + body->getContentSize().width * (1 - body->getAnchorPoint().x);
}

bool Entity::Tick(float dt) {
  engine::Sprite* body = GetBody();
  bool bodyBusy = body && body->getNumberOfRunningActions() > 0;
  // Comes before the switch, so a waiting hide wins over the change from Appearing to Idle in the
  // same tick.
  if (hidePending_ && !bodyBusy) SetState(EntityState::Hiding);
  switch (static_cast<EntityState>(state_)) {
    case EntityState::Appearing:
      if (!bodyBusy) SetState(EntityState::Idle);
      break;
    case EntityState::Idle:
      poseTimer_ -= dt;
      if (poseTimer_ <= 0) {
        if (!HasOnlyOnePose()) ChoosePose(true);
        OnEventForVoice();
        // Gives a walker at least 1.5 s of standing after the change: 0.2 is raised to 1.5, while
        // 3 stays.
        if (walkingEnabled_ && idleTime_ < 1.5f) idleTime_ = 1.5f;
      }
      break;
    case EntityState::Spawning:
      spawnDelay_ -= dt;
      // A delay of 0 ends at the first tick, so even then the character appears from Tick and not
      // from within Spawn.
      if (spawnDelay_ <= 0) {
        SetState(EntityState::Appearing);
        OnEventForVoice();
      }
      break;
    default:
      break;
  }
  blinkTimer_ -= dt;
  // The timer runs in every state; it is left to Blink to refuse when the moment is wrong.
  if (blinkTimer_ <= 0) {
    blinkTimer_ = kBlinkInterval;
    Blink();
  }
  // No running action means that the blink is over. The flag makes this happen once per blink
  // instead of on every tick.
  if (eyes_ && eyes_->isVisible() && eyes_->getNumberOfRunningActions() == 0 && !eyesRestored_) {
    eyesRestored_ = true;
    BlinkRestoreEyesFrame();
  }
  return GameObject::Tick(dt);
}
