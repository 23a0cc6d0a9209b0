#pragma once
// Engineering, the seventh page: a workshop with a large gear turning once a second on its front,
// two workers walking about, and a workshop noise every 5 to 10 s while its page is shown.
#include "platforms/PlatformKindClass.h"

class Worker;

class EngineeringPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(EngineeringPlatformLayer)

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;

  engine::Sprite* GetBuilding() const { return building_; }
  engine::Sprite* GetGear() const { return gear_; }
  double GetLastSoundTime() const { return lastSoundTime_; }
  float GetSoundInterval() const { return soundInterval_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }

 private:
  engine::Sprite* building_ = nullptr;
  engine::Sprite* gear_ = nullptr;
  double lastSoundTime_ = 0;
  float soundInterval_ = 0;
  Worker* workerA_ = nullptr;
  Worker* workerB_ = nullptr;
};
