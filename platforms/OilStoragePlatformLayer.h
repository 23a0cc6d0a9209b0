#pragma once
// The oil storage: a big tank with a railing on top and a trembling gauge, a worker pacing on the
// tank and one on the ground, and the tank's hum while its page is shown.
#include "platforms/PlatformKindClass.h"

class Worker;

class OilStoragePlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(OilStoragePlatformLayer)
  ~OilStoragePlatformLayer() override;

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void OnMainLayerPageChanged() override;
  void OnWorkExpired() override;
  void PlaySound();
  void StopSound();

  engine::Sprite* GetTank() const { return tank_; }
  engine::Sprite* GetFence() const { return fence_; }
  engine::Sprite* GetPointer() const { return pointer_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }
  int GetSoundId() const { return soundId_; }

 private:
  engine::Sprite* tank_ = nullptr;
  engine::Sprite* fence_ = nullptr;
  engine::Sprite* pointer_ = nullptr;
  Worker* workerA_ = nullptr;
  Worker* workerB_ = nullptr;
  int soundId_ = -1;
};
