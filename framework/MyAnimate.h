#pragma once
// The frame animation that can jump to a frame and be made faster or slower while it runs.
#include "engine/Animation.h"

class MyAnimate : public engine::Animate {
 public:
  static MyAnimate* create(engine::Animation* animation) { return engine::makeNode<MyAnimate>(animation); }
  using engine::Animate::init;
  MyAnimate* clone() const override { return create(animation_.get()); }

  // Shows frame `index` at once and goes on from there; a non-zero `elapsed` becomes the time the
  // action has run. An index past the last frame shows the last one.
  void SetCurrentFrame(int index, float elapsed);
  // The frame shown last (0 before any).
  int GetCurrentFrame() const { return nextFrame_ > 0 ? nextFrame_ - 1 : 0; }
  // One pass of the frames takes `seconds`; the whole action is scaled in proportion.
  void SetAnimationDuration(float seconds);
};
