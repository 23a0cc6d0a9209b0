#include "world/NorthAmericaOilReservesLayer.h"

namespace {

// clang-format off
// The regions in map order, each with its piece of the map.
constexpr ContinentInfo::Region kRegions[] = {
    {100, "worldoil_northamerica_alaska.png"},
    {101, "worldoil_northamerica_canada.png"},
    {104, "worldoil_northamerica_usa.png"},
    {103, "worldoil_northamerica_mexico.png"},
    {102, "worldoil_northamerica_central.png"},
};
// clang-format on
constexpr int kCreationOrder[] = {100, 101, 104, 103, 102};

constexpr ContinentInfo kContinent{"NORTH AMERICAN OIL RESERVES",
                                   MenuLayerId::NorthAmericaOilReserves,
                                   {"worldoil_northamerica.plist", nullptr},
                                   kRegions,
                                   kCreationOrder};

}  // namespace

NorthAmericaOilReservesLayer::NorthAmericaOilReservesLayer() : ContinentOilReservesLayer(kContinent) {}
