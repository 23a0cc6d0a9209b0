#pragma once
// The oil refinery, the fourth page: the refinery by a road, smoking from two vents and a tank, a
// worker walking about and one on its platform, and a tanker truck that drives in from the left,
// stands in the middle for three seconds and drives out to the right, bouncing on its wheels, with
// its engine and now and then its horn heard on the page.
#include "platforms/PlatformKindClass.h"
#include "platforms/VehicleTrip.h"

class ParticleEffect;
class Worker;

class OilRefineryPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(OilRefineryPlatformLayer)

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void SpawnPlatformSpecificStuff() override;
  void HidePlatformSpecificStuff(bool immediately) override;
  void OnMainLayerPageChanged() override;
  void SetTruckPosition(float x);
  void PlayTruckEngineSound();
  void StopTruckEngineSound();

  engine::Sprite* GetRefinery() const { return refinery_; }
  engine::Sprite* GetTruck() const { return truck_; }
  engine::Sprite* GetWheel(int i) const { return wheels_[i]; }
  ParticleEffect* GetSmoke(int i) const { return smoke_[i]; }
  int GetTripState() const { return tripState_; }
  float GetTripTimer() const { return tripTimer_; }
  float GetBounceDirection() const { return bounceDirection_; }
  int GetAudioId() const { return audioId_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }

 private:
  void Park();

  engine::Sprite* refinery_ = nullptr;
  engine::Sprite* truck_ = nullptr;
  engine::Sprite* wheels_[3] = {};
  ParticleEffect* smoke_[3] = {};  // the two vents, the tank
  engine::Sprite* road_[5] = {};
  int tripState_ = Parked;
  float tripTimer_ = 0;
  float bounceDirection_ = 1;
  Worker* workerA_ = nullptr;
  Worker* workerB_ = nullptr;
  int audioId_ = -1;
  double lastHornTime_ = 0;
};
