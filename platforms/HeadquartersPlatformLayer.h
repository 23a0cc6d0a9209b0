#pragma once
// The headquarters: an office building with a worker walking in front of it, and a telephone that
// rings every 10 to 20 s while its page is shown.
#include "platforms/PlatformKindClass.h"

class Worker;

class HeadquartersPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(HeadquartersPlatformLayer)

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;

  engine::Sprite* GetBuilding() const { return building_; }
  Worker* GetWorker() const { return worker_; }
  double GetLastRingTime() const { return lastRingTime_; }
  float GetRingInterval() const { return ringInterval_; }

 private:
  engine::Sprite* building_ = nullptr;
  Worker* worker_ = nullptr;
  double lastRingTime_ = 0;
  float ringInterval_ = 0;
};
