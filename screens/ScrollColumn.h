#pragma once
// A column of content the player drags and flings up and down (the settings panel, the more-games
// list): one tracked touch, a fling from the touch's mean speed that slows by a fixed rate, a stop
// at the overscroll margin and a spring back into the resting range.
namespace engine {
struct Touch;
}

class ScrollColumn {
 public:
  // In window points, for the column's top edge.
  struct Limits {
    float start = 0;    // at rest when not scrolled (S)
    float bottom = 0;   // at rest at the far end (B)
    float dragTop = 0;  // the highest a drag may take it
    float margin = 0;   // overscroll past S and B (m)
    float springSpeed = 0;
  };
  static constexpr float kFlingSlowdown = 1500;  // per second, every second

  bool IsTracking() const { return trackedTouch != nullptr; }
  bool IsTracking(const engine::Touch* touch) const { return touch && touch == trackedTouch; }
  // The touch went down with the column's top at y.
  void Track(engine::Touch* touch, float y);
  // Where the tracked touch's drag puts the column, clamped to [S - m, dragTop].
  float DragTo(const engine::Touch& touch, const Limits& limits);
  // The mouse wheel moves the column by dy (positive upwards) as far as a drag may take it, with no
  // fling; from outside the resting range it springs back as after a drag.
  float Wheel(float y, float dy, const Limits& limits);
  // The tracked touch lifted: the fling speed from its mean speed (negative downwards).
  void Release(const engine::Touch& touch);
  // Taken away (the game going to the background): no fling.
  void Cancel();
  // One frame: false when the column stays where it is, else its new top edge in y.
  bool Update(float dt, const Limits& limits, float& y);
  float GetVelocity() const { return scrollVelocity; }

 private:
  engine::Touch* trackedTouch = nullptr;
  float touchDuration = 0;
  float timeSinceLastMove = 0;
  float yAtTouchDown = 0;
  float scrollVelocity = 0;  // positive moves the column up; 0 at rest
};
