#pragma once
// Eases: run a timed action along a curve of its progress. Each curve maps 0 to 0 and 1 to exactly
// 1, so an eased action still ends on its end value.
#include "engine/Action.h"

namespace engine {

// The curves (overshoot 1.70158 for the back curves).
float easeBackIn(float t);
float easeBackOut(float t);
float easeBackInOut(float t);
float easeElasticOut(float t, float period = 0.3f);

// Base: same duration as the inner action, which it starts, drives and stops.
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  bool init(ActionInterval* inner);
  ActionEase* clone() const override = 0;
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* innerAction() const { return inner_; }

 protected:
  virtual float ease(float t) const = 0;
  ActionInterval* inner_ = nullptr;  // retained
};

class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* inner) { return makeNode<EaseBackIn>(inner); }
  EaseBackIn* clone() const override { return create(inner_->clone()); }

 protected:
  float ease(float t) const override { return easeBackIn(t); }
};

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* inner) { return makeNode<EaseBackOut>(inner); }
  EaseBackOut* clone() const override { return create(inner_->clone()); }

 protected:
  float ease(float t) const override { return easeBackOut(t); }
};

class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(ActionInterval* inner) { return makeNode<EaseBackInOut>(inner); }
  EaseBackInOut* clone() const override { return create(inner_->clone()); }

 protected:
  float ease(float t) const override { return easeBackInOut(t); }
};

class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f) {
    return makeNode<EaseElasticOut>(inner, period);
  }
  bool init(ActionInterval* inner, float period) {
    period_ = period;
    return ActionEase::init(inner);
  }
  EaseElasticOut* clone() const override { return create(inner_->clone(), period_); }
  float period() const { return period_; }

 protected:
  float ease(float t) const override { return easeElasticOut(t, period_); }

 private:
  float period_ = 0.3f;
};

}  // namespace engine
