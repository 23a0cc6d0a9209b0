#pragma once
// One level of the town: its buildings' states (0 locked, 1 ready to build, 2 under construction,
// 3 done), their save keys, and the end of a construction, which readies the next building and
// unlocks a late platform when the building is one of the four special ones.
#include "engine/Node.h"

class TownLayer;

class TownLevel : public engine::Node {
 public:
  static constexpr int kMaxBuildings = 3;
  enum BuildingState { Locked = 0, ReadyToBuild = 1, UnderConstruction = 2, Done = 3 };

  static TownLevel* create(int level) { return engine::makeNode<TownLevel>(level); }
  using Node::init;
  bool init(int level) {
    level_ = level;
    return Node::init();
  }
  const char* typeName() const override { return "TownLevel"; }

  int GetLevel() const { return level_; }
  int GetBuildingsCount() const { return level_ == 10 ? 2 : 3; }
  // Building 1..count; -1 outside the level.
  int GetBuildingState(int building) const;
  void SetBuildingState(int building, int state);
  int GetDoneCount() const;
  // The sum of the happiness of its done buildings.
  int GetHappinessContribution() const;
  static int GetBuildingHappinessBonus(int level, int building);

  void SaveState(bool cloud);
  void LoadState(bool cloud);
  void Reset();
  // The building under construction is done; false when none was.
  bool OnBuildDone(TownLayer& town);
  void OnPreviousLevelDone();

 private:
  int level_ = 1;
  int states_[kMaxBuildings] = {};
};
