#include "world/SouthAmericaOilReservesLayer.h"

namespace {

// clang-format off
// The regions in map order, each with its piece of the map.
constexpr ContinentInfo::Region kRegions[] = {
    {106, "worldoil_southamerica_north.png"},
    {105, "worldoil_southamerica_central.png"},
    {107, "worldoil_southamerica_south.png"},
};
// clang-format on
constexpr int kCreationOrder[] = {106, 105, 107};

constexpr ContinentInfo kContinent{"SOUTH AMERICAN OIL RESERVES",
                                   MenuLayerId::SouthAmericaOilReserves,
                                   {"worldoil_southamerica.plist", nullptr},
                                   kRegions,
                                   kCreationOrder};

}  // namespace

SouthAmericaOilReservesLayer::SouthAmericaOilReservesLayer() : ContinentOilReservesLayer(kContinent) {}
