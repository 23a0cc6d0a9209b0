#pragma once
// Where a vehicle is on its trip across a page: waiting off the left edge, driving in to its stop,
// standing there, then driving out past the right edge.
enum VehicleTripState {
  Parked = 0,
  DrivingIn = 1,
  Stopped = 2,
  DrivingOut = 3,
};

// One frame of a vehicle's body bouncing about its wheels' level while it drives: it moves by step
// in its direction (+1 up, -1 down) and turns back at height above or below the wheels.
inline float BounceBody(float y, float wheelY, float step, float height, float& direction) {
  y += step * direction;
  if (y > wheelY + height) {
    direction = -1;
    return wheelY + height;
  }
  if (y < wheelY - height) {
    direction = 1;
    return wheelY - height;
  }
  return y;
}
