#pragma once
// The aliens' page: an alien machine with a gear spinning behind it and three dial pointers, one
// swinging to and fro at random, one sweeping, one jittering; a drop of oil forms above the machine
// every two seconds and falls into it with a splash of bubbles; the consoles bleep every 3 to 6 s,
// and two aliens stand about.
#include "platforms/PlatformKindClass.h"

class Alien;

class AliensPlatformLayer : public PlatformLayer {
 public:
  static constexpr int kDecorationCount = 24;
  static constexpr int kAlienCount = 2;

  GAME_PLATFORM_KIND_PRODUCTION(AliensPlatformLayer)
  ~AliensPlatformLayer() override;

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void CreateGroundDecoration(float x, float depth, float scale, bool flipY);

  engine::Sprite* GetMachine() const { return machine_; }
  engine::Sprite* GetGear() const { return gear_; }
  engine::Sprite* GetPointer(int i) const { return pointers_[i]; }
  engine::Sprite* GetOilDrop() const { return oilDrop_; }
  float GetPointerADirection() const { return pointerADirection_; }
  float GetPointerASpeed() const { return pointerASpeed_; }
  float GetPointerATimer() const { return pointerATimer_; }
  float GetOilDropTimer() const { return oilDropTimer_; }
  double GetConsoleSoundTime() const { return consoleSoundTime_; }
  float GetConsoleSoundInterval() const { return consoleSoundInterval_; }
  Alien* GetAlien(int i) const { return aliens_[i]; }

 private:
  void SetPointerRotations();
  void UpdatePointers(float dt);
  void UpdateOilDrop(float dt);
  void UpdateConsoleSound();

  engine::Sprite* machine_ = nullptr;
  engine::Sprite* gear_ = nullptr;
  engine::Sprite* pointers_[3] = {};  // A swings, B sweeps, C jitters
  engine::Sprite* oilDrop_ = nullptr;
  engine::Action* dropForming_ = nullptr;  // retained
  engine::Sprite* groundDecorations_[kDecorationCount] = {};
  int decorationCount_ = 0;
  float pointerADirection_ = 1;
  float pointerASpeed_ = 0;  // degrees per second
  float pointerATimer_ = 0;  // seconds until it may turn
  float oilDropTimer_ = 0;   // seconds until the next drop forms
  double consoleSoundTime_ = 0;
  float consoleSoundInterval_ = 0;
  Alien* aliens_[kAlienCount] = {};
};
