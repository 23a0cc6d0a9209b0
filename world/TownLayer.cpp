#include "world/TownLayer.h"

#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"

namespace {
constexpr int kLevelZ = 29;
// The head and the happiness band above the column; a level is 860u tall.
constexpr float kBandHeight = 100;
constexpr float kLevelHeight = 860;
}  // namespace

bool TownLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("TOWN");
  for (int level = 1; level <= kLevelCount; ++level) {
    levels_[level - 1] = TownLevel::create();
    if (!levels_[level - 1]) return false;
    levels_[level - 1]->Setup(level);
    addChild(levels_[level - 1], kLevelZ);
  }
  Reset();
  return true;
}

void TownLayer::OnShow() {
  OverlayLayer::OnShow();
  scroll_ = 0;
  trackedTouch_ = nullptr;
  for (TownLevel* level : levels_) level->OnLayerShow();
  UpdateLevelsPosition();
  UpdateHappinessText();
  MainLayer* main = GameManager::GetMainLayer();
  // The main layer keeps the one jackhammer loop, shared with the platforms' constructions.
  if (main && main->getTownBuildingBuildDoneTime() > 0) main->TownPlayJackhammerSound();
}

void TownLayer::OnHide() {
  OverlayLayer::OnHide();
  for (TownLevel* level : levels_) level->OnLayerHide();
  if (MainLayer* main = GameManager::GetMainLayer()) main->TownStopJackhammerSound();
}

void TownLayer::UpdateLevelsPosition() {
  const float u = sharedGameManager()->GetScaleUnitFactor();
  const float bandY = engine::Director::shared().getWinSize().height - (kHeadHeight + kBandHeight) * u;
  for (int i = 0; i < kLevelCount; ++i)
    levels_[i]->setPosition(0, bandY + scroll_ - kLevelHeight * u * (i + 1));
}

bool TownLayer::onTouchBegan(engine::Touch* touch) {
  if (!isVisible()) return false;
  if (OverlayLayer::onTouchBegan(touch)) return true;
  if (trackedTouch_) return false;
  trackedTouch_ = touch;
  return true;
}

void TownLayer::onTouchEnded(engine::Touch* touch) {
  OverlayLayer::onTouchEnded(touch);
  if (!isVisible() || touch != trackedTouch_) return;
  trackedTouch_ = nullptr;
  const engine::Vec2 d = touch->start - touch->location;
  if (std::hypot(d.x, d.y) >= kTapThreshold * sharedGameManager()->GetScaleUnitFactor()) return;
  for (TownLevel* level : levels_) level->HandleTouch(touch);
}

// A touch taken away mid-drag (the game going to the background) frees the column: no tap.
void TownLayer::onTouchCancelled(engine::Touch* touch) {
  OverlayLayer::onTouchCancelled(touch);
  if (touch == trackedTouch_) trackedTouch_ = nullptr;
}

void TownLayer::OnVideoAdVideoCompleted(bool skipped) {
  MainLayer* main = GameManager::GetMainLayer();
  if (isVisible() && video_.Completed(skipped) && main)
    main->setVideoAdWatchedLastTime(sharedGameManager()->GetTimeIntervalSinceOSRefDate());
}

void TownLayer::OnVideoAdDidHide() {
  const bool watched = video_.TakeWatched();
  MainLayer* main = GameManager::GetMainLayer();
  if (!isVisible() || !watched || !main) return;
  for (TownLevel* level : levels_) {
    if (!level->IsBuildInProgress()) continue;
    main->TownReduceBuildTime(level->GetBuildWatchAdTimeReduction());
    break;
  }
  FacebookManager* facebook = FacebookManager::Instance();
  if (facebook && facebook->IsLoggedIn()) facebook->OnAppEvent("VideoAd - town");
}

TownLevel* TownLayer::GetTownLevel(int level) const {
  return level >= 1 && level <= kLevelCount ? levels_[level - 1] : nullptr;
}

int TownLayer::GetBuildingState(int level, int building) const {
  const TownLevel* townLevel = GetTownLevel(level);
  return townLevel ? townLevel->GetBuildingState(building - 1) : -1;
}

void TownLayer::SetBuildingState(int level, int building, int state) {
  if (TownLevel* townLevel = GetTownLevel(level)) townLevel->SetBuildingState(building - 1, state);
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
  for (const TownLevel* level : levels_) done += level ? level->GetBuildingDoneCount() : 0;
  return done;
}

void TownLayer::SaveState(bool cloud) {
  for (TownLevel* level : levels_)
    if (level) level->SaveState(cloud);
}

void TownLayer::LoadState(bool cloud) {
  for (TownLevel* level : levels_)
    if (level) level->LoadState(cloud);
  RepairLoadedTown();
}

// The buildings are bought one after another, so a valid town is a run of done buildings from the
// first one, then at most one building ready or under construction, then locked ones. A damaged
// save keeps its run of done buildings; the building after it stays under construction when it
// was saved so and is ready otherwise; every later building is locked again. A construction
// without a usable done time ends now; a done time without a construction is dropped.
void TownLayer::RepairLoadedTown() {
  bool inDoneRun = true;
  bool constructing = false;
  for (TownLevel* level : levels_) {
    if (!level) continue;
    for (int i = 0; i < level->GetBuildingsCount(); ++i) {
      const auto state = static_cast<TownBuildingState>(level->GetBuildingState(i));
      if (inDoneRun && state == TownBuildingState::Done) continue;
      if (inDoneRun) {
        inDoneRun = false;
        constructing = state == TownBuildingState::BuildInProgress;
        level->SetBuildingState(i, int(constructing ? state : TownBuildingState::ReadyToBuild));
      } else {
        level->SetBuildingState(i, int(TownBuildingState::Locked));
      }
    }
  }
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  const double doneTime = main->getTownBuildingBuildDoneTime();
  if (constructing && !(doneTime > 0 && std::isfinite(doneTime)))
    main->TownFinishBuildNow();
  else if (!constructing && doneTime != 0)
    main->setTownBuildingBuildDoneTime(0);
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
    if (level && level->IsBuildInProgress()) {
      level->OnBuildDone();
      break;
    }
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
