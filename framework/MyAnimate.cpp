/*
 * Jumps within a running frame animation, or rescales its timing.
 */
#include "framework/MyAnimate.h"

#include "engine/Sprite.h"

void MyAnimate::SetCurrentFrame(int index, float elapsed) {
  const auto& frames = animation_->getFrames();
  if (frames.empty()) return;
  if (index < 0) index = 0;
  if (index >= static_cast<int>(frames.size())) index = static_cast<int>(frames.size()) - 1;
  if (elapsed != 0) elapsed_ = elapsed;
  // Kept one past the shown frame: with 4 frames, index 9 shows frame 3 and stores 4.
  nextFrame_ = index + 1;
  currentFrame_ = index;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(target_)) sprite->setSpriteFrame(frames[index].get());
}

void MyAnimate::SetAnimationDuration(float seconds) {
  const auto& frames = animation_->getFrames();
  const float pass = animation_->getDuration();
  if (frames.empty() || pass <= 0 || seconds <= 0) return;
  // If a pass of 1 second becomes 2, the ratio 2 turns a 3-second action into 6 seconds.
  const float ratio = seconds / pass;
  animation_->setDelayPerUnit(seconds / static_cast<float>(frames.size()));
  duration_ *= ratio;
  splitTimes_.clear();
  for (size_t i = 0; i < frames.size(); ++i)
    splitTimes_.push_back(static_cast<float>(i) / static_cast<float>(frames.size()));
}
