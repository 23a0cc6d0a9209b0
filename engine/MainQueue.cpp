/*
 * Collects callbacks under a mutex and runs them in posting order on the thread that calls
 * drain().
 */
#include "engine/MainQueue.h"

namespace engine {

MainQueue& MainQueue::shared() {
  static MainQueue q;
  return q;
}

void MainQueue::post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

void MainQueue::drain() {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    // The callbacks run after the lock is released, so one that calls post() does not deadlock.
    std::swap(queue_, running_);
  }
  for (auto& fn : running_) fn();
  running_.clear();
}

size_t MainQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainQueue::discard() {
  // Outlives the lock below, so captured objects are destroyed unlocked.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    std::swap(queue_, dropped);
  }
}

}  // namespace engine
