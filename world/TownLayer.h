#pragma once
// The town screen: the 14 levels stacked under the head and the happiness band, level 1 at the
// top, dragged up and down with a flick that coasts and slows and a column that springs back to
// its rest positions. Taps that are not drags go to the levels. The screen is also the town's
// service point: the main layer saves, loads and resets the town through it, asks it which late
// platform kinds are unlocked and tells it when the running construction has ended.
#include "framework/RewardedVideo.h"
#include "game/GameParts.h"
#include "game/ShownScreens.h"
#include "screens/FullscreenLayer.h"
#include "world/TownLevel.h"

// The nodes the town screen makes from its layout table: the strip under the head and its texts.
struct TownLayerNodes {
  engine::Sprite* happinessBand = nullptr;
  engine::Label* happinessLabel = nullptr;
  engine::Label* productionLabel = nullptr;
};

class TownLayer : public OverlayLayer, public TownPart, public TownBuildDoneListener {
 public:
  static constexpr int kLevelCount = 14;
  static constexpr int kMaxBuildings = TownLevel::kMaxBuildings;
  static constexpr int kBuildingCount = 41;
  // How far a drag or a flick may pass a rest position, in units.
  static constexpr float kOverscroll = 128;
  // A flick slows by this many units per second each second.
  static constexpr float kFlingDeceleration = 1500;

  static TownLayer* create() { return engine::makeNode<TownLayer>(); }
  bool init() override;
  const char* typeName() const override { return "TownLayer"; }
  void update(float dt) override;
  // A construction under way goes on hammering while the town is shown.
  void OnShow() override;
  void OnHide() override;
  bool onTouchBegan(engine::Touch* touch) override;
  bool onWheel(engine::Vec2 location, float dx, float dy) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void OnBack() override;
  // A watched video cuts a fifth of the running building's build time; a skipped one nothing.
  void OnVideoAdVideoCompleted(bool skipped) override;
  void OnVideoAdDidHide() override;
  // A level's watch-ad popup asked for a video.
  void OnVideoAdRequested() { video_.Start(); }

  void SaveState(bool cloud) override;
  void LoadState(bool cloud) override;
  void Reset() override;
  bool IsMonstersUnlocked() const override { return IsBuildingDone(4, 1); }
  bool IsZombiesUnlocked() const override { return IsBuildingDone(7, 1); }
  bool IsAliensUnlocked() const override { return IsBuildingDone(9, 3); }
  bool IsRobotUnlocked() const override { return IsBuildingDone(13, 1); }
  // The special building's level and building, both counted from 0; returns the building.
  static int GetMonstersBuilding(int& level, int& building) { return Special(3, 0, level, building); }
  static int GetZombiesBuilding(int& level, int& building) { return Special(6, 0, level, building); }
  static int GetAliensBuilding(int& level, int& building) { return Special(8, 2, level, building); }
  static int GetRobotBuilding(int& level, int& building) { return Special(12, 0, level, building); }
  int GetHappinessContribution(int level) const override;
  // The building under construction is done: the town's achievement and the happiness text.
  void OnBuildDone() override;

  // Level 1..14; null for any other.
  TownLevel* GetTownLevel(int level) const;
  // The level after this one readies its first building.
  void OnUnlockNextLevelBuilding(TownLevel* level);
  int GetBuildingsDoneCount() const;
  int GetHappiness() const;
  void UpdateHappinessInfo();
  void UpdateLevelsPosition();

  static int GetBuildingsCount(int level) { return TownLevel::BuildingsCount(level); }
  // Level 1..14, building 1..3; -1 outside the town.
  int GetBuildingState(int level, int building) const;
  void SetBuildingState(int level, int building, int state);
  bool IsBuildingDone(int level, int building) const { return GetBuildingState(level, building) == 3; }

  // The column's geometry, in points: the band's bottom, the bottom limit and one level's height.
  float GetBandY() const;
  static float GetLevelsMaxBottomDeltaDistY();
  static float GetLevelsMaxTopDeltaDistY();
  float GetScroll() const { return scroll_; }
  float GetFlingVelocity() const { return flingVelocity_; }
  engine::Sprite* GetHappinessBand() const { return nodes_.happinessBand; }
  engine::Label* GetHappinessLabel() const { return nodes_.happinessLabel; }
  engine::Label* GetProductionLabel() const { return nodes_.productionLabel; }

 private:
  static int Special(int level, int building, int& levelOut, int& buildingOut) {
    levelOut = level;
    buildingOut = building;
    return building;
  }
  // A damaged save loads as the nearest valid town (see the definition).
  void RepairLoadedTown();
  // Keeps the scroll inside the drag limits; true when it had to be held.
  bool ClampScroll();
  float LevelHeight() const;

  TownLayerNodes nodes_;
  TownLevel* levels_[kLevelCount] = {};
  float scroll_ = 0;
  float flingVelocity_ = 0;
  bool moved_ = false;
  engine::Touch* trackedTouch_ = nullptr;
  float touchTime_ = 0;
  float timeSinceMove_ = 0;
  RewardedVideo video_;
};
