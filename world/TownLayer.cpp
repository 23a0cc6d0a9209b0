#include "world/TownLayer.h"

#include <cstdio>

#include "engine/Label.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"

bool TownLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("TOWN");
  for (int level = 1; level <= kLevelCount; ++level) {
    levels_[level - 1] = TownLevel::create(level);
    if (!levels_[level - 1]) return false;
    addChild(levels_[level - 1], 30);
  }
  Reset();
  return true;
}

void TownLayer::OnShow() {
  OverlayLayer::OnShow();
  UpdateHappinessText();
  MainLayer* main = GameManager::GetMainLayer();
  // The main layer keeps the one jackhammer loop, shared with the platforms' constructions.
  if (main && main->getTownBuildingBuildDoneTime() > 0) main->TownPlayJackhammerSound();
}

TownLevel* TownLayer::GetTownLevel(int level) const {
  return level >= 1 && level <= kLevelCount ? levels_[level - 1] : nullptr;
}

int TownLayer::GetBuildingState(int level, int building) const {
  const TownLevel* townLevel = GetTownLevel(level);
  return townLevel ? townLevel->GetBuildingState(building) : -1;
}

void TownLayer::SetBuildingState(int level, int building, int state) {
  if (TownLevel* townLevel = GetTownLevel(level)) townLevel->SetBuildingState(building, state);
}

int TownLayer::GetHappinessContribution(int level) const {
  const TownLevel* townLevel = GetTownLevel(level);
  return townLevel ? townLevel->GetHappinessContribution() : 0;
}

int TownLayer::GetHappiness() const {
  int sum = 0;
  for (const TownLevel* level : levels_) sum += level ? level->GetHappinessContribution() : 0;
  return sum;
}

int TownLayer::GetBuildingsDoneCount() const {
  int done = 0;
  for (const TownLevel* level : levels_) done += level ? level->GetDoneCount() : 0;
  return done;
}

void TownLayer::SaveState(bool cloud) {
  for (TownLevel* level : levels_)
    if (level) level->SaveState(cloud);
}

void TownLayer::LoadState(bool cloud) {
  for (TownLevel* level : levels_)
    if (level) level->LoadState(cloud);
}

void TownLayer::Reset() {
  for (TownLevel* level : levels_)
    if (level) level->Reset();
}

void TownLayer::OnUnlockNextLevelBuilding(TownLevel* level) {
  if (TownLevel* next = level ? GetTownLevel(level->GetLevel() + 1) : nullptr) next->OnPreviousLevelDone();
}

void TownLayer::OnBuildDone() {
  for (TownLevel* level : levels_)
    if (level && level->OnBuildDone(*this)) break;
  sharedGameManager()->UpdateAchievement("Utopia", GetBuildingsDoneCount(), kBuildingCount, false);
  UpdateHappinessText();
}

void TownLayer::UpdateHappinessText() {
  if (engine::Label* title = GetTitleLabel()) {
    char text[48];
    std::snprintf(text, sizeof text, "TOWN %i%%", GetHappiness());
    title->setString(text);
  }
}
