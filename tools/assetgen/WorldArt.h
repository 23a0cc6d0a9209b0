#pragma once
// The world oil reserves' art: the world map with its continents, and each continent's map cut
// into its oil-reserve regions, one sheet frame per region drawn in place (the game lays a
// continent's frames over each other and tints each region).
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// "worldoil_map.png": the continents on the sea.
void drawWorldMap(Canvas& c);
// "worldoil_expand.png": the CONQUER plate pointing right at its region.
void drawConquerButton(Canvas& c);
// A region frame ("worldoil_africa_north.png" and the like): false for a name that is none.
bool drawContinentRegion(Canvas& c, const std::string& name);

}  // namespace assetgen
