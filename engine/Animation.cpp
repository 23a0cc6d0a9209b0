/*
 * Holds frame lists, keeps them by name and plays them on a Sprite. Animate::init works out the
 * total duration and the start of each frame within one pass, start resets the counters, and
 * update turns the progress of the whole run into a pass and a position in it, then shows the
 * latest frame due. Since update carries nextFrame_ and executedLoops_ from step to step, start
 * must come before each new run.
 */
#include "engine/Animation.h"

#include <cmath>

#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerUnit, int loops) {
  Animation* a = create();
  for (const auto& f : files) a->addSpriteFrameWithFile(f);
  a->setDelayPerUnit(delayPerUnit);
  a->setLoops(loops);
  return a;
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops) {
  for (SpriteFrame* f : frames) addSpriteFrame(f);
  delay_ = delayPerUnit;
  setLoops(loops);
  return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
  addSpriteFrame(SpriteFrame::create(TextureCache::shared().addImage(file)));
}

void Animation::addSpriteFrameWithTexture(Texture* texture, const Rect& rect) {
  addSpriteFrame(SpriteFrame::create(texture, rect));
}

AnimationCache& AnimationCache::shared() {
  static AnimationCache cache;
  return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  if (animation) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  // Covers all passes: 4 frames of 0.1 s with 2 loops last 0.8 s.
  duration_ = animation->getDuration() * float(animation->getLoops());
  size_t n = animation->getFrames().size();
  splitTimes_.clear();
  for (size_t i = 0; i < n; ++i) splitTimes_.push_back(float(i) / float(n));
  return true;
}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::start(Node* target) {
  ActionInterval::start(target);
  nextFrame_ = 0;
  currentFrame_ = -1;
  executedLoops_ = 0;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite) return;
  const auto& frames = animation_->getFrames();
  // At t = 1 the wrap is skipped, as fmod(1, 1) is 0 and would end the run on the first frame.
  // Before that, with 2 loops and 4 frames, t = 0.625 becomes 1.25: pass 1, position 0.25, so
  // frame 1 is the latest due.
  if (t < 1) {
    t *= float(animation_->getLoops());
    int loop = int(t);
    if (loop > executedLoops_) {
      nextFrame_ = 0;
      ++executedLoops_;
    }
    t = std::fmod(t, 1.0f);
  }
  int due = -1;
  for (int i = nextFrame_; i < int(frames.size()); ++i) {
    if (splitTimes_[i] > t) break;
    due = i;
    nextFrame_ = i + 1;
  }
  if (due >= 0) {
    sprite->setSpriteFrame(frames[due].get());
    currentFrame_ = due;
  }
}

}  // namespace engine
