#pragma once
// Runs every action on its target, once per frame before the node updates.
namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  static ActionManager& shared();
  void addAction(Action* action, Node* target);  // retains, (re)starts
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  int numberOfRunningActions(const Node* target) const;
  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  void update(float dt);
  void removeAll();
};

}  // namespace engine
