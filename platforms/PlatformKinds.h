#pragma once
// The fourteen platform kinds. Each sets its name and its production numbers and may grow its
// level-up price faster at low levels; their scenery comes with their pages.
#include "platforms/AliensPlatformLayer.h"
#include "platforms/EngineeringPlatformLayer.h"
#include "platforms/GeoPlatformLayer.h"
#include "platforms/HeadquartersPlatformLayer.h"
#include "platforms/MonstersPlatformLayer.h"
#include "platforms/OilDerrickPlatformLayer.h"
#include "platforms/OilExtractorPlatformLayer.h"
#include "platforms/OilPlatformLayer.h"
#include "platforms/OilRefineryPlatformLayer.h"
#include "platforms/OilStoragePlatformLayer.h"
#include "platforms/PetrolStationPlatformLayer.h"
#include "platforms/PlatformKindClass.h"
#include "platforms/RobotPlatformLayer.h"
#include "platforms/ScienceLabPlatformLayer.h"
#include "platforms/ZombiesPlatformLayer.h"

// Creates the platform of a kind (0..13), set up for that kind; null for any other kind.
PlatformLayer* CreatePlatformLayer(int kind);
