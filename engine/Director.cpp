/*
 * Runs one frame at a time: measures the delta, steps actions and updates, drains the main queue,
 * switches scenes, then draws the node tree depth first. A scene request only parks a retained
 * pointer, which runFrame() takes over after the updates, so no scene is swapped in the middle of
 * them. Resuming or restarting sets a flag that makes the next delta zero.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/MainQueue.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Window.h"

namespace engine {

Director& Director::shared() {
  static Director d;
  return d;
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
  if (!scene || scene == next_) return;
  scene->retain();
  if (next_) next_->release();
  next_ = scene;
}

void Director::resume() {
  if (!paused_) return;
  paused_ = false;
  // The paused time is not handed to the game.
  nextDeltaZero_ = true;
}

void Director::startAnimation() {
  if (animating_) return;
  animating_ = true;
  // The time away is the game's own catch-up; producing it again here would count it twice.
  nextDeltaZero_ = true;
}

void Director::requestCapture(std::function<void()> fn) {
  if (fn) captures_.push_back(std::move(fn));
}

Size Director::getWinSize() const { return Window::shared().visibleSize(); }

void Director::runFrame(double now) {
  if (!animating_) return;
  if (nextDeltaZero_) {
    dt_ = 0;
    nextDeltaZero_ = false;
  } else {
    // A clock that went back runs no time backwards.
    dt_ = now > last_ ? static_cast<float>(now - last_) : 0.0f;
  }
  // Stored even when the delta was forced to zero or the clock went back: after frames at 100 and
  // 50, one at 51 gets a delta of 1 instead of 0 until 100 is passed.
  last_ = now;
  ++frames_;

  if (!paused_) {
    ActionManager::shared().update(dt_);
    Scheduler::shared().tick(dt_);
  }
  MainQueue::shared().drain();

  // Comes after the queue, so a scene asked for by an update or a queued callback is entered and
  // drawn in this same frame.
  if (next_) switchScene();

  if (renderer_ && running_) drawFrame(running_, *renderer_);
  if (!captures_.empty()) {
    // A capture requested from inside a capture lands in the emptied captures_ and waits for the
    // next frame, without disturbing the loop.
    std::swap(captures_, capturing_);
    for (auto& fn : capturing_) fn();
    capturing_.clear();
  }

  ReleasePool::shared().drain();
}

void Director::switchScene() {
  Scene* incoming = next_;
  // Cleared before onExit() and onEnter() run, so a scene they request stays pending for the next
  // frame.
  next_ = nullptr;
  if (incoming == running_) {
    // Drops only the pending reference; the one held for the running scene stays.
    incoming->release();
    return;
  }
  Scene* outgoing = running_;
  running_ = incoming;  // already retained as the pending scene
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->release();
  }
  if (!running_->isRunning()) running_->onEnter();
}

namespace {

void visit(Node* node, const Affine& parentToWorld, Renderer& r) {
  if (!node->isVisible()) return;
  const Affine toWorld = parentToWorld.concat(node->nodeToParent());
  // Read once, so that the push and the pop below stay paired.
  const bool clips = node->clipsChildren();
  Rect region;
  if (clips && node->clipRegionLocal(region))
    r.pushClipRegion(region, toWorld);
  else if (clips)
    r.pushClip(node->clipRectInWorld());
  const auto& kids = node->getChildren();
  size_t i = 0;
  // Stops at the first child with z of 0 or more, so the children must be sorted by z.
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i], toWorld, r);
  node->draw(r, toWorld);
  for (; i < kids.size(); ++i) visit(kids[i], toWorld, r);
  if (clips) r.popClip();
}

}  // namespace

void Director::setOverlay(Node* overlay) {
  if (overlay == overlay_) return;
  if (overlay) overlay->retain();
  if (overlay_) overlay_->release();
  overlay_ = overlay;
}

void Director::drawFrame(Node* scene, Renderer& renderer) const {
  drawTree(scene, renderer);
  drawTree(overlay_, renderer);
}

void Director::drawTree(Node* root, Renderer& renderer) {
  if (!root) return;
  Affine parent;
  // A subtree drawn on its own still lands where its ancestors' transforms put it.
  if (Node* p = root->getParent()) parent = p->nodeToWorld();
  visit(root, parent, renderer);
}

void Director::end() {
  if (next_) {
    next_->release();
    next_ = nullptr;
  }
  if (running_) {
    Scene* s = running_;
    running_ = nullptr;
    if (s->isRunning()) s->onExit();
    s->release();
  }
  Scheduler::shared().unscheduleAll();
  ActionManager::shared().removeAll();
  captures_.clear();
  ReleasePool::shared().drain();
  dt_ = 0;
  last_ = 0;
  frames_ = 0;
  paused_ = false;
  animating_ = true;
  nextDeltaZero_ = true;
}

}  // namespace engine
