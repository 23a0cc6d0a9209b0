#pragma once
// The offshore platform, the second page: a rig on three legs standing in the sea with its
// flickering gas flare, a tanker sailing to and fro with two workers on deck and its horn, a
// helicopter landing on the helipad and flying off again, and three fish swimming under the
// surface whatever the platform's state.
#include "platforms/PlatformKindClass.h"

class Fish;
class Helicopter;
class ParticleEffect;
class Worker;

class OilPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(OilPlatformLayer)

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void SpawnPlatformSpecificStuff() override;
  void HidePlatformSpecificStuff(bool immediately) override;
  void OnMainLayerPageChanged() override;

  engine::Sprite* GetRig() const { return rig_; }
  engine::Sprite* GetFlare() const { return flare_; }
  engine::Sprite* GetTanker() const { return tanker_; }
  int GetTankerState() const { return tankerState_; }
  float GetTankerWaitTimer() const { return tankerWaitTimer_; }
  float GetTankerDirection() const { return tankerDirection_; }
  Helicopter* GetHelicopter() const { return helicopter_; }
  Fish* GetFish(int i) const { return fish_[i]; }
  ParticleEffect* GetOilRigSmoke() const { return oilRigSmoke_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }

 private:
  void StartTankerWaiting(float wait);

  engine::Sprite* rig_ = nullptr;
  engine::Sprite* legs_[3] = {};
  engine::Sprite* flare_ = nullptr;
  engine::Sprite* tanker_ = nullptr;
  int tankerState_ = 0;  // 0 moving, 1 waiting
  float tankerWaitTimer_ = 0;
  float tankerDirection_ = 1;
  double lastHornTime_ = 0;
  engine::Sprite* shadowLeft_ = nullptr;
  engine::Sprite* shadowRight_ = nullptr;
  ParticleEffect* oilRigSmoke_ = nullptr;
  Helicopter* helicopter_ = nullptr;
  Fish* fish_[3] = {};
  Worker* workerA_ = nullptr;
  Worker* workerB_ = nullptr;
};
