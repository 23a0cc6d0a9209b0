/*
 * Runs node updates from one vector sorted by priority and then by order number, and finds entries
 * again by binary search. The node itself stores its priority, order and flags, which must match
 * its entry. While a tick walks the vector nothing is inserted or erased: additions queue aside
 * and removals leave holes, both settled after the loop. Nodes are not retained between ticks, so
 * each has to be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// With orders 1, 2 and 3 at priorities 0, 5 and 0 the sequence is 1, 3, 2.
bool before(int pa, unsigned long oa, int pb, unsigned long ob) { return pa < pb || (pa == pb && oa < ob); }
}  // namespace

Scheduler& Scheduler::shared() {
  static Scheduler s;
  return s;
}

void Scheduler::insertSorted(const Entry& e) {
  // New entries have the highest order, so they go after every entry of their priority.
  auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
    return before(a.priority, a.order, b.priority, b.order);
  });
  entries_.insert(pos, e);
}

void Scheduler::scheduleUpdate(Node* node, int priority) {
  if (!node || node->destroying_) return;
  if (node->updateScheduled_) {
    if (node->updatePriority_ == priority) return;  // keeps its place
    unscheduleUpdate(node);
  }
  Entry e{node, priority, ++nextOrder_};
  node->updateScheduled_ = true;
  node->updatePriority_ = priority;
  node->updateOrder_ = e.order;
  ++count_;
  if (ticking_) {
    node->updatePending_ = true;
    pending_.push_back(e);
  } else {
    insertSorted(e);
  }
}

void Scheduler::unscheduleUpdate(Node* node) {
  if (!node || !node->updateScheduled_) return;
  node->updateScheduled_ = false;
  --count_;
  if (node->updatePending_) {
    node->updatePending_ = false;
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [node](const Entry& e) { return e.node == node; });
    if (it != pending_.end()) pending_.erase(it);
    return;
  }
  int p = node->updatePriority_;
  unsigned long o = node->updateOrder_;
  // The order number is unique, so the pair finds exactly this entry; a hole keeps its pair, so
  // the search stays valid.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), p,
                             [o](const Entry& a, int prio) { return before(a.priority, a.order, prio, o); });
  if (it == entries_.end() || it->order != o) return;
  if (ticking_) {
    it->node = nullptr;
    hasDead_ = true;
  } else {
    entries_.erase(it);
  }
}

bool Scheduler::isScheduled(const Node* node) const { return node && node->updateScheduled_; }

void Scheduler::tick(float dt) {
  // An update that calls tick again is ignored, so no node runs twice.
  if (ticking_) return;
  ticking_ = true;
  // Entries never move during the tick: additions wait in pending_, removals only clear the node.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Node* node = entries_[i].node;
    if (!node) continue;
    // Keep the node alive through its own update even if it drops its last owner there.
    node->retain();
    node->update(dt);
    node->release();
  }
  ticking_ = false;
  if (hasDead_) {
    std::erase_if(entries_, [](const Entry& e) { return e.node == nullptr; });
    hasDead_ = false;
  }
  for (const Entry& e : pending_) {
    e.node->updatePending_ = false;
    insertSorted(e);
  }
  pending_.clear();
}

void Scheduler::unscheduleAll() {
  for (Entry& e : entries_) {
    if (!e.node) continue;
    e.node->updateScheduled_ = false;
    e.node = nullptr;
  }
  for (Entry& e : pending_) {
    e.node->updateScheduled_ = false;
    e.node->updatePending_ = false;
  }
  pending_.clear();
  count_ = 0;
  // Mid-tick the loop still indexes up to its saved count, so the vector must keep its length.
  if (ticking_) {
    hasDead_ = true;
  } else {
    entries_.clear();
  }
}

}  // namespace engine
