#include "world/TownLevel.h"

#include <cmath>
#include <cstdio>

#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "world/TownLayer.h"

namespace {

struct LevelRow {
  const char* names[TownLevel::kMaxBuildings];
  int bonus[TownLevel::kMaxBuildings];  // happiness percent of the finished building
  float x[TownLevel::kMaxBuildings];    // position in units
};

// clang-format off
constexpr LevelRow kLevels[TownLevel::kLevelCount] = {
    {{"SMALL HOUSE", "MEDIUM HOUSE", "FAMILY HOUSE"}, {2, 2, 3}, {194, 658, 1210}},
    {{"CHURCH", "MARKET", "TOWN HALL"}, {3, 2, 3}, {232, 596, 1120}},
    {{"SCHOOL", "STREET DECORATION", "APARTMENT BUILDING"}, {3, 1, 3}, {354, 848, 1276}},
    {{"MONSTER MANSION", "PHONE BOOTH", "FIRE STATION"}, {3, 1, 3}, {324, 756, 1218}},
    {{"HOSPITAL", "HOT DOG STAND", "POLICE STATION"}, {3, 1, 3}, {306, 720, 1174}},
    {{"COFFEEHOUSE", "TOWN HOUSE", "BORDEL"}, {2, 2, 3}, {356, 996, 1370}},
    {{"ZOMBIES INC", "STREET BENCH", "LUXURY APARTMENTS"}, {3, 2, 3}, {356, 778, 1194}},
    {{"CHINESE MARKET", "24H PIZZA", "MUSIC SHOP"}, {3, 2, 3}, {270, 808, 1308}},
    {{"ORGANIC FOODS", "CLOTHING STORE", "ALIEN BASE"}, {3, 2, 3}, {252, 710, 1226}},
    {{"BANK", "RESTAURANT", nullptr}, {3, 3, 0}, {348, 1126, 0}},
    {{"BARBER SHOP", "MEAT MARKET", "CANDY SHOP"}, {2, 3, 2}, {256, 788, 1300}},
    {{"RENEWABLE ENERGY", "FLOWERS", "PICNIC PLACE"}, {3, 1, 2}, {330, 888, 1320}},
    {{"ROBOT FACTORY", "STREET DECORATION", "PUB"}, {3, 1, 3}, {420, 946, 1268}},
    {{"BAKERY", "BOOK SHOP", "HOTEL"}, {2, 2, 3}, {224, 664, 1200}},
};
// clang-format on

// The four buildings that each bring a late platform kind, with what they report.
struct SpecialBuilding {
  int level, index, task;
  const char* achievement;
  void (MainLayer::*unlock)();
};
// clang-format off
constexpr SpecialBuilding kSpecialBuildings[] = {
    {4, 0, 197, "MonstersOnBoard", &MainLayer::OnMonstersUnlocked},
    {7, 0, 198, "ZombiesOnBoard", &MainLayer::OnZombiesUnlocked},
    {9, 2, 199, "AliensOnBoard", &MainLayer::OnAliensUnlocked},
    {13, 0, 200, "RobotOnBoard", &MainLayer::OnRobotUnlocked},
};
// clang-format on

// Each level owns the task "Complete town level N." with this id.
constexpr int kFirstLevelTask = 72;

const LevelRow* Row(int level) {
  return level >= 1 && level <= TownLevel::kLevelCount ? &kLevels[level - 1] : nullptr;
}

}  // namespace

void TownLevel::Setup(int level) {
  level_ = level;
  if (level_ == 1) states_[0] = TownBuildingState::ReadyToBuild;
}

int TownLevel::GetBuildingHappinessBonus(int index) const {
  const LevelRow* row = Row(level_);
  return row && index >= 0 && index < GetBuildingsCount() ? row->bonus[index] : 0;
}

int TownLevel::GetBuildingPrice(int index) const {
  return GetBuildingHappinessBonus(index) * (level_ + kPriceLevelOffset);
}

float TownLevel::GetBuildingBuildTime(int index) const {
  return static_cast<float>(GetBuildingPrice(index)) * kBuildSecondsPerCash;
}

const char* TownLevel::GetBuildingName(int index) const {
  const LevelRow* row = Row(level_);
  return row && index >= 0 && index < GetBuildingsCount() ? row->names[index] : "BUILDING NAME";
}

float TownLevel::GetBuildingPositionX(int index) const {
  const LevelRow* row = Row(level_);
  if (!row || index < 0 || index >= GetBuildingsCount()) return 0;
  return row->x[index] * sharedGameManager()->GetScaleUnitFactor();
}

int TownLevel::GetBuildingState(int index) const {
  return index >= 0 && index < GetBuildingsCount() ? static_cast<int>(states_[index]) : -1;
}

void TownLevel::SetBuildingState(int index, int state) {
  if (index < 0 || index >= GetBuildingsCount()) return;
  const bool known = state >= int(TownBuildingState::Locked) && state <= int(TownBuildingState::Done);
  states_[index] = known ? static_cast<TownBuildingState>(state) : TownBuildingState::Locked;
}

int TownLevel::FirstInState(TownBuildingState state) const {
  for (int i = 0; i < GetBuildingsCount(); ++i)
    if (states_[i] == state) return i;
  return -1;
}

int TownLevel::GetBuildingDoneCount() const {
  int done = 0;
  for (int i = 0; i < GetBuildingsCount(); ++i) done += states_[i] == TownBuildingState::Done ? 1 : 0;
  return done;
}

int TownLevel::GetHappinessContribution() const {
  int sum = 0;
  for (int i = 0; i < GetBuildingsCount(); ++i)
    if (states_[i] == TownBuildingState::Done) sum += GetBuildingHappinessBonus(i);
  return sum;
}

float TownLevel::GetBuildWatchAdTimeReduction() const {
  const int index = GetBuildInProgressBuildingIndex();
  return index < 0 ? 0 : GetBuildingBuildTime(index) / kWatchAdReductionDivisor;
}

int TownLevel::GetFinishBuildPrice() const {
  const MainLayer* main = GameManager::GetMainLayer();
  if (!main) return 0;
  const double left =
      main->getTownBuildingBuildDoneTime() - sharedGameManager()->GetTimeIntervalSinceOSRefDate();
  // A construction already due (or a clock set forward) costs nothing, never a refund.
  if (!(left > 0)) return 0;
  return static_cast<int>(std::ceil(static_cast<float>(left / 60) / kFinishMinutesPerCash));
}

TownLayer* TownLevel::Town() const { return dynamic_cast<TownLayer*>(getParent()); }

void TownLevel::ShowNotEnoughCash() const {
  if (TownLayer* town = Town()) town->ShowNotEnoughCashDialog();
}

bool TownLevel::BuyReadyBuilding() {
  MainLayer* main = GameManager::GetMainLayer();
  const int index = GetReadyToBuildBuildingIndex();
  if (!main || index < 0) return false;
  const int price = GetBuildingPrice(index);
  if (price > main->Cash) {
    ShowNotEnoughCash();
    return false;
  }
  main->SubCash(price);
  states_[index] = TownBuildingState::BuildInProgress;
  main->TownBuildStart(GetBuildingBuildTime(index));
  sharedGameManager()->PlayAudio("select_tap", false, 1.0f, false);
  return true;
}

bool TownLevel::FinishBuildNow() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || !IsBuildInProgress()) return false;
  sharedGameManager()->PlayAudio("select_tap", false, 1.0f, false);
  const int price = GetFinishBuildPrice();
  if (main->Cash < price) {
    ShowNotEnoughCash();
    return false;
  }
  main->SubCash(price);
  main->TownFinishBuildNow();
  return true;
}

void TownLevel::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, i + 1);
    gm->UserStoreSetIntegerForKey(key, static_cast<int>(states_[i]), cloud);
  }
}

void TownLevel::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, i + 1);
    SetBuildingState(i, gm->UserStoreGetIntegerForKey(key, 0, cloud));
  }
  // The town always has its first building ready.
  if (level_ == 1 && states_[0] == TownBuildingState::Locked) states_[0] = TownBuildingState::ReadyToBuild;
}

void TownLevel::Reset() {
  for (TownBuildingState& state : states_) state = TownBuildingState::Locked;
  if (level_ == 1) states_[0] = TownBuildingState::ReadyToBuild;
}

bool TownLevel::OnBuildDone() {
  const int g = GetBuildInProgressBuildingIndex();
  MainLayer* main = GameManager::GetMainLayer();
  if (g >= 0) {
    states_[g] = TownBuildingState::Done;
    if (main) main->UpdateTask(kFirstLevelTask + level_, g + 1);
    for (const SpecialBuilding& special : kSpecialBuildings) {
      if (special.level != level_ || special.index != g) continue;
      if (main) main->UpdateTask(special.task, 1);
      sharedGameManager()->UpdateAchievement(special.achievement, 1, 1, false);
      if (main) (main->*special.unlock)();
    }
    if (g + 1 < GetBuildingsCount())
      states_[g + 1] = TownBuildingState::ReadyToBuild;
    else if (TownLayer* town = Town())
      town->OnUnlockNextLevelBuilding(this);
  }
  if (main) main->UpdateTask(kFirstLevelTask + level_, GetBuildingDoneCount());
  return g >= 0;
}

void TownLevel::OnPreviousLevelDone() {
  if (states_[0] == TownBuildingState::Locked) states_[0] = TownBuildingState::ReadyToBuild;
}
