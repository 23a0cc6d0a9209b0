#pragma once
// The zombies' page: a main machine bobbing on its base with a shaking exhaust that smokes, an
// extractor tower whose piston rises and falls with a click at each end and rests at the bottom,
// a turning gear, oil spraying from the extractor, and three zombies, one riding on the machine.
// The engine drones while the page is shown.
#include "platforms/PlatformKindClass.h"

class ParticleEffect;
class Zombie;

class ZombiesPlatformLayer : public PlatformLayer {
 public:
  static constexpr int kDecorationCount = 22;
  static constexpr int kZombieCount = 3;

  GAME_PLATFORM_KIND_PRODUCTION(ZombiesPlatformLayer)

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

  engine::Sprite* GetMainMachine() const { return mainMachine_; }
  engine::Sprite* GetMachineBase() const { return machineBase_; }
  engine::Sprite* GetGear() const { return gear_; }
  engine::Sprite* GetExhaust() const { return exhaust_; }
  engine::Sprite* GetExtractor() const { return extractor_; }
  engine::Sprite* GetPiston() const { return extractorPart_; }
  ParticleEffect* GetOilParticles() const { return oilParticles_; }
  ParticleEffect* GetSmoke() const { return smoke_; }
  float GetPistonDirection() const { return pistonDirection_; }
  float GetPistonWait() const { return pistonWait_; }
  int GetEngineAudioId() const { return engineAudioId_; }
  Zombie* GetZombie(int i) const { return zombies_[i]; }

 private:
  float MainRestY() const;
  float PistonRestY() const;

  engine::Sprite* mainMachine_ = nullptr;
  engine::Sprite* machineBase_ = nullptr;
  engine::Sprite* gear_ = nullptr;
  engine::Sprite* exhaust_ = nullptr;
  engine::Sprite* extractor_ = nullptr;
  engine::Sprite* extractorPart_ = nullptr;  // the piston
  engine::Sprite* groundDecorations_[kDecorationCount] = {};
  int decorationCount_ = 0;
  ParticleEffect* oilParticles_ = nullptr;
  ParticleEffect* smoke_ = nullptr;
  float mainBobDirection_ = 1;
  float exhaustDirection_ = 1;
  float exhaustOffset_ = 0;  // u from the exhaust's rest height
  float pistonDirection_ = 1;
  float pistonWait_ = 0;  // seconds the piston still rests at the bottom
  int engineAudioId_ = -1;
  Zombie* zombies_[kZombieCount] = {};
};
