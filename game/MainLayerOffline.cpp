// Offline catch-up: the time since the last stamped save is replayed through every platform when
// play begins, and going to the background asks for reminders and saves.
#include "game/MainLayerOffline.h"

#include <cmath>

#include "framework/LocalPushNotificationManager.h"
#include "framework/MenuScene.h"
#include "game/FrameServices.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PlatformEvents.h"
#include "game/ScreenOpeners.h"
#include "plugins/Share.h"

namespace offline {

double AwaySeconds(double timestamp, double now) {
  if (!std::isfinite(timestamp) || !std::isfinite(now) || timestamp <= 0) return 0;
  double away = now - timestamp;
  return away > 0 ? away : 0;
}

bool NeedsRestamp(double timestamp, double now) {
  if (!std::isfinite(timestamp) || timestamp < 0) return true;
  return timestamp > 0 && std::isfinite(now) && now < timestamp;
}

double NextChunk(double rest, int hiredIndex, float hireTimeLeft) {
  double step = rest;
  if (hiredIndex != -1 && hireTimeLeft > 0) {
    double hireLeft = hireTimeLeft;
    if (rest > hireLeft) step = hireLeft;
  }
  if (step > kChunkSeconds) step = kChunkSeconds;
  return step;
}

}  // namespace offline

namespace {

OfflineServices g_defaultOfflineServices;
OfflineServices* g_offlineServices = nullptr;

}  // namespace

void MainLayer::SetOfflineServices(OfflineServices* services) { g_offlineServices = services; }

OfflineServices* MainLayer::GetOfflineServices() {
  return g_offlineServices ? g_offlineServices : &g_defaultOfflineServices;
}

void MainLayer::BeginPlay() {
  // The video-ad popup waits at least this long after every start of play.
  ArmPopupCountdown(MenuLayerId::VideoAd, 40.0f);
  FBFetchPendingGameRequests();
  inDeltaState = true;
  CalcDeltaState();
  inDeltaState = false;
  LocalPushNotificationManager::Instance()->CancelNotification("OilStackCapacityFullLocalPushNotification");
  LocalPushNotificationManager::Instance()->CancelNotification("PlatformExpiredLocalPushNotification");
}

void MainLayer::ProduceOilInDeltaState(const BigNumber& amount) { deltaStateOil.Add(amount); }

void MainLayer::CalcDeltaState() {
  deltaStateOil.SetZero();
  deltaStateAway = 0;
  double now = Now();
  if (offline::NeedsRestamp(Timestamp, now)) {
    // A damaged stamp or a clock set back: nothing is replayed, and play goes on from now, so a
    // later return neither replays the gap nor waits for the clock to catch up.
    Timestamp = now;
    replayedStamp_ = 0;
    return;
  }
  // A second start of play from the same save (no stamped save in between) replays only what is
  // new since the first, so no time is ever paid twice.
  double from = Timestamp;
  if (replayedStamp_ != 0 && replayedStamp_ == Timestamp && replayedTo_ > from) from = replayedTo_;
  double away = offline::AwaySeconds(from, now);
  if (away <= 0) return;
  replayedStamp_ = Timestamp;
  replayedTo_ = now;
  deltaStateAway = away;

  double rest = away < offline::kMaxReplaySeconds ? away : offline::kMaxReplaySeconds;
  while (rest > 0) {
    bool hired = InvestorTemporaryHiredIndex != -1 && InvestorTemporaryHiredDurationTimer > 0;
    double step = offline::NextChunk(rest, InvestorTemporaryHiredIndex, InvestorTemporaryHiredDurationTimer);
    for (int kind = 0; kind < kPlatformKindCount; ++kind)
      if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->CalcDeltaState(step);
    rest -= step;
    if (hired) UpdateInvestorTemporaryHired(static_cast<float>(step), false);
  }
  // Tickets refill over the whole time away (they are full long before a week is over).
  UpdateVideoAdsTickets(away);

  MenuScene* scene = sharedGameManager() ? sharedGameManager()->GetMenuScene() : nullptr;
  if (!scene) return;
  OfflineServices* services = GetOfflineServices();
  auto canHideIfShown = [&](MenuLayerId menuId) {
    MenuLayer* screen = scene->GetMenuLayer(menuId);
    return !scene->IsOverlayMenuVisible(menuId) || !screen || services->CanHide(screen);
  };
  // The screens that must agree before the welcome-back screen replaces them.
  bool ok = canHideIfShown(MenuLayerId::VideoAd);
  ok = canHideIfShown(MenuLayerId::FreeGift) && ok;
  ok = canHideIfShown(MenuLayerId::SpinAndWin) && ok;
  if (scene->IsOverlayMenuVisible(MenuLayerId::PlayWithFriends)) ok = ok && FBFirstTimeCashDone;
  if (!ok || scene->IsOverlayMenuVisible(MenuLayerId::Bank) || externalTaskRunning || deltaStateOil.IsZero())
    return;
  if (!scene->GetMenuLayer(MenuLayerId::WelcomeBack)) return;
  ShowWelcomeBack(away, deltaStateOil);
}

void MainLayer::OnExternalTaskBegin(bool /*flag*/) { externalTaskRunning = true; }

void MainLayer::OnExternalTaskEnd() {
  // An end reported while in the background keeps the greeting suppressed until the next end
  // reported in the foreground.
  if (!sharedGameManager() || !sharedGameManager()->IsInBackground()) externalTaskRunning = false;
}

void MainLayer::EnterBackground() {
  OfflineServices* services = GetOfflineServices();
  // The earliest time a stack fills; a platform that reports 0 after a positive one wins, as the
  // reminder has always been computed.
  float full = 0;
  for (int kind = 0; kind < kPlatformKindCount; ++kind) {
    PlatformPart* platform = GetPlatformLayer(kind);
    if (!platform) continue;
    int state = platform->GetPlatformState();
    if (state != Working && state != UnderConstruction) continue;
    float left = services->GetOilStackCapacityTimeLeft(kind);
    if (full == 0 || left < full) full = left;
  }
  if (full > 0)
    LocalPushNotificationManager::Instance()->ScheduleNotification(
        "OilStackCapacityFullLocalPushNotification",
        "Some of your oil stacks might be full. Collect your oil!", static_cast<int>(full));
  // Oil still flying lands before the save, so it is neither lost nor counted twice.
  FinishPlatformsOilInFlight();
  SaveState(true, false);
}

void MainLayer::EnterForeground() {
  MenuScene* scene = sharedGameManager() ? sharedGameManager()->GetMenuScene() : nullptr;
  if (scene && scene->IsOverlayMenuVisible(MenuLayerId::PleaseWait)) scene->HideOverlayMenu(false);
  ClampTimesToClock();
  BeginPlay();
  GameManager* gm = GameManager::Instance();
  // That share target cannot report back: returning from it counts as shared.
  if (gm && gm->IsShareInProgress() && gm->GetSharePlatform() == 1) {
    plugins::ShareResponse response;
    response.state = 3;
    response.platform = 1;
    gm->onShareState(response);
  }
  readyPopup_.suppressed = false;
  LocalPushNotificationManager::Instance()->CancelNotification("ComeBackLocalPushNotification");
}
