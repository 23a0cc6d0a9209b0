/*
 * Turns raw touches and wheel steps into calls on listeners attached to scene nodes. A new touch
 * is offered to the interceptor, then to the listeners from the topmost node down until one claims
 * it; its moves and its end then go to that claimant alone. Touches live in a table by id, or in
 * intercepted_ when the interceptor took them, and finish takes them out of either. Callbacks may
 * remove listeners in mid-dispatch, so offers run over a held copy and check registered_ again.
 */
#include "engine/Touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Node.h"

namespace engine {

namespace {

bool visibleWithAncestors(const Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

const Node* rootOf(const Node* n) {
  while (n->getParent()) n = n->getParent();
  return n;
}

// Numbers every node in draw order: children with z < 0, the node, then the others.
void numberInDrawOrder(const Node* n, std::unordered_map<const Node*, long>& wanted, long& counter) {
  const auto& kids = n->getChildren();
  size_t i = 0;
  // The split works only when the children come sorted by z, as the loop stops at the first one at
  // 0 or above. With A at z -1 and B at z 0 under P, A gets 0, P 1 and B 2, so B is offered a
  // touch first.
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(kids[i], wanted, counter);
  auto it = wanted.find(n);
  if (it != wanted.end()) it->second = counter;
  ++counter;
  for (; i < kids.size(); ++i) numberInDrawOrder(kids[i], wanted, counter);
}

}  // namespace

TouchDispatcher& TouchDispatcher::shared() {
  static TouchDispatcher instance;
  return instance;
}

void TouchDispatcher::addListener(TouchListener* listener) {
  if (!listener || listener->registered_) return;
  listener->registered_ = true;
  listeners_.emplace_back(listener);
}

void TouchDispatcher::removeListener(TouchListener* listener) {
  if (!listener || !listener->registered_) return;
  listener->registered_ = false;
  // Keep it alive until this function is done: the vector may hold the last reference.
  RefPtr<TouchListener> keep(listener);
  // A touch this listener had claimed stays in the table without a claimant, so its later moves
  // and end reach no listener.
  for (auto& [id, active] : touches_)
    if (active.claimedBy.get() == listener) active.claimedBy.reset();
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [listener](const RefPtr<TouchListener>& l) { return l.get() == listener; }),
                   listeners_.end());
}

void TouchDispatcher::removeListenersFor(const Node* node) {
  std::vector<RefPtr<TouchListener>> doomed;
  // removeListener erases from listeners_, so the matches are collected before any is removed.
  for (const auto& l : listeners_)
    if (l->node_ == node) doomed.push_back(l);
  for (const auto& l : doomed) removeListener(l.get());
}

bool TouchDispatcher::hasListener(const TouchListener* listener) const {
  return listener && listener->registered_;
}

TouchListener* TouchDispatcher::claimant(int id) const {
  auto it = touches_.find(id);
  return it == touches_.end() ? nullptr : it->second.claimedBy.get();
}

std::vector<TouchListener*> TouchDispatcher::offerOrder() const {
  std::vector<TouchListener*> order;
  std::unordered_map<const Node*, long> place;
  std::vector<const Node*> roots;
  for (const auto& l : listeners_) {
    const Node* n = l->node_;
    if (!n->isRunning() || !visibleWithAncestors(n)) continue;
    order.push_back(l.get());
    place.emplace(n, -1);
    const Node* root = rootOf(n);
    // Roots are numbered in the order they were first met, with one running counter, so the nodes
    // of a later root rank above those of an earlier one.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  if (order.empty()) return order;
  long counter = 0;
  for (const Node* root : roots) numberInDrawOrder(root, place, counter);
  // Topmost first; listeners of one node keep the order they were added in.
  std::stable_sort(order.begin(), order.end(), [&place](const TouchListener* a, const TouchListener* b) {
    return place.at(a->node_) > place.at(b->node_);
  });
  return order;
}

void TouchDispatcher::touchesBegan(int id, Vec2 point) {
  // An id that is still live has its old touch cancelled first, so the claimant hears of it before
  // the id is reused.
  if (touches_.count(id)) finish(id, touches_[id].touch->location, true);
  if (intercepted_.erase(id) && interceptor_) interceptor_(Phase::Cancelled, point);
  if (interceptor_ && interceptor_(Phase::Began, point)) {
    intercepted_.insert(id);
    return;
  }
  Active& active = touches_[id];
  active.touch = std::make_unique<Touch>();
  Touch* touch = active.touch.get();
  touch->id = id;
  touch->location = touch->previous = touch->start = point;

  // Hold the candidates for the whole dispatch: a callback may remove (and so release) any of them.
  std::vector<RefPtr<TouchListener>> candidates;
  for (TouchListener* l : offerOrder()) candidates.emplace_back(l);
  for (const auto& l : candidates) {
    // An earlier callback in this loop may have removed this listener.
    if (!l->registered_ || !l->onTouchBegan) continue;
    bool claimed = l->onTouchBegan(touch);
    auto it = touches_.find(id);
    // The callback may have reset the dispatcher or cancelled this touch.
    if (it == touches_.end() || it->second.touch.get() != touch) return;
    // A listener that answers true but was removed during its callback gets no claim, and the
    // offer goes on. If no one claims the touch, it stays in the table unclaimed until it ends.
    if (claimed && l->registered_) {
      it->second.claimedBy = l;
      return;
    }
  }
}

void TouchDispatcher::wheel(Vec2 point, float dx, float dy) {
  if (interceptor_ && interceptor_(Phase::Wheel, point)) return;
  std::vector<RefPtr<TouchListener>> candidates;
  for (TouchListener* l : offerOrder()) candidates.emplace_back(l);
  // Nothing is claimed here: each wheel step is offered afresh and stops at the first handler that
  // answers true.
  for (const auto& l : candidates)
    if (l->registered_ && l->onWheel && l->onWheel(point, dx, dy)) return;
}

void TouchDispatcher::touchesMoved(int id, Vec2 point) {
  if (intercepted_.count(id)) {
    if (interceptor_) interceptor_(Phase::Moved, point);
    return;
  }
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch* touch = it->second.touch.get();
  touch->previous = touch->location;
  touch->location = point;
  // The copied reference keeps the listener alive if its own callback removes it.
  RefPtr<TouchListener> l = it->second.claimedBy;
  if (l && l->registered_ && l->onTouchMoved) l->onTouchMoved(touch);
}

void TouchDispatcher::touchesEnded(int id, Vec2 point) { finish(id, point, false); }

void TouchDispatcher::touchesCancelled(int id, Vec2 point) { finish(id, point, true); }

void TouchDispatcher::finish(int id, Vec2 point, bool cancelled) {
  if (intercepted_.erase(id)) {
    if (interceptor_) interceptor_(cancelled ? Phase::Cancelled : Phase::Ended, point);
    return;
  }
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // The touch leaves the table before the callback runs, so the callback may start a new one.
  Active active = std::move(it->second);
  touches_.erase(it);
  Touch* touch = active.touch.get();
  touch->previous = touch->location;
  touch->location = point;
  TouchListener* l = active.claimedBy.get();
  if (!l || !l->registered_) return;
  if (cancelled) {
    if (l->onTouchCancelled) l->onTouchCancelled(touch);
  } else if (l->onTouchEnded) {
    l->onTouchEnded(touch);
  }
}

void TouchDispatcher::cancelAll() {
  // finish erases from the set and its callbacks may end other touches, so the ids are copied and
  // each is looked up again before use.
  std::vector<int> ids(intercepted_.begin(), intercepted_.end());
  for (int id : ids)
    if (intercepted_.count(id)) finish(id, {}, true);
  ids.clear();
  for (const auto& [id, active] : touches_) ids.push_back(id);
  for (int id : ids) {
    auto it = touches_.find(id);
    if (it != touches_.end()) finish(id, it->second.touch->location, true);
  }
}

void TouchDispatcher::reset() {
  // No cancel callbacks run here, unlike in cancelAll. Clearing registered_ below lets the same
  // listeners be added again.
  touches_.clear();
  intercepted_.clear();
  for (auto& l : listeners_) l->registered_ = false;
  listeners_.clear();
}

}  // namespace engine
