#pragma once
// The science lab, the tenth page: a laboratory with eight computer lights blinking at random, a
// tall column of glowing fluid bubbling at its top, a bundle of wires with a worker hanging from
// them and bobbing as they stretch, a scientist beside the building, and now and then the bubbles
// and the computers heard while the page is shown.
#include "framework/List.h"
#include "platforms/PlatformKindClass.h"

class ParticleEffect;
class Scientist;
class Worker;

class ScienceLabPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(ScienceLabPlatformLayer)
  ~ScienceLabPlatformLayer() override;

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void SpawnPlatformSpecificStuff() override;
  void HidePlatformSpecificStuff(bool immediately) override;
  // A ground picture of the index (1 to 4) at x, depth below the ground's top.
  void CreateGroundDecoration(int index, float x, float depth);

  engine::Sprite* GetLab() const { return lab_; }
  engine::Sprite* GetSquare(int i) const { return squares_[i]; }
  engine::Sprite* GetArrow(int i) const { return arrows_[i]; }
  float GetSquareTimer(int i) const { return squareTimers_[i]; }
  float GetArrowTimer(int i) const { return arrowTimers_[i]; }
  engine::Sprite* GetFluidColumn() const { return fluidColumn_; }
  engine::Sprite* GetFluidTop() const { return fluidTop_; }
  engine::Sprite* GetWires() const { return wires_; }
  float GetWireDirection() const { return wireDirection_; }
  ParticleEffect* GetBubbles() const { return bubbles_; }
  Scientist* GetScientist() const { return scientist_; }
  Worker* GetWorker() const { return worker_; }
  float GetBubbleSoundInterval() const { return bubbleSoundInterval_; }
  float GetComputerSoundInterval() const { return computerSoundInterval_; }

 private:
  void BlinkLights(float dt);
  void StretchWires(float dt);

  static constexpr int kLights = 4;
  engine::Sprite* lab_ = nullptr;
  engine::Sprite* squares_[kLights] = {};
  engine::Sprite* arrows_[kLights] = {};
  float squareTimers_[kLights] = {};
  float arrowTimers_[kLights] = {};
  engine::Sprite* fluidColumn_ = nullptr;
  engine::Sprite* fluidTop_ = nullptr;
  engine::Sprite* wires_ = nullptr;
  engine::Action* fluidAnimation_ = nullptr;  // retained
  List<engine::Sprite*> groundDecorations_;
  ParticleEffect* bubbles_ = nullptr;
  float wireDirection_ = 1;
  Scientist* scientist_ = nullptr;
  Worker* worker_ = nullptr;
  double bubbleSoundTime_ = 0;
  float bubbleSoundInterval_ = 0;
  double computerSoundTime_ = 0;
  float computerSoundInterval_ = 0;
};
