#include "game/Task.h"

#include <algorithm>
#include <cstdio>

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/SaveKeys.h"

bool Task::init() {
  if (!engine::Node::init()) return false;
  progress_ = target_ = xpReward_ = 0;
  rewardCollected_ = false;
  return true;
}

void Task::Setup(int id, int target, const std::string& description, int xpReward) {
  id_ = id;
  target_ = target;
  description_ = description;
  xpReward_ = xpReward;
}

void Task::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  NumberedKey(key, sizeof key, "Task", id_, "_NumAchieved");
  progress_ = gm->UserStoreGetIntegerForKey(key, 0, cloud);
  NumberedKey(key, sizeof key, "Task", id_, "_RewardCollected");
  rewardCollected_ = gm->UserStoreGetBoolForKey(key, false, cloud);
  // An edited save may hold anything; progress stays within what the task can show.
  progress_ = std::clamp(progress_, 0, std::max(target_, 0));
}

void Task::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  NumberedKey(key, sizeof key, "Task", id_, "_NumAchieved");
  gm->UserStoreSetIntegerForKey(key, progress_, cloud);
  NumberedKey(key, sizeof key, "Task", id_, "_RewardCollected");
  gm->UserStoreSetBoolForKey(key, rewardCollected_, cloud);
}

void Task::UpdateProgress(int value) {
  if (IsAchieved()) return;
  progress_ = std::min(value, target_);
  NotifyGameOnProgress();
}

void Task::IncrementProgress(int amount) {
  if (IsAchieved()) return;
  // Widened so that a huge amount cannot overflow on its way to the target.
  progress_ = static_cast<int>(std::min<long long>(static_cast<long long>(progress_) + amount, target_));
  NotifyGameOnProgress();
}

float Task::GetProgress() const {
  if (target_ == 0) return 0;
  return static_cast<float>(progress_) / static_cast<float>(target_);
}

void Task::ResetProgress() {
  progress_ = 0;
  rewardCollected_ = false;
}

void Task::NotifyGameOnProgress() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  if (IsAchieved())
    main->OnTaskAchieved(id_);
  else
    main->OnTaskProgressUpdated(id_);
}
