#pragma once
// One of the fixed tasks: progress towards a target, and whether its experience-point reward was
// collected. The main layer owns all of them and saves them with the rest of the game.
#include <string>

#include "engine/Node.h"
#include "framework/UserStore.h"

class Task : public engine::Node {
 public:
  static Task* create() { return engine::makeNode<Task>(); }
  bool init() override;
  const char* typeName() const override { return "Task"; }

  void Setup(int id, int target, const std::string& description, int xpReward);
  void LoadState(bool cloud);
  void SaveState(bool cloud);
  void UpdateProgress(int value);
  void IncrementProgress(int amount);
  bool IsAchieved() const { return progress_ == target_; }
  float GetProgress() const;
  void CollectReward() { rewardCollected_ = true; }
  void ResetProgress();

  int GetId() const { return id_; }
  int GetTarget() const { return target_; }
  int GetProgressCount() const { return progress_; }
  int GetXPReward() const { return xpReward_; }
  bool IsRewardCollected() const { return rewardCollected_; }
  const std::string& GetDescription() const { return description_; }

 private:
  void NotifyGameOnProgress();

  int id_ = 0;
  std::string description_;
  int progress_ = 0;
  int target_ = 0;
  int xpReward_ = 0;
  bool rewardCollected_ = false;
  UserStoreKey progressKey_{"Task0_NumAchieved"};    // "Task%i_NumAchieved"
  UserStoreKey rewardKey_{"Task0_RewardCollected"};  // "Task%i_RewardCollected"
};
