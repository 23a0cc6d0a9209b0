#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager& ActionManager::shared() {
  static ActionManager m;
  return m;
}

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target || target->destroying_) return;
  action->retain();
  if (action->runningOn_) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [action](const Entry& e) { return e.action == action; });
    if (it != entries_.end()) detach(static_cast<size_t>(it - entries_.begin()));
  }
  entries_.push_back({action, target});
  action->runningOn_ = target;
  ++target->runningActions_;
  ++running_;
  action->start(target);
  settle();
}

void ActionManager::detach(size_t index) {
  Entry e = entries_[index];
  entries_[index].action = nullptr;
  hasDead_ = true;
  e.action->runningOn_ = nullptr;
  --e.target->runningActions_;
  --running_;
  // A node being destroyed is no longer whole: the action only forgets it.
  if (e.target->destroying_) {
    e.action->target_ = nullptr;
  } else {
    e.action->stop();
  }
  toRelease_.push_back(e.action);
}

// Drops removed entries and releases their actions once no update is walking the list. Releasing
// may destroy nodes whose destructors come back here, hence the guard and the loop.
void ActionManager::settle() {
  if (updating_ || settling_) return;
  settling_ = true;
  if (hasDead_) {
    std::erase_if(entries_, [](const Entry& e) { return e.action == nullptr; });
    hasDead_ = false;
  }
  while (!toRelease_.empty()) {
    std::swap(toRelease_, releasing_);
    for (Action* a : releasing_) a->release();
    releasing_.clear();
    if (hasDead_) {
      std::erase_if(entries_, [](const Entry& e) { return e.action == nullptr; });
      hasDead_ = false;
    }
  }
  settling_ = false;
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->runningOn_) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].action == action) {
      detach(i);
      break;
    }
  }
  settle();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  if (!target || target->runningActions_ == 0) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.action && e.target == target && e.action->getTag() == tag) {
      detach(i);
      break;
    }
  }
  settle();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  if (!target || target->runningActions_ == 0) return;
  for (size_t i = 0; i < entries_.size() && target->runningActions_ > 0; ++i) {
    if (entries_[i].action && entries_[i].target == target) detach(i);
  }
  settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (!target || target->runningActions_ == 0) return nullptr;
  for (const Entry& e : entries_)
    if (e.action && e.target == target && e.action->getTag() == tag) return e.action;
  return nullptr;
}

int ActionManager::numberOfRunningActions(const Node* target) const {
  return target ? target->runningActions_ : 0;
}

void ActionManager::pauseTarget(const Node* target) {
  if (target) const_cast<Node*>(target)->actionsPaused_ = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (target) const_cast<Node*>(target)->actionsPaused_ = false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return target && target->actionsPaused_; }

void ActionManager::update(float dt) {
  if (updating_) return;
  updating_ = true;
  // Actions run during this walk are appended and wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = entries_[i];
    if (!e.action || e.target->actionsPaused_) continue;
    // The step may remove the target from its last owner (a call at the end of a sequence).
    e.target->retain();
    e.action->step(dt);
    if (entries_[i].action == e.action && e.action->isDone()) detach(i);
    e.target->release();
  }
  updating_ = false;
  settle();
}

void ActionManager::removeAll() {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].action) detach(i);
  settle();
}

}  // namespace engine
