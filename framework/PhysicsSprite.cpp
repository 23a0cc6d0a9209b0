/*
 * Keeps a sprite and its physics body in step, with the body deciding what is drawn. Placing or
 * turning the sprite writes to the body through SetTransform, while nodeToParent reads the body at
 * each call, so its movement shows without a copy into the node. Every instance stands in one
 * static list from construction to destruction, and through that list a world about to go reaches
 * the sprites bound to it.
 */
#include "framework/PhysicsSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/GameManagerBase.h"

namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}  // namespace

PhysicsSprite* PhysicsSprite::createWithSpriteFrameName(const std::string& frameName) {
  engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName);
  return frame ? engine::makeNode<PhysicsSprite>(frame) : nullptr;
}

PhysicsSprite::PhysicsSprite() { live().push_back(this); }

// The kept world pointer is compared before body_ is used, because a body dies with its world and
// could not be asked.
PhysicsSprite::~PhysicsSprite() {
  std::erase(live(), this);
  // A body of a world that went was forgotten then; one of the manager's live world goes with us.
  if (body_ && GameManagerBase::HasInstance() && sharedGameManager()->GetBox2DWorld() == world_)
    body_->GetWorld()->DestroyBody(body_);
}

std::vector<PhysicsSprite*>& PhysicsSprite::live() {
  // Never destroyed: sprites may still go at the program's end.
  static auto* sprites = new std::vector<PhysicsSprite*>();
  return *sprites;
}

void PhysicsSprite::ForgetBodiesOf(const b2World* world) {
  if (!world) return;
  for (PhysicsSprite* sprite : live())
    if (sprite->world_ == world) {
      // With body_ null the destructor leaves Box2D alone, even if a later world gets the same
      // address.
      sprite->body_ = nullptr;
      sprite->world_ = nullptr;
    }
}

void PhysicsSprite::setB2Body(b2Body* body) {
  body_ = body;
  world_ = body ? body->GetWorld() : nullptr;
  syncFromBody();
}

void PhysicsSprite::setPTMRatio(float pointsPerMetre) {
  // setPosition divides by the ratio, so zero and negative values are ignored. With 32, a body at
  // 2 metres stands at 64 points.
  if (pointsPerMetre > 0) ratio_ = pointsPerMetre;
  syncFromBody();
}

void PhysicsSprite::setPosition(const engine::Vec2& p) {
  engine::Sprite::setPosition(p);
  if (body_) body_->SetTransform(b2Vec2(p.x / ratio_, p.y / ratio_), body_->GetAngle());
}

void PhysicsSprite::setRotationWithBody(float degrees) {
  engine::Sprite::setRotation(degrees);
  // Box2D turns counter-clockwise in radians.
  if (body_) body_->SetTransform(body_->GetPosition(), -degrees / kDegreesPerRadian);
}

engine::Vec2 PhysicsSprite::getBodyPosition() const {
  if (!body_) return getPosition();
  const b2Vec2& p = body_->GetPosition();
  return {p.x * ratio_, p.y * ratio_};
}

// The sign flips with the direction of turning: a body angle of pi/2 gives -90 degrees.
float PhysicsSprite::getBodyRotation() const {
  return body_ ? -body_->GetAngle() * kDegreesPerRadian : getRotation();
}

void PhysicsSprite::syncFromBody() {
  if (!body_) return;
  // The base setter is named outright, since this class's setPosition would write the place back
  // into the body.
  engine::Sprite::setPosition(getBodyPosition());
  engine::Sprite::setRotation(getBodyRotation());
}

engine::Affine PhysicsSprite::nodeToParent() const {
  if (!body_) return engine::Sprite::nodeToParent();
  // The body's place and angle, with the anchor and scale of the node.
  const b2Vec2& p = body_->GetPosition();
  float angle = body_->GetAngle();
  float cs = std::cos(angle), sn = std::sin(angle);
  engine::Vec2 ap{getAnchorPoint().x * getContentSize().width, getAnchorPoint().y * getContentSize().height};
  engine::Affine t;
  t.a = cs * getScaleX();
  t.b = sn * getScaleX();
  t.c = -sn * getScaleY();
  t.d = cs * getScaleY();
  // The shift brings the anchor onto the body. Unturned and unscaled, a 40 by 20 sprite anchored
  // at its middle has ap (20, 10), so a body at (100, 50) points gives (80, 40).
  t.tx = p.x * ratio_ - (t.a * ap.x + t.c * ap.y);
  t.ty = p.y * ratio_ - (t.b * ap.x + t.d * ap.y);
  return t;
}
