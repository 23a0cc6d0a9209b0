#pragma once
// Runs every action on its target, once per frame before the node updates, in the order they were
// run. It retains each action while it runs; a finished action is stopped and removed in the same
// frame. Running an action that already runs restarts it from the beginning, also when it runs on
// another node: it then leaves that node (one action object runs on one node at a time; run a
// clone() on each node instead). Actions run during update() take their first step next frame.
// A steady update allocates nothing.
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  static ActionManager& shared();
  void addAction(Action* action, Node* target);  // retains, (re)starts
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);  // the first one with the tag
  void removeAllActionsFromTarget(const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  int numberOfRunningActions(const Node* target) const;
  int numberOfRunningActions() const { return running_; }  // on all nodes
  // A paused node's actions keep their state but take no steps, also ones run while paused.
  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;
  void update(float dt);
  void removeAll();

 private:
  struct Entry {
    Action* action;  // null: removed while updating, dropped afterwards
    Node* target;
  };
  void detach(std::size_t index);
  void settle();

  std::vector<Entry> entries_;
  std::vector<Action*> toRelease_;
  std::vector<Action*> releasing_;
  int running_ = 0;
  bool updating_ = false;
  bool settling_ = false;
  bool hasDead_ = false;
};

}  // namespace engine
