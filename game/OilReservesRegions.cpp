/*
 * Holds one constant table of regions and answers questions about a region from its id. Every
 * function goes through the same row lookup, so an id outside the table gives a neutral answer (0,
 * -1 or false) instead of a bad read. Price and award are computed from the row's bonus, while the
 * saved state stays in the main layer and is reached through the row's flag. Nothing here changes
 * any state.
 */
#include "game/OilReservesRegions.h"

#include <iterator>

#include "game/GameIds.h"

namespace {

// The continent screens' ids as plain ints, the type of the row's continentMenuId. Regions of one
// continent share the value.
constexpr int kAfrica = static_cast<int>(MenuLayerId::AfricaOilReserves);
constexpr int kAustralia = static_cast<int>(MenuLayerId::AustraliaOilReserves);
constexpr int kAsia = static_cast<int>(MenuLayerId::AsiaOilReserves);
constexpr int kEurope = static_cast<int>(MenuLayerId::EuropeOilReserves);
constexpr int kNorthAmerica = static_cast<int>(MenuLayerId::NorthAmericaOilReserves);
constexpr int kSouthAmerica = static_cast<int>(MenuLayerId::SouthAmericaOilReserves);

// clang-format off
constexpr OilReservesRegionRow kRegions[] = {
    {80,  AfricaCentral,          kAfrica,       "Central Africa",     4,  660,  -114, false, 826,  -150},
    {81,  AfricaEast,             kAfrica,       "East Africa",        4,  1218, -76,  true,  1130, 48},
    {82,  AfricaNorth,            kAfrica,       "North Africa",       16, 990,  464,  true,  692,  426},
    {83,  AfricaSouth,            kAfrica,       "South Africa",       2,  750,  -520, false, 900,  -500},
    {84,  AfricaWest,             kAfrica,       "West Africa",        2,  324,  206,  false, 508,  154},
    {85,  AustraliaNorth,         kAustralia,    "Northern Territory", 8,  660,  360,  false, 800,  222},
    {86,  AustraliaQueensland,    kAustralia,    "Queensland",         2,  1200, 374,  true,  1186, 36},
    {87,  AustraliaSouth,         kAustralia,    "South Australia",    4,  880,  -448, false, 856,  -190},
    {88,  AustraliaWalesVictoria, kAustralia,    "Wales & Victoria",   6,  1166, -552, true,  1268, -354},
    {89,  AustraliaWest,          kAustralia,    "Western Australia",  10, 344,  -248, false, 368,  -94},
    {90,  AsiaCentral,            kAsia,         "Central Asia",       12, 380,  -10,  false, 452,  -104},
    {91,  AsiaEast,               kAsia,         "East Asia",          14, 1100, -134, true,  848,  -178},
    {92,  AsiaMiddleEast,         kAsia,         "Middle-East",        20, 320,  -510, false, 200,  -362},
    {93,  AsiaNorth,              kAsia,         "Siberia",            16, 1020, 472,  true,  806,  286},
    {94,  AsiaSouth,              kAsia,         "South Asia",         6,  660,  -550, false, 558,  -384},
    {95,  AsiaSouthEast,          kAsia,         "South-East Asia",    4,  1170, -546, true,  1000, -610},
    {96,  EuropeEast,             kEurope,       "East Europe",        8,  1120, -106, false, 1308, -128},
    {97,  EuropeNorth,            kEurope,       "North Europe",       4,  612,  430,  false, 818,  416},
    {98,  EuropeSouth,            kEurope,       "South Europe",       2,  800,  -542, true,  522,  -702},
    {99,  EuropeWest,             kEurope,       "West Europe",        4,  330,  -314, false, 506,  -390},
    {100, NorthAmericaAlaska,     kNorthAmerica, "Alaska",             16, 520,  640,  true,  362,  408},
    {101, NorthAmericaCanada,     kNorthAmerica, "Canada",             18, 968,  256,  true,  744,  126},
    {102, NorthAmericaCentral,    kNorthAmerica, "Central",            8,  1218, -552, true,  1064, -702},
    {103, NorthAmericaMexico,     kNorthAmerica, "Mexico",             10, 516,  -538, false, 726,  -592},
    {104, NorthAmericaUSA,        kNorthAmerica, "USA",                16, 532,  -124, false, 792,  -278},
    {105, SouthAmericaCentral,    kSouthAmerica, "Central",            12, 1186, 276,  true,  876,  304},
    {106, SouthAmericaNorth,      kSouthAmerica, "North",              18, 378,  598,  false, 578,  586},
    {107, SouthAmericaSouth,      kSouthAmerica, "South",              6,  590,  -234, false, 678,  -240},
};
// clang-format on
static_assert(std::size(kRegions) == kOilReservesRegionCount);

}  // namespace

// The id is turned straight into an index (80 gives row 0, 107 gives row 27), with no search. The
// rows must therefore stay in id order without gaps: the static_assert checks only how many there
// are, so two swapped rows would compile and answer for each other.
const OilReservesRegionRow* GetOilReservesRegionRow(int region) {
  if (region < kFirstOilReservesRegionId || region > kLastOilReservesRegionId) return nullptr;
  return &kRegions[region - kFirstOilReservesRegionId];
}

// The bonus is the base of the price and the award below, so changing it in the table moves all
// three together.
int GetControlOilReservesProfitIncrease(int region) {
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  return row ? row->bonus : 0;
}

// Region 82 has bonus 16, so it costs 80; an unknown id has bonus 0 and so price 0, which callers
// must not take for a free region.
int GetControlOilReservesPrice(int region) { return 5 * GetControlOilReservesProfitIncrease(region); }

// For the same region 82 this gives 1600.
int GetControlOilReservesAward(int region) { return 100 * GetControlOilReservesProfitIncrease(region); }

// The row is looked up only to check the id; the task is pure arithmetic, so 80 gives 139 and 107
// gives 166.
int GetControlOilReservesTask(int region) {
  return GetOilReservesRegionRow(region) ? region + kOilReservesRegionTaskOffset : -1;
}

// The main layer knows regions by their flag, not by the id, so the row translates one to the
// other. The null check comes first and short-circuits, which keeps an unknown id from reading a
// missing row.
bool IsOilReservesRegionControlledById(const MainLayer& main, int region) {
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  return row && main.IsOilReservesRegionControlled(row->flag);
}

// Control and the collected reward are separate saved states, asked separately: a true answer here
// is not derived from the region being controlled.
bool IsOilReservesRewardCollectedById(const MainLayer& main, int region) {
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  return row && main.IsOilReservesRegionRewardCollected(row->flag);
}

// Asks the main layer about each region afresh and keeps no total, so the result follows the saved
// flags at once, from 0 up to 28.
int CountControlledOilReservesRegions(const MainLayer& main) {
  int count = 0;
  for (int region = kFirstOilReservesRegionId; region <= kLastOilReservesRegionId; ++region)
    count += IsOilReservesRegionControlledById(main, region) ? 1 : 0;
  return count;
}
