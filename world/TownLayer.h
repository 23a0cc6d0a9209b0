#pragma once
// The town: 14 levels of buildings, three each except level 10 with two. It keeps every
// building's state (0 locked, 1 ready to build, 2 under construction, 3 done) and saves it.
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class TownLayer : public OverlayLayer, public TownPart {
 public:
  static constexpr int kLevelCount = 14;
  static constexpr int kMaxBuildings = 3;

  static TownLayer* create() { return engine::makeNode<TownLayer>(); }
  bool init() override;
  const char* typeName() const override { return "TownLayer"; }

  void SaveState(bool cloud) override;
  void LoadState(bool cloud) override;
  void Reset() override;
  bool IsMonstersUnlocked() const override { return IsBuildingDone(4, 1); }
  bool IsZombiesUnlocked() const override { return IsBuildingDone(7, 1); }
  bool IsAliensUnlocked() const override { return IsBuildingDone(9, 3); }
  bool IsRobotUnlocked() const override { return IsBuildingDone(13, 1); }
  int GetHappinessContribution(int level) const override;

  static int GetBuildingsCount(int level) { return level == 10 ? 2 : 3; }
  static int GetBuildingHappinessBonus(int level, int building);
  // Level 1..14, building 1..3; -1 outside the town.
  int GetBuildingState(int level, int building) const;
  void SetBuildingState(int level, int building, int state);
  bool IsBuildingDone(int level, int building) const { return GetBuildingState(level, building) == 3; }

 private:
  int states_[kLevelCount][kMaxBuildings] = {};
};
