#pragma once
// Touch input: touches in design points (origin bottom-left), one-by-one listeners that claim a
// touch in onTouchBegan, and the dispatcher the window and the headless runner feed between frames.
//
// Order: listeners are offered a new touch topmost first, i.e. in reverse draw order over the whole
// tree their nodes belong to (invisible nodes keep their place in that order). A listener whose node
// is hidden, or has a hidden ancestor, or is not in a running tree, is not offered new touches; a
// touch it already claimed still gets its moves and its end, so its owner can finish what it started.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;  // design points
  Vec2 previous;  // location at the event before this one
  Vec2 start;     // location when the touch began
};

// Callbacks get the same Touch object from began to ended, so a touch can be recognised by address
// as well as by id.
class TouchListener : public Ref {
 public:
  // Bound to node for its place in the order; the node must outlive the registration (remove the
  // listener in the node's exit or hide).
  static TouchListener* create(Node* node) { return makeNode<TouchListener>(node); }
  bool init(Node* node) {
    node_ = node;
    return node != nullptr;
  }

  std::function<bool(Touch*)> onTouchBegan;  // true claims the touch: later listeners do not see it
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;
  // The mouse wheel over the window at location (design points), in notches with SDL's signs (dy
  // positive away from the player, dx positive to the right); true takes it: later listeners do
  // not hear of it.
  std::function<bool(Vec2 location, float dx, float dy)> onWheel;

  Node* node() const { return node_; }
  bool isRegistered() const { return registered_; }

 private:
  friend class TouchDispatcher;
  Node* node_ = nullptr;
  bool registered_ = false;
};

class TouchDispatcher {
 public:
  static TouchDispatcher& shared();

  // Retains the listener while it is registered. Adding twice is ignored. A listener added while a
  // touch is being dispatched is not offered that touch.
  void addListener(TouchListener* listener);
  // Removed listeners get nothing more, also when removed in the middle of a dispatch; touches
  // they had claimed are dropped without a cancel.
  void removeListener(TouchListener* listener);
  // Removes every listener bound to node.
  void removeListenersFor(const Node* node);
  bool hasListener(const TouchListener* listener) const;
  size_t listenerCount() const { return listeners_.size(); }

  // Window input, in design points. Touches with different ids are independent. A began for an id
  // that is still down cancels the old touch first; moves and ends of unknown ids are ignored.
  void touchesBegan(int id, Vec2 point);
  void touchesMoved(int id, Vec2 point);
  void touchesEnded(int id, Vec2 point);
  void touchesCancelled(int id, Vec2 point);
  void cancelAll();  // cancels every touch that is down
  // The mouse wheel: offered to the listeners in the order a new touch there would be.
  void wheel(Vec2 point, float dx, float dy);

  bool isTouchDown(int id) const { return touches_.count(id) != 0; }
  // The listener that claimed the touch, or null.
  TouchListener* claimant(int id) const;

  // Drops every listener and touch without calling anyone (tear-down of the application).
  void reset();

  // The registered listeners that would be offered a new touch now, first first.
  std::vector<TouchListener*> offerOrder() const;

  // What is drawn over the whole game (the desktop stand-ins' panels) is offered every new touch
  // first: a touch whose began it takes (true) is its own, no listener hears of it, and its moves
  // and its end go to it too; so does the wheel it takes (Phase::Wheel). Null (the default) for
  // none; reset() leaves it set.
  enum class Phase { Began, Moved, Ended, Cancelled, Wheel };
  void setInterceptor(std::function<bool(Phase, Vec2)> interceptor) { interceptor_ = std::move(interceptor); }

 private:
  struct Active {
    std::unique_ptr<Touch> touch;
    RefPtr<TouchListener> claimedBy;
  };
  void finish(int id, Vec2 point, bool cancelled);

  std::vector<RefPtr<TouchListener>> listeners_;
  std::map<int, Active> touches_;
  std::function<bool(Phase, Vec2)> interceptor_;
  std::set<int> intercepted_;  // ids of the touches the interceptor took
};

}  // namespace engine
