#include "world/TownLayer.h"

#include <algorithm>
#include <cstdio>

#include "framework/GameManagerBase.h"

namespace {

constexpr int kHappinessBonus[TownLayer::kLevelCount][TownLayer::kMaxBuildings] = {
    {2, 2, 3}, {3, 2, 3}, {3, 1, 3}, {3, 1, 3}, {3, 1, 3}, {2, 2, 3}, {3, 2, 3},
    {3, 2, 3}, {3, 2, 3}, {3, 3, 0}, {2, 3, 2}, {3, 1, 2}, {3, 1, 3}, {2, 2, 3}};

bool InTown(int level, int building) {
  return level >= 1 && level <= TownLayer::kLevelCount && building >= 1 &&
         building <= TownLayer::GetBuildingsCount(level);
}

}  // namespace

bool TownLayer::init() {
  if (!OverlayLayer::init()) return false;
  Reset();
  return true;
}

int TownLayer::GetBuildingHappinessBonus(int level, int building) {
  return InTown(level, building) ? kHappinessBonus[level - 1][building - 1] : 0;
}

int TownLayer::GetBuildingState(int level, int building) const {
  return InTown(level, building) ? states_[level - 1][building - 1] : -1;
}

void TownLayer::SetBuildingState(int level, int building, int state) {
  if (InTown(level, building)) states_[level - 1][building - 1] = state;
}

int TownLayer::GetHappinessContribution(int level) const {
  if (level < 1 || level > kLevelCount) return 0;
  int sum = 0;
  for (int b = 1; b <= GetBuildingsCount(level); ++b)
    if (IsBuildingDone(level, b)) sum += GetBuildingHappinessBonus(level, b);
  return sum;
}

void TownLayer::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int level = 1; level <= kLevelCount; ++level)
    for (int b = 1; b <= GetBuildingsCount(level); ++b) {
      std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level, b);
      gm->UserStoreSetIntegerForKey(key, states_[level - 1][b - 1], cloud);
    }
}

void TownLayer::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int level = 1; level <= kLevelCount; ++level)
    for (int b = 1; b <= GetBuildingsCount(level); ++b) {
      std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level, b);
      int state = gm->UserStoreGetIntegerForKey(key, 0, cloud);
      states_[level - 1][b - 1] = state < 0 || state > 3 ? 0 : state;
    }
  // The first building of the town can always be built.
  if (states_[0][0] == 0) states_[0][0] = 1;
}

void TownLayer::Reset() {
  for (auto& level : states_) std::fill(std::begin(level), std::end(level), 0);
  states_[0][0] = 1;
}
