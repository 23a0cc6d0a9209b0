/*
 * Moves one drop and tells its platform, through OnOilDropNodeDone, when it has arrived. Both
 * typed setups call Setup first, which clears what an earlier use left behind, and then add what
 * differs. From there update either flies the drop along a straight line or lets it fall until it
 * meets the oil.
 */
#include "platforms/OilDrop.h"

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "game/GameStyle.h"
#include "platforms/PlatformLayer.h"
#include "platforms/PlatformScenery.h"

bool OilDrop::init() {
  sprite_ = scenery::MakeSprite("oil_drop.png");
  sprite_->setAnchorPoint({0.5f, 1.0f});
  sprite_->setColor(style::kInk);
  addChild(sprite_);
  popIn_ = engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1));
  return true;
}

void OilDrop::Setup(PlatformLayer* owner, engine::Node* parent, int z, engine::Vec2 position,
                    const BigNumber& amount) {
  scheduleUpdate();
  amount_.Set(amount);
  age_ = 0;
  owner_ = owner;
  start_ = position;
  sprite_->stopAllActions();
  sprite_->setScale(1);
  sprite_->setRotation(0);
  setPosition(position);
  // A null parent, or the one the drop already has, leaves it in place, and z is then not applied.
  if (parent && getParent() != parent) {
    if (getParent()) removeFromParent(false);
    parent->addChild(this, z);
  }
}

void OilDrop::SetupAsFillType(PlatformLayer* owner, int z, engine::Vec2 position, const BigNumber& amount) {
  Setup(owner, owner ? owner->GetPageParent() : nullptr, z, position, amount);
  type_ = kFill;
  // Must follow Setup, which stops the previous pop-in and puts the scale back to 1.
  sprite_->setScale(0);
  if (popIn_) sprite_->runAction(popIn_.get());
}

void OilDrop::SetupAsCollectType(PlatformLayer* owner, engine::Node* parent, int z, engine::Vec2 position,
                                 const BigNumber& amount, engine::Vec2 target) {
  Setup(owner, parent, z, position, amount);
  type_ = kCollect;
  target_ = target;
}

void OilDrop::Cleanup() {
  if (sprite_ && sprite_->getParent()) sprite_->removeFromParent();
}

void OilDrop::update(float dt) {
  age_ += dt;
  if (type_ == kCollect) {
    float s = 2 * age_;
    if (s < 1) {
      setPosition(start_ + (target_ - start_) * s);
    } else if (owner_) {
      owner_->OnOilDropNodeDone(this);
    }
    return;
  }
  float u = scenery::Unit();
  // On an empty stack the first 0.3 s cover 0.06 d, the remaining 0.94 d take 0.47 s.
  float d = kFallHeight * u - sprite_->getContentSize().height;
  float speed = 2 * d;
  if (age_ <= 0.3f) speed *= 0.1f;
  setPositionY(getPositionY() - speed * dt);
  float fill = owner_ ? owner_->GetOilStackFillHeight() : 0;
  // Done where the drop meets the surface of the oil already on the stack.
  if (start_.y - getPositionY() >= d - fill && owner_) owner_->OnOilDropNodeDone(this);
}
