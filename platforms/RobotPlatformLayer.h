#pragma once
// The robot's page: a giant robot on its slab working through a five-frame animation with a clank
// at the start of each cycle, a sign and a joystick beside it, smoke from its two exhausts and its
// tyres, its engine droning while the page is shown, and two workers, one standing up on the
// controls, one walking on the ground.
#include "platforms/PlatformKindClass.h"

class ParticleEffect;
class Worker;
namespace engine {
class Texture;
}

class RobotPlatformLayer : public PlatformLayer {
 public:
  static constexpr int kDecorationCount = 14;

  GAME_PLATFORM_KIND_PRODUCTION(RobotPlatformLayer)
  ~RobotPlatformLayer() override;

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void SpawnPlatformSpecificStuff() override;
  void HidePlatformSpecificStuff(bool immediately) override;
  void OnMainLayerPageChanged() override;
  void OnWorkExpired() override;
  void PlaySound();
  void StopSound();
  void CreateGroundDecoration(int index, float x, float depth);

  engine::Sprite* GetBase() const { return base_; }
  engine::Sprite* GetSign() const { return sign_; }
  engine::Sprite* GetJoystick() const { return joystick_; }
  engine::Sprite* GetRobot() const { return robot_; }
  ParticleEffect* GetExhaustSmoke(bool right) const { return right ? exhaustSmokeRight_ : exhaustSmokeLeft_; }
  ParticleEffect* GetTireSmoke(bool right) const { return right ? tireSmokeRight_ : tireSmokeLeft_; }
  int GetEngineAudioId() const { return engineAudioId_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }

 private:
  engine::Sprite* base_ = nullptr;
  engine::Sprite* sign_ = nullptr;
  engine::Sprite* joystick_ = nullptr;
  engine::Sprite* robot_ = nullptr;
  engine::Action* robotAnimation_ = nullptr;  // retained
  engine::Sprite* groundDecorations_[kDecorationCount] = {};
  int decorationCount_ = 0;
  ParticleEffect* exhaustSmokeLeft_ = nullptr;
  ParticleEffect* exhaustSmokeRight_ = nullptr;
  ParticleEffect* tireSmokeLeft_ = nullptr;
  ParticleEffect* tireSmokeRight_ = nullptr;
  int engineAudioId_ = -1;
  bool soundCycle_ = false;
  Worker* workerA_ = nullptr;
  Worker* workerB_ = nullptr;
  engine::Texture* firstFrame_ = nullptr;
};
