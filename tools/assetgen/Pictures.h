#pragma once
// The placeholder look of each picture, chosen from its name: buildings, figures, buttons
// with their text plate, icons, panels. Pictures the code tints are drawn in white and greys.
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"

namespace assetgen {

// Draws the picture (or sheet frame) named by the entry into a canvas of its pixel size.
// For a body with an eyes picture ("eyes=X,Y"), eyes is that picture's entry: the head is
// drawn where the eyes will sit.
// Pictures the code tints, and those it may show mirrored, get no text of their own.
void drawPicture(TextFace& face, const Entry& entry, Canvas& canvas, const Entry* eyes = nullptr);

// The game shows this picture mirrored (flipped horizontally) at times.
bool isMirroredByTheGame(const std::string& name);

}  // namespace assetgen
