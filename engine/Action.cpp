#include "engine/Action.h"

namespace engine {

void ActionInterval::start(Node* target) {
  FiniteTimeAction::start(target);
  elapsed_ = 0;
  firstTick_ = true;
  started_ = true;
}

void ActionInterval::step(float dt) {
  // The first frame after start counts no time, so a freshly run action shows its start values.
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  update(progress());
}

float ActionInterval::progress() const {
  if (elapsed_ >= duration_) return 1;
  float t = elapsed_ / duration_;
  return t < 0 ? 0 : t;
}

}  // namespace engine
