#pragma once
// The platform kinds' machines drawn as what they are: the offshore rig on its deck with its
// derrick, crane, quarters and helipad, the flare's flame, the tanker with its bridge, the storage
// tank with its gauge's dial, the refinery with its stacks, column and tank, the tanker truck and
// the headquarters' office tower.
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Draws the picture when it is one of the platform machines'; false for any other name.
bool drawPlatformPicture(TextFace& face, const std::string& name, Canvas& canvas);

}  // namespace assetgen
