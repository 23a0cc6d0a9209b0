// The main screen's per-frame update: autosave, the head counters, the temporary investor hire,
// skills and town buildings coming due, social-network requests, the timed popups, crises, stock
// markets, packages, feature introductions, the robot's voice, ticket refill and the pools, always
// in this order. Production itself runs in each platform's own update.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/AdManager.h"
#include "framework/FacebookManager.h"
#include "framework/MenuScene.h"
#include "game/BigNumberText.h"
#include "game/FrameServices.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/PlatformEvents.h"
#include "game/ProgressionTables.h"
#include "game/ShownScreens.h"
#include "game/StockMarket.h"
#include "game/TaskTable.h"

namespace {

FrameServices g_noServices;
FrameServices* g_services = nullptr;

constexpr float kMenuLockTime = 2.0f;

FrameServices& Services() { return g_services ? *g_services : g_noServices; }

double UniformRandom() { return static_cast<double>(lrand48()) / 2147483648.0; }

}  // namespace

void MainLayer::SetFrameServices(FrameServices* services) { g_services = services; }
FrameServices* MainLayer::GetFrameServices() { return g_services; }

PlatformEvents* MainLayer::GetPlatformEvents(int kind) const {
  return dynamic_cast<PlatformEvents*>(GetPlatformLayer(kind));
}

int MainLayer::PlatformLevel(int kind) const {
  PlatformPart* platform = GetPlatformLayer(kind);
  return platform ? platform->GetPlatformLevel() : 0;
}

bool MainLayer::OverlayShown() const {
  MenuScene* scene = sharedGameManager()->GetMenuScene();
  return scene && scene->IsAnyOverlayMenuVisible();
}

void MainLayer::OpenMenu(MenuLayerId menuId, bool lock) {
  MenuScene* scene = sharedGameManager()->GetMenuScene();
  if (!scene) return;
  scene->ShowMenu(menuId);
  if (lock) Services().LockMenu(scene->GetMenuLayer(menuId), kMenuLockTime);
}

void MainLayer::FinishPlatformsOilInFlight() {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->FinishOilInFlight();
}

bool MainLayer::HasCrisis() const { return CrisisType != kCrisisTypeNone && Now() >= CrisisOccurrenceTime; }

void MainLayer::LearnNextSkillDone() {
  SkillLearnDoneTime = 0;
  if (SkillLevel >= kSkillCount) return;
  SkillLevel += 1;
  sharedGameManager()->UpdateAchievement("AllSkills", SkillLevel, kSkillCount, false);
  SaveState(true, false);
}

bool MainLayer::IsInvestorTemporaryHireExpired(int investor) const {
  if (static_cast<unsigned>(investor) >= static_cast<unsigned>(kInvestorCount)) return false;
  return Now() >
         InvestorTempHiredTimestamp[investor] + progression::InvestorTemporaryHireTimeDuration(investor);
}

void MainLayer::UpdateInvestorTemporaryHired(float dt, bool checkExpiry) {
  if (InvestorTemporaryHiredIndex == -1) return;
  if (!checkExpiry || !IsInvestorTemporaryHireExpired(InvestorTemporaryHiredIndex)) {
    InvestorTemporaryHiredDurationTimer -= dt;
    if (InvestorTemporaryHiredDurationTimer > 0) return;
  }
  int index = InvestorTemporaryHiredIndex;
  InvestorTemporaryHiredIndex = -1;
  InvestorTemporaryHiredDurationTimer = 0;
  OnInvestorTemporaryHireExpired(index);
}

void MainLayer::OnInvestorTemporaryHireExpired(int investor) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnInvestorHireExpired(investor);
}

void MainLayer::TownPlayJackhammerSound() {
  if (jackhammerSoundId_ == -1)
    jackhammerSoundId_ = sharedGameManager()->PlayAudio("jackhammer", true, 1.0f, false);
}

void MainLayer::TownStopJackhammerSound() {
  if (jackhammerSoundId_ == -1) return;
  PlatformPart* current = GetPlatformLayer(GetCurrentPage() - 1);
  if (current && current->GetPlatformState() == UnderConstruction) return;
  sharedGameManager()->StopAudio(jackhammerSoundId_);
  jackhammerSoundId_ = -1;
}

void MainLayer::UpdateFrame(float dt) {
  GameManagerBase* gm = sharedGameManager();
  // 1. The layer base (swiping, the clamped frame time), then a due ad load.
  MenuLayer::update(dt);
  if (AdManager* ads = AdManager::Instance()) ads->Update(dt);
  // 2. Autosave every minute, once the saved game is loaded (the store writes only the keys that
  // moved); a clock set back before the last stamp saves (and re-stamps) too.
  double now = Now();
  if (firstShowDone_ && (now > Timestamp + kAutosaveInterval || now < Timestamp)) SaveState(true, false);
  // 3.-5. The head's counters.
  head_.FrameCounters(Oil, Cash);
  // 6. The temporary investor hire, on the clamped frame time.
  UpdateInvestorTemporaryHired(GetFrameTimeStep(), true);
  // 7.-10. Indicators, the stock-market label, the attention mark, the tap-level-up marker.
  head_.FrameAlerts();
  head_.FrameStockLabel(dt, GetMyStockMarket(), PlatformLevel(PlatformKind::ScienceLab) >= 1);
  FrameAttentionMark(dt);
  if (head_.FrameTapLevelUpMarker(dt)) {
    UpdateTapOilLevel();
    gm->PlayAudio("tap_oil_levelup", false, 1.0f, false);
  }
  Services().UpdateHead(dt);
  // 11. A skill finished learning.
  if (SkillLearnDoneTime > 0 && Now() >= SkillLearnDoneTime) {
    LearnNextSkillDone();
    UpdateTask(task::kLearnAllSkills, SkillLevel);
    if (TellIfShown(MenuLayerId::Classroom, &SkillLearnedListener::OnSkillLearned))
      gm->PlayAudio("skill_learned", false, 1.0f, false);
    for (int kind = 0; kind < kPlatformKindCount; ++kind)
      if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnSkillLearned();
  }
  // 12. A town building is done.
  if (TownBuildingBuildDoneTime > 0 && Now() >= TownBuildingBuildDoneTime) {
    TownBuildingBuildDoneTime = 0;
    // The town keeps its buildings itself, so it hears of it shown or not.
    TellScreen(MenuLayerId::Town, &TownBuildDoneListener::OnBuildDone);
    for (int kind = 0; kind < kPlatformKindCount; ++kind)
      if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnTownBuildingDone();
    TownStopJackhammerSound();
    gm->PlayAudio("town_build_done", false, 1.0f, false);
  }
  // 13. Pending social-network requests.
  FrameRequests();
  // 14.-19. The timed popups.
  RunPopupSteps(kTimedPopupSteps, dt);
  // 20. Crises.
  FrameCrisis();
  // 21. Stock markets: the player's own, then the friends' in list order.
  if (StockMarket* mine = GetMyStockMarket()) Services().UpdateStockMarket(mine, dt);
  for (StockMarket* market : GetFriendsStockMarkets()) Services().UpdateStockMarket(market, dt);
  // 22.-23. The tap-oil hand and the ready-to-build popup.
  hints_.FrameHand(dt, TapOilTutorialDone);
  readyPopup_.Frame(dt);
  // 24. The ready-to-build popup.
  if (!OverlayShown() && readyPopup_.pending) ShowSwipeInfo();
  // 25. Packages.
  FramePackages(dt);
  // 26.-30. Feature introductions.
  RunPopupSteps(kIntroductionSteps, dt);
  // 31. The robot's voice.
  FrameRobotVoice();
  // 32. Video-ad tickets.
  UpdateVideoAdsTickets(static_cast<double>(dt));
  // 33. Objects freed during this frame become reusable from the next one.
  ReadyMovedToTrashObjects();
}

// The red mark on the navigator icon: it pops in while a reward waits or oil can be exchanged,
// pulses, and pops out when nothing waits.
void MainLayer::FrameAttentionMark(float dt) {
  MenuScene* scene = sharedGameManager()->GetMenuScene();
  bool wanted = (scene && Services().NavigatorHasReward(scene->GetMenuLayer(MenuLayerId::Navigator))) ||
                Oil >= GetExchangeOilForCashPrice();
  if (head_.FrameAttentionMark(dt, wanted) && !OverlayShown())
    sharedGameManager()->PlayAudio("skill_learned", false, 1.0f, false);
}

void MainLayer::FrameRequests() {
  FacebookManager* facebook = FacebookManager::Instance();
  const FacebookGameRequestDetails* first = facebook->GetPendingGameRequest(0);
  if (OverlayShown() || !pendingRequestsFetched || !first) return;
  // A deletion that failed before is tried again without showing anything; so is a request whose
  // ids are not ones the game may use (no picture, no reward for it).
  if (IsFailedToDeletePendingRequestIdInList(first->requestId) || !IsValidSocialId(first->requestId) ||
      !IsValidSocialId(first->senderId)) {
    FBDeletePendingGameRequest();
    return;
  }
  const std::string& sender = first->senderId;
  if (IsGiftGameRequest(first)) {
    OpenMenu(MenuLayerId::GiftFromFriend, false);
  } else if (IsAskForGameRequest(first)) {
    const bool asked = IsUserOnAskForGiftList(sender);
    if (!asked) askForGiftList.push_back(sender);
    if (!asked || CanPlayWithFriendsSendGift(sender))
      OpenMenu(MenuLayerId::AskForGiftFromFriend, false);
    else
      FBDeletePendingGameRequest();
  } else if (IsInvestorInviteGameRequest(first)) {
    if (IsFriendsStockMarketEnabled() && !IsUserOnFriendsStockMarketPlayWithFriendsList(sender))
      OpenMenu(MenuLayerId::StockholderInvite, false);
    else
      FBDeletePendingGameRequest();
  } else if (IsEnterStockMarketGameRequest(first)) {
    OpenMenu(MenuLayerId::FriendInvestsInStocks, false);
  } else {
    FBDeletePendingGameRequest();
  }
}

void MainLayer::ArmPopupCountdown(MenuLayerId menu, float seconds) {
  const int id = ToInt(menu);
  if (id >= 0 && id < static_cast<int>(std::size(popupCountdowns_))) popupCountdowns_[id] = seconds;
}

float MainLayer::GetPopupCountdown(MenuLayerId menu) const {
  const int id = ToInt(menu);
  return id >= 0 && id < static_cast<int>(std::size(popupCountdowns_)) ? popupCountdowns_[id] : 0;
}

void MainLayer::RunPopupSteps(PopupStepRange steps, float dt) {
  for (const PopupRow& row : GetPopupSchedule()) {
    if (row.step < steps.first) continue;
    if (row.step > steps.last) break;
    const bool arrived = row.arrive && row.arrive(*this);
    RunPopupRow(row, dt);
    if (arrived && row.settle) row.settle(*this);
  }
}

void MainLayer::RunPopupRow(const PopupRow& row, float dt) {
  if (OverlayShown()) {
    // Held back; a row with a refresh tells its own screen when that is the one shown.
    if (row.refresh && (!row.condition || row.condition(*this))) row.refresh();
    return;
  }
  if (row.condition && !row.condition(*this)) return;
  float& countdown = popupCountdowns_[ToInt(row.menu)];
  switch (row.countdown) {
    case PopupCountdown::None:
      break;
    case PopupCountdown::WaitThenOpen:
      if (countdown > 0) {
        countdown -= dt;
        return;
      }
      break;
    case PopupCountdown::OpenWhenRunOut:
      if (countdown <= 0) return;
      countdown -= dt;
      if (countdown > 0) return;
      break;
  }
  if (row.savedFlag) (this->*row.savedFlag)(row.savedFlagValue);
  if (row.beforeOpen) row.beforeOpen(*this);
  OpenMenu(row.menu, row.lock);
  if (row.sound) sharedGameManager()->PlayAudio(row.sound, false, 1.0f, false);
}

void MainLayer::FrameCrisis() {
  if (!OverlayShown() && Now() >= CrisisOccurrenceTime && !HasCrisis()) PickCrisis();
  RunPopupSteps(kCrisisSteps, 0);
}

void MainLayer::PickCrisis() {
  auto eligible = [this](int kind, int minLevel) {
    PlatformEvents* events = GetPlatformEvents(kind);
    return PlatformLevel(kind) >= minLevel && events && events->HasOilOnStack();
  };
  int n = 0;
  int first = -1;
  for (int kind = 0; kind < kPlatformKindCount; ++kind) {
    if (!eligible(kind, 2)) continue;
    if (first < 0) first = kind;
    ++n;
  }
  int type = kCrisisTypeGlobal;
  if (n > 0) {
    if (CrisisLastType == kCrisisTypeGlobal)
      type = kCrisisTypeLocal;
    else if (CrisisLastType == kCrisisTypeLocal)
      type = kCrisisTypeGlobal;
    else
      type = lrand48() % 100 < 50 ? kCrisisTypeLocal : kCrisisTypeGlobal;
  }
  CrisisType = type;
  CrisisLastType = type;
  if (type == kCrisisTypeGlobal) {
    int id;
    do id = static_cast<int>(lrand48() % 9);
    while (id == CrisisLastGlobalId);
    CrisisId = CrisisLastGlobalId = id;
    CrisisDamageAmount = static_cast<int>(lrand48() % 4) + 1;
    return;
  }
  int id = first;
  if (n != 1) {
    // At least two platforms qualify, so the draw always ends.
    do id = static_cast<int>(lrand48() % kPlatformKindCount);
    while (!(eligible(id, 1) && id != CrisisLastLocalId));
  }
  CrisisId = CrisisLastLocalId = id;
  CrisisDamageAmount = static_cast<int>(lrand48() % 5);
}

void MainLayer::FramePackages(float dt) {
  if (!OverlayShown() && !readyPopup_.IsVisible() && Now() > PackageLastTime + 30.0 &&
      !IsSomePackageAlive() && PlatformLevel(PlatformKind::OilPlatform) >= 1) {
    int n = 0;
    for (int kind = 0; kind < kPlatformKindCount; ++kind) n += PlatformLevel(kind) >= 2 ? 1 : 0;
    int i = 0;
    if (n >= 2) {
      do i = static_cast<int>(lrand48() % n);
      while (i == PackageLastPlatform);
    }
    PackageLastPlatform = i;
    PackageLastTime = Now();
    CreatePackage(i, 27);
    head_.StartPackageBlink();
    sharedGameManager()->PlayAudio("package_coming", false, 1.0f, false);
  }
  head_.FramePackageBlink(dt);
}

void MainLayer::FrameRobotVoice() {
  double now = Now();
  // A last time ahead of now (the clock was set back) counts as due.
  const bool due = now < robotVoiceLastTime || robotVoiceLastTime + robotVoiceInterval <= now;
  if (!due || GetCurrentPage() != ToInt(PlatformKind::Robot) + 1) return;
  PlatformPart* robot = GetPlatformLayer(PlatformKind::Robot);
  if (!OverlayShown() && robot && robot->GetPlatformState() == Working) {
    robotVoiceLastTime = now;
    int r = static_cast<int>(lrand48() % 12) + 1;
    char name[24];
    std::snprintf(name, sizeof name, r >= 10 ? "robot_voice%i" : "robot_voice0%i", r);
    sharedGameManager()->PlayAudio(name, false, 1.0f, false);
  } else {
    robotVoiceLastTime = now - (2 + 2 * UniformRandom());
  }
}
