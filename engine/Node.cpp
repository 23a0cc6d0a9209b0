/*
 * Keeps a tree of reference-counted nodes in which a parent holds a reference on its children,
 * while a child points back without owning its parent. Children stay sorted by z and then by
 * arrival number, and the insertion search depends on that order. Entering and leaving a running
 * scene travels down the tree through virtual hooks, which may change the child list during the
 * walk. Actions and updates live in two shared managers that are handed the node itself.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ActionManager.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Shared by all trees and bumped before use, so siblings of equal z still have a definite order.
unsigned long g_arrival = 0;
}

Node::Node() = default;

Node::~Node() {
  destroying_ = true;
  // Children lose their parent; ours is gone.
  for (Node* c : children_) {
    // Someone else may still hold the child, so its back pointer is cleared before our reference
    // is given up.
    c->parent_ = nullptr;
    c->release();
  }
  ActionManager::shared().removeAllActionsFromTarget(this);
  Scheduler::shared().unscheduleUpdate(this);
}

void Node::addChild(Node* child) { addChild(child, child->z_, child->tag_); }
void Node::addChild(Node* child, int z) { addChild(child, z, child->tag_); }

void Node::addChild(Node* child, int z, int tag) {
  if (!child || child->parent_ || child == this) return;
  child->retain();
  child->z_ = z;
  child->tag_ = tag;
  child->arrival_ = ++g_arrival;
  child->parent_ = this;
  insertChild(child);
  if (running_) child->onEnter();
}

void Node::insertChild(Node* child) {
  // A fresh child has the highest arrival number and lands behind its equals: with z 0, 1, 1 in
  // the list, a new z 0 goes to index 1 and a new z 1 to the end.
  auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
    return a->z_ < b->z_ || (a->z_ == b->z_ && a->arrival_ < b->arrival_);
  });
  children_.insert(pos, child);
}

void Node::sortChildren() {
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->z_ < b->z_ || (a->z_ == b->z_ && a->arrival_ < b->arrival_);
  });
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->z_ = z;
  // The new number moves the child behind siblings of the same z, even when z itself is unchanged.
  child->arrival_ = ++g_arrival;
  sortChildren();
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Hooks run while parent_ is still set; the release comes last because it may destroy the child.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // Find again: onExit hooks may have changed the list.
  it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<Node*> old;
  // With the list emptied first, a hook that calls removeFromParent finds nothing to erase, so the
  // child is released only by this loop.
  old.swap(children_);
  for (Node* c : old) {
    if (c->running_) c->onExit();
    if (cleanup) c->cleanup();
    c->parent_ = nullptr;
    c->release();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

void Node::setPosition(const Vec2& p) { position_ = p; }

Affine Node::nodeToParent() const {
  // Translate to position, rotate (clockwise) and scale about the anchor.
  float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  if (rotation_ == 0) cs = 1, sn = 0;
  Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  Affine t;
  t.a = cs * scaleX_;
  t.b = sn * scaleX_;
  t.c = -sn * scaleY_;
  t.d = cs * scaleY_;
  // Shifts so that the anchor lands on the position: size 100 by 50, anchor (0.5, 0.5), scale 2,
  // no rotation and position (200, 100) give (200 - 100, 100 - 50) = (100, 50).
  t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
  t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

Affine Node::nodeToWorld() const {
  Affine t = nodeToParent();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParent().concat(t);
  return t;
}

Rect Node::boundingBox() const {
  Affine t = nodeToParent();
  Vec2 pts[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                 t.apply({contentSize_.width, contentSize_.height})};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Visits the children while hooks may add or remove some, without copying the list (a pooled node
// entering the tree every frame must not allocate).
template <class F>
void Node::forEachChildSafely(F&& visit) {
  size_t i = 0;
  while (i < children_.size()) {
    Node* c = children_[i];
    c->retain();
    visit(c);
    // If c left the list, i stays put because the next sibling slid into its slot; if c moved, the
    // walk resumes behind its new index.
    if (i < children_.size() && children_[i] == c) {
      ++i;
    } else {
      auto it = std::find(children_.begin(), children_.end(), c);
      if (it != children_.end()) i = static_cast<size_t>(it - children_.begin()) + 1;
    }
    c->release();
  }
}

void Node::onEnter() {
  // Set before the walk so that addChild enters children added by a hook; the running_ test below
  // keeps them from entering twice.
  running_ = true;
  forEachChildSafely([this](Node* c) {
    if (c->parent_ == this && !c->running_) c->onEnter();
  });
}

void Node::onExit() {
  running_ = false;
  forEachChildSafely([this](Node* c) {
    if (c->parent_ == this && c->running_) c->onExit();
  });
}

void Node::cleanup() {
  stopAllActions();
  unscheduleUpdate();
  // Reaches the whole subtree, whether or not its nodes are running.
  for (Node* c : children_) c->cleanup();
}

void Node::scheduleUpdateWithPriority(int priority) { Scheduler::shared().scheduleUpdate(this, priority); }
void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }
bool Node::isUpdateScheduled() const { return Scheduler::shared().isScheduled(this); }

Action* Node::runAction(Action* action) {
  ActionManager::shared().addAction(action, this);
  return action;
}
void Node::stopAllActions() { ActionManager::shared().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::shared().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::shared().getActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const { return ActionManager::shared().numberOfRunningActions(this); }

}  // namespace engine
