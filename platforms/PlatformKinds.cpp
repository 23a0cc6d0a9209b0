/*
 * Keeps the production numbers of the fourteen platform kinds in one table and creates the layer
 * for a kind. GAME_PLATFORM_KIND_DEFINE writes the same three methods for each class: init takes
 * the name from the table, SetupPlatformProductionParams loads the prices and rates, and
 * GetLevelUpPriceIncRatePct holds the kind's growth rule. CreatePlatformLayer picks the class from
 * the kind number and runs its Setup before handing it over.
 */
#include "platforms/PlatformKinds.h"

namespace {

// Prices and amounts are decimal strings because some don't fit 64 bits, such as the robot's
// 7595778702064320000000.
struct KindParams {
  const char* name;
  const char* levelUpPrice;
  const char* buildPrice;  // null: the level-up price times the factor
  // Has no effect when buildPrice is given.
  uint32_t buildFactor;
  double passTime;
  int growthPct;
  const char* perPass;
};

// Rows are read by ToInt(kind), so a row out of order would give a kind another's name and prices.
// Only the offshore platform has a build price of its own; the petrol station's comes to 124416000
// x 70000 = 8709120000000. Pass times double from 1.5 s for the oil derrick to 768 s for the
// science lab, and stay there.
constexpr KindParams kKinds[] = {
    {"Oil Derrick", "1000", nullptr, 1, 1.5, 7, "100"},
    {"Offshore Platform", "6000", "10000", 1, 3, 15, "6000"},
    {"Oil Storage", "72000", nullptr, 50, 6, 14, "54000"},
    {"Oil Refinery", "864000", nullptr, 500, 12, 13, "432000"},
    {"Headquarters", "10368000", nullptr, 15000, 24, 12, "5184000"},
    {"Petrol Station", "124416000", nullptr, 70000, 48, 11, "31104000"},
    {"Engineering", "1492992000", nullptr, 75000, 96, 10, "186624000"},
    {"Geologist & Geophysicist", "17915904000", nullptr, 170000, 192, 9, "1119744000"},
    {"Oil Extractor", "214990848000", nullptr, 160000, 384, 8, "6718464000"},
    {"Science Lab", "2578990176000", nullptr, 150000, 768, 7, "61809868800"},
    {"Monsters", "30947882112000", nullptr, 3000000, 768, 7, "61809868800"},
    {"Zombies", "37137458534400000", nullptr, 150000000, 768, 6, "185429606400"},
    {"Aliens", "189967215120640000000", nullptr, 45000000, 768, 5, "5562888192000"},
    {"Robot", "7595778702064320000000", nullptr, 90000000, 768, 4, "16688664576000"},
};

// The late four kinds (monsters to robot) grow faster for their first levels: start - step x (level - 1)
// / 20.
int LowLevelPct(int level, int start, int step) {
  // Integer division makes steps of 20 levels: start 15 and step 1 give 15 for levels 1 to 20,
  // then 14 up to 40, 13 up to 60 and 12 up to 80.
  int f = (level - 1) / 20;
  // At level 0 the division rounds toward zero and gives 0; -1 puts the rate one step above start
  // instead, 34 for a start of 30 and a step of 4.
  if (level < 1) f = -1;
  return start - step * f;
}

}  // namespace

// growth is a whole statement with its return. The row has to be stored before the base
// SetupPlatformProductionParams, which works the rate out from it. Growth rules that use the base
// method name PlatformLayer:: in the call, as an unqualified one would call the same override
// without end.
#define GAME_PLATFORM_KIND_DEFINE(Class, kind, growth)                                                    \
  bool Class::init() {                                                                                    \
    Name = kKinds[ToInt(kind)].name;                                                                      \
    return PlatformLayer::init();                                                                         \
  }                                                                                                       \
  void Class::SetupPlatformProductionParams() {                                                           \
    const KindParams& k = kKinds[ToInt(kind)];                                                            \
    SetProductionParams(k.levelUpPrice, k.buildPrice, k.buildFactor, k.passTime, k.growthPct, k.perPass); \
    PlatformLayer::SetupPlatformProductionParams();                                                       \
  }                                                                                                       \
  int Class::GetLevelUpPriceIncRatePct(int level) { growth }

// The first seven kinds use the base rule alone. The next three double their rate up to level 25:
// Geo has 18, then 9 up to level 100 and 8 at 101. The last four start with LowLevelPct and then
// drop to the base rule: Robot has 30, 26 and 22 up to level 60, then 4, and 3 from level 101.
GAME_PLATFORM_KIND_DEFINE(OilDerrickPlatformLayer, PlatformKind::OilDerrick,
                          return PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(OilPlatformLayer, PlatformKind::OilPlatform,
                          return PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(OilStoragePlatformLayer, PlatformKind::OilStorage,
                          return PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(OilRefineryPlatformLayer, PlatformKind::OilRefinery,
                          return PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(HeadquartersPlatformLayer, PlatformKind::Headquarters,
                          return PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(PetrolStationPlatformLayer, PlatformKind::PetrolStation,
                          return PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(EngineeringPlatformLayer, PlatformKind::Engineering,
                          return PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(GeoPlatformLayer, PlatformKind::Geo,
                          return level <= 25 ? 2 * LevelUpPriceIncRatePct
                                             : PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(OilExtractorPlatformLayer, PlatformKind::OilExtractor,
                          return level <= 25 ? 2 * LevelUpPriceIncRatePct
                                             : PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(ScienceLabPlatformLayer, PlatformKind::ScienceLab,
                          return level <= 25 ? 2 * LevelUpPriceIncRatePct
                                             : PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(MonstersPlatformLayer, PlatformKind::Monsters,
                          return level <= 80 ? LowLevelPct(level, 15, 1)
                                             : PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(ZombiesPlatformLayer, PlatformKind::Zombies,
                          return level <= 60 ? LowLevelPct(level, 20, 2)
                                             : PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(AliensPlatformLayer, PlatformKind::Aliens,
                          return level <= 60 ? LowLevelPct(level, 25, 3)
                                             : PlatformLayer::GetLevelUpPriceIncRatePct(level);)
GAME_PLATFORM_KIND_DEFINE(RobotPlatformLayer, PlatformKind::Robot,
                          return level <= 60 ? LowLevelPct(level, 30, 4)
                                             : PlatformLayer::GetLevelUpPriceIncRatePct(level);)

#undef GAME_PLATFORM_KIND_DEFINE

PlatformLayer* CreatePlatformLayer(int kind) {
  // A number outside the listed kinds gives null, and so does a failed create. A new kind needs
  // its case here as well as a table row and a GAME_PLATFORM_KIND_DEFINE line.
  PlatformLayer* platform = nullptr;
  switch (static_cast<PlatformKind>(kind)) {
    case PlatformKind::OilDerrick:
      platform = OilDerrickPlatformLayer::create();
      break;
    case PlatformKind::OilPlatform:
      platform = OilPlatformLayer::create();
      break;
    case PlatformKind::OilStorage:
      platform = OilStoragePlatformLayer::create();
      break;
    case PlatformKind::OilRefinery:
      platform = OilRefineryPlatformLayer::create();
      break;
    case PlatformKind::Headquarters:
      platform = HeadquartersPlatformLayer::create();
      break;
    case PlatformKind::PetrolStation:
      platform = PetrolStationPlatformLayer::create();
      break;
    case PlatformKind::Engineering:
      platform = EngineeringPlatformLayer::create();
      break;
    case PlatformKind::Geo:
      platform = GeoPlatformLayer::create();
      break;
    case PlatformKind::OilExtractor:
      platform = OilExtractorPlatformLayer::create();
      break;
    case PlatformKind::ScienceLab:
      platform = ScienceLabPlatformLayer::create();
      break;
    case PlatformKind::Monsters:
      platform = MonstersPlatformLayer::create();
      break;
    case PlatformKind::Zombies:
      platform = ZombiesPlatformLayer::create();
      break;
    case PlatformKind::Aliens:
      platform = AliensPlatformLayer::create();
      break;
    case PlatformKind::Robot:
      platform = RobotPlatformLayer::create();
      break;
    default:
      return nullptr;
  }
  // A virtual call, so a class with its own scenery runs its own Setup, as the petrol station
  // does.
  if (platform) platform->Setup(kind);
  return platform;
}
