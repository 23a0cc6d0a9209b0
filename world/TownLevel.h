#pragma once
// One level of the town: a strip of three buildings (two on level 10) bought strictly one after
// another. The level keeps its buildings' states and their save keys, prices and times them, runs
// the purchase, the finish-for-cash and the end of a construction, which readies the next building
// and unlocks a late platform kind when the building is one of the four special ones. Its look
// (sky, road, clouds, trees, the pictures that come and go with the level's visibility, the
// floating building names) is in TownLevelScenery.cpp.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "framework/List.h"

namespace engine {
class Action;
class Label;
class ParticleEmitter;
class Sprite;
class Texture;
struct Touch;
}  // namespace engine
class BuildingNameLabel;
class TownLayer;

// The nodes a level makes from its layout tables: the scenery's strips and label, and the
// popups, each made on its first showing.
struct TownLevelNodes {
  engine::Sprite* sky = nullptr;
  engine::Sprite* road = nullptr;
  engine::Sprite* darkConcrete = nullptr;
  engine::Sprite* lightConcrete = nullptr;
  engine::Label* levelLabel = nullptr;
  engine::Sprite* buyPopup = nullptr;
  engine::Label* buyName = nullptr;
  engine::Sprite* buyCashIcon = nullptr;
  engine::Label* buyPrice = nullptr;
  engine::Label* buyHappiness = nullptr;
  engine::Sprite* progressPopup = nullptr;
  engine::Label* progressTitle = nullptr;
  engine::Label* progressTime = nullptr;
  engine::Sprite* watchAdPopup = nullptr;
  engine::Sprite* videoIcon = nullptr;
  engine::Label* watchAdText = nullptr;
  engine::Sprite* finishButton = nullptr;
  engine::Label* finishPrice = nullptr;
  engine::Sprite* finishCashIcon = nullptr;
  engine::Sprite* bonusPopup = nullptr;
  engine::Label* bonusLabel = nullptr;
};

// The saved state of one building.
enum class TownBuildingState : int32_t { Locked = 0, ReadyToBuild = 1, BuildInProgress = 2, Done = 3 };

class TownLevel : public engine::Node {
 public:
  static constexpr int kLevelCount = 14;
  static constexpr int kMaxBuildings = 3;
  // Price = bonus × (level + 5) cash; build time = price × 4 minutes.
  static constexpr int kPriceLevelOffset = 5;
  static constexpr float kBuildSecondsPerCash = 4 * 60;
  // A watched video cuts a fifth of the build time; one cash finishes five started minutes.
  static constexpr float kWatchAdReductionDivisor = 5;
  static constexpr float kFinishMinutesPerCash = 5;
  // Item tags of the level's touchable nodes.
  enum Tag {
    kTagBuy = 4,
    kTagFinish = 41,
    kTagWatchAd = 49,
    kTagBuilding1 = 167,
    kTagBuilding2,
    kTagBuilding3
  };

  // Geometry of a level in units, from the bottom: road, two concrete strips, then the ground line
  // of the pictures; the sky fills the rest.
  static constexpr float kRoadHeight = 100;
  static constexpr float kConcreteHeight = 10;
  static constexpr float kSkyHeight = 760;
  static constexpr float kGroundY = 120;
  static constexpr int kMaxClouds = 4;
  static constexpr int kMaxTrees = 2;
  static constexpr int kLaneMarks = 9;

  static TownLevel* create() { return engine::makeNode<TownLevel>(); }
  ~TownLevel() override;
  bool init() override;
  const char* typeName() const override { return "TownLevel"; }

  // Stores the level number, builds the scenery and the building icons; level 1 starts with its
  // first building ready.
  void Setup(int level);
  int GetLevel() const { return level_; }

  // --- the building table (index 0..2 = building 1..3; 0 or "BUILDING NAME" outside it) ---
  int GetBuildingsCount() const { return BuildingsCount(level_); }
  static int BuildingsCount(int level) { return level == 10 ? 2 : 3; }
  int GetBuildingHappinessBonus(int index) const;
  int GetBuildingPrice(int index) const;
  float GetBuildingBuildTime(int index) const;
  const char* GetBuildingName(int index) const;
  float GetBuildingPositionX(int index) const;

  // --- the states ---
  // -1 outside the level.
  int GetBuildingState(int index) const;
  // Sets a state as it is (tests and the town's load repair); outside 0..3 reads as locked.
  void SetBuildingState(int index, int state);
  int GetBuildInProgressBuildingIndex() const { return FirstInState(TownBuildingState::BuildInProgress); }
  bool IsBuildInProgress() const { return GetBuildInProgressBuildingIndex() >= 0; }
  int GetReadyToBuildBuildingIndex() const { return FirstInState(TownBuildingState::ReadyToBuild); }
  bool IsBuildingDone(int index) const { return GetBuildingState(index) == int(TownBuildingState::Done); }
  int GetBuildingDoneCount() const;
  // The sum of the bonuses of the done buildings (0..8).
  int GetHappinessContribution() const;
  // A fifth of the running building's build time; 0 when none runs.
  float GetBuildWatchAdTimeReduction() const;
  // One cash for each started 5 minutes left of the running construction, never below 0.
  int GetFinishBuildPrice() const;

  static float GetHeight();
  static float GetSkyHeight();
  static float GetRoadHeight();
  static float GetConcreteLayerHeight();

  // --- the scenery ---
  void CreateSky(engine::Color3B colour);
  void CreateCloud(int kind, float x, float y);
  void CreateTree(int kind, float x);
  void CreateRoad();
  void CreateConcrete();
  float GetBackdropDeltaX() const;
  // Drifts one cloud inside the square around its home.
  void UpdateCloud(int slot, float dt);
  // Inside the visible band of the town screen.
  bool IsOnScreen() const;
  bool IsOnScreenFlag() const { return onScreen_; }
  // The pictures load when the level comes into the band and go when it leaves.
  void OnPositionChanged();
  void LoadSprites();
  void UnloadSprites();
  void OnImageAsyncLoaded(engine::Texture* texture);
  engine::Sprite* GetBackdrop() const { return backdrop_; }
  engine::Sprite* GetBuildingSprite(int index) const;
  engine::Sprite* GetCloud(int slot) const {
    return slot >= 0 && slot < kMaxClouds ? clouds_[slot].sprite : nullptr;
  }
  engine::Vec2 GetCloudHome(int slot) const { return clouds_[slot].home; }
  engine::Sprite* GetTree(int slot) const { return slot >= 0 && slot < kMaxTrees ? trees_[slot] : nullptr; }
  engine::Sprite* GetBuildingIcon(int index) const;
  engine::Sprite* GetJackhammerDude() const { return worker_; }
  engine::ParticleEmitter* GetSparkles() const { return sparkles_; }
  engine::Sprite* GetBonusPlatformPopup() const { return nodes_.bonusPopup; }
  engine::Label* GetBonusPlatformLabel() const { return nodes_.bonusLabel; }
  const TownLevelNodes& GetNodes() const { return nodes_; }

  // --- the building names ---
  BuildingNameLabel* CreateBuildingNameLabel(engine::Vec2 position, const std::string& text);
  BuildingNameLabel* GetBuildingNameLabelFromFreeList();
  void OnBuildingNameLabelDone(BuildingNameLabel* label);
  const List<BuildingNameLabel*>& GetLiveNameLabels() const { return liveLabels_; }
  const List<BuildingNameLabel*>& GetFreeNameLabels() const { return freeLabels_; }

  // --- what the player does ---
  // Buys the ready building when the cash reaches its price: the cash is taken and its construction
  // starts. False (nothing changes, the town's not-enough-cash dialog opens) otherwise.
  bool BuyReadyBuilding();
  // Pays the finish price: the construction ends in the main layer's next update.
  bool FinishBuildNow();

  // --- the screen ---
  void OnLayerShow();
  void OnLayerHide();
  // A tap: the popup buttons first, then the buildings. True when something was hit.
  bool HandleTouch(engine::Touch* touch);
  void update(float dt) override;
  void ShowBuyPopup();
  void HideBuyPopup();
  void ShowBuildProgressPopup();
  void HideBuildProgressPopup();
  void ShowWatchAdPopup();
  void HideWatchAdPopup();
  void ShowBuildFinishPopup();
  void HideBuildFinishPopup();
  void ShowBonusPlatformPopup(int buildingIndex, int kind);
  void HideBonusPlatformPopup();
  void ShowJackhammerDude();

  void SaveState(bool cloud);
  void LoadState(bool cloud);
  void Reset();
  // The building under construction is done; false when none was.
  bool OnBuildDone();
  void OnPreviousLevelDone();

 private:
  int FirstInState(TownBuildingState state) const;
  TownLayer* Town() const;
  void ShowNotEnoughCash() const;

  void HandleTag(int tag);
  // The level's pictures are named by level (and building) number.
  void PictureName(char* buffer, size_t size, int building) const;
  engine::Sprite* MakeBuildingSprite(engine::Texture* texture, int index);
  void StopSparkles();
  // Hides the bonus-platform popup when the special kind of that building is not yet unlocked.
  void HideBonusPopupFor(int index);
  void CreateBuildingIcons();

  struct Cloud {
    engine::Sprite* sprite = nullptr;
    engine::Vec2 home;
    engine::Vec2 velocity;
    float speed = 0;
  };

  int level_ = 1;
  bool onScreen_ = false;
  engine::Sprite* laneMarks_[kLaneMarks] = {};
  Cloud clouds_[kMaxClouds];
  engine::Sprite* trees_[kMaxTrees] = {};
  engine::Sprite* backdrop_ = nullptr;
  engine::Sprite* buildings_[kMaxBuildings] = {};
  engine::Sprite* icons_[kMaxBuildings] = {};
  engine::Sprite* worker_ = nullptr;
  engine::Action* workerAnimation_ = nullptr;
  engine::ParticleEmitter* sparkles_ = nullptr;
  List<BuildingNameLabel*> liveLabels_;
  List<BuildingNameLabel*> freeLabels_;
  TownLevelNodes nodes_;
  TownBuildingState states_[kMaxBuildings] = {};
  float videoPulseDirection_ = -1;
};
