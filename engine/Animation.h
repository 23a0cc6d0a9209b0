#pragma once
// Frame animations: an Animation is a list of sprite frames shown for delayPerUnit seconds each;
// the AnimationCache keeps them by name; Animate runs one on a Sprite, switching texture, rectangle
// and content size at each frame. The last frame stays shown when it ends (no restore).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrames.h"

namespace engine {

class Animation : public Ref {
 public:
  static Animation* create() { return makeNode<Animation>(); }
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops = 1) {
    return makeNode<Animation>(frames, delayPerUnit, loops);
  }
  // One frame per picture file (whole picture, through the texture cache).
  static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerUnit, int loops = 1);

  bool init() { return true; }
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops);

  void addSpriteFrame(SpriteFrame* frame);
  void addSpriteFrameWithFile(const std::string& file);
  void addSpriteFrameWithTexture(Texture* texture, const Rect& rect);
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

  void setDelayPerUnit(float d) { delay_ = d; }
  float getDelayPerUnit() const { return delay_; }
  void setLoops(int loops) { loops_ = loops < 1 ? 1 : loops; }
  int getLoops() const { return loops_; }
  // One pass: frames x delay.
  float getDuration() const { return float(frames_.size()) * delay_; }

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
  int loops_ = 1;
};

class AnimationCache {
 public:
  static AnimationCache& shared();
  void addAnimation(Animation* animation, const std::string& name);
  Animation* getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name);
  void removeAll() { animations_.clear(); }
  size_t size() const { return animations_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

// Frame i shows from time i x delay on (split time i / frames of one pass); a step that skips
// several frames ends on the latest due. Targets that are not Sprites are left alone.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation) { return makeNode<Animate>(animation); }
  bool init(Animation* animation);
  Animate* clone() const override;
  void start(Node* target) override;
  void update(float t) override;

  Animation* getAnimation() const { return animation_.get(); }
  // Index of the next frame to show in the current pass (0 before the first step).
  int getNextFrameIndex() const { return nextFrame_; }
  // Index of the frame shown last, -1 before the first.
  int getCurrentFrameIndex() const { return currentFrame_; }
  // Start of each frame as a fraction of one pass, ascending from 0.
  const std::vector<float>& getSplitTimes() const { return splitTimes_; }

 protected:
  RefPtr<Animation> animation_;
  std::vector<float> splitTimes_;
  int nextFrame_ = 0;
  int currentFrame_ = -1;
  int executedLoops_ = 0;
};

}  // namespace engine
