#pragma once
// Where a vehicle is on its trip across a page: waiting off the left edge, driving in to its stop,
// standing there, then driving out past the right edge.
enum VehicleTripState {
  Parked = 0,
  DrivingIn = 1,
  Stopped = 2,
  DrivingOut = 3,
};
