#pragma once
// The placeholder look of each picture, chosen from its name: buildings, figures, buttons
// with their text plate, icons, panels. Pictures the code tints are drawn in white and greys.
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"

namespace assetgen {

// Draws the picture (or sheet frame) named by the entry into a canvas of its pixel size.
void drawPicture(TextFace& face, const Entry& entry, Canvas& canvas);

}  // namespace assetgen
