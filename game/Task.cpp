/*
 * Counts one task's progress up to its target and tells the main layer about each change. Being
 * achieved is not stored: it means that progress equals the target exactly, which is why the
 * updates cap progress at the target instead of letting it run past. Setup must come before
 * LoadState and SaveState, since it builds their keys and sets the target that loaded progress is
 * limited by.
 */
#include "game/Task.h"

#include <algorithm>
#include <cstdio>

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/SaveKeys.h"

// Until Setup gives a target, progress and target are both 0 and the task counts as achieved, so
// updates made before then do nothing.
bool Task::init() {
  if (!engine::Node::init()) return false;
  progress_ = target_ = xpReward_ = 0;
  rewardCollected_ = false;
  return true;
}

// Changes neither the progress nor the collected flag; those come from LoadState or the updates.
void Task::Setup(int id, int target, const std::string& description, int xpReward) {
  id_ = id;
  // Named once: every load and save names them again.
  char key[64];
  NumberedKey(key, sizeof key, "Task", id_, "_NumAchieved");
  progressKey_ = key;
  NumberedKey(key, sizeof key, "Task", id_, "_RewardCollected");
  rewardKey_ = key;
  target_ = target;
  description_ = description;
  xpReward_ = xpReward;
}

// Restores progress without notifying the main layer. With a target of 10, a saved 15 becomes 10
// and the task loads as achieved. A negative target is treated as 0 for the limit, because
// std::clamp needs a lower bound no greater than the upper one.
void Task::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  progress_ = gm->UserStoreGetIntegerForKey(progressKey_, 0, cloud);
  rewardCollected_ = gm->UserStoreGetBoolForKey(rewardKey_, false, cloud);
  // An edited save may hold anything; progress stays within what the task can show.
  progress_ = std::clamp(progress_, 0, std::max(target_, 0));
}

void Task::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  gm->UserStoreSetIntegerForKey(progressKey_, progress_, cloud);
  gm->UserStoreSetBoolForKey(rewardKey_, rewardCollected_, cloud);
}

// Replaces the count with value instead of adding to it: with a target of 10, a value of 12 is
// stored as 10. Once the task is achieved, later updates return early, so they do not announce the
// achievement again.
void Task::UpdateProgress(int value) {
  if (IsAchieved()) return;
  progress_ = std::min(value, target_);
  NotifyGameOnProgress();
}

// Adds to the count, so 7 plus 5 with a target of 10 stops at 10 and announces the achievement.
void Task::IncrementProgress(int amount) {
  if (IsAchieved()) return;
  // Widened so that a huge amount cannot overflow on its way to the target.
  progress_ = static_cast<int>(std::min<long long>(static_cast<long long>(progress_) + amount, target_));
  NotifyGameOnProgress();
}

// The share done, for example 0.3 for 3 of 10.
float Task::GetProgress() const {
  // Avoids dividing by zero; such a task reports 0 here even though IsAchieved is true for it at
  // zero progress.
  if (target_ == 0) return 0;
  return static_cast<float>(progress_) / static_cast<float>(target_);
}

// Makes the task achievable and its reward collectable again while the target, the reward and the
// keys stay. The main layer is not notified.
void Task::ResetProgress() {
  progress_ = 0;
  rewardCollected_ = false;
}

// Runs after progress has been stored, so IsAchieved already reflects the change, and one update
// leads to one of the two calls, not both. Without a main layer the progress is kept but nobody is
// told.
void Task::NotifyGameOnProgress() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  if (IsAchieved())
    main->OnTaskAchieved(id_);
  else
    main->OnTaskProgressUpdated(id_);
}
