/*
 * Runs an inner timed action along a curve. The ease keeps the clock: its inherited step works out
 * plain progress, and update hands the curved value straight to the inner action's update, so the
 * inner action's own elapsed time plays no part. Starting and stopping reach both.
 */
#include "engine/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
}

// The ends are returned as given so that 1 stays exactly 1 whatever the rounding inside.
float easeBackIn(float t) {
  if (t == 0 || t == 1) return t;
  // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the inner
  // action must accept progress outside 0 to 1.
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float easeBackOut(float t) {
  if (t == 0 || t == 1) return t;
  t -= 1;
  return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float easeBackInOut(float t) {
  if (t == 0 || t == 1) return t;
  const float o = kOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
  t -= 2;
  return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

float easeElasticOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  const float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi_v<float>) / period) + 1;
}

ActionEase::~ActionEase() {
  if (inner_) inner_->release();
}

bool ActionEase::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = inner;
  inner_->retain();
  duration_ = inner->getDuration();
  return true;
}

void ActionEase::start(Node* target) {
  ActionInterval::start(target);
  inner_->start(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

}  // namespace engine
