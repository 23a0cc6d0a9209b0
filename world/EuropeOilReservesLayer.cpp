#include "world/EuropeOilReservesLayer.h"

namespace {

// clang-format off
// The regions in map order, each with its piece of the map.
constexpr ContinentInfo::Region kRegions[] = {
    {96, "worldoil_europe_east.png"},
    {97, "worldoil_europe_north.png"},
    {98, "worldoil_europe_south.png"},
    {99, "worldoil_europe_west.png"},
};
// clang-format on
constexpr int kCreationOrder[] = {96, 97, 98, 99};

constexpr ContinentInfo kContinent{"EUROPEAN OIL RESERVES",
                                   MenuLayerId::EuropeOilReserves,
                                   {"worldoil_europe.plist", nullptr},
                                   kRegions,
                                   kCreationOrder};

}  // namespace

EuropeOilReservesLayer::EuropeOilReservesLayer() : ContinentOilReservesLayer(kContinent) {}
