// What the platforms and the town report to the main screen: a finished construction unlocks the
// next kind and adds its page, the construction sounds, the tap-oil hand giving way to the
// collect-oil tip, the news every platform hears, and the head's two alert groups that count the
// full oil stacks and the platforms that need a rebuild.
#include <cstdio>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/PlatformEconomy.h"
#include "game/PlatformEvents.h"

namespace {

constexpr int kLastKind = kPlatformKindCount - 1;
constexpr int kFirstTownKind = ToInt(PlatformKind::Monsters);
constexpr int kGeologistKind = ToInt(PlatformKind::Geo);
constexpr float kRatePromptDelay = 7;
constexpr float kWorldOilReservesDelay = 2;
constexpr float kAlertTime = 0.3f;
constexpr float kAlertSideOffset = 110;
constexpr float kAlertLabelScale = 0.7f;

void PlaySound(const char* name) { sharedGameManager()->PlayAudio(name, false, 1.0f, false); }

void PopIn(engine::Node* node, float scale) {
  if (!node) return;
  node->stopAllActions();
  node->setVisible(true);
  node->setScale(0);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kAlertTime, scale)));
}

void ShrinkAway(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kAlertTime, 0)));
}

void SetX(engine::Node* node, float x) {
  if (node) node->setPositionX(x);
}

}  // namespace

bool MainLayer::IsTownUnlockedFor(int kind) const {
  switch (kind) {
    case 10:
      return TownIsMonstersUnlocked();
    case 11:
      return TownIsZombiesUnlocked();
    case 12:
      return TownIsAliensUnlocked();
    case 13:
      return TownIsRobotUnlocked();
    default:
      return true;
  }
}

bool MainLayer::IsOnCurrentPage(const PlatformPart* platform) const {
  return platform && GetPlatformLayer(GetCurrentPage() - 1) == platform;
}

void MainLayer::OnConstructionStart(PlatformPart* platform) {
  if (IsOnCurrentPage(platform)) TownPlayJackhammerSound();
  PlaySound("platform_build_start");
}

void MainLayer::OnConstructionDone(PlatformPart* platform) {
  auto* events = dynamic_cast<PlatformEvents*>(platform);
  if (!events) return;
  const int kind = events->GetKind();
  const int level = platform->GetPlatformLevel();
  if (kind < kLastKind) {
    PlatformPart* next = GetPlatformLayer(kind + 1);
    // The late kinds also wait for their town building; the town's news unlocks them then.
    if (next && next->GetPlatformState() == Locked && IsTownUnlockedFor(kind + 1)) {
      next->Unlock();
      swipeInfoSuppressed = false;
      if (kind >= ToInt(PlatformKind::OilRefinery))
        ArmPopupCountdown(MenuLayerId::RateGame, kRatePromptDelay);
    }
    UpdateAvailablePlatformPages();
    if (kind == kGeologistKind && level == 1 && !WorldOilReservesIntroductionDone)
      ArmPopupCountdown(MenuLayerId::WorldOilReservesUnlocked, kWorldOilReservesDelay);
  }
  if (!inDeltaState) PlaySound("platform_build_done");
  if (jackhammerSoundId_ != -1 && IsOnCurrentPage(platform)) {
    sharedGameManager()->StopAudio(jackhammerSoundId_);
    jackhammerSoundId_ = -1;
  }
  if (kind == 0 && level == 1) {
    HideTapOilHand();
    UpdateAvailablePlatformPages();
  }
}

void MainLayer::OnTownUnlockedPlatform(int kind) {
  if (kind < kFirstTownKind || kind > kLastKind) return;
  PlatformPart* previous = GetPlatformLayer(kind - 1);
  PlatformPart* platform = GetPlatformLayer(kind);
  // Under construction, needing a rebuild or working: the previous kind was built.
  if (previous && platform && previous->GetPlatformState() >= UnderConstruction &&
      platform->GetPlatformState() == Locked) {
    platform->Unlock();
    UpdateAvailablePlatformPages();
  }
}

void MainLayer::OnMonstersUnlocked() {
  OnTownUnlockedPlatform(10);
  if (PlatformEvents* platform = GetPlatformEvents(10)) platform->OnMonstersUnlocked();
}

void MainLayer::OnZombiesUnlocked() {
  OnTownUnlockedPlatform(11);
  if (PlatformEvents* platform = GetPlatformEvents(11)) platform->OnZombiesUnlocked();
}

void MainLayer::OnAliensUnlocked() {
  OnTownUnlockedPlatform(12);
  if (PlatformEvents* platform = GetPlatformEvents(12)) platform->OnAliensUnlocked();
}

void MainLayer::OnRobotUnlocked() {
  OnTownUnlockedPlatform(13);
  if (PlatformEvents* platform = GetPlatformEvents(13)) platform->OnRobotUnlocked();
}

void MainLayer::OnCanBuildPlatform(PlatformPart* platform) {
  auto* events = dynamic_cast<PlatformEvents*>(platform);
  if (!events) return;
  const int kind = events->GetKind();
  // The ready-to-build popup points at a platform the player is not looking at.
  const bool popupShown = swipeInfoPanel && swipeInfoPanel->isVisible();
  if (!popupShown && GetCurrentPage() - 1 != kind && !swipeInfoSuppressed) {
    swipeInfoPending = true;
    swipeInfoTargetKind = kind;
  }
  // The very first build: the hand shows where to tap.
  if (kind == 0 && platform->GetPlatformLevel() == 0) ShowTapOilHand();
}

void MainLayer::OnShowCollectOilTip(PlatformPart* /*platform*/) {
  if (IsTapOilHandVisible()) HideTapOilHand();
}

void MainLayer::OnHideCollectOilTip(PlatformPart* platform) {
  if (TapOilTutorialDone || !platform || platform->GetPlatformState() != Working) return;
  ShowTapOilHand();
  TapOilTutorialDone = true;
}

void MainLayer::SetCollectOilTipNow() { lastCollectOilTipTime = Now(); }

void MainLayer::OnTownBuildStart() { TownPlayJackhammerSound(); }

void MainLayer::OnPackageLeftTheScreen() { setPackageLastTime(0); }

void MainLayer::OnInvestorPurchased(int investor) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnInvestorHired(investor);
}

void MainLayer::OnInvestorTemporaryHired(int investor) { OnInvestorPurchased(investor); }

void MainLayer::OnRefillTimeForAll() {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->RefillTime();
}

void MainLayer::OnAppStoreClosed() {
  MenuScene* scene = sharedGameManager()->GetMenuScene();
  if (scene && scene->IsOverlayMenuVisible(MenuLayerId::PleaseWait)) scene->HideOverlayMenu(false);
}

void MainLayer::OnEnterStockMarket() {
  auto* label = dynamic_cast<engine::Label*>(stockMarketLabel);
  if (!label) return;
  label->setString("--");
  label->setColor(style::kWhite);
  label->setVisible(true);
}

// --- rewarded videos: the platform pages finish a construction for a watched one ---

void MainLayer::OnVideoAdVideoCompleted(bool skipped) {
  engine::Node* pages = GetPagesContainer();
  if (!isVisible() || !pages) return;
  std::vector<engine::RefPtr<engine::Node>> children(pages->getChildren().begin(),
                                                     pages->getChildren().end());
  for (auto& child : children)
    if (auto* page = dynamic_cast<MenuLayer*>(child.get()); page && page->isVisible())
      page->OnVideoAdVideoCompleted(skipped);
}

void MainLayer::OnVideoAdDidHide() {
  engine::Node* pages = GetPagesContainer();
  if (!isVisible() || !pages) return;
  std::vector<engine::RefPtr<engine::Node>> children(pages->getChildren().begin(),
                                                     pages->getChildren().end());
  for (auto& child : children)
    if (auto* page = dynamic_cast<MenuLayer*>(child.get())) page->OnVideoAdDidHide();
}

// --- the head's alert groups ---

void MainLayer::UpdateAlertGroup(int group, int count) {
  engine::Sprite* buttons[2] = {capacityFullButton, rebuildButton};
  engine::Sprite* backs[2] = {capacityFullCountBack, rebuildCountBack};
  engine::Label* labels[2] = {capacityFullCountLabel, rebuildCountLabel};
  engine::Sprite* button = buttons[group];
  engine::Sprite* back = backs[group];
  engine::Label* label = labels[group];
  if (!button) return;
  if (count == 0) {
    // The per-frame update hides the group once it has shrunk and centres the other one.
    if (button->isVisible() && !alertLeaving_[group]) {
      alertLeaving_[group] = true;
      ShrinkAway(button);
      ShrinkAway(back);
      ShrinkAway(label);
    }
    return;
  }
  if (label) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", count);
    label->setString(text);
    if (label->isVisible() && label->getNumberOfRunningActions() == 0) {
      label->setScale(1.0f);
      label->runAction(engine::ScaleTo::create(kAlertTime, kAlertLabelScale));
    }
  }
  // A group on its way out comes back as a new one.
  if (!button->isVisible() || alertLeaving_[group]) {
    alertLeaving_[group] = false;
    PopIn(button, 1.0f);
    PopIn(back, 1.0f);
    PopIn(label, kAlertLabelScale);
  }
  const float u = sharedGameManager() ? sharedGameManager()->GetScaleUnitFactor() : 1;
  const float middle = engine::Window::shared().visibleSize().width / 2;
  engine::Sprite* other = buttons[1 - group];
  const bool both = other && other->isVisible() && !alertLeaving_[1 - group];
  // The capacity group stands left of the rebuild group when both show.
  const float offset = both ? kAlertSideOffset * u : 0;
  const float capacityX = middle - offset, rebuildX = middle + offset;
  for (int i = 0; i < 2; ++i) {
    if (i != group && !both) continue;
    const float x = i == 0 ? capacityX : rebuildX;
    SetX(buttons[i], x);
    SetX(backs[i], x);
    SetX(labels[i], x);
  }
}

void MainLayer::OnOilOnStackFullChanged() {
  int full = 0;
  for (int kind = 0; kind < kPlatformKindCount; ++kind) {
    PlatformEconomy* economy = GetPlatformEconomy(kind);
    if (PlatformLevel(kind) >= 1 && economy && economy->IsOilStackFull()) ++full;
  }
  UpdateAlertGroup(0, full);
}

void MainLayer::OnNeedRebuildChanged() {
  int rebuild = 0;
  for (PlatformPart* platform : platforms_)
    if (platform && platform->GetPlatformState() == NeedsRebuild) ++rebuild;
  UpdateAlertGroup(1, rebuild);
}
