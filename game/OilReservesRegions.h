#pragma once
// The 28 oil-reserve regions by their id (80 to 107): the same number tags the region's CONQUER
// button; its collect-reward button is id + 28 and the task it advances id + 59. Each region has
// one bonus; its price, experience-point award and production share follow from it.
#include "game/MainLayer.h"

constexpr int kFirstOilReservesRegionId = 80;
constexpr int kLastOilReservesRegionId = 107;
constexpr int kCollectRewardTagOffset = 28;
constexpr int kOilReservesRegionTaskOffset = 59;

struct OilReservesRegionRow {
  int id;
  OilReservesRegion flag;  // the main layer's saved flags of the region
  int continentMenuId;     // MenuLayerId of its continent screen
  const char* label;
  int bonus;
  // The CONQUER button's anchor: x from the window's left edge, dy above its vertical centre (u).
  int buttonX;
  int buttonDy;
  bool mirrored;
  // The centre of the region's two labels (u).
  int labelsX;
  int labelsDy;
};

// The row of a region id; null outside 80 to 107.
const OilReservesRegionRow* GetOilReservesRegionRow(int region);
int GetControlOilReservesProfitIncrease(int region);
int GetControlOilReservesPrice(int region);
int GetControlOilReservesAward(int region);
// The task that taking the region advances; -1 outside 80 to 107.
int GetControlOilReservesTask(int region);

// The player's regions by id, through the main layer's saved flags (false outside 80 to 107).
bool IsOilReservesRegionControlledById(const MainLayer& main, int region);
bool IsOilReservesRewardCollectedById(const MainLayer& main, int region);
// How many of the 28 regions the player controls.
int CountControlledOilReservesRegions(const MainLayer& main);
