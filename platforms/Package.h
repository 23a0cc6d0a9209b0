#pragma once
// A crate on a parachute that drifts across a platform page. A tap cuts the parachute and the
// crate drops; a tap on the landed crate bursts it open for oil or, more rarely, cash. Left alone
// on the ground it fades after 5 s; never tapped it crosses the page twice and leaves on the right.
#include "framework/GameObject.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class MainLayer;
class PlatformLayer;

enum class PackageState { Parachuting = 1, Falling = 2, Landed = 3, Opening = 4, Rewarded = 5, Done = 6 };

class Package : public GameObject {
 public:
  // Box and parachute carry this tag, so the page hands taps on either to the package.
  static constexpr int kTouchTag = 177;
  static constexpr float kDriftSpeed = 100;
  static constexpr float kBobSpeed = 20;
  static constexpr float kBobPeriod = 2.5f;
  static constexpr float kSwingSpeed = 10;
  static constexpr float kSwingLimit = 5;
  static constexpr float kFallAcceleration = 250;
  static constexpr float kFallSpeedLimit = 1000;
  static constexpr float kLandedTimeout = 5.0f;
  static constexpr float kOpeningTime = 0.5f;

  static Package* create() { return engine::makeNode<Package>(); }
  ~Package() override;
  bool init() override;
  const char* typeName() const override { return "Package"; }

  using GameObject::Setup;
  void Setup(engine::Node* parent, int zOrder, PlatformLayer* platform);
  void Cleanup() override;
  void Destroy() override;
  bool Tick(float dt) override;
  void OnPositionUpdated() override;
  void OnRotationUpdated() override;
  void OnTouched();

  PackageState GetState() const { return state_; }
  float GetStateTime() const { return stateTime_; }
  PlatformLayer* GetPlatform() const { return platform_; }
  int GetRewardKind() const { return rewardKind_; }
  engine::Sprite* GetBox() const { return box_; }
  engine::Sprite* GetParachute() const { return parachute_; }
  engine::Label* GetRewardLabel() const { return label_; }
  static MainLayer* GetMainLayer();

 private:
  void UpdateBoxPosAndRot();
  void EnterState(PackageState state);
  float LandingHeight() const;
  void PayReward();
  bool TickParachuting(float dt);
  void FadeParachute(float dt);
  engine::Size ParachuteSize() const;
  float BoxHeight() const;

  PackageState state_ = PackageState::Parachuting;
  float stateTime_ = 0;
  bool bounced_ = false;
  float driftDirection_ = 1;
  float bobDirection_ = 1;
  float bobTimer_ = kBobPeriod;
  float swingDirection_ = 1;
  float fallSpeed_ = 0;
  int rewardKind_ = 0;
  engine::Sprite* box_ = nullptr;        // retained
  engine::Sprite* parachute_ = nullptr;  // retained
  engine::Label* label_ = nullptr;       // retained
  engine::Sprite* oilIcon_ = nullptr;    // retained
  engine::Sprite* cashIcon_ = nullptr;   // retained
  PlatformLayer* platform_ = nullptr;
};
