/*
 * Works out where a dragged column's top edge belongs, without touching a node. The owner calls
 * Track, DragTo and Release as the touch goes on and Update every frame, and applies the positions
 * it gets back. Each call takes the limits afresh.
 */
#include "screens/ScrollColumn.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"

namespace {

// A window taller than the whole column puts the far end's resting place below the top's: the
// column then rests at its top, where it would otherwise spring between the two every frame.
float RestBottom(const ScrollColumn::Limits& limits) { return std::max(limits.bottom, limits.start); }

}  // namespace

void ScrollColumn::Track(engine::Touch* touch, float y) {
  trackedTouch = touch;
  touchDuration = 0;
  timeSinceLastMove = 0;
  yAtTouchDown = y;
  scrollVelocity = 0;
}

float ScrollColumn::DragTo(const engine::Touch& touch, const Limits& limits) {
  timeSinceLastMove = 0;
  // Measured from where the touch began, not from the last move: a top at 1000 and a finger 120
  // points higher give 1120.
  return Wheel(yAtTouchDown, touch.location.y - touch.start.y, limits);
}

float ScrollColumn::Wheel(float y, float dy, const Limits& limits) {
  scrollVelocity = 0;
  const float low = limits.start - limits.margin;
  // Keeps high from falling below low in a tall window, which std::clamp requires.
  const float high = std::max(limits.dragTop, limits.start + limits.margin);
  return std::clamp(y + dy, low, high);
}

void ScrollColumn::Release(const engine::Touch& touch) {
  // Time held still before lifting counts twice and weakens the fling: 300 points in 0.3 seconds,
  // the last 0.1 at rest, give 300 / 0.4 = 750 a second.
  const float total = touchDuration + timeSinceLastMove;
  const float dy = touch.location.y - touch.start.y;
  scrollVelocity = total > 0 ? std::fabs(dy) / total : 0;
  if (dy < 0) scrollVelocity = -scrollVelocity;
  trackedTouch = nullptr;
}

void ScrollColumn::Cancel() {
  trackedTouch = nullptr;
  scrollVelocity = 0;
}

bool ScrollColumn::Update(float dt, const Limits& limits, float& y) {
  const float bottom = RestBottom(limits);
  if (trackedTouch) {
    touchDuration += dt;
    timeSinceLastMove += dt;
    // While a finger holds the column, DragTo places it; only the clocks run here.
    return false;
  }
  if (scrollVelocity > 0) {
    y += scrollVelocity * dt;
    scrollVelocity = std::max(0.0f, scrollVelocity - kFlingSlowdown * dt);
    if (y > bottom + limits.margin) {
      y = bottom + limits.margin;
      scrollVelocity = 0;
    }
  } else if (scrollVelocity < 0) {
    y += scrollVelocity * dt;
    scrollVelocity = std::min(0.0f, scrollVelocity + kFlingSlowdown * dt);
    if (y < limits.start - limits.margin) {
      y = limits.start - limits.margin;
      scrollVelocity = 0;
    }
  } else if (y < limits.start) {
    // Clamped, so the spring stops exactly at the limit.
    y = std::min(y + limits.springSpeed * dt, limits.start);
  } else if (y > bottom) {
    y = std::max(y - limits.springSpeed * dt, bottom);
  } else {
    return false;  // at rest inside the range
  }
  return true;
}
