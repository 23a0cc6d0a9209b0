#include "world/AustraliaOilReservesLayer.h"

namespace {

// clang-format off
// The regions in map order, each with its piece of the map.
constexpr ContinentInfo::Region kRegions[] = {
    {85, "worldoil_australia_north.png"},
    {87, "worldoil_australia_south.png"},
    {89, "worldoil_australia_west.png"},
    {86, "worldoil_australia_queensland.png"},
    {88, "worldoil_australia_walesvictoria.png"},
};
// clang-format on
constexpr int kCreationOrder[] = {85, 86, 87, 88, 89};

constexpr ContinentInfo kContinent{"AUSTRALIAN OIL RESERVES",
                                   MenuLayerId::AustraliaOilReserves,
                                   {"worldoil_australia.plist", nullptr},
                                   kRegions,
                                   kCreationOrder};

}  // namespace

AustraliaOilReservesLayer::AustraliaOilReservesLayer() : ContinentOilReservesLayer(kContinent) {}
