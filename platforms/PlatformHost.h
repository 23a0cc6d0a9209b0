#pragma once
// Everything a platform asks of the rest of the game: the main layer's balances, multipliers,
// tasks and milestones, and the few services (sounds, videos, screens). The game uses the main
// layer's implementation (MainLayerPlatformHost); tests give a platform a small fake.
#include <cstdint>

#include "game/BigNumber.h"

class MainLayerPools;
class PlatformLayer;

class PlatformHost {
 public:
  virtual ~PlatformHost() = default;

  virtual double Now() = 0;

  // --- production ---
  // 0 means no multiplier.
  virtual uint64_t GetPlatformTotalProductionMultiplier(int kind) = 0;
  virtual uint64_t GetPlatformTotalProductionSpeedMultiplier(int kind) = 0;
  virtual double CalcPlatformTotalProductionSpeed(int kind, double baseSeconds) = 0;
  virtual int GetTotalProductionPercentIncrease() = 0;
  virtual bool IsInvestorActive(int investor) = 0;
  virtual int GetManagersCount(int kind) = 0;
  // The offline catch-up is running: produced oil goes straight onto the stacks.
  virtual bool IsInDeltaState() = 0;

  // --- balances ---
  virtual const BigNumber& GetOil() = 0;
  virtual void AddOil(const BigNumber& amount) = 0;
  virtual void SubOil(const BigNumber& amount) = 0;
  virtual int GetCash() = 0;
  virtual bool SubCash(int amount) = 0;
  virtual void OnOilChanged(bool announce, int pulse) = 0;
  virtual void ProduceOilInDeltaState(const BigNumber& amount) = 0;
  virtual void OnOilOnStackFullChanged() = 0;

  // --- construction, levels and milestones ---
  virtual void OnConstructionStart(PlatformLayer* platform) = 0;
  virtual void OnConstructionDone(PlatformLayer* platform) = 0;
  virtual void OnNeedRebuildChanged() = 0;
  virtual void OnCanBuildPlatform(PlatformLayer* platform) = 0;
  // The first construction of a kind arms the feature introductions that it opens.
  virtual void OnFirstConstruction(int kind) = 0;
  virtual void IncrementTask(int id, int amount) = 0;
  virtual void UpdateTask(int id, int value) = 0;
  virtual int GetMilestonesReachedForPlatform(int kind) = 0;
  virtual void SetMilestonesReachedForPlatform(int kind, int count) = 0;
  virtual int GetMilestoneRequiredNumOfItems(int milestone) = 0;
  virtual void ShowMilestonePopup(int kind, int milestone) = 0;
  virtual void UpdateAchievement(const char* name, int value, int target) = 0;

  // --- screens and services ---
  virtual bool IsOverlayMenuVisible() = 0;
  virtual int GetCurrentPage() = 0;
  virtual void PlaySound(const char* name) = 0;
  virtual bool CanShowVideoAd() = 0;
  virtual void ShowVideoAd() = 0;
  virtual void VideoAdWatchedNow() = 0;
  virtual void SendAppEvent(const char* name) = 0;
  // The bank, set to just close when it is done.
  virtual void OpenBank() = 0;

  // --- the collect-oil tip ---
  // The tip showed or went (the main screen's tap-oil hand gives way to it, or follows it).
  virtual void OnShowCollectOilTip(PlatformLayer* /*platform*/) {}
  virtual void OnHideCollectOilTip(PlatformLayer* /*platform*/) {}
  // The player collected a stack while the tip showed; the next tip waits 15 s after it.
  virtual void SetCollectOilTipNow() { lastCollectOilTipTime_ = Now(); }
  virtual double GetLastCollectOilTipTime() { return lastCollectOilTipTime_; }
  // Where the page's characters and effects come from; none, and the page stays without them.
  virtual MainLayerPools* GetPools() { return nullptr; }

 private:
  double lastCollectOilTipTime_ = 0;
};
