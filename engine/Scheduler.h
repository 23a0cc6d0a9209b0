#pragma once
// Per-node updates by priority (lower first, first-come first-served within a priority). Nodes tick
// whether or not they are in the tree. During a tick: an entry unscheduled is skipped at once, a new
// entry starts on the next tick, re-scheduling a scheduled node keeps its place (a new priority moves
// it to the end of that priority; during a tick the move counts as a new entry), nothing runs twice.
// A steady tick allocates nothing.
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  static Scheduler& shared();
  void scheduleUpdate(Node* node, int priority);
  void unscheduleUpdate(Node* node);
  bool isScheduled(const Node* node) const;
  void tick(float dt);
  void unscheduleAll();
  int count() const { return count_; }

 private:
  struct Entry {
    Node* node;  // null: unscheduled during the tick, dropped at its end
    int priority;
    unsigned long order;
  };
  void insertSorted(const Entry& e);

  std::vector<Entry> entries_;  // sorted by (priority, order)
  std::vector<Entry> pending_;  // scheduled during the tick
  unsigned long nextOrder_ = 0;
  int count_ = 0;
  bool ticking_ = false;
  bool hasDead_ = false;
};

}  // namespace engine
