#include "world/TownLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameIds.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"

namespace {

using layout::Box;
using layout::Text;
using N = TownLayerNodes;

constexpr int kLevelZ = 29;
constexpr int kHeadLineZ = 67;
constexpr float kBandHeight = 100;
constexpr engine::Color3B kNotchColour{96, 92, 169};
constexpr engine::Vec2 kLeftRaised{0, 0.6f};

// The points the head's strip stands around: its bottom-left corner, and the row's left end.
enum TownOrigin { kAtBand, kAtRow, kTownOriginCount };

// clang-format off
// The happiness band spans the window's width, set when it is made; the production text follows
// the happiness text (UpdateHappinessInfo).
constexpr layout::NodeRow<N> kHeadNodes[] = {
    Box(&N::happinessBand, {35, 38, 62}, 0, kBandHeight).At(kAtBand).Anchor({0, 0}).Z(44),
    Text(&N::happinessLabel, "Happiness: 0%", 0.8f).At(kAtRow, 440).Anchor(kLeftRaised).Colour({252, 255, 0}).Z(45),
    Text(&N::productionLabel, " (oil production x1)", 0.8f).At(kAtRow, 460).Anchor(kLeftRaised).Colour(style::kWhite).Z(45),
};
// clang-format on

constexpr auto& U = screen::Unit;
constexpr auto& Inset = screen::TopInset;
engine::Size Window() { return engine::Director::shared().getWinSize(); }

}  // namespace

bool TownLayer::init() {
  if (!OverlayLayer::init()) return false;
  titleLabel->setString("BUILD A TOWN");
  descriptionLabel->setString("Raise happiness and boost oil production.");
  SetTitleDescriptionVisible(true);
  SetXPInfoVisible(false);
  SetHeadSprite("head_bgline_town.png", kHeadLineZ);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kHeadLineZ);

  // The band lies directly under the head line.
  const engine::Size size = Window();
  const float headHeight = headSprite ? headSprite->getContentSize().height : kHeadHeight * U();
  const std::array<engine::Vec2, kTownOriginCount> origins{
      {{0, size.height - (Inset() + headHeight + kBandHeight * U())}, {0, GetHUDBelowHeadPositionY()}}};
  layout::BuildNodes(nodes_, kHeadNodes, layout::Frame{origins, U()},
                     [this](engine::Node* node, int z) { addChild(node, z); });
  if (!nodes_.happinessBand || !nodes_.happinessLabel || !nodes_.productionLabel) return false;
  nodes_.happinessBand->setTextureRect({0, 0, size.width, kBandHeight * U()});

  for (int i = 0; i < kLevelCount; ++i) {
    levels_[i] = TownLevel::create();
    if (!levels_[i]) return false;
    levels_[i]->Setup(i + 1);
    levels_[i]->setPosition(0, GetBandY() - LevelHeight() * float(i + 1));
    addChild(levels_[i], kLevelZ);
  }
  Reset();
  return true;
}

float TownLayer::GetBandY() const { return nodes_.happinessBand ? nodes_.happinessBand->getPositionY() : 0; }
float TownLayer::GetLevelsMaxBottomDeltaDistY() { return kOverscroll * U() + Inset(); }
float TownLayer::GetLevelsMaxTopDeltaDistY() { return kOverscroll * U(); }
float TownLayer::LevelHeight() const { return TownLevel::GetHeight(); }

void TownLayer::OnShow() {
  OverlayLayer::OnShow();
  scroll_ = 0;
  flingVelocity_ = 0;
  moved_ = false;
  trackedTouch_ = nullptr;
  for (TownLevel* level : levels_) level->OnLayerShow();
  UpdateHappinessInfo();
  UpdateLevelsPosition();
  MainLayer* main = GameManager::GetMainLayer();
  // The main layer keeps the one jackhammer loop, shared with the platforms' constructions.
  if (main && main->getTownBuildingBuildDoneTime() > 0) main->TownPlayJackhammerSound();
}

void TownLayer::OnHide() {
  OverlayLayer::OnHide();
  for (TownLevel* level : levels_) level->OnLayerHide();
  if (MainLayer* main = GameManager::GetMainLayer()) main->TownStopJackhammerSound();
}

void TownLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Navigator);
}

void TownLayer::UpdateLevelsPosition() {
  const float bandY = GetBandY(), h = LevelHeight();
  for (int i = 0; i < kLevelCount; ++i) {
    levels_[i]->setPosition(0, bandY + scroll_ - h * float(i + 1));
    levels_[i]->OnPositionChanged();
  }
}

bool TownLayer::ClampScroll() {
  const float bottom = GetBandY() - GetLevelsMaxBottomDeltaDistY();
  if (scroll_ < -GetLevelsMaxTopDeltaDistY()) {
    scroll_ = -GetLevelsMaxTopDeltaDistY();
    return true;
  }
  if (float(kLevelCount) * LevelHeight() - scroll_ < bottom) {
    scroll_ = float(kLevelCount) * LevelHeight() - bottom;
    return true;
  }
  return false;
}

void TownLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (!isVisible()) return;
  if (trackedTouch_) {
    touchTime_ += dt;
    timeSinceMove_ += dt;
    return;
  }
  const float h = LevelHeight();
  if (flingVelocity_ != 0) {
    scroll_ += flingVelocity_ * dt;
    const float slowed = flingVelocity_ - std::copysign(kFlingDeceleration * U() * dt, flingVelocity_);
    flingVelocity_ = std::signbit(slowed) == std::signbit(flingVelocity_) ? slowed : 0;
    if (ClampScroll()) flingVelocity_ = 0;
    UpdateLevelsPosition();
    return;
  }
  // At rest the column springs back one level height a second.
  const float restBottom = GetBandY() - GetLevelsMaxBottomDeltaDistY() + GetLevelsMaxTopDeltaDistY();
  const float total = float(kLevelCount) * h;
  if (scroll_ < 0) {
    scroll_ = std::min(0.0f, scroll_ + h * dt);
    UpdateLevelsPosition();
  } else if (total - scroll_ < restBottom) {
    scroll_ -= h * dt;
    if (total - scroll_ > restBottom) scroll_ = total - restBottom;
    UpdateLevelsPosition();
  }
}

bool TownLayer::onTouchBegan(engine::Touch* touch) {
  if (!isVisible()) return false;
  if (OverlayLayer::onTouchBegan(touch)) return true;
  // The head and the happiness band neither scroll nor tap.
  if (headSprite && GameManagerBase::IsPointInSprite(touch->location, headSprite, true, false)) return false;
  if (GameManagerBase::IsPointInSprite(touch->location, nodes_.happinessBand, true, false)) return false;
  if (trackedTouch_) return false;
  moved_ = false;
  trackedTouch_ = touch;
  touchTime_ = 0;
  timeSinceMove_ = 0;
  return true;
}

// The wheel moves the column as a drag would, a notch at a time, with no flick.
bool TownLayer::onWheel(engine::Vec2 location, float dx, float dy) {
  const bool onHead = headSprite && GameManagerBase::IsPointInSprite(location, headSprite, true, false);
  const bool onBand = GameManagerBase::IsPointInSprite(location, nodes_.happinessBand, true, false);
  if (isVisible() && dy != 0 && !onHead && !onBand && !trackedTouch_) {
    flingVelocity_ = 0;
    scroll_ -= kWheelNotch * dy;
    ClampScroll();
    UpdateLevelsPosition();
    return true;
  }
  return OverlayLayer::onWheel(location, dx, dy);
}

void TownLayer::onTouchMoved(engine::Touch* touch) {
  if (!isVisible()) return;
  if (touch == trackedTouch_) {
    timeSinceMove_ = 0;
    moved_ = true;
    scroll_ += touch->location.y - touch->previous.y;
    ClampScroll();
    UpdateLevelsPosition();
  }
  OverlayLayer::onTouchMoved(touch);
}

void TownLayer::onTouchEnded(engine::Touch* touch) {
  OverlayLayer::onTouchEnded(touch);
  if (!isVisible() || touch != trackedTouch_) return;
  const engine::Vec2 d = touch->start - touch->location;
  if (moved_ && std::hypot(d.x, d.y) >= kTapThreshold * U()) {
    // A flick coasts from its mean speed, which falls when the finger rested before it lifted.
    const float t = touchTime_ + timeSinceMove_;
    flingVelocity_ = t > 0 ? std::fabs(touch->location.y - touch->start.y) / t : 0;
    if (touch->location.y < touch->start.y) flingVelocity_ = -flingVelocity_;
  } else {
    flingVelocity_ = 0;
    for (TownLevel* level : levels_) level->HandleTouch(touch);
  }
  moved_ = false;
  trackedTouch_ = nullptr;
}

// A touch taken away mid-drag (the game going to the background) frees the column: no tap, no fling.
void TownLayer::onTouchCancelled(engine::Touch* touch) {
  if (touch == trackedTouch_) {
    trackedTouch_ = nullptr;
    moved_ = false;
    flingVelocity_ = 0;
  }
  OverlayLayer::onTouchCancelled(touch);
}

void TownLayer::OnVideoAdVideoCompleted(bool skipped) {
  MainLayer* main = GameManager::GetMainLayer();
  if (isVisible() && video_.Completed(skipped) && main) main->VideoAdWatchedNow();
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
// without a usable done time ends now, one due further ahead than its build time is due after its
// build time; a done time without a construction is dropped.
void TownLayer::RepairLoadedTown() {
  bool inDoneRun = true;
  bool constructing = false;
  float buildTime = 0;
  for (TownLevel* level : levels_) {
    if (!level) continue;
    for (int i = 0; i < level->GetBuildingsCount(); ++i) {
      const auto state = static_cast<TownBuildingState>(level->GetBuildingState(i));
      if (inDoneRun && state == TownBuildingState::Done) continue;
      if (inDoneRun) {
        inDoneRun = false;
        constructing = state == TownBuildingState::BuildInProgress;
        buildTime = level->GetBuildingBuildTime(i);
        level->SetBuildingState(i, int(constructing ? state : TownBuildingState::ReadyToBuild));
      } else {
        level->SetBuildingState(i, int(TownBuildingState::Locked));
      }
    }
  }
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  const double doneTime = main->getTownBuildingBuildDoneTime();
  const double now = sharedGameManager()->GetTimeIntervalSinceOSRefDate();
  if (constructing && !(doneTime > 0 && std::isfinite(doneTime)))
    main->TownFinishBuildNow();
  else if (constructing && doneTime > now + buildTime)
    // A clock set back (or a damaged time) delays the building by at most its own build time.
    main->setTownBuildingBuildDoneTime(now + buildTime);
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
  UpdateHappinessInfo();
}

// The happiness of the finished buildings, and the production multiplier it gives (x1 below 2).
void TownLayer::UpdateHappinessInfo() {
  char text[48];
  std::snprintf(text, sizeof text, "Happiness: %i%% ", GetHappiness());
  if (nodes_.happinessLabel) nodes_.happinessLabel->setString(text);
  const MainLayer* main = GameManager::GetMainLayer();
  const int multiplier = main ? static_cast<int>(main->TownGetOilProductionMultiplier()) : 0;
  std::snprintf(text, sizeof text, "(oil production x%i)", multiplier < 1 ? 1 : multiplier);
  if (!nodes_.productionLabel) return;
  nodes_.productionLabel->setString(text);
  if (nodes_.happinessLabel)
    nodes_.productionLabel->setPositionX(nodes_.happinessLabel->getPositionX() +
                                         nodes_.happinessLabel->getContentSize().width *
                                             nodes_.happinessLabel->getScaleX());
}
