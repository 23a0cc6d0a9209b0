#include "world/AsiaOilReservesLayer.h"

namespace {

// clang-format off
// The regions in map order, each with its piece of the map.
constexpr ContinentInfo::Region kRegions[] = {
    {90, "worldoil_asia_central.png"},
    {91, "worldoil_asia_east.png"},
    {93, "worldoil_asia_north.png"},
    {94, "worldoil_asia_south.png"},
    {95, "worldoil_asia_southeast.png"},
    {92, "worldoil_asia_middleeast.png"},
};
// clang-format on
constexpr int kCreationOrder[] = {90, 91, 93, 94, 95, 92};

constexpr ContinentInfo kContinent{"ASIAN OIL RESERVES",
                                   MenuLayerId::AsiaOilReserves,
                                   {"worldoil_asia1.plist", "worldoil_asia2.plist"},
                                   kRegions,
                                   kCreationOrder};

}  // namespace

AsiaOilReservesLayer::AsiaOilReservesLayer() : ContinentOilReservesLayer(kContinent) {}
