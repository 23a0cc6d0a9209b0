#pragma once
// The actions the game runs: timed changes of scale, position, opacity and rotation, waits,
// sequences, calls and endless repeats. Every create() returns an autoreleased action or null.
// Start values are read from the node when the action starts; the last step sets the end value
// exactly.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Scales each axis from its current value to its target.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return makeNode<ScaleTo>(duration, scale, scale); }
  static ScaleTo* create(float duration, float sx, float sy) { return makeNode<ScaleTo>(duration, sx, sy); }
  bool init(float duration, float sx, float sy);
  ScaleTo* clone() const override;
  void start(Node* target) override;
  void update(float t) override;

 private:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Moves by a fixed offset from where the node is when it starts.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta) { return makeNode<MoveBy>(duration, delta); }
  bool init(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec2 start_, delta_;
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& to) { return makeNode<MoveTo>(duration, to); }
  bool init(float duration, const Vec2& to);
  MoveTo* clone() const override;
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec2 start_, end_;
};

// Opacity from its current byte value to a target (255 for FadeIn, 0 for FadeOut), truncated.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t to) { return makeNode<FadeTo>(duration, to); }
  bool init(float duration, uint8_t to);
  FadeTo* clone() const override;
  void start(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration) { return makeNode<FadeIn>(duration); }
  bool init(float duration) { return FadeTo::init(duration, 255); }
  FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration) { return makeNode<FadeOut>(duration); }
  bool init(float duration) { return FadeTo::init(duration, 0); }
  FadeOut* clone() const override { return create(duration_); }
};

// Rotates by a number of degrees (clockwise positive) from the current rotation.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees) { return makeNode<RotateBy>(duration, degrees); }
  bool init(float duration, float degrees);
  RotateBy* clone() const override;
  void start(Node* target) override;
  void update(float t) override;

 private:
  float start_ = 0, delta_ = 0;
};

// Waits.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration) { return makeNode<DelayTime>(duration); }
  bool init(float duration);
  DelayTime* clone() const override { return create(duration_); }
};

// Runs its actions one after the other; an action starts in the frame the one before it ends, with
// the time left over. The first action starts (reads its start values) when the sequence starts.
class Sequence : public ActionInterval {
 public:
  // Two or more actions, none null.
  template <class... More>
  static Sequence* create(FiniteTimeAction* a, FiniteTimeAction* b, More*... more) {
    return createFromList({a, b, static_cast<FiniteTimeAction*>(more)...});
  }
  static Sequence* createFromList(std::initializer_list<FiniteTimeAction*> actions) {
    return makeNode<Sequence>(std::vector<FiniteTimeAction*>(actions));
  }
  ~Sequence() override;
  bool init(const std::vector<FiniteTimeAction*>& actions);
  Sequence* clone() const override;
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;
  const std::vector<FiniteTimeAction*>& actions() const { return actions_; }

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<float> ends_;                 // end time of each action from the sequence start
  size_t current_ = 0;                      // the action running now (or next to start)
  bool currentStarted_ = false;
  unsigned generation_ = 0;  // changes on every start, so a restart from a call is safe
};

// Calls a function once.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn) { return makeNode<CallFunc>(std::move(fn)); }
  bool init(std::function<void()> fn);
  CallFunc* clone() const override { return create(fn_); }
  void update(float t) override;

 private:
  std::function<void()> fn_;
};

// Repeats its action without end; time left over at the end of a round goes into the next.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* inner) { return makeNode<RepeatForever>(inner); }
  ~RepeatForever() override;
  bool init(ActionInterval* inner);
  RepeatForever* clone() const override;
  void start(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  ActionInterval* innerAction() const { return inner_; }

 private:
  ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
