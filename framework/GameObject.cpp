#include "framework/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/GameManagerBase.h"

GameObject::~GameObject() { Destroy(); }

bool GameObject::init() {
  if (!engine::Node::init()) return false;
  kind_ = -1;
  className_ = "GameObject";
  free_ = true;
  trashWhenLeftOfScreen_ = true;
  offScreenMargin_ = 0;
  reusableAtFrameEnd_ = true;
  return true;
}

void GameObject::SetBaseSprite(engine::Sprite* sprite) {
  if (sprite == baseSprite_) return;
  if (sprite) sprite->retain();
  Destroy();
  baseSprite_ = sprite;
}

void GameObject::Destroy() {
  if (!baseSprite_) return;
  baseSprite_->removeFromParent(true);
  baseSprite_->release();
  baseSprite_ = nullptr;
}

void GameObject::Setup(engine::Node* parent, int updatePriority) {
  parentNode_ = parent;
  free_ = false;
  seenInScreen_ = false;
  rotation_ = 0;
  rotationSpeed_ = 0;
  if (baseSprite_) baseSprite_->setRotation(0);
  if (updatePriority != kNoUpdatePriority) scheduleUpdateWithPriority(updatePriority);
  if (uniqueId_ == -1 && GameManagerBase::HasInstance())
    uniqueId_ = sharedGameManager()->GenGameObjectUniqueId();
}

void GameObject::Cleanup() {
  unscheduleUpdate();
  if (baseSprite_ && baseSprite_->getParent()) baseSprite_->removeFromParent(true);
  free_ = true;
  parentNode_ = nullptr;
}

void GameObject::PlaceSprite(bool wholePixels) {
  if (!baseSprite_) return;
  engine::Vec2 p = position_;
  if (wholePixels) p = {std::trunc(p.x), std::trunc(p.y)};
  baseSprite_->setPosition(spriteOffset_ + p);
}

void GameObject::SetPosition(engine::Vec2 position, bool wholePixels) {
  SetPosition(position.x, position.y, wholePixels);
}

void GameObject::SetPosition(float x, float y, bool wholePixels) {
  oldPosition_ = position_;
  position_ = {x, y};
  PlaceSprite(wholePixels);
  OnPositionUpdated();
}

void GameObject::SetPositionX(float x, bool wholePixels) {
  oldPosition_.x = position_.x;
  position_.x = x;
  PlaceSprite(wholePixels);
  OnPositionUpdated();
}

void GameObject::SetPositionY(float y, bool wholePixels) {
  oldPosition_.y = position_.y;
  position_.y = y;
  PlaceSprite(wholePixels);
  OnPositionUpdated();
}

void GameObject::SetSpriteRelativePosition(engine::Vec2 offset) {
  spriteOffset_ = offset;
  PlaceSprite(true);
}

engine::Vec2 GameObject::GetSpriteCenteredPosition() const {
  if (!baseSprite_) return position_;
  const engine::Vec2& anchor = baseSprite_->getAnchorPoint();
  float w = GetSizeX();
  float h = GetSizeY();
  return {position_.x - anchor.x * w + w / 2, position_.y - anchor.y * h + h / 2};
}

void GameObject::SetRotation(float degrees) {
  rotation_ = degrees;
  if (baseSprite_) baseSprite_->setRotation(degrees);
  OnRotationUpdated();
}

float GameObject::GetSizeX() const {
  return baseSprite_ ? baseSprite_->getContentSize().width * baseSprite_->getScaleX() : 0;
}

float GameObject::GetSizeY() const {
  return baseSprite_ ? baseSprite_->getContentSize().height * baseSprite_->getScaleY() : 0;
}

float GameObject::GetFootPositionY() const {
  if (!baseSprite_) return position_.y;
  return position_.y - GetSizeY() * baseSprite_->getAnchorPoint().y;
}

void GameObject::OnGamePaused(bool paused) {
  if (!baseSprite_ || baseSprite_->getNumberOfRunningActions() == 0) return;
  if (paused)
    engine::ActionManager::shared().pauseTarget(baseSprite_);
  else
    engine::ActionManager::shared().resumeTarget(baseSprite_);
}

void GameObject::MoveToTrash() {
  if (free_) return;
  if (GameManagerBase::HasInstance())
    sharedGameManager()->MoveToTrash(this);
  else
    Cleanup();
  reusable_ = false;
  free_ = true;
}

bool GameObject::Tick(float dt) {
  if (rotationSpeed_ == 0) return true;
  float r = GetRotation() + rotationSpeed_ * dt;
  // A speed or time that is not finite would leave the sprite turned to nowhere: keep the old angle.
  if (!std::isfinite(r)) return true;
  r = std::fmod(r, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r = 0;
  SetRotation(r);
  return true;
}

bool GameObject::IsInScreen() {
  if (seenInScreen_) return true;
  engine::Size win = engine::Director::shared().getWinSize();
  if (position_.x >= 0 && position_.x <= win.width && position_.y >= 0 && position_.y <= win.height) {
    seenInScreen_ = true;
    return true;
  }
  return false;
}

void GameObject::update(float dt) {
  if (GameManagerBase::HasInstance() && sharedGameManager()->IsGamePaused()) return;
  dt = std::min(dt, kMaxStep);
  if (DoTick() && !Tick(dt)) {
    MoveToTrash();
    return;
  }
  if (!trashWhenLeftOfScreen_) return;
  float left = GetPositionX();
  if (baseSprite_) left -= GetSizeX() * baseSprite_->getAnchorPoint().x;
  if (left + GetSizeX() + offScreenMargin_ < 0) MoveToTrash();
}
