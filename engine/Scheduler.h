#pragma once
// Per-node updates by priority (lower first, first-come first-served within a priority). Nodes tick
// whether or not they are in the tree. During a tick: an entry unscheduled is skipped at once, a new
// entry starts on the next tick, re-scheduling a scheduled node keeps its place, nothing runs twice.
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
  int count() const;
};

}  // namespace engine
