/*
 * Declares the concrete host that platform code talks to when it needs something from the game.
 * Calls run both ways in meaning: some ask for values such as time, oil, cash, multipliers and
 * milestones, some change them, and others report what a platform has just done, such as starting
 * construction. Platforms see only the PlatformHost interface, so they need not depend on the main
 * layer's class. The host declares a single data member of its own, a BigNumber.
 */
#pragma once
// The platforms' way into the running game: the main layer (menu 0) through the game manager.
#include "platforms/PlatformHost.h"

class MainLayer;

class MainLayerPlatformHost : public PlatformHost {
 public:
  double Now() override;
  uint64_t GetPlatformTotalProductionMultiplier(int kind) override;
  uint64_t GetPlatformTotalProductionSpeedMultiplier(int kind) override;
  double CalcPlatformTotalProductionSpeed(int kind, double baseSeconds) override;
  int GetTotalProductionPercentIncrease() override;
  bool IsInvestorActive(int investor) override;
  int GetManagersCount(int kind) override;
  bool IsInDeltaState() override;
  // The result is a reference, so the BigNumber behind it has to outlive the call; a local value
  // could not serve here.
  const BigNumber& GetOil() override;
  void AddOil(const BigNumber& amount) override;
  void SubOil(const BigNumber& amount) override;
  int GetCash() override;
  bool SubCash(int amount) override;
  void OnOilChanged(bool announce, int pulse) override;
  void ProduceOilInDeltaState(const BigNumber& amount) override;
  void OnOilOnStackFullChanged() override;
  void OnConstructionStart(PlatformLayer* platform) override;
  void OnConstructionDone(PlatformLayer* platform) override;
  void OnNeedRebuildChanged() override;
  void OnCanBuildPlatform(PlatformLayer* platform) override;
  void OnFirstConstruction(int kind) override;
  void IncrementTask(int id, int amount) override;
  void UpdateTask(int id, int value) override;
  int GetMilestonesReachedForPlatform(int kind) override;
  void SetMilestonesReachedForPlatform(int kind, int count) override;
  int GetMilestoneRequiredNumOfItems(int milestone) override;
  void ShowMilestonePopup(int kind, int milestone) override;
  void UpdateAchievement(const char* name, int value, int target) override;
  bool IsOverlayMenuVisible() override;
  int GetCurrentPage() override;
  void PlaySound(const char* name) override;
  bool CanShowVideoAd() override;
  void ShowVideoAd() override;
  void VideoAdWatchedNow() override;
  // The empty body drops the event, and the parameter name is commented out because nothing reads
  // it.
  void SendAppEvent(const char* /*name*/) override {}
  void OpenBank() override;
  void OnShowCollectOilTip(PlatformLayer* platform) override;
  void OnHideCollectOilTip(PlatformLayer* platform) override;
  void SetCollectOilTipNow() override;
  double GetLastCollectOilTipTime() override;
  MainLayerPools* GetPools() override;

 private:
  MainLayer* Main();
  BigNumber none_;
};

// Makes the game create its fourteen platforms through the main layer's factory.
void RegisterPlatforms();
