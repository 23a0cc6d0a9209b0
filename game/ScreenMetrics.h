#pragma once
// The measures every screen lays itself out by: one layout unit in points, the window's visible
// size, and the strip a notch takes off the window's top.
#include "engine/Geometry.h"

namespace screen {

// One layout unit in points (1 before there is a game).
float Unit();
engine::Size WindowSize();
// The notch's strip at the window's top, in points (0 before there is a game).
float TopInset();

}  // namespace screen
