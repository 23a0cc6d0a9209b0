#pragma once
// The monsters' page: an oil pump on its base under a crane, its wheel turning and its rod going up
// and down, squeezing out a drop of oil at the bottom of each stroke; a tree beside it, and three
// monsters, one on the crane, one in the tree, one on the ground. The engine drones while the page
// is shown.
#include "platforms/PlatformKindClass.h"

class Monster;

class MonstersPlatformLayer : public PlatformLayer {
 public:
  static constexpr int kDecorationCount = 26;
  static constexpr int kMonsterCount = 3;

  GAME_PLATFORM_KIND_PRODUCTION(MonstersPlatformLayer)
  ~MonstersPlatformLayer() override;

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void OnMainLayerPageChanged() override;
  void OnWorkExpired() override;
  void PlaySound();
  void StopSound();
  void CreateGroundDecoration(float scale, float x, float depth);

  engine::Sprite* GetOilBase() const { return oilBase_; }
  engine::Sprite* GetOilCrane() const { return oilCrane_; }
  engine::Sprite* GetTree() const { return tree_; }
  engine::Sprite* GetOilPump() const { return oilPump_; }
  engine::Sprite* GetOilWheel() const { return oilWheel_; }
  engine::Sprite* GetOilDrop() const { return oilDrop_; }
  float GetPumpDirection() const { return pumpDirection_; }
  int GetEngineAudioId() const { return engineAudioId_; }
  Monster* GetMonster(int i) const { return monsters_[i]; }

 private:
  engine::Sprite* oilBase_ = nullptr;
  engine::Sprite* oilCrane_ = nullptr;
  engine::Sprite* tree_ = nullptr;
  engine::Sprite* oilPump_ = nullptr;
  engine::Sprite* oilWheel_ = nullptr;
  engine::Sprite* oilDrop_ = nullptr;
  engine::Action* dropForming_ = nullptr;  // retained
  engine::Sprite* groundDecorations_[kDecorationCount] = {};
  int decorationCount_ = 0;
  float pumpDirection_ = 1;
  int engineAudioId_ = -1;
  Monster* monsters_[kMonsterCount] = {};
};
