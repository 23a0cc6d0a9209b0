#pragma once
// One oil production site of the game and one swipe page of the main screen. The abstract base of
// the fourteen kinds: it holds the state, the level and the prices, turns elapsed time into oil on
// its stack, collects the stack, builds, rebuilds and levels up, and saves its eight keys. A kind
// adds only its production parameters, its price-growth rule and its scenery.
//
// Every oil amount and price is a BigNumber of hundredths of a barrel. All of them, the working
// registers included, are allocated when the platform is created, so nothing on the per-frame path
// allocates.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "framework/MenuLayer.h"
#include "game/BigNumber.h"
#include "game/GameParts.h"
#include "game/PlatformEconomy.h"
#include "game/PlatformEvents.h"
#include "platforms/PlatformPage.h"
#include "platforms/PlatformScenery.h"

namespace engine {
class Button;
class ClipNode;
struct Touch;
class Label;
class Menu;
}  // namespace engine
class PlatformHost;
class MainLayerPools;
class Entity;
class Worker;
namespace engine {
class Action;
class Sprite;
}  // namespace engine

class PlatformLayer : public MenuLayer, public PlatformPart, public PlatformEvents, public PlatformEconomy {
 public:
  // Tags of the page's touchable nodes.
  static constexpr int kTagFinishByVideo = 40;
  static constexpr int kTagFinishForCash = 41;
  static constexpr int kTagSpeedUp = 42;
  static constexpr int kTagFinishByVideoOther = 43;
  static constexpr int kTagMainButton = 38;
  static constexpr int kTagOilStack = 39;

  static constexpr float kUnderConstructionTime = 600;
  static constexpr float kOilDropInterval = 0.2f;
  static constexpr float kCollectDropFlightTime = 0.5f;
  static constexpr float kFillDropFlightTime = 0.77f;
  static constexpr int kMaxOilDrops = 16;
  static constexpr int kMilestoneCount = 102;

  ~PlatformLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "PlatformLayer"; }

  // Where the platform reaches the rest of the game; by default the main layer.
  static void SetDefaultHost(PlatformHost* host);
  static PlatformHost* GetDefaultHost();
  void SetHost(PlatformHost* host) { host_ = host; }
  PlatformHost* GetHost() const { return host_; }

  // --- life cycle ---
  virtual void Setup(int kind);
  void LoadState(bool fromCloud) override;
  void SaveState(bool toCloud) override;
  void Reset() override;
  void BeginPlay() override;
  void OnMainLayerPageChanged() override;
  virtual void SetupPlatformProductionParams();
  virtual int GetLevelUpPriceIncRatePct(int level);
  virtual void SetVisibleWorkingPlatform(bool /*visible*/) {}
  virtual void ShowWorkingPlatform() {}
  virtual float GetWorkingDurationBase() { return 60.0f * (5 + 2 * Kind); }
  virtual float GetWorkingDurationPerItem() { return 90; }
  virtual int GetOilStackCapacityLevelRequiredNumOfItems(int n);
  virtual void OnConstructionDone();
  virtual void OnWorkExpired() { HidePlatformSpecificStuff(false); }
  virtual void SpawnPlatformSpecificStuff() {}
  virtual void HidePlatformSpecificStuff(bool /*reset*/) {}
  void SetState(int state);
  // The main screen shows this platform's page.
  bool IsPageCurrent() const;
  void RefillTime() override {}
  float GetWorkingDurationLeft() const { return 0; }

  // --- the main layer's part interface ---
  engine::Node* GetPlatformNode() override { return this; }
  void Unlock() override;
  int GetPlatformState() const override { return State; }
  int GetPlatformLevel() const override { return NumOfItems; }

  // --- events from the main layer ---
  int GetKind() const override { return Kind; }
  bool HasOilOnStack() const override { return !OilOnStack.IsZero(); }
  void CalcDeltaState(double seconds) override;
  void OnOilChanged(bool announce) override;
  void OnNextManagerHired() override;
  void OnInvestorHired(int investor) override;
  void OnInvestorHireExpired(int investor) override;
  void OnSkillLearned() override { RefreshCapacityAndRate(); }
  void OnTownBuildingDone() override { RefreshCapacityAndRate(); }
  void OnControlOilReservesInATerritory() override { RefreshCapacityAndRate(); }
  void OnBadgeUnlocked() override { RefreshCapacityAndRate(); }
  void OnPlayWithFriendsOilProductionBonusChanged() override { RefreshCapacityAndRate(); }
  // The town built what this late kind waits for: its town-unlock message goes.
  void OnMonstersUnlocked() override { OnTownUnlocked(10); }
  void OnZombiesUnlocked() override { OnTownUnlocked(11); }
  void OnAliensUnlocked() override { OnTownUnlocked(12); }
  void OnRobotUnlocked() override { OnTownUnlocked(13); }
  void OnTownUnlocked(int kind) {
    if (Kind == kind) HideTownUnlockMessage();
  }
  void FinishOilInFlight() override;
  void OnOverlayMenuShow(int menuId) override;
  void OnOverlayMenuHide(int menuId) override;

  // --- production and the oil stack ---
  void UpdateOilProduction(double seconds);
  void ProduceOil(unsigned long long passes);
  const BigNumber& GetProduceOilPerPass();
  double GetProduceOilTime();
  const BigNumber& GetOilProductionPerSec() override;
  float GetOilStackCapacityBaseTime() const {
    return 4500.0f -
           300.0f * (Kind < ToInt(PlatformKind::ScienceLab) ? Kind : ToInt(PlatformKind::ScienceLab));
  }
  float GetOilStackCapacityPerItemTime() const { return 4; }
  float GetOilStackCapacityTime();
  const BigNumber& GetOilStackCapacity();
  float GetOilStackCapacityTimeLeft();
  // The drawn fill of the stack, 0..100 percent.
  int GetOilStackFillPercent();
  void UpdateOilStackCapacity();
  void UpdateProduceOilTimeDueCharacterChange();
  bool IsOilStackFull() override;
  void OnOilStackChanged();
  void ReduceOilOnStack(const BigNumber& amount) override;
  BigNumber GetOilOnStack() const override { return OilOnStack; }
  // A tap on the stack: the whole stack flies to the balance.
  void CollectOilStack();
  // Oil produced this pass but not yet on the stack or in the balance.
  int GetOilDropsInFlight() const;

  // --- construction, level-up and prices ---
  const BigNumber& GetLevelUpPrice() override;
  const BigNumber& GetRebuildPrice();
  int GetFinishBuildPrice() const;
  float GetBuildTapTimeReduction() const { return 1; }
  void Build();
  void LevelUp(bool free);
  void SpeedUpConstruction();
  void FinishConstructionForCash();
  void FinishConstructionByVideo(int purpose);
  void OnVideoAdVideoCompleted(bool skipped) override;
  void OnVideoAdDidHide() override;
  void MenuCallback(engine::Node* sender) override;
  bool HandleTouchesForSwipePages(engine::Touch* touch) override;
  void UpdateLevelUpMenuItem(bool showPrice);
  void UpdateLevelUpPriceMenuItem();
  bool IsMainButtonEnabled() const;
  std::string GetName(bool upperCase) const override;

  bool IsKind(PlatformKind kind) const { return Kind == ToInt(kind); }

  // --- fields read directly by the game ---
  int Kind = 0;
  int State = 0;
  std::string Name;
  BigNumber BuildPrice;
  BigNumber LevelUpPrice;
  int LevelUpPriceIncRatePct = 0;
  BigNumber ProduceOilPerPassBase;
  double ProduceOilTimeBase = 0;
  double ProduceOilTimeLeft = 0;
  int NumOfItems = 0;
  BigNumber OilOnStack;
  BigNumber OilWaitingToDrop;
  bool OilStackCapacityDirty = true;
  int OilStackCapacityLevel = 1;
  BigNumber OilStackCapacity;
  BigNumber ProductionRateScaled;
  bool Rebuilding = false;
  float UnderConstructionTime = kUnderConstructionTime;
  float TMinusUnderConstruction = 0;
  float TimeSinceLastOilDrop = 0;
  bool VideoAdSkipped = false;
  int VideoAdPurpose = -1;
  uint64_t ProduceOilSpeedMultiplier = 0;
  double ProduceOilTime = 0;

 protected:
  // --- what the kinds' scenery shares (PlatformKindVisuals.cpp) ---
  MainLayerPools* Pools() const;
  // The start-of-play catch-up is replaying elapsed time: characters vanish at once.
  bool IsCatchingUp() const;
  // Sends the kind's characters away (the missing ones skipped): at once during the catch-up.
  void HideCharacters(std::initializer_list<Entity*> characters) const;
  template <typename Character, size_t N>
  void HideCharacters(Character* const (&characters)[N]) const {
    for (Character* character : characters) HideCharacters({character});
  }
  void PlayPageSound(const char* name);
  int PlayLoopingSound(const char* name);
  // Stops the loop and forgets its id (-1).
  void StopLoopingSound(int& audioId);
  // Starts the loop when the page is current and it is not playing yet (never twice at once).
  void PlayLoopingSoundOnPage(const char* name, int& audioId);
  // After a page change: the loop plays while the page is current and heard is true; stops else.
  void FollowPageWithLoopingSound(const char* name, int& audioId, bool heard);
  // ... heard while the platform works.
  void FollowPageWithLoopingSound(const char* name, int& audioId);
  // After a page change: a vehicle's engine loop plays while the page is current and the vehicle
  // is out on its trip (driving, or standing at its stop).
  void FollowPageWithEngineSound(const char* name, int tripState, int& audioId);
  // A picture on the page at z, invisible until the platform works; null when it cannot be read.
  engine::Sprite* CreateMachineSprite(const char* file, engine::Vec2 position, engine::Vec2 anchor, int z);
  // A ground decoration (default anchor, z 2), visible in every state.
  engine::Sprite* CreateDecoration(const char* file, engine::Vec2 position);
  // Out of the ground: y scale (or the whole scale) from 0 back to 1 with an ease-back-out, after
  // the delay in seconds.
  static void Grow(engine::Sprite* sprite, bool wholeScale, float delay = 0);
  // The frame animation of the files in order, repeated forever and retained by the caller.
  static engine::Action* CreateFrameLoop(const char* format, int first, int last, float delay);
  // Runs the retained loop again once the sprite's grow (or anything else) has ended.
  static void KeepLooping(engine::Sprite* sprite, engine::Action* loop);
  // A random depth on the ground platform's front face.
  float DrawGroundBandY() const;
  // One draw of lrand48() / 2^31, uniform in [0, 1).
  static float DrawRandom();
  // The wall clock the page's cosmetic timers run on (0 without a game manager).
  static double WallClockNow();
  // A cosmetic timer on that clock has run its interval since last; a clock set back counts as due.
  static bool IsDue(double now, double last, double interval) { return now < last || now >= last + interval; }
  // A worker's pose timing (3 to 5 s) and its poses; walking is set apart.
  static void SetUpWorkerPoses(Worker* worker, std::span<const int> poses);

  // Sets the five production numbers of a kind (the kinds call this from their override).
  void SetProductionParams(const char* levelUpPrice, const char* buildPrice, uint32_t buildFactor,
                           double passTime, int growthPct, const char* perPass);
  bool IsFullSignShown() const { return fullSignShown_; }

 private:
  struct OilDrop {
    bool live = false;
    bool collect = false;
    float age = 0;
    BigNumber amount;
  };

  void CreateOilDropFill(const BigNumber& amount);
  void CreateOilDropCollect(const BigNumber& amount);
  void UpdateOilDrops(float dt);
  void OnOilDropDone(OilDrop& drop);
  void UpdateConstruction(float dt);
  void RefreshCapacityAndRate();
  // A manager (with the manager badge) or an investor came or went.
  void RefreshAfterCharacterChange(bool manager);
  void SetVisibleOilStackFull(bool visible);
  void BuildPage();
  void ReadBig(const char* key, BigNumber& value, bool cloud);
  void KeyName(const char* suffix);
  PlatformHost& Host() const;

  PlatformHost* host_ = nullptr;
  // Working registers.
  BigNumber Hundred;
  BigNumber perPass_;
  BigNumber perSec_;
  BigNumber levelUpPriceDiscounted_;
  BigNumber rebuildPrice_;
  BigNumber room_;
  BigNumber saveStack_;
  OilDrop drops_[kMaxOilDrops];
  bool fullSignShown_ = false;
  bool stackVisible_ = false;
  bool menuDisabledByMilestone_ = false;
  char key_[64] = {};
  std::string text_;
  engine::Menu* buttonMenu_ = nullptr;
  engine::Button* mainButton_ = nullptr;
  engine::Node* oilStack_ = nullptr;
  engine::Node* finishByVideo_ = nullptr;
  engine::Node* finishForCash_ = nullptr;
  engine::Node* speedUp_ = nullptr;

  // page, drops, scenery, offline
 public:
  // --- shared scenery (PlatformScenery.cpp) ---
  float GetGroundPlatformTopY() const;
  float GetGroundPlatformHeight() const;
  float GetGroundLayerTopHeight() const;
  float GetGroundLayerBottomHeight() const;
  engine::ClipNode* GetClippingNode();
  // Where the page's nodes go: the clipping node.
  engine::Node* GetPageParent();
  void AddChildToClippingNode(engine::Node* node, int z);
  void CreateSky(const engine::Color3B& colour);
  void CreateGroundPlatform(const engine::Color3B& colour);
  void CreateGroundLayerTop(const engine::Color3B& colour);
  void CreateGroundLayerBottom(const engine::Color3B& colour);
  void CreateGroundBase(const engine::Color3B& colour);
  void CreateBackdrop(const char* file);
  void CreateCloudSmall(const char* file, int side, bool inFront);
  void CreateCloudBig(const char* file, int side, bool inFront);
  static void UpdateCloudPosition(float dt, engine::Vec2& position, engine::Vec2 home, engine::Vec2& velocity,
                                  float speed);
  void UpdateClouds(float dt);
  // The eight creators with the kind's colours and pictures, once.
  void CreateSharedScenery();
  const PlatformSceneryNodes& GetScenery() const { return scenery_; }
  bool HasWorkers() const;
  bool HasGeologistAndGeophysicist() const;
  bool HasScientist() const;
  bool HasMonsters() const;
  bool HasZombies() const;
  bool HasAliens() const;
  bool HasRobot() const;

  // --- drops and tap labels (PlatformPageEffects.cpp) ---
  void CreateOilDropNode(bool collect, const BigNumber& amount);
  // The drop's amount flies in a free slot of the drop list (or lands at once when none is free).
  void LaunchOilDrop(bool collect, const BigNumber& amount);
  ::OilDrop* GetOilDropFromFreeList();
  void OnOilDropNodeDone(::OilDrop* drop);
  void CreateTapOil(engine::Vec2 position, const BigNumber& amount, bool isCash) override;
  void OnTapOilDone(::TapOil* tap);
  void CreateMovableInfoLabel(engine::Vec2 position, const std::string& text);
  void OnMovableInfoLabelDone(::MovableInfoLabel* label);
  // The drawn height of the oil on the stack, and the stack's base.
  float GetOilStackFillHeight() const;
  engine::Vec2 GetOilStackBase() const;

  // --- the page's controls (PlatformPage.cpp) ---
  static void SetPageServices(PlatformPageServices* services);
  static PlatformPageServices& PageServices();
  void BuildPageNodes();
  void ApplyPageState();
  void ResetPage();
  void UpdatePage(float dt);
  void PageMenuCallback(engine::Node* sender);
  void MenuOnSelectedCallback(engine::Node* sender);
  bool HandleTouchesForPage(engine::Touch* touch);
  void LayoutMainButton(bool showPrice);
  void ShowPlatformName();
  void ShowHireManagerHint();
  void ShowCollectOilTip();
  // A falling drop reached the stack: the collect-oil hand may point at it.
  void OnFillDropLanded();
  void HideCollectOilTip();
  bool IsCollectOilTipVisible() const;
  void ShowInfoOilStackCapacity();
  void HideInfoOilStackCapacity();
  bool IsInfoOilStackCapacityVisible() const;
  void UpdateInfoOilStackCapacity();
  void UpdateProductionRateLabel();
  void UpdateProduceOilProgress();
  void UpdateOilStackCapacityFill();
  void UpdateMilestone();
  void UpdateManager();
  void ShowOilStackFull(bool show);
  void SetVisibleOilStack(bool show);
  void SetVisibleProduceOilProgress(bool show);
  void SetVisibleMenu(bool show);
  void SetVisibleUnderConstruction(bool show);
  void SetVisibleLocked(bool show);
  void SetVisibleMilestones(bool show);
  void SetVisibleManagers(bool show);
  void ShowUnderConstruction();
  void ShowTownUnlockMessage(const char* text);
  void ShowTownUnlockIfNeeded();
  void HideTownUnlockMessage();
  // The main screen settled on this page.
  void OnPageShown();
  void UpdateTimebar() {}
  void UpdateInfoTime() {}
  void ShowInfoTime() {}
  void HideInfoTime() {}
  void SetVisibleTimebar(bool) {}
  engine::Vec2 GetLevelUpMenuItemPosition() const override;
  bool IsBuildAffordable() const override;
  const PlatformPageNodes& GetPage() const { return page_; }

 private:
  void CreateCloud(PlatformSceneryNodes::Cloud& cloud, const char* file, int side, bool inFront);
  engine::ClipNode* clippingNode_ = nullptr;
  PlatformSceneryNodes scenery_;
  PlatformPageNodes page_;
  std::string pageText_;
};

// The level bonus percent d of a platform at a level (0 up to level 200).
uint64_t PlatformLevelBonusPercent(int level);
