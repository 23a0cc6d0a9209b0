/*
 * Drives a character that stands in a randomly chosen pose and, if walking is enabled, alternates
 * that with short walks between two x bounds. Setup clears the pose list and the bounds, so poses
 * and walk parameters have to be given after it, and the walk parameters before Spawn, which draws
 * the first idle time from them. Tick counts down the idle and walk times and switches state
 * through SetState. The eyes are a separate sprite whose place is worked out again from the body's
 * flip, anchor and scale whenever the pose or position changes.
 */
#include "platforms/Worker.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "framework/GameManagerBase.h"

namespace {

// clang-format off
constexpr float kAnchorX[Worker::kPoseCount] = {
    0.5f,  0.5f,  0.55f, 0.48f, 0.5f,  0.48f, 0.47f, 0.5f,  0.37f, 0.4f,  0.37f, 0.4f,  0.57f,
    0.5f,  0.2f,  0.42f, 0.5f,  0.5f,  0.32f, 0.5f,  0.53f, 0.5f,  0.5f,  0.5f,  0.37f, 0.49f,
};
// Lower left corner of the eyes picture, measured from the lower left corner of the unflipped body
// and scaled by Unit(). The {0, 0} rows are the poses without eyes and must agree with PoseHasEyes
// and HasEyesAnim.
constexpr engine::Vec2 kEyesOffset[Worker::kPoseCount] = {
    {50, 252},  {68, 256},  {108, 258}, {38, 250},  {110, 256}, {0, 0},     {36, 252},
    {94, 248},  {0, 0},     {116, 248}, {70, 250},  {36, 250},  {88, 250},  {0, 0},
    {32, 246},  {112, 244}, {106, 246}, {0, 0},     {32, 244},  {0, 0},     {86, 240},
    {0, 0},     {36, 248},  {54, 250},  {36, 248},  {72, 312},
};
// clang-format on

bool PoseInRange(int pose) { return pose >= 1 && pose <= Worker::kPoseCount; }
bool PoseHasEyes(int pose) {
  return PoseInRange(pose) && pose != 6 && pose != 9 && pose != 14 && pose != 18 && pose != 20 && pose != 22;
}
float Unit() { return GameManagerBase::HasInstance() ? sharedGameManager()->GetScaleUnitFactor() : 1.0f; }

// "worker0%i" up to 9, "worker%i" from 10, with a suffix; built once so a pose change allocates nothing.
struct PoseNames {
  // Index 0 is never filled; the picture lookups return it for a pose out of range. Pose 7 gives
  // worker07.png, pose 12 gives worker12_eyes.png.
  std::string body[Worker::kPoseCount + 1];
  std::string eyes[Worker::kPoseCount + 1];
  std::string eyesAnimation[Worker::kPoseCount + 1];
  PoseNames() {
    char stem[32];
    for (int p = 1; p <= Worker::kPoseCount; ++p) {
      std::snprintf(stem, sizeof stem, p <= 9 ? "worker0%i" : "worker%i", p);
      body[p] = std::string(stem) + ".png";
      eyes[p] = std::string(stem) + "_eyes.png";
      eyesAnimation[p] = std::string(stem) + "_eyes";
    }
  }
};
// Built at the first call and kept until the program ends, so the references handed out stay
// valid.
const PoseNames& Names() {
  static const PoseNames names;
  return names;
}

}  // namespace

const std::string& Worker::BodyPicture(int pose) { return Names().body[PoseInRange(pose) ? pose : 0]; }
const std::string& Worker::EyesPicture(int pose) { return Names().eyes[PoseInRange(pose) ? pose : 0]; }

Worker::~Worker() { Destroy(); }

bool Worker::init() {
  if (!Entity::init()) return false;
  className_ = "Worker";
  // Without this animation walkAction_ stays null and the worker still walks, just without
  // changing frames.
  if (engine::Animation* walk = engine::AnimationCache::shared().getAnimation("worker_walk")) {
    walkAction_ = engine::RepeatForever::create(engine::Animate::create(walk));
    if (walkAction_) walkAction_->retain();
  }
  for (int p = 1; p <= kPoseCount; ++p) {
    if (!PoseHasEyes(p)) continue;
    engine::Animation* blink = engine::AnimationCache::shared().getAnimation(Names().eyesAnimation[p]);
    if (!blink) continue;
    eyeAnimations_[p - 1] = engine::Animate::create(blink);
    if (eyeAnimations_[p - 1]) eyeAnimations_[p - 1]->retain();
  }
  return true;
}

// Pointers are cleared as they are released, so the destructor can run this again after an
// explicit call without a second release.
void Worker::Destroy() {
  if (walkAction_) walkAction_->release();
  walkAction_ = nullptr;
  for (engine::Action*& a : eyeAnimations_) {
    if (a) a->release();
    a = nullptr;
  }
  Entity::Destroy();
}

void Worker::Setup(engine::Node* parent, int zOrder, int kind) {
  Entity::Setup(parent, zOrder, kind);
  // GetWorkerScale reads kind_, a base class field, so the base Setup has to come first.
  BuildPopActions(GetWorkerScale());
  walkMinX_ = 0;
  walkMaxX_ = 0;
  idleCentre_ = 0;
  canFlip_ = true;
  poseIndex_ = -1;
  availablePoses_.clear();
}

void Worker::SetupWalkParams(float idleCentre, float idleSpread, float minX, float maxX) {
  walkingEnabled_ = true;
  idleCentre_ = idleCentre;
  idleSpread_ = idleSpread;
  walkMinX_ = minX;
  walkMaxX_ = maxX;
}

void Worker::AddAvailablePose(int pose) { availablePoses_.push_back(pose); }

int Worker::GetPose() const {
  if (poseIndex_ < 0 || poseIndex_ >= static_cast<int>(availablePoses_.size())) return 0;
  return availablePoses_[poseIndex_];
}

// Spreads evenly around the centre: with centre 5 and spread 2, random values of 0, 0.5 and 1 give
// 3, 5 and 7.
float Worker::DrawIdleTime() const { return idleCentre_ - idleSpread_ + 2 * idleSpread_ * EntityRandom(); }

void Worker::Spawn(engine::Vec2 position, float delay) {
  Entity::Spawn(position, delay);
  if (walkingEnabled_) idleTime_ = DrawIdleTime();
}

// Mirrors the anchor for a flipped body, so 0.37 becomes 0.63 and the same point of the figure
// stays on the worker's position. The flip must therefore be set before this is called.
float Worker::GetPoseAnchorX(int pose) const {
  float a = PoseInRange(pose) ? kAnchorX[pose - 1] : 0.5f;
  engine::Sprite* body = GetBody();
  return body && body->isFlippedX() ? 1 - a : a;
}

bool Worker::HasEyesAnim(int pose) const {
  return pose != 6 && pose != 9 && pose != 14 && pose != 18 && pose != 20 && pose != 22;
}

const std::string& Worker::GetEyesSpriteNameForPose(int pose) const { return EyesPicture(pose); }

// Gives the centre of the eyes relative to the body's anchor, before the worker's scale, which
// callers apply. With u 1, a body 300 wide, eyes 80 wide and pose 1, the centre is at 50 + 40 =
// 90, so x is 90 - 150 = -60; flipped, it is 210 - 150 = 60.
engine::Vec2 Worker::GetEyesRelativePosition(int pose) const {
  engine::Vec2 o = PoseInRange(pose) ? kEyesOffset[pose - 1] * Unit() : engine::Vec2{};
  engine::Sprite* body = GetBody();
  if (!body || !eyes_) return o;
  engine::Size eyes = eyes_->getContentSize();
  float wb = body->getContentSize().width;
  float cx = o.x + eyes.width / 2;
  if (body->isFlippedX()) cx = wb - cx;
  return {cx - wb * body->getAnchorPoint().x, o.y + eyes.height / 2};
}

void Worker::ChoosePose(bool appear) {
  int count = static_cast<int>(availablePoses_.size());
  if (count == 0) {
    poseIndex_ = -1;
    return;
  }
  if (count == 1) {
    poseIndex_ = 0;
  } else {
    // Draws again until the index differs from the current one, which needs at least two entries
    // to end. It compares indices and not pose numbers, so a pose added twice can follow itself.
    int index;
    do index = static_cast<int>(lrand48() % count);
    while (index == poseIndex_);
    poseIndex_ = index;
  }
  int p = availablePoses_[poseIndex_];
  engine::Sprite* body = GetBody();
  bool flip = lrand48() % 100 >= 50 && canFlip_ && CanFlipPose(p);
  float s = GetWorkerScale();
  if (body) {
    // Flip comes before the anchor because GetPoseAnchorX reads it back from the body.
    body->setFlippedX(flip);
    body->setVisible(true);
    body->setTexture(BodyPicture(p));
    body->setAnchorPoint({GetPoseAnchorX(p), 0});
    // Ends the endless walk animation or an unfinished pop, either of which would go on changing
    // the body after the new pose is set.
    body->stopAllActions();
    if (appear) {
      PopIn(body, false);
    } else {
      body->setScale(s);
    }
  }
  if (eyes_) {
    if (HasEyesAnim(p)) {
      eyes_->setVisible(true);
      // The new picture goes in before the position is computed, since GetEyesRelativePosition
      // uses its size as well as the body's flip and anchor set above.
      eyes_->setTexture(EyesPicture(p));
      eyes_->setPosition(GetPosition() + GetEyesRelativePosition(p) * s);
      eyes_->setFlippedX(flip);
      eyes_->stopAllActions();
      if (appear) {
        PopIn(eyes_, true);
      } else {
        eyes_->setScale(s);
      }
    } else {
      eyes_->setVisible(false);
    }
  }
  Entity::ChoosePose(appear);
}

void Worker::OnPositionUpdated() {
  // Hidden eyes are left behind; ChoosePose places them when it shows them again.
  if (eyes_ && eyes_->isVisible())
    eyes_->setPosition(GetPosition() + GetEyesRelativePosition(GetPose()) * GetWorkerScale());
  Entity::OnPositionUpdated();
}

void Worker::SetState(int state) {
  // Direction 1 is left and 2 is right. A worker at or past a bound is sent back inwards;
  // elsewhere the direction is random.
  if (state == static_cast<int>(EntityState::Walking)) {
    if (GetSpriteLeftX() <= walkMinX_)
      walkDirection_ = 2;
    else if (GetSpriteRightX() >= walkMaxX_)
      walkDirection_ = 1;
    else
      walkDirection_ = lrand48() % 100 > 49 ? 1 : 2;
    walkTime_ = 1 + 2 * EntityRandom();
    if (engine::Sprite* body = GetBody()) {
      // Walk frames use a centred anchor in place of the pose's own, which ChoosePose sets again.
      body->setAnchorPoint({0.5f, 0});
      if (walkAction_) body->runAction(walkAction_);
      body->setFlippedX(walkDirection_ == 1);
    }
    if (eyes_) eyes_->setVisible(false);
  }
  Entity::SetState(state);
}

bool Worker::Tick(float dt) {
  engine::Sprite* body = GetBody();
  if (state_ == static_cast<int>(EntityState::Walking)) {
    float v = kWalkSpeed * Unit() * GetWorkerScale() * (walkDirection_ == 1 ? -1.0f : 1.0f);
    SetPositionX(GetPositionX() + v * dt, true);
    // Only the bound ahead ends the walk, so a worker that starts beyond the other one can still
    // come back in.
    if ((walkDirection_ == 1 && GetSpriteLeftX() <= walkMinX_) ||
        (walkDirection_ == 2 && GetSpriteRightX() >= walkMaxX_))
      walkTime_ = 0;
    walkTime_ -= dt;
    if (walkTime_ <= 0) {
      idleTime_ = DrawIdleTime();
      SetState(EntityState::Idle);
      OnEventForVoice();
    }
  } else if (state_ == static_cast<int>(EntityState::Idle) && walkingEnabled_) {
    idleTime_ -= dt;
    // Waits for a pop or other action on the body to finish, even when the idle time has already
    // run out.
    if (idleTime_ <= 0 && body && body->getNumberOfRunningActions() == 0) SetState(EntityState::Walking);
  }
  return Entity::Tick(dt);
}

// Blinks only while idle with visible eyes that are not already animating. The animation replaces
// the eyes' picture, which BlinkRestoreEyesFrame later sets back to that of the current pose.
void Worker::Blink() {
  int p = GetPose();
  if (state_ != static_cast<int>(EntityState::Idle) || !eyes_ || !eyes_->isVisible() ||
      eyes_->getNumberOfRunningActions() > 0 || !PoseInRange(p) || !eyeAnimations_[p - 1])
    return;
  eyesRestored_ = false;
  eyes_->runAction(eyeAnimations_[p - 1]);
}

void Worker::BlinkRestoreEyesFrame() {
  if (eyes_) eyes_->setTexture(GetEyesSpriteNameForPose(GetPose()));
}

// With fewer than two poses the event goes no further.
void Worker::OnEventForVoice() {
  if (availablePoses_.size() >= 2) Entity::OnEventForVoice();
}
