#include "world/TownLevel.h"

#include <cstdio>

#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "world/TownLayer.h"

namespace {

constexpr int kLevels = 14;
constexpr int kHappinessBonus[kLevels][TownLevel::kMaxBuildings] = {
    {2, 2, 3}, {3, 2, 3}, {3, 1, 3}, {3, 1, 3}, {3, 1, 3}, {2, 2, 3}, {3, 2, 3},
    {3, 2, 3}, {3, 2, 3}, {3, 3, 0}, {2, 3, 2}, {3, 1, 2}, {3, 1, 3}, {2, 2, 3}};

// The four buildings that each bring a late platform kind, with what they report.
struct SpecialBuilding {
  int level, building, task;
  const char* achievement;
  void (MainLayer::*unlock)();
};
constexpr SpecialBuilding kSpecialBuildings[] = {
    {4, 1, 197, "MonstersOnBoard", &MainLayer::OnMonstersUnlocked},
    {7, 1, 198, "ZombiesOnBoard", &MainLayer::OnZombiesUnlocked},
    {9, 3, 199, "AliensOnBoard", &MainLayer::OnAliensUnlocked},
    {13, 1, 200, "RobotOnBoard", &MainLayer::OnRobotUnlocked},
};

}  // namespace

int TownLevel::GetBuildingHappinessBonus(int level, int building) {
  if (level < 1 || level > kLevels || building < 1 || building > (level == 10 ? 2 : 3)) return 0;
  return kHappinessBonus[level - 1][building - 1];
}

int TownLevel::GetBuildingState(int building) const {
  return building >= 1 && building <= GetBuildingsCount() ? states_[building - 1] : -1;
}

void TownLevel::SetBuildingState(int building, int state) {
  if (building >= 1 && building <= GetBuildingsCount()) states_[building - 1] = state;
}

int TownLevel::GetDoneCount() const {
  int done = 0;
  for (int b = 0; b < GetBuildingsCount(); ++b) done += states_[b] == Done ? 1 : 0;
  return done;
}

int TownLevel::GetHappinessContribution() const {
  int sum = 0;
  for (int b = 1; b <= GetBuildingsCount(); ++b)
    if (states_[b - 1] == Done) sum += GetBuildingHappinessBonus(level_, b);
  return sum;
}

void TownLevel::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int b = 1; b <= GetBuildingsCount(); ++b) {
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, b);
    gm->UserStoreSetIntegerForKey(key, states_[b - 1], cloud);
  }
}

void TownLevel::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int b = 1; b <= GetBuildingsCount(); ++b) {
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, b);
    const int state = gm->UserStoreGetIntegerForKey(key, 0, cloud);
    states_[b - 1] = state < Locked || state > Done ? Locked : state;
  }
  // The first building of the town can always be built.
  if (level_ == 1 && states_[0] == Locked) states_[0] = ReadyToBuild;
}

void TownLevel::Reset() {
  for (int& state : states_) state = Locked;
  if (level_ == 1) states_[0] = ReadyToBuild;
}

bool TownLevel::OnBuildDone(TownLayer& town) {
  int g = -1;
  for (int b = 0; b < GetBuildingsCount() && g < 0; ++b)
    if (states_[b] == UnderConstruction) g = b;
  MainLayer* main = GameManager::GetMainLayer();
  if (g >= 0) {
    states_[g] = Done;
    if (main) main->UpdateTask(72 + level_, g + 1);
    for (const SpecialBuilding& special : kSpecialBuildings) {
      if (special.level != level_ || special.building != g + 1) continue;
      if (main) main->UpdateTask(special.task, 1);
      sharedGameManager()->UpdateAchievement(special.achievement, 1, 1, false);
      // The late kind is unlocked now when the kind before it stands already.
      if (main) (main->*special.unlock)();
    }
    if (g + 1 < GetBuildingsCount())
      states_[g + 1] = ReadyToBuild;
    else
      town.OnUnlockNextLevelBuilding(this);
  }
  if (main) main->UpdateTask(72 + level_, GetDoneCount());
  return g >= 0;
}

void TownLevel::OnPreviousLevelDone() {
  if (states_[0] == Locked) states_[0] = ReadyToBuild;
}
