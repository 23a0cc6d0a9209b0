#pragma once
// The six characters that follow one simple pattern and differ only in their tables: a fixed set of
// poses, one drawn at random each time (never the same twice running), each with its anchor and,
// for most, open eyes that blink. None of them walks.
#include <string>
#include <vector>

#include "platforms/Entity.h"

namespace engine {
class Action;
}

struct CharacterTable {
  const char* name;
  const char* bodyFormat;   // "alien0%i.png"
  const char* eyesFormat;   // "alien0%i_eyes.png", null without eyes
  const char* blinkFormat;  // "alien0%i_eyes", null without eyes
  int poseCount;
  const float* anchorX;
  const engine::Vec2* eyesOffset;
  int eyelessPose;  // pose index without eyes, -1 for none
};

class TabledCharacter : public Entity {
 public:
  static constexpr int kMaxPoses = 8;
  ~TabledCharacter() override;
  bool init() override;
  void Destroy() override;
  bool HasEyes() const override { return table_->eyesFormat != nullptr; }
  void OnPositionUpdated() override;
  void ChoosePose(bool appear) override;
  const std::string& GetEyesSpriteNameForPose(int pose) const override;
  float GetPoseAnchorX(int pose) const override;
  bool HasEyesAnim(int pose) const override;
  engine::Vec2 GetEyesRelativePosition(int pose) const override;
  void Blink() override;
  void BlinkRestoreEyesFrame() override;

  int GetPoseIndex() const { return poseIndex_; }
  int GetPoseCount() const { return table_->poseCount; }
  const std::string& BodyPicture(int pose) const;

 protected:
  explicit TabledCharacter(const CharacterTable& table) : table_(&table) {}

 private:
  const CharacterTable* table_;
  std::vector<std::string> bodies_;
  std::vector<std::string> eyes_names_;
  engine::Action* eyeAnimations_[kMaxPoses] = {};  // retained
  int poseIndex_ = 0;
};

#define GAME_CHARACTER_CLASS(Class)                              \
  class Class : public TabledCharacter {                         \
   public:                                                       \
    static Class* create() { return engine::makeNode<Class>(); } \
    Class();                                                     \
    const char* typeName() const override { return #Class; }     \
  };

GAME_CHARACTER_CLASS(Alien)
GAME_CHARACTER_CLASS(Geologist)
GAME_CHARACTER_CLASS(Geophysicist)
GAME_CHARACTER_CLASS(Monster)
GAME_CHARACTER_CLASS(Zombie)
GAME_CHARACTER_CLASS(Scientist)

#undef GAME_CHARACTER_CLASS
