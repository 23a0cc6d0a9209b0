/*
 * Turns progress into changes on a node. The timed changes read the node's value in start and, in
 * update, write a value worked out from that start, so nothing builds up from frame to frame.
 * Sequence spreads its own progress over its children by calling their start, update and stop
 * directly, while RepeatForever steps its inner action and restarts it when it is done. Both
 * retain their children until destroyed.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
// a + (b - a) can miss b by rounding, so t == 1 returns b itself. Other values of t are not
// clamped, so an ease can overshoot.
float lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }
}  // namespace

// --- ScaleTo ---
bool ScaleTo::init(float duration, float sx, float sy) {
  duration_ = duration;
  endX_ = sx;
  endY_ = sy;
  return true;
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::start(Node* target) {
  ActionInterval::start(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- MoveBy ---
bool MoveBy::init(float duration, const Vec2& delta) {
  duration_ = duration;
  delta_ = delta;
  return true;
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
void MoveBy::start(Node* target) {
  ActionInterval::start(target);
  start_ = target->getPosition();
}
void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

// --- MoveTo ---
bool MoveTo::init(float duration, const Vec2& to) {
  duration_ = duration;
  end_ = to;
  return true;
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::start(Node* target) {
  ActionInterval::start(target);
  start_ = target->getPosition();
}
void MoveTo::update(float t) {
  if (target_) target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

// --- FadeTo ---
bool FadeTo::init(float duration, uint8_t to) {
  duration_ = duration;
  to_ = to;
  return true;
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
void FadeTo::start(Node* target) {
  ActionInterval::start(target);
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  if (!target_) return;
  float v = lerp(from_, to_, t);
  // A back ease can pass a t of about 1.088, which takes a fade from 0 to 255 up to 277;
  // converting a float that does not fit a byte is undefined.
  v = std::clamp(v, 0.0f, 255.0f);
  target_->setOpacity(static_cast<uint8_t>(v));
}

// --- RotateBy ---
bool RotateBy::init(float duration, float degrees) {
  duration_ = duration;
  delta_ = degrees;
  return true;
}
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
void RotateBy::start(Node* target) {
  ActionInterval::start(target);
  start_ = target->getRotation();
}
void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- DelayTime ---
bool DelayTime::init(float duration) {
  duration_ = duration;
  return true;
}

// --- Sequence ---
Sequence::~Sequence() {
  for (FiniteTimeAction* a : actions_) a->release();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.size() < 2) return false;
  // Nulls are looked for before anything is retained, so a failed init leaves no children to
  // release.
  for (FiniteTimeAction* a : actions)
    if (!a) return false;
  float total = 0;
  for (FiniteTimeAction* a : actions) {
    a->retain();
    actions_.push_back(a);
    total += a->getDuration();
    ends_.push_back(total);
  }
  duration_ = total;
  return true;
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(actions_.size());
  for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
  return makeNode<Sequence>(copies);
}

void Sequence::start(Node* target) {
  ActionInterval::start(target);
  ++generation_;
  current_ = 0;
  actions_[0]->start(target);
  currentStarted_ = true;
}

void Sequence::update(float t) {
  if (!target_) return;
  // A child's start or update can run code that restarts or stops this sequence. A changed
  // generation or a null target then ends this walk before it disturbs the new run's position.
  const unsigned gen = generation_;
  const float now = t >= 1 ? duration_ : t * duration_;
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    if (!currentStarted_) {
      a->start(target_);
      currentStarted_ = true;
      if (gen != generation_ || !target_) return;
    }
    const float begin = current_ == 0 ? 0 : ends_[current_ - 1];
    const float end = ends_[current_];
    // Durations 0.5, 0 and 1 have ends 0.5, 0.5 and 1.5. At t = 0.5, now is 0.75: the first two
    // children finish in this call and the third is updated with 0.25.
    if (t >= 1 || now >= end) {
      // Finished: land on its end value, and let the next one start in this same frame.
      a->update(1);
      if (gen != generation_ || !target_) return;
      a->stop();
      ++current_;
      currentStarted_ = false;
      continue;
    }
    a->update(now <= begin ? 0 : (now - begin) / (end - begin));
    return;
  }
}

void Sequence::stop() {
  // Children that finished were already stopped in update, so only a started, unfinished one is
  // stopped here.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// --- CallFunc ---
bool CallFunc::init(std::function<void()> fn) {
  fn_ = std::move(fn);
  return true;
}
void CallFunc::update(float /*t*/) {
  if (fn_) fn_();
}

// --- RepeatForever ---
RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = inner;
  inner_->retain();
  return true;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  if (!inner_->isDone() || !target_) return;
  // Carry the time past the end into the next round so the loop keeps its pace.
  const float d = inner_->getDuration();
  float over = inner_->getElapsed() - d;
  // Whole rounds that fit into a long frame are dropped, not played: length 1 with 2.5 left over
  // keeps 0.5.
  if (d > 0 && over > d) over = std::fmod(over, d);
  inner_->start(target_);
  // The first step after a start counts no time, so a zero step uses it up and the leftover time
  // then counts in full.
  inner_->step(0);
  if (d > 0 && over > 0) inner_->step(over);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

}  // namespace engine
