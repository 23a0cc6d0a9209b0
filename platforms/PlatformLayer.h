#pragma once
// One oil production site of the game and one swipe page of the main screen. The abstract base of
// the fourteen kinds: it holds the state, the level and the prices, turns elapsed time into oil on
// its stack, collects the stack, builds, rebuilds and levels up, and saves its eight keys. A kind
// adds only its production parameters, its price-growth rule and its scenery.
//
// Every oil amount and price is a BigNumber of hundredths of a barrel. All of them, the working
// registers included, are allocated when the platform is created, so nothing on the per-frame path
// allocates.
#include <cstdint>
#include <string>

#include "framework/MenuLayer.h"
#include "game/BigNumber.h"
#include "game/GameParts.h"
#include "game/PlatformEconomy.h"
#include "game/PlatformEvents.h"

namespace engine {
class Button;
class Label;
class Menu;
}  // namespace engine
class PlatformHost;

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
  virtual void OnMainLayerPageChanged();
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
  void RefillTime() {}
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
  void OnMonstersUnlocked() override {}
  void OnZombiesUnlocked() override {}
  void OnAliensUnlocked() override {}
  void OnRobotUnlocked() override {}
  void FinishOilInFlight() override;
  void OnOverlayMenuShow(int menuId) override;
  void OnOverlayMenuHide(int menuId) override;

  // --- production and the oil stack ---
  void UpdateOilProduction(double seconds);
  void ProduceOil(unsigned long long passes);
  const BigNumber& GetProduceOilPerPass();
  double GetProduceOilTime();
  const BigNumber& GetOilProductionPerSec() override;
  float GetOilStackCapacityBaseTime() const { return 4500.0f - 300.0f * (Kind < 9 ? Kind : 9); }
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
  void ReduceOilOnStack(const BigNumber& amount);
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
  std::string GetName(bool upperCase) const;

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
  void RefreshAfterCharacterChange();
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
};

// The level bonus percent d of a platform at a level (0 up to level 200).
uint64_t PlatformLevelBonusPercent(int level);
