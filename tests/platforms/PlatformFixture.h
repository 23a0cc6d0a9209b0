/*
 * Runs a platform layer without the real main layer: the platform asks a fake host for time,
 * money, managers and milestones, and reports its events to it. A test sets the host's fields,
 * drives the platform through state changes, touches or frames, then reads the page or what the
 * host recorded. The host has to be registered before a platform is made, and platforms are
 * released before host, manager and director go.
 */
#pragma once
// A platform under test: a fake main layer with plain fields, a game manager with an in-memory
// store for the saved keys, and helpers to build a platform of a kind at a level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeStore.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "platforms/PlatformHost.h"
#include "platforms/PlatformKinds.h"
#include "platforms/PlatformLayer.h"

// Answers come straight from the fields, and the kind passed in is ignored, so all platforms of a
// test share one set of values. Changing a field tells the platform nothing; the test must call
// the matching handler or run a frame.
class FakePlatformHost : public PlatformHost {
 public:
  double now = 1000;
  uint64_t productionMultiplier = 0;
  uint64_t speedMultiplier = 0;
  // With 100 here a base pass of 3 s takes 0.03 s.
  double speedDivisor = 1;  // pass time = base / divisor
  int productionPercent = 0;
  std::map<int, bool> investors;
  int managers = 0;
  bool deltaState = false;
  BigNumber oil;
  int cash = 0;
  // Oil made in the delta state is summed here and doesn't reach the oil field.
  BigNumber producedAway;
  int milestonesReached = 0;
  std::vector<int> milestoneLevels;  // level of milestone i + 1
  std::vector<std::pair<int, int>> milestonePopups;
  std::map<int, int> taskIncrements;
  std::map<int, int> taskValues;
  std::vector<std::string> sounds;
  std::vector<std::string> achievements;
  int constructionsStarted = 0;
  int constructionsDone = 0;
  int firstConstructions = 0;
  int fullChanges = 0;
  int oilChanges = 0;
  int bankOpened = 0;
  bool overlay = false;
  bool videoReady = false;
  int videosShown = 0;

  double Now() override { return now; }
  uint64_t GetPlatformTotalProductionMultiplier(int) override { return productionMultiplier; }
  uint64_t GetPlatformTotalProductionSpeedMultiplier(int) override { return speedMultiplier; }
  double CalcPlatformTotalProductionSpeed(int, double base) override { return base / speedDivisor; }
  int GetTotalProductionPercentIncrease() override { return productionPercent; }
  // count comes first so that asking about an unknown investor doesn't add an entry to the map.
  bool IsInvestorActive(int i) override { return investors.count(i) && investors[i]; }
  int GetManagersCount(int) override { return managers; }
  bool IsInDeltaState() override { return deltaState; }
  const BigNumber& GetOil() override { return oil; }
  void AddOil(const BigNumber& a) override { oil.Add(a); }
  void SubOil(const BigNumber& a) override { oil.Sub(a); }
  int GetCash() override { return cash; }
  // Refuses without touching the cash when it falls short: 30 from 20 fails, while 20 from 20
  // succeeds and leaves 0.
  bool SubCash(int a) override {
    if (a > cash) return false;
    cash -= a;
    return true;
  }
  void OnOilChanged(bool, int) override { ++oilChanges; }
  void ProduceOilInDeltaState(const BigNumber& a) override { producedAway.Add(a); }
  void OnOilOnStackFullChanged() override { ++fullChanges; }
  void OnConstructionStart(PlatformLayer*) override { ++constructionsStarted; }
  void OnConstructionDone(PlatformLayer*) override { ++constructionsDone; }
  void OnNeedRebuildChanged() override {}
  void OnCanBuildPlatform(PlatformLayer*) override {}
  void OnFirstConstruction(int) override { ++firstConstructions; }
  void IncrementTask(int id, int amount) override { taskIncrements[id] += amount; }
  // Keeps the latest value, where IncrementTask adds up the amounts.
  void UpdateTask(int id, int value) override { taskValues[id] = value; }
  int GetMilestonesReachedForPlatform(int) override { return milestonesReached; }
  void SetMilestonesReachedForPlatform(int, int n) override { milestonesReached = n; }
  // Milestones count from 1: with levels 10, 25 and 50, milestone 2 gives 25, while 0 and 4 give
  // -1.
  int GetMilestoneRequiredNumOfItems(int i) override {
    return i >= 1 && i <= static_cast<int>(milestoneLevels.size()) ? milestoneLevels[i - 1] : -1;
  }
  void ShowMilestonePopup(int kind, int m) override { milestonePopups.emplace_back(kind, m); }
  void UpdateAchievement(const char* name, int, int) override { achievements.emplace_back(name); }
  bool IsOverlayMenuVisible() override { return overlay; }
  int GetCurrentPage() override { return 1; }
  void PlaySound(const char* name) override { sounds.emplace_back(name); }
  bool CanShowVideoAd() override { return videoReady; }
  void ShowVideoAd() override { ++videosShown; }
  void VideoAdWatchedNow() override {}
  void SendAppEvent(const char*) override {}
  void OpenBank() override { ++bankOpened; }
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's own manager, not launched: only its store is used.
    GameManager::InstallAsGameManager();
    GameManagerBase::Instance()->SetKeyValueStore(&store);
    PlatformLayer::SetDefaultHost(&host);
  }
  // The order matters: platforms go while their host and store still exist, then the default host
  // is cleared because it points into this fixture. The pool is drained last, to let go of what
  // the earlier steps left in it.
  void TearDown() override {
    for (PlatformLayer* p : made_) p->release();
    made_.clear();
    PlatformLayer::SetDefaultHost(nullptr);
    GameManagerBase::DestroyInstance();
    GameManagerBase::SetFactory(nullptr);
    engine::Director::shared().end();
    engine::ReleasePool::shared().drain();
  }

  PlatformLayer* Make(int kind) {
    PlatformLayer* p = CreatePlatformLayer(kind);
    EXPECT_NE(p, nullptr);
    // The fixture holds its own reference, so the platform outlives a drain of the release pool
    // until TearDown releases it.
    p->retain();
    made_.push_back(p);
    return p;
  }
  // A working platform at a level, its first pass full, nothing on the stack.
  PlatformLayer* MakeWorking(int kind, int level) {
    PlatformLayer* p = Make(kind);
    // The level is set before the state, which shapes the page by it. The time left follows
    // SetState so that the pass starts full, and the capacity is then worked out for the level.
    p->NumOfItems = level;
    p->SetState(Working);
    p->ProduceOilTimeLeft = p->GetProduceOilTime();
    p->UpdateOilStackCapacity();
    return p;
  }
  // Runs the platform's own per-frame update.
  void Frames(PlatformLayer* p, int n, float dt = 1.0f / 60) {
    // Calls update directly, past the director: actions stand still, other platforms don't move
    // and the host's clock keeps its value.
    for (int i = 0; i < n; ++i) p->update(dt);
  }

  FakePlatformHost host;
  FakeStore store;

 private:
  std::vector<PlatformLayer*> made_;
};
