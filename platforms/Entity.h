#pragma once
// The little characters on the platform pages: a body sprite showing one pose at a time and an
// eyes sprite over it that blinks every two seconds. A character pops in after a spawn delay,
// changes pose after a random time, may walk (workers), asks the main screen for a voice line, and
// shrinks away when its platform hides it. The kinds give the pictures and the geometry.
#include <string>

#include "framework/GameObject.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine

enum class EntityState {
  Inactive = 0,
  Spawning = 1,
  Idle = 2,
  Walking = 3,
  Appearing = 4,
  Hiding = 5,
  Hidden = 6
};

class Entity : public GameObject {
 public:
  static constexpr float kBlinkInterval = 2.0f;
  static constexpr float kPopTime = 0.4f;
  static constexpr float kHideTime = 0.4f;
  static constexpr float kEyesPopDelay = 0.3f;
  static constexpr float kEyesPopTime = 0.2f;

  ~Entity() override;
  bool init() override;
  void Cleanup() override;
  bool Tick(float dt) override;
  void Destroy() override;

  using GameObject::Setup;
  virtual void Setup(engine::Node* parent, int zOrder, int kind);
  virtual void Spawn(engine::Vec2 position, float delay);
  virtual void Hide(bool immediately);
  virtual void SetState(int state);
  void SetState(EntityState state) { SetState(static_cast<int>(state)); }
  virtual bool HasEyes() const { return true; }
  virtual const std::string& GetEyesSpriteNameForPose(int pose) const = 0;
  virtual void ChoosePose(bool appear);
  virtual float GetPoseAnchorX(int /*pose*/) const { return 0.5f; }
  virtual bool HasOnlyOnePose() const { return false; }
  virtual bool HasEyesAnim(int /*pose*/) const { return false; }
  virtual engine::Vec2 GetEyesRelativePosition(int /*pose*/) const { return {0, 0}; }
  virtual void Blink() {}
  virtual void BlinkRestoreEyesFrame() {}
  virtual void OnEventForVoice();

  void SetupPoseChangeParams(float minSeconds, float maxSeconds) {
    poseChangeMin_ = minSeconds;
    poseChangeMax_ = maxSeconds;
  }
  float GetSpriteLeftX() const;
  float GetSpriteRightX() const;

  EntityState GetState() const { return static_cast<EntityState>(state_); }
  int GetPlatformKind() const { return kind_; }
  float GetPoseTimer() const { return poseTimer_; }
  float GetBlinkTimer() const { return blinkTimer_; }
  float GetSpawnDelay() const { return spawnDelay_; }
  bool IsHidePending() const { return hidePending_; }
  engine::Sprite* GetBody() const { return GetBaseSprite(); }
  engine::Sprite* GetEyes() const { return eyes_; }

 protected:
  // The pop-in and shrink actions, made once for a scale and run again on every use, so that a
  // character's steady life allocates nothing.
  void BuildPopActions(float scale);
  void PopIn(engine::Sprite* sprite, bool eyes);
  engine::Action* popIn_ = nullptr;       // retained
  engine::Action* eyesPopIn_ = nullptr;   // retained
  engine::Action* shrink_ = nullptr;      // retained
  engine::Action* eyesShrink_ = nullptr;  // retained
  float popScale_ = 0;

  int state_ = 0;
  int walkDirection_ = 0;
  float spawnDelay_ = 0;
  bool hidePending_ = false;
  float blinkTimer_ = kBlinkInterval;
  bool eyesRestored_ = true;
  bool walkingEnabled_ = false;
  float idleTime_ = 0;
  float poseChangeMin_ = 0;
  float poseChangeMax_ = 0;
  float poseTimer_ = 0;
  engine::Sprite* eyes_ = nullptr;  // retained
};

// r: one draw of lrand48 scaled into [0, 1).
float EntityRandom();
