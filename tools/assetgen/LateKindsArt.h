#pragma once
// The four late platform kinds' machines drawn as what they are: the monsters' pump on its base
// under its crane, the zombies' patched engine, exhaust and piston tower with graves and bones
// about, the aliens' console with its dials and its basin, and the giant robot on its slab with
// its joystick, its sign and its five working frames.
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Draws the picture when it is one of the late kinds' machines; false for any other name.
bool drawLateKindPicture(const std::string& name, Canvas& canvas);

}  // namespace assetgen
