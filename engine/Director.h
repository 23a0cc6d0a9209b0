#pragma once
// The frame loop. One runFrame(now):
//   1. (touches were dispatched by the caller between frames)
//   2. dt = now - the last frame's now; 0 for the very first frame, the first after startAnimation()
//      and the first after resume(). No upper clamp: the game clamps where it needs to.
//   3. unless paused: actions step, then node updates by priority; then the main queue drains
//      (also while paused)
//   4. a pending scene switch: the old scene leaves (onExit), the new one enters (onEnter)
//   5. the running scene is drawn when a renderer is attached; capture requests run after drawing
//   6. the release pool drains
// While the loop is stopped (the application is in the background) runFrame does nothing.
#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;
class Renderer;
class Scene;

class Director {
 public:
  static Director& shared();

  // Both switch at step 4 of the next frame; the director keeps the scene alive while it runs. A
  // second request before that frame replaces the first.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }
  Scene* getPendingScene() const { return next_; }

  // Paused: no actions and no node updates; the main queue, scene switches and drawing go on.
  void pause() { paused_ = true; }
  void resume();
  bool isPaused() const { return paused_; }

  // Stopped: no frames at all.
  void stopAnimation() { animating_ = false; }
  void startAnimation();
  bool isAnimating() const { return animating_; }

  void runFrame(double now);
  float frameDelta() const { return dt_; }  // dt of the last frame
  unsigned long frameCount() const { return frames_; }

  // Drawing of the running scene; null (the default) draws nothing, as headless runs do.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }
  // Runs once, after this frame's drawing (step 5), also when no renderer is attached.
  void requestCapture(std::function<void()> fn);

  // The visible design size (W, H).
  Size getWinSize() const;

  // A tree drawn over the running scene but not part of it (the desktop stand-ins' panels): drawn
  // after the scene in every frame and every offscreen drawing of the frame. Retained; null for none.
  void setOverlay(Node* overlay);
  Node* getOverlay() const { return overlay_; }
  // The scene, then the overlay.
  void drawFrame(Node* scene, Renderer& renderer) const;

  // Draws a tree: hidden subtrees skipped; children with z < 0, the node, children with z >= 0;
  // clip nodes clip their children to their world rectangle.
  static void drawTree(Node* root, Renderer& renderer);

  // Tears everything down: the scenes go, every update and action stops; the director starts afresh.
  void end();

 private:
  void switchScene();

  Scene* running_ = nullptr;  // retained
  Scene* next_ = nullptr;     // retained
  Node* overlay_ = nullptr;   // retained
  Renderer* renderer_ = nullptr;
  std::vector<std::function<void()>> captures_;
  std::vector<std::function<void()>> capturing_;
  double last_ = 0;
  float dt_ = 0;
  unsigned long frames_ = 0;
  bool paused_ = false;
  bool animating_ = true;
  bool nextDeltaZero_ = true;
};

}  // namespace engine
