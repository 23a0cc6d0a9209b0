/*
 * Runs one use of a recycled object after another and keeps its base sprite in step with it. Setup
 * resets the motion state and schedules updates; update then runs Tick, follows the physics body
 * if there is one, and hands the object to MoveToTrash when Tick returns false or the sprite has
 * left on the left side. The position setters store the new position, place the sprite through
 * PlaceSprite and then call a hook that subclasses can override. With a physics sprite the flow
 * turns round in update: the body moves the sprite and the object copies the result. The free_
 * flag separates one use from the next, so Setup must come before MoveToTrash can act.
 */
#include "framework/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrames.h"
#include "framework/CollisionBox.h"
#include "framework/GameLayer.h"
#include "framework/GameManagerBase.h"
#include "framework/GameScene.h"
#include "framework/MyAnimate.h"
#include "framework/PhysicsSprite.h"

GameObject::GameObject() = default;

// The debug box goes first because it draws from this object. A virtual call in a destructor
// reaches this class's own Destroy, so a subclass that overrides it must release its own things
// itself.
GameObject::~GameObject() {
  DropCollisionBox();
  Destroy();
}

void GameObject::DropCollisionBox() {
  if (!collisionBox_) return;
  // The box may still be in a scene: it must not draw an object that is gone.
  collisionBox_->Hide();
  collisionBox_->removeFromParent(true);
  collisionBox_.reset();
}

// A subclass that sets kind_ or className_ must do so after this call, which overwrites both.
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
  // Retained before Destroy lets the old sprite go, so a new sprite that only the old one kept
  // alive survives the swap.
  if (sprite) sprite->retain();
  Destroy();
  baseSprite_ = sprite;
  physicsSprite_ = dynamic_cast<PhysicsSprite*>(sprite);
}

void GameObject::Destroy() {
  if (!baseSprite_) return;
  baseSprite_->removeFromParent(true);
  baseSprite_->release();
  baseSprite_ = nullptr;
  physicsSprite_ = nullptr;
}

void GameObject::Setup(engine::Node* parent, int updatePriority) {
  parentNode_ = parent;
  free_ = false;
  ignoreCollisions_ = false;
  seenInScreen_ = false;
  MarkPolygonsDirty();
  rotation_ = 0;
  rotationSpeed_ = 0;
  // The sprite is turned directly, so OnRotationUpdated is not called here; the polygons were
  // already marked dirty above.
  TurnSprite(0);
  if (updatePriority != kNoUpdatePriority) scheduleUpdateWithPriority(updatePriority);
  if (DoTick() && showCollisionBox_) {
    DropCollisionBox();
    collisionBox_ = CollisionBox::create();
    if (collisionBox_) {
      collisionBox_->Show(this);
      if (GameManagerBase::HasInstance()) sharedGameManager()->AddCollisionBox(collisionBox_.get());
    }
  }
  // The id is drawn once and kept through later uses, so it identifies the object and not a single
  // use.
  if (uniqueId_ == -1 && GameManagerBase::HasInstance())
    uniqueId_ = sharedGameManager()->GenGameObjectUniqueId();
}

// The sprite leaves its parent but the reference to it stays, so the same sprite can serve the
// next use; only Destroy gives it up. Shape types, sizes and centre deltas also stay, while
// polygon vertices are emptied.
void GameObject::Cleanup() {
  unscheduleUpdate();
  if (baseSprite_ && baseSprite_->getParent()) baseSprite_->removeFromParent(true);
  DropCollisionBox();
  for (CollisionShape& shape : shapes_) {
    shape.vertices.clear();
    shape.cachedVertices.clear();
    shape.polygonDirty = true;
  }
  free_ = true;
  parentNode_ = nullptr;
}

void GameObject::PlaceSprite(bool wholePixels) {
  if (!baseSprite_) return;
  engine::Vec2 p = position_;
  // Only the sprite is truncated, toward zero: 10.7 is drawn at 10 and -3.7 at -3. position_ keeps
  // its fraction, so slow movement still adds up over many frames.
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
  // Only the old x is recorded here; the old y still dates from the last move that set it.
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
  OnSpriteRelativePositionUpdated();
}

void GameObject::SetSpriteRelativePositionX(float x) {
  spriteOffset_.x = x;
  // The position is truncated as in PlaceSprite(true), even if the last SetPosition asked for
  // fractions.
  if (baseSprite_) baseSprite_->setPositionX(x + std::trunc(position_.x));
  OnSpriteRelativePositionUpdated();
}

void GameObject::SetSpriteRelativePositionY(float y) {
  spriteOffset_.y = y;
  if (baseSprite_) baseSprite_->setPositionY(y + std::trunc(position_.y));
  OnSpriteRelativePositionUpdated();
}

engine::Vec2 GameObject::GetSpriteCenteredPosition() const {
  if (!baseSprite_) return position_;
  const engine::Vec2& anchor = baseSprite_->getAnchorPoint();
  float w = GetSizeX();
  float h = GetSizeY();
  // Steps back from the anchor to the left or bottom edge, then half a size forward: x 100, width
  // 40 and anchor 0 give 120, while anchor 0.5 gives 100. The sprite offset is not part of it.
  return {position_.x - anchor.x * w + w / 2, position_.y - anchor.y * h + h / 2};
}

void GameObject::SetRotation(float degrees) {
  rotation_ = degrees;
  TurnSprite(degrees);
  OnRotationUpdated();
}

void GameObject::TurnSprite(float degrees) {
  if (physicsSprite_)
    physicsSprite_->setRotationWithBody(degrees);
  else if (baseSprite_)
    baseSprite_->setRotation(degrees);
}

float GameObject::GetSizeX() const {
  return baseSprite_ ? baseSprite_->getContentSize().width * baseSprite_->getScaleX() : 0;
}

float GameObject::GetSizeY() const {
  return baseSprite_ ? baseSprite_->getContentSize().height * baseSprite_->getScaleY() : 0;
}

float GameObject::GetFootPositionY() const {
  if (!baseSprite_) return position_.y;
  // The sprite's bottom edge: y 100, height 40 and anchor 0.5 give 80.
  return position_.y - GetSizeY() * baseSprite_->getAnchorPoint().y;
}

void GameObject::OnGamePaused(bool paused) {
  // Only the sprite's actions are paused here; update checks the manager's pause state by itself.
  if (!baseSprite_ || baseSprite_->getNumberOfRunningActions() == 0) return;
  if (paused)
    engine::ActionManager::shared().pauseTarget(baseSprite_);
  else
    engine::ActionManager::shared().resumeTarget(baseSprite_);
}

void GameObject::MoveToTrash() {
  // A second call within the same use does nothing, so the object is not handed over twice.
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
  // fmod keeps the sign, so -10 stays -10 and becomes 350 on the next line. A tiny negative angle
  // plus 360 can round to exactly 360, which the last check turns into 0; the result stays in 0 up
  // to but not including 360.
  r = std::fmod(r, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r = 0;
  SetRotation(r);
  return true;
}

bool GameObject::IsInScreen() {
  if (seenInScreen_) return true;
  engine::Size win = engine::Director::shared().getWinSize();
  // Tests the position alone, not the sprite's extent; a point on the window's edge counts as
  // inside.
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
    // The use is over and Cleanup may have run, so nothing below may touch the object's state.
    return;
  }
  if (physicsSprite_) {
    // The body moved the sprite: the object follows.
    physicsSprite_->syncFromBody();
    oldPosition_ = position_;
    // Written straight to the field, since SetPosition would place the sprite again over what the
    // body has just set.
    position_ = physicsSprite_->getPosition() - spriteOffset_;
    rotation_ = physicsSprite_->getRotation();
    if (!(position_ == oldPosition_)) OnPositionUpdated();
  }
  if (!trashWhenLeftOfScreen_) return;
  float left = GetPositionX();
  if (baseSprite_) left -= GetSizeX() * baseSprite_->getAnchorPoint().x;
  // Compares the sprite's right edge plus the margin with 0: x -30, width 40 and anchor 0.5 give a
  // right edge of -10, which is trash with margin 0 but stays with margin 20.
  if (left + GetSizeX() + offScreenMargin_ < 0) MoveToTrash();
}

// --- sprite frames and animations ---

bool GameObject::IsFrameDisplayed(const std::string& frameName) {
  return IsFrameDisplayed(frameName, baseSprite_);
}

bool GameObject::IsFrameDisplayed(const std::string& frameName, const engine::Sprite* sprite) {
  if (!sprite) return false;
  engine::SpriteFrame* frame = nullptr;
  GameManagerBase* manager = GameManagerBase::HasInstance() ? sharedGameManager() : nullptr;
  if (manager && manager->IsSpriteFrameMapOn()) {
    frame = manager->GetSpriteFrameMappedByName(className_, frameName);
    if (!frame) {
      frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName);
      // Found frames are stored under this object's class name, so the next query skips the
      // engine's cache; a name that is not found is looked up again each time.
      if (frame) manager->MapSpriteFrameByName(className_, frameName, frame);
    }
  } else {
    frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName);
  }
  return IsFrameDisplayed(frame, sprite);
}

bool GameObject::IsFrameDisplayed(const engine::SpriteFrame* frame) const {
  return IsFrameDisplayed(frame, baseSprite_);
}

bool GameObject::IsFrameDisplayed(const engine::SpriteFrame* frame, const engine::Sprite* sprite) {
  return frame && sprite && sprite->isFrameDisplayed(frame);
}

float GameObject::GetOuterRadius() const { return GetSpriteOuterRadius(baseSprite_); }

float GameObject::GetInnerRadius() const { return GetSpriteInnerRadius(baseSprite_); }

float GameObject::GetSpriteOuterRadius(const engine::Node* sprite) {
  if (!sprite) return 0;
  float halfW = sprite->getContentSize().width * sprite->getScaleX() / 2;
  float halfH = sprite->getContentSize().height * sprite->getScaleY() / 2;
  // A 30 by 40 box gives 15 and 20, so a radius of 25. The physics tests use this circle to reject
  // distant pairs cheaply.
  return std::sqrt(halfW * halfW + halfH * halfH);
}

float GameObject::GetSpriteInnerRadius(const engine::Node* sprite) {
  if (!sprite) return 0;
  return std::max(sprite->getContentSize().width * sprite->getScaleX() / 2,
                  sprite->getContentSize().height * sprite->getScaleY() / 2);
}

float GameObject::GetSpriteFrameWidth(const char* frameName) {
  engine::SpriteFrame* frame =
      frameName ? engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName) : nullptr;
  return frame ? frame->getRect().size.width : 0;
}

float GameObject::GetSpriteFrameHeight(const char* frameName) {
  engine::SpriteFrame* frame =
      frameName ? engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName) : nullptr;
  return frame ? frame->getRect().size.height : 0;
}

MyAnimate* GameObject::GetSpriteMyAnimate(const engine::Node* sprite, int tag) {
  engine::Action* action = sprite ? sprite->getActionByTag(tag) : nullptr;
  if (auto* animate = dynamic_cast<MyAnimate*>(action)) return animate;
  // A repeated animation hides inside the repeat action, which is what carries the tag, so it has
  // to be unwrapped.
  if (auto* repeat = dynamic_cast<engine::RepeatForever*>(action))
    return dynamic_cast<MyAnimate*>(repeat->innerAction());
  return nullptr;
}

void GameObject::SetSpriteAnimCurrentFrame(const engine::Node* sprite, int tag, int frame, float time) {
  if (MyAnimate* animate = GetSpriteMyAnimate(sprite, tag)) animate->SetCurrentFrame(frame, time);
}

int GameObject::GetSpriteAnimCurrentFrame(const engine::Node* sprite, int tag) {
  MyAnimate* animate = GetSpriteMyAnimate(sprite, tag);
  return animate ? animate->GetCurrentFrame() : -1;
}

GameLayer* GameObject::GetGameLayer(int tag) {
  GameScene* scene = GameManagerBase::HasInstance() ? sharedGameManager()->GetGameScene() : nullptr;
  return scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(tag)) : nullptr;
}
