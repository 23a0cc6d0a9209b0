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

// Reacts to news from the platforms and the town and turns it into unlocks, pages, popups, sounds
// and alerts. A finished construction and a finished town building can come in either order:
// OnConstructionDone and OnTownUnlockedPlatform each check the other's condition, so the later one
// unlocks the next kind. Unlocking comes before UpdateAvailablePlatformPages, which counts the
// platforms that are not locked. Popups are only armed or marked pending here. The jackhammer loop
// is shared with the page change through jackhammerSoundId_, where -1 means that none is playing.
constexpr int kLastKind = kPlatformKindCount - 1;
constexpr int kFirstTownKind = ToInt(PlatformKind::Monsters);
constexpr int kGeologistKind = ToInt(PlatformKind::Geo);
constexpr float kRatePromptDelay = 7;
constexpr float kWorldOilReservesDelay = 2;

void PlaySound(const char* name) { sharedGameManager()->PlayAudio(name, false, 1.0f, false); }

}  // namespace

bool MainLayer::IsTownUnlockedFor(int kind) const {
  // Only kinds 10 to 13 depend on a town building; any other kind counts as unlocked by the town.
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
  // A null platform is refused first, since a page without a layer would otherwise compare equal
  // to it.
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
  // The last kind has no successor to unlock and adds no page, so it skips this block.
  if (kind < kLastKind) {
    PlatformPart* next = GetPlatformLayer(kind + 1);
    // The late kinds also wait for their town building; the town's news unlocks them then.
    if (next && next->GetPlatformState() == Locked && IsTownUnlockedFor(kind + 1)) {
      next->Unlock();
      // A newly unlocked platform may be advertised again, even if the player's arrival at an
      // earlier one had silenced the popup.
      readyPopup_.suppressed = false;
      if (kind >= ToInt(PlatformKind::OilRefinery))
        ArmPopupCountdown(MenuLayerId::RateGame, kRatePromptDelay);
    }
    UpdateAvailablePlatformPages();
    // Only the first construction at level 1 introduces the world's oil reserves; later upgrades
    // of this kind do not, nor does a repeat once the introduction is done.
    if (kind == kGeologistKind && level == 1 && !WorldOilReservesIntroductionDone)
      ArmPopupCountdown(MenuLayerId::WorldOilReservesUnlocked, kWorldOilReservesDelay);
  }
  if (!inDeltaState) PlaySound("platform_build_done");
  // The loop belongs to the page in view, so a construction that ends on another page leaves it
  // playing.
  if (jackhammerSoundId_ != -1 && IsOnCurrentPage(platform)) {
    sharedGameManager()->StopAudio(jackhammerSoundId_);
    jackhammerSoundId_ = -1;
  }
  if (kind == 0 && level == 1) {
    HideTapOilHand();
    UpdateAvailablePlatformPages();
  }
}

// The town's half of the unlock. With kind 11, the platform of kind 10 must at least be under
// construction and 11 still locked; otherwise nothing happens and OnConstructionDone unlocks it
// later. The comparison relies on the order of the states, with UnderConstruction and those after
// it meaning built.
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
  // Unlocking goes first, so the platform's own handler finds its new state. The three methods
  // below keep the same order.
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
  if (!readyPopup_.IsVisible() && GetCurrentPage() - 1 != kind && !readyPopup_.suppressed) {
    // This only asks for the popup. targetKind counts from 0, and OnPageChanged compares it plus
    // one with the page to notice that the player has arrived.
    readyPopup_.pending = true;
    readyPopup_.targetKind = kind;
  }
  // The very first build: the hand shows where to tap.
  if (kind == 0 && platform->GetPlatformLevel() == 0) ShowTapOilHand();
}

void MainLayer::OnShowCollectOilTip(PlatformPart* /*platform*/) {
  if (IsTapOilHandVisible()) HideTapOilHand();
}

void MainLayer::OnHideCollectOilTip(PlatformPart* platform) {
  // The hand comes back once, when the tip leaves a working platform; the flag set below stops any
  // later return by this way.
  if (TapOilTutorialDone || !platform || platform->GetPlatformState() != Working) return;
  ShowTapOilHand();
  TapOilTutorialDone = true;
}

void MainLayer::SetCollectOilTipNow() { hints_.lastCollectOilTipTime = Now(); }

void MainLayer::OnTownBuildStart() { TownPlayJackhammerSound(); }

void MainLayer::OnPackageLeftTheScreen() { setPackageLastTime(0); }

void MainLayer::OnInvestorPurchased(int investor) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnInvestorHired(investor);
}

// Platforms treat a temporary hire like a purchase. The hire tasks, the achievements and the
// saving sit in PurchaseInvestor, so they do not run for it.
void MainLayer::OnInvestorTemporaryHired(int investor) { OnInvestorPurchased(investor); }

void MainLayer::OnRefillTimeForAll() {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->RefillTime();
}

void MainLayer::OnAppStoreClosed() {
  MenuScene* scene = sharedGameManager()->GetMenuScene();
  // HideOverlayMenu is not told which menu to close, so the test keeps another open overlay from
  // being closed in its place.
  if (scene && scene->IsOverlayMenuVisible(MenuLayerId::PleaseWait)) scene->HideOverlayMenu(false);
}

void MainLayer::OnEnterStockMarket() {
  engine::Label* label = head_.stockMarketLabel;
  if (!label) return;
  label->setString("--");
  label->setColor(style::kWhite);
  label->setVisible(true);
}

// --- rewarded videos: the platform pages finish a construction for a watched one ---

void MainLayer::OnVideoAdVideoCompleted(bool skipped) {
  engine::Node* pages = GetPagesContainer();
  if (!isVisible() || !pages) return;
  // Works on a copy of the list, because a page's handler may add or remove children, which would
  // upset a loop over the live one. The RefPtr entries also keep each page alive until the loop
  // ends.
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
  // Unlike the completed video, the hiding is reported to hidden pages too.
  for (auto& child : children)
    if (auto* page = dynamic_cast<MenuLayer*>(child.get())) page->OnVideoAdDidHide();
}

// --- the head's alert groups ---

void MainLayer::OnOilOnStackFullChanged() {
  // Counted afresh at each change instead of adding or subtracting one, so repeated or missed
  // reports cannot make the number drift. Platforms below level 1 are left out.
  int full = 0;
  for (int kind = 0; kind < kPlatformKindCount; ++kind) {
    PlatformEconomy* economy = GetPlatformEconomy(kind);
    if (PlatformLevel(kind) >= 1 && economy && economy->IsOilStackFull()) ++full;
  }
  head_.UpdateAlertGroup(MainHead::kFullStacks, full);
}

void MainLayer::OnNeedRebuildChanged() {
  // The state alone decides here, whatever the platform's level; an empty slot is skipped.
  int rebuild = 0;
  for (PlatformPart* platform : platforms_)
    if (platform && platform->GetPlatformState() == NeedsRebuild) ++rebuild;
  head_.UpdateAlertGroup(MainHead::kRebuilds, rebuild);
}
