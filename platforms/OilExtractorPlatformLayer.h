#pragma once
// The oil extractor, the ninth page: a big extraction machine with a bobbing pump and its swinging
// pointer, a turning pump wheel, an oil drop that swells and falls, two dial needles sweeping their
// dials, two small pointers jumping about, a scrolling wave display and bubbles above it, a worker
// walking on top of the machine and one on the ground, its engine humming while its page is shown
// and now and then a machine noise.
#include "platforms/PlatformKindClass.h"

class MySprite;
class ParticleEffect;
class Worker;

class OilExtractorPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(OilExtractorPlatformLayer)
  ~OilExtractorPlatformLayer() override;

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

  // A needle swinging on its dial: rotation in degrees, turning direction, speed in degrees a
  // second and the seconds until it may turn back by itself.
  struct Needle {
    engine::Sprite* sprite = nullptr;
    float direction = 1;
    float speed = 0;
    float timer = 0;
  };

  engine::Sprite* GetExtractor() const { return extractor_; }
  engine::Sprite* GetPump() const { return pump_; }
  engine::Sprite* GetPumpWheel() const { return pumpWheel_; }
  engine::Sprite* GetOilDrop() const { return oilDrop_; }
  engine::Sprite* GetSmallPointer(int i) const { return smallPointers_[i]; }
  MySprite* GetWaveDisplay() const { return waveDisplay_; }
  const Needle& GetPumpPointer() const { return pumpPointer_; }
  const Needle& GetDialNeedle(int i) const { return dialNeedles_[i]; }
  float GetOilDropTimer() const { return oilDropTimer_; }
  float GetWaveOffset() const { return waveOffset_; }
  float GetNoiseInterval() const { return noiseInterval_; }
  ParticleEffect* GetBubbles() const { return bubbles_; }
  int GetAudioId() const { return audioId_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }

 private:
  void UpdatePump(float dt);
  void UpdateOilDrop(float dt);
  void UpdateDisplay(float dt);

  engine::Sprite* extractor_ = nullptr;
  engine::Sprite* pump_ = nullptr;
  engine::Sprite* oilDrop_ = nullptr;
  engine::Sprite* pumpWheel_ = nullptr;
  engine::Sprite* smallPointers_[2] = {};
  MySprite* waveDisplay_ = nullptr;
  engine::Action* dropSwell_ = nullptr;  // retained
  ParticleEffect* bubbles_ = nullptr;
  float pumpDirection_ = 1;
  Needle pumpPointer_;
  float oilDropTimer_ = 0;
  float fallSpeed_ = 0;
  float smallPointerTimers_[2] = {};
  Needle dialNeedles_[2];
  float waveOffset_ = 0;
  float waveDirection_ = 1;
  float waveWidth_ = 0;
  int audioId_ = -1;
  double lastNoiseTime_ = 0;
  float noiseInterval_ = 0;
  Worker* workerA_ = nullptr;
  Worker* workerB_ = nullptr;
};
