#include "world/AfricaOilReservesLayer.h"

namespace {

// clang-format off
// The regions in map order, each with its piece of the map.
constexpr ContinentInfo::Region kRegions[] = {
    {80, "worldoil_africa_central.png"},
    {81, "worldoil_africa_east.png"},
    {82, "worldoil_africa_north.png"},
    {83, "worldoil_africa_south.png"},
    {84, "worldoil_africa_west.png"},
};
// clang-format on
constexpr int kCreationOrder[] = {80, 81, 82, 83, 84};

constexpr ContinentInfo kContinent{"AFRICAN OIL RESERVES",
                                   MenuLayerId::AfricaOilReserves,
                                   {"worldoil_africa.plist", nullptr},
                                   kRegions,
                                   kCreationOrder};

}  // namespace

AfricaOilReservesLayer::AfricaOilReservesLayer() : ContinentOilReservesLayer(kContinent) {}
