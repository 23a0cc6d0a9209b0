#pragma once
// The petrol station, the engineering workshop and the geologists' camp drawn as what they are:
// the forecourt's canopy over three pumps with the shop behind, the customers' cars, the workshop
// with its sawtooth roof and the gear on its front, the tools and scrap lying about it, the empty
// camp site and the camp with its tents and dish, the measuring instrument and the meadow's
// stones.
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Draws the picture when it is one of these three pages'; false for any other name.
bool drawStationWorkshopCampPicture(TextFace& face, const std::string& name, Canvas& canvas);

}  // namespace assetgen
