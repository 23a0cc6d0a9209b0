/*
 * Launches a set of sprite fragments and animates them until they have faded. The create methods
 * fill the effect's list; Setup then draws random launch values for the fragments in it and starts
 * them. From there a fragment's own Tick carries it through flight, bounces, rest and fade,
 * reading gravity, ground level and fade rate from its owner as it goes. The effect's Tick polls
 * the finished flags to tell whether it is still running.
 */
#include "framework/ExplodePartsEffect.h"

#include <cmath>
#include <cstdlib>

#include "engine/Sprite.h"
#include "framework/MySprite.h"
#include "framework/ParticleEffect.h"

namespace {
// lrand48 gives 31 bits: r is uniform in [0, 1).
float R() { return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f); }
constexpr float kDegToRad = 0.0174532924f;
}  // namespace

bool ExplodePart::init() {
  if (!GameObject::init()) return false;
  className_ = "ExplodePart";
  return true;
}

void ExplodePart::SetBaseSpriteWithFileName(const char* file) { SetBaseSprite(engine::Sprite::create(file)); }

void ExplodePart::SetBaseSpriteWithSpriteFrameName(const char* frame) {
  SetBaseSprite(engine::Sprite::createWithSpriteFrameName(frame));
}

void ExplodePart::SetCustomSpriteWithFileName(const char* file) {
  MySprite* sprite = MySprite::create(file);
  if (sprite) sprite->SetUseMyTransform(false);
  SetBaseSprite(sprite);
}

void ExplodePart::SetCustomSpriteWithSpriteFrameName(const char* frame) {
  MySprite* sprite = MySprite::createWithSpriteFrameName(frame);
  if (sprite) sprite->SetUseMyTransform(false);
  SetBaseSprite(sprite);
}

// The owner's scale is read once, at this moment, so a later change of it does not reach the
// particle effect. The pointer is stored without a retain, and null just forgets the previous
// effect without stopping it.
void ExplodePart::AttachParticleEffect(ParticleEffect* effect) {
  particleEffect_ = effect;
  if (!effect) return;
  effect->SetTarget(this);
  if (owner_) effect->SetScale(owner_->scale);
}

// launchSpeed_ and launchAngle_ must be set beforehand, because the velocity is built from them
// here. bouncesLeft_ and timeToLive_ are not reset; the effect's Setup draws them anew before this
// call.
void ExplodePart::Setup(engine::Node* parent, int updatePriority, int zOrder) {
  GameObject::Setup(parent, updatePriority);
  float s = owner_ ? owner_->scale : 1;
  if (engine::Sprite* sprite = GetBaseSprite()) {
    if (parent) parent->addChild(sprite, zOrder);
    sprite->setScale(s);
    sprite->setOpacity(255);
  }
  bouncesDone_ = 0;
  moving_ = true;
  finished_ = false;
  engine::Vec2 from = owner_ ? owner_->GetPosition() : engine::Vec2{};
  SetPosition(from + offset_ * s, true);
  engine::Vec2 base = owner_ ? owner_->baseVelocity : engine::Vec2{};
  float a = launchAngle_ * kDegToRad;
  // At 90 degrees and a launch speed of 500 the throw is about (0, 500), straight up. baseVelocity
  // is added unscaled, while launchSpeed_ already contains the effect's scale.
  velocity_ = base + engine::Vec2(std::cos(a), std::sin(a)) * launchSpeed_;
}

void ExplodePart::Cleanup() {
  if (particleEffect_) {
    particleEffect_->Stop(true);
    particleEffect_ = nullptr;
  }
  GameObject::Cleanup();
}

// With ageWhileMoving clear, the lifetime starts to run on the tick after landing; with it set,
// countdown and fade also go on in flight. Under noGround nothing here clears moving_, so such a
// fragment reaches its fade only with ageWhileMoving set. The return value is true in every case;
// the end is told through finished_.
bool ExplodePart::Tick(float dt) {
  if (finished_ || !owner_) return true;
  GameObject::Tick(dt);
  const ExplodePartsEffect& o = *owner_;
  if (moving_) {
    velocity_ = velocity_ + o.gravity * dt;
    engine::Vec2 next = GetPosition() + velocity_ * dt;
    if (!o.noGround && next.y <= o.groundLevel) {
      // Tested before the count is lowered, so a value of 2 gives two bounces and the third
      // contact lands.
      bool landed = bouncesLeft_ <= 0;
      --bouncesLeft_;
      ++bouncesDone_;
      if (landed) {
        SetPosition(next.x, o.groundLevel, true);
        moving_ = false;
        SetRotationSpeed(0);
        return true;
      }
      velocity_.y = -velocity_.y;
      float length = std::sqrt(velocity_.x * velocity_.x + velocity_.y * velocity_.y);
      // The speed after a bounce derives from the launch speed, not from the speed at impact: 1000
      // with a bounceLoss of 0.2 leaves the ground at 800, then 600, then 400. The mirrored
      // velocity supplies just the direction.
      float speed = launchSpeed_ * (1 - o.bounceLoss * static_cast<float>(bouncesDone_));
      velocity_ = length > 0 ? velocity_ * (speed / length) : engine::Vec2{};
      next.y = o.groundLevel;
    }
    SetPosition(next, true);
    if (moving_ && !o.ageWhileMoving) return true;
  }
  timeToLive_ -= dt;
  if (timeToLive_ > 0) return true;
  if (engine::Sprite* sprite = GetBaseSprite()) {
    // The sprite itself holds the fade's progress as 0 to 255. With fadeRate 0.75 and dt 0.02, 255
    // becomes 0.985 and is stored as 251, the fraction being cut off. Landing on exactly 0 does
    // not finish the fragment; the value has to fall below it.
    float opacity = sprite->getOpacity() / 255.0f - o.fadeRate * dt;
    if (opacity < 0) {
      finished_ = true;
      opacity = 0;
    }
    sprite->setOpacity(static_cast<uint8_t>(opacity * 255));
  } else {
    finished_ = true;
  }
  // Happens on the first tick of the fade. Clearing the pointer keeps later ticks and Cleanup from
  // stopping the effect again.
  if (particleEffect_) {
    particleEffect_->Stop(true);
    particleEffect_ = nullptr;
  }
  return true;
}

ExplodePartsEffect::~ExplodePartsEffect() { Destroy(); }

bool ExplodePartsEffect::init() {
  if (!GameObject::init()) return false;
  className_ = "ExplodePartsEffect";
  return true;
}

void ExplodePartsEffect::SetSpeedRange(float min, float max) {
  speedMin_ = min;
  speedMax_ = max < min ? min : max;
}
void ExplodePartsEffect::SetBounceRange(int min, int max) {
  bouncesMin_ = min;
  // Setup takes a remainder by bouncesMax_ - bouncesMin_ + 1, which a range of 3 to 2 would make
  // 0. With 1 to 3 the draw is lrand48() % 3 + 1, so 1, 2 or 3.
  bouncesMax_ = max < min ? min : max;
}
void ExplodePartsEffect::SetRotationSpeedRange(float min, float max) {
  rotationSpeedMin_ = min;
  rotationSpeedMax_ = max < min ? min : max;
}
void ExplodePartsEffect::SetTimeToLiveRange(float min, float max) {
  ttlMin_ = min;
  ttlMax_ = max < min ? min : max;
}
void ExplodePartsEffect::SetRotationRange(float centre, float spread) {
  rotationCentre_ = centre;
  rotationSpread_ = std::fabs(spread);
}
void ExplodePartsEffect::SetAngleRange(float centre, float spread) {
  angleCentre_ = centre;
  angleSpread_ = std::fabs(spread);
}

// The reference taken by retain is given back in Destroy. Fragments have to be added before the
// effect's Setup, which gives launch values to those in the list at that time.
ExplodePart* ExplodePartsEffect::CreateExplodePart(engine::Vec2 offset) {
  ExplodePart* part = ExplodePart::create();
  if (!part) return nullptr;
  part->retain();
  part->owner_ = this;
  part->offset_ = offset;
  parts_.AddAfter(parts_.tail, part);
  return part;
}

ExplodePart* ExplodePartsEffect::CreateExplodePartWithFileName(const char* file, engine::Vec2 offset,
                                                               bool customSprite) {
  ExplodePart* part = CreateExplodePart(offset);
  if (part && file) {
    if (customSprite)
      part->SetCustomSpriteWithFileName(file);
    else
      part->SetBaseSpriteWithFileName(file);
  }
  return part;
}

ExplodePart* ExplodePartsEffect::CreateExplodePartWithSpriteFrameName(const char* frame, engine::Vec2 offset,
                                                                      bool customSprite) {
  ExplodePart* part = CreateExplodePart(offset);
  if (part && frame) {
    if (customSprite)
      part->SetCustomSpriteWithSpriteFrameName(frame);
    else
      part->SetBaseSpriteWithSpriteFrameName(frame);
  }
  return part;
}

void ExplodePartsEffect::Setup(engine::Node* parent, int updatePriority, int kind, int zOrder,
                               engine::Vec2 position) {
  GameObject::Setup(parent, updatePriority);
  kind_ = kind;
  // Stored directly: the fragments read it, and no position hook is wanted here.
  GameObject::SetPosition(position, false);
  for (auto n = parts_.head; n; n = n->next) {
    ExplodePart* part = n->value;
    // The order of the draws is part of the effect's look for a given seed.
    part->launchSpeed_ = scale * (speedMin_ + (speedMax_ - speedMin_) * R());
    // With centre 90 and spread 45, an R of 0 gives 45 degrees and 0.5 gives 90.
    part->launchAngle_ = angleCentre_ + (2 * angleSpread_ * R() - angleSpread_);
    part->bouncesLeft_ = bouncesMin_ + static_cast<int>(lrand48() % (bouncesMax_ - bouncesMin_ + 1));
    part->timeToLive_ = ttlMin_ + (ttlMax_ - ttlMin_) * R();
    part->Setup(parent, updatePriority, zOrder);
    part->SetRotation(rotationCentre_ + (2 * rotationSpread_ * R() - rotationSpread_));
    long s = lrand48();
    float m = rotationSpeedMin_ + (rotationSpeedMax_ - rotationSpeedMin_) * R();
    // Remainders 0 to 48 keep the sign, so about 49 of 100 fragments spin the positive way.
    part->SetRotationSpeed(s % 100 <= 48 ? m : -m);
  }
}

bool ExplodePartsEffect::Tick(float dt) {
  GameObject::Tick(dt);
  for (auto n = parts_.head; n; n = n->next)
    if (!n->value->IsFinished()) return true;
  return false;
}

void ExplodePartsEffect::Cleanup() {
  for (auto n = parts_.head; n; n = n->next) n->value->Cleanup();
  GameObject::Cleanup();
}

// Also runs from the destructor. The loop empties the list, so a second call finds no fragment to
// release twice.
void ExplodePartsEffect::Destroy() {
  GameObject::Destroy();
  while (parts_.tail) {
    ExplodePart* part = parts_.Remove(parts_.tail);
    part->Destroy();
    part->release();
  }
}
