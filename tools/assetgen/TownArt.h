#pragma once
// The town's own pictures: its 41 buildings, each drawn as the kind of building it is named for,
// the level backdrops (a distant skyline under an open sky), and the jackhammer worker whose two
// frames swing the hammer up and down.
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Draws the picture when it is one of the town's; false for any other name.
bool drawTownPicture(TextFace& face, const std::string& name, Canvas& canvas);

}  // namespace assetgen
