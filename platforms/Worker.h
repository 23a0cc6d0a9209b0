#pragma once
// The worker: its platform gives it the poses it may take (1 to 26) and, if it walks, the x bounds
// of its walk. Some poses are mirrored at random; a worker of no platform is drawn at half size.
#include <string>
#include <vector>

#include "platforms/Entity.h"

namespace engine {
class Action;
}

class Worker : public Entity {
 public:
  static constexpr int kPoseCount = 26;
  static constexpr float kWalkSpeed = 200;

  static Worker* create() { return engine::makeNode<Worker>(); }
  ~Worker() override;
  bool init() override;
  void Destroy() override;
  const char* typeName() const override { return "Worker"; }

  void Setup(engine::Node* parent, int zOrder, int kind) override;
  void Spawn(engine::Vec2 position, float delay) override;
  void SetState(int state) override;
  using Entity::SetState;
  bool Tick(float dt) override;
  void OnPositionUpdated() override;
  void ChoosePose(bool appear) override;
  const std::string& GetEyesSpriteNameForPose(int pose) const override;
  float GetPoseAnchorX(int pose) const override;
  bool HasEyesAnim(int pose) const override;
  engine::Vec2 GetEyesRelativePosition(int pose) const override;
  void Blink() override;
  void BlinkRestoreEyesFrame() override;
  bool HasOnlyOnePose() const override { return availablePoses_.size() == 1; }
  void OnEventForVoice() override;

  void SetupWalkParams(float idleCentre, float idleSpread, float minX, float maxX);
  void AddAvailablePose(int pose);
  float GetWorkerScale() const { return kind_ == -1 ? 0.5f : 1.0f; }
  static bool CanFlipPose(int pose) { return pose != 15 && pose != 16; }
  void SetCanFlip(bool on) { canFlip_ = on; }

  // The pose number shown, 0 when none.
  int GetPose() const;
  int GetWalkDirection() const { return walkDirection_; }
  float GetWalkTime() const { return walkTime_; }
  float GetIdleTime() const { return idleTime_; }
  static const std::string& BodyPicture(int pose);
  static const std::string& EyesPicture(int pose);

 private:
  float DrawIdleTime() const;
  engine::Action* walkAction_ = nullptr;            // retained
  engine::Action* eyeAnimations_[kPoseCount] = {};  // retained, by pose number - 1
  float walkTime_ = 0;
  float walkMinX_ = 0;
  float walkMaxX_ = 0;
  float idleCentre_ = 0;
  float idleSpread_ = 0;
  int poseIndex_ = -1;
  bool canFlip_ = true;
  std::vector<int> availablePoses_;
};
