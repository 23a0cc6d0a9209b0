/*
 * Holds the running game's state and brings it up in stages. Construction gives every saved field
 * its default and makes the tasks, the player's own stock market and the HUD; later stages attach
 * the platforms, fill in tasks and quiz questions, and load progress, with play beginning on the
 * first show. After that it offers range-checked access to the per-index arrays, and rules for
 * cash, XP, timed rewards and crises. Timed rewards store moments on one clock, read through
 * Now(), so a wait is measured by comparing times rather than by counting frames.
 */
#include "game/MainLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "framework/LocalPushNotificationManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayerOffline.h"
#include "game/QuizBank.h"
#include "game/QuizQuestion.h"
#include "game/Saturating.h"
#include "game/ShownScreens.h"
#include "game/StockMarket.h"
#include "game/Task.h"
#include "game/TaskTable.h"

// Gives back the one reference taken on each object when it was made. The own market is still null
// if init() stopped early, hence the check.
MainLayer::~MainLayer() {
  for (Task* task : tasks_) task->release();
  for (QuizQuestion* question : quizQuestions_) question->release();
  DestroyFriendsStockMarkets();
  if (myStockMarket_) myStockMarket_->release();
}

bool MainLayer::init() {
  if (!MenuLayer::init()) return false;
  // The platform pages live as long as the screen; hiding it must not drop them.
  SetClearPagesOnHide(false);
  // Defaults go in first, so that everything made below starts from defined field values.
  SetNewGameValues();
  CreatePools();
  tasks_.reserve(kTaskCount);
  for (int id = 0; id < kTaskCount; ++id) {
    Task* task = Task::create();
    if (!task) return false;
    // The list holds plain pointers, so the layer takes its own reference here and the destructor
    // returns it.
    task->retain();
    tasks_.push_back(task);
  }
  myStockMarket_ = StockMarket::create();
  if (!myStockMarket_) return false;
  myStockMarket_->retain();
  // The own market has no place in the friends' list, whose indices start at 0, so it gets -1.
  myStockMarket_->Setup(StockMarket::kOwnMarket, -1);
  CreateHud();
  return true;
}

// The values an empty store loads as: every field at its key's default.
void MainLayer::SetNewGameValues() {
  struct Defaults : SavedFieldVisitor {
    void Int(const char*, int& v, int def) override { v = def; }
    void Bool(const char*, bool& v, bool def) override { v = def; }
    void Float(const char*, float& v, float def) override { v = def; }
    void Double(const char*, double& v, double def) override { v = def; }
    void String(const char*, std::string& v, const char* def) override { v = def; }
    void Big(const char*, BigNumber& v, const char* def) override { v.SetFromDecimal(def); }
  } defaults;
  // The visitor is run with both values of its flag, so fields handed out under only one of them
  // get their defaults too.
  VisitSavedFields(defaults, false);
  VisitSavedFields(defaults, true);
  // The visitor above handles single values only, so the lists are emptied by hand.
  invitedFriends.clear();
  failedToDeleteRequestIds.clear();
  sentGiftFriendIds.clear();
  sentGiftTimestamps.clear();
  invitedStockholders.clear();
  friendsStockMarketIds.clear();
}

// Without a factory, or where it gives no platform or no node, the slot stays null; code that
// walks the platforms has to check for that.
bool MainLayer::Init() {
  if (const GameManager::PlatformFactory& factory = GameManager::GetPlatformFactory()) {
    for (int kind = 0; kind < kPlatformKindCount; ++kind) {
      PlatformPart* platform = factory(kind);
      if (!platform || !platform->GetPlatformNode()) continue;
      platforms_[kind] = platform;
      // Pages are numbered one above the kind: kind 0 goes to page 1, and page 0 is not used here.
      AddChildToSwipePagesLayer(platform->GetPlatformNode(), 0, kind + 1);
    }
  }
  SetupTasks();
  SetupQuizQuestions();
  return true;
}

// A play start time of 0 means that no game has begun: the tasks keep their fresh state and the
// clock starts now. The saved fields must therefore be in place before this call. It also needs
// Init() first, which gives the tasks their ids and targets.
void MainLayer::Setup() {
  if (TownPart* town = GetTown()) town->LoadState(false);
  if (PlayTimeStartTime != 0) {
    for (Task* task : tasks_) task->LoadState(false);
  } else {
    PlayTimeStartTime = Now();
  }
}

// Touch and frame updates are hooked up on every show, but loading and the start of play happen on
// the first one only.
void MainLayer::OnShow() {
  MenuLayer::OnShow();
  registerTouchEventListener();
  scheduleUpdate();
  if (firstShowDone_) return;
  // Set before the loading, so a show arriving during it would not load everything twice.
  firstShowDone_ = true;
  LoadPartsAndBeginPlay();
  ShowHud();
}

// Order matters: platforms and stock markets are loaded before play begins, and the layer begins
// before its platforms do. The stack check comes last, when the loaded stacks are in place.
void MainLayer::LoadPartsAndBeginPlay() {
  for (PlatformPart* platform : platforms_)
    if (platform) platform->LoadState(false);
  LoadStockMarkets(false);
  BeginPlay();
  for (PlatformPart* platform : platforms_)
    if (platform) platform->BeginPlay();
  OnOilOnStackFullChanged();
}

// The steps of a frame, autosave included, are in MainLayerUpdate.cpp.
void MainLayer::update(float dt) { UpdateFrame(dt); }

void MainLayer::OnApplicationEnterBackground() {
  MenuLayer::OnApplicationEnterBackground();
  EnterBackground();
}

void MainLayer::OnApplicationEnterForeground() {
  MenuLayer::OnApplicationEnterForeground();
  EnterForeground();
}

double MainLayer::Now() const { return sharedGameManager()->GetTimeIntervalSinceOSRefDate(); }

// --- bounded accessors ---

int MainLayer::GetManagersCount(int kind) const {
  // A bad kind gives -1, which a caller can tell from a platform with no managers.
  return kind >= 0 && kind < kPlatformKindCount ? PlatformManagersCount[kind] : -1;
}

// A kind out of range is ignored, so nothing is written past the array.
void MainLayer::SetManagersCount(int kind, int count) {
  if (kind >= 0 && kind < kPlatformKindCount) PlatformManagersCount[kind] = count;
}

bool MainLayer::IsInvestorPurchased(int investor) const {
  return investor >= 0 && investor < kInvestorCount && InvestorPurchased[investor];
}

void MainLayer::SetInvestorPurchased(int investor, bool purchased) {
  if (investor >= 0 && investor < kInvestorCount) InvestorPurchased[investor] = purchased;
}

int MainLayer::GetMilestonesReachedForPlatform(int kind) const {
  return kind >= 0 && kind < kPlatformKindCount ? PlatformMilestonesDone[kind] : -1;
}

void MainLayer::SetMilestonesReachedForPlatform(int kind, int count) {
  if (kind >= 0 && kind < kPlatformKindCount) PlatformMilestonesDone[kind] = count;
}

bool MainLayer::GetSkillRewardCollected(int skill) const {
  return skill >= 0 && skill < kSkillCount && SkillRewardCollected[skill];
}

void MainLayer::SetSkillRewardCollected(int skill, bool collected) {
  if (skill >= 0 && skill < kSkillCount) SkillRewardCollected[skill] = collected;
}

double MainLayer::GetInvestorTempHiredTimestamp(int investor) const {
  return investor >= 0 && investor < kInvestorCount ? InvestorTempHiredTimestamp[investor] : 0;
}

void MainLayer::SetOilReservesRegionControlled(int region) {
  // Control is only ever switched on here; there is no argument to take it back.
  if (region >= 0 && region < kOilReservesRegionCount) ControlOilReservesDone[region] = true;
}

bool MainLayer::IsOilReservesRegionControlled(int region) const {
  return region >= 0 && region < kOilReservesRegionCount && ControlOilReservesDone[region];
}

// A reward can be marked as collected only once its region is controlled, so the control mark has
// to be set first.
void MainLayer::SetOilReservesRegionRewardCollected(int region) {
  if (IsOilReservesRegionControlled(region)) CollectRewardForDone[region] = true;
}

bool MainLayer::IsOilReservesRegionRewardCollected(int region) const {
  return region >= 0 && region < kOilReservesRegionCount && CollectRewardForDone[region];
}

// --- parts ---

PlatformPart* MainLayer::GetPlatformLayer(int kind) const {
  // Null both for a kind out of range and for a platform that Init() could not attach.
  return kind >= 0 && kind < kPlatformKindCount ? platforms_[kind] : nullptr;
}

Task* MainLayer::GetTask(int id) const {
  return id >= 0 && id < static_cast<int>(tasks_.size()) ? tasks_[id] : nullptr;
}

QuizQuestion* MainLayer::GetQuizQuestion(int index) const {
  return index >= 0 && index < static_cast<int>(quizQuestions_.size()) ? quizQuestions_[index] : nullptr;
}

void MainLayer::CreateQuizQuestion(const std::string& question, const std::string& correct,
                                   const std::string& wrong1, const std::string& wrong2,
                                   const std::string& wrong3) {
  QuizQuestion* q = QuizQuestion::create();
  if (!q) return;
  q->retain();
  // The question's number is the list size before it is added, so it equals its index: the first
  // gets 0.
  q->Setup(static_cast<int>(quizQuestions_.size()), question, correct, wrong1, wrong2, wrong3);
  quizQuestions_.push_back(q);
}

// The layer keeps the reference, so the returned pointer is borrowed and is valid only until
// DestroyFriendsStockMarkets() unless the caller retains it. Null means that the market could not
// be made, and the list is unchanged.
StockMarket* MainLayer::CreateFriendsStockMarket(const std::string& friendId, bool loadState,
                                                 bool fromCloud) {
  StockMarket* market = StockMarket::create();
  if (!market) return nullptr;
  market->retain();
  // The index is taken before the market is added, so it matches its place in the list.
  market->Setup(StockMarket::kFriendsMarket, static_cast<int>(friendsStockMarkets_.size()));
  market->friendId = friendId;
  // The card is made from the market's state: loaded, or entered afresh.
  if (loadState)
    market->LoadState(fromCloud);
  else
    market->EnterStockMarket();
  friendsStockMarkets_.push_back(market);
  if (StockMarketsScreenPart* screen = GetStockMarketsScreen()) screen->AddStockMarket(market);
  return market;
}

void MainLayer::DestroyFriendsStockMarkets() {
  for (StockMarket* market : friendsStockMarkets_) market->release();
  // Emptying the list also restarts the indices, so the next friend's market gets 0 again.
  friendsStockMarkets_.clear();
}

// Looked up on each call rather than kept. It is null without a menu scene, or when the layer
// found there is not a TownPart, so callers have to check.
TownPart* MainLayer::GetTown() const {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  return menus ? dynamic_cast<TownPart*>(menus->GetMenuLayer(MenuLayerId::Town)) : nullptr;
}

StockMarketsScreenPart* MainLayer::GetStockMarketsScreen() const {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  return menus ? dynamic_cast<StockMarketsScreenPart*>(menus->GetMenuLayer(MenuLayerId::StockMarkets))
               : nullptr;
}

// With no town to ask, this and the three checks below answer "locked".
bool MainLayer::TownIsMonstersUnlocked() const {
  TownPart* town = GetTown();
  return town && town->IsMonstersUnlocked();
}
bool MainLayer::TownIsZombiesUnlocked() const {
  TownPart* town = GetTown();
  return town && town->IsZombiesUnlocked();
}
bool MainLayer::TownIsAliensUnlocked() const {
  TownPart* town = GetTown();
  return town && town->IsAliensUnlocked();
}
bool MainLayer::TownIsRobotUnlocked() const {
  TownPart* town = GetTown();
  return town && town->IsRobotUnlocked();
}

// --- tasks ---

void MainLayer::SetupTasks() {
  // The table is read by task id, so the order of its rows fixes the ids; moving a row would give
  // its target and reward to another task.
  for (int id = 0; id < static_cast<int>(tasks_.size()); ++id)
    tasks_[id]->Setup(id, kTaskTable[id].target, kTaskTable[id].description, kTaskTable[id].xpReward);
}

void MainLayer::SetupQuizQuestions() {
  std::vector<QuizBankRow> rows;
  std::string error;
  // A load error is reported but does not stop the set-up: whatever rows were read are still used.
  if (!LoadQuizBank(rows, error)) std::fprintf(stderr, "MainLayer: the quiz bank: %s\n", error.c_str());
  // The first answer of a row is the correct one, the other three are wrong.
  for (const QuizBankRow& row : rows)
    CreateQuizQuestion(row.question, row.answers[0], row.answers[1], row.answers[2], row.answers[3]);
  // The statistics are saved by question number, so a damaged bank still has its full size.
  while (GetQuizQuestionCount() < kQuizQuestionCount) CreateQuizQuestion("", "", "", "", "");
}

// Adds to the progress, while UpdateTask() hands over a value; both ignore an unknown id.
void MainLayer::IncrementTask(int id, int amount) {
  if (Task* task = GetTask(id)) task->IncrementProgress(amount);
}

void MainLayer::UpdateTask(int id, int value) {
  if (Task* task = GetTask(id)) task->UpdateProgress(value);
}

void MainLayer::TaskCollectReward(int id) {
  Task* task = GetTask(id);
  // Paid once, and only for a task that was achieved.
  if (!task || !task->IsAchieved() || task->IsRewardCollected()) return;
  task->CollectReward();
  AddXP(task->GetXPReward());
}

void MainLayer::OnTaskProgressUpdated(int id) {
  TellIfShown(MenuLayerId::Tasks, &TasksScreenPart::OnTaskProgressUpdated, id);
}

void MainLayer::OnTaskAchieved(int id) {
  TellIfShown(MenuLayerId::Tasks, &TasksScreenPart::OnTaskAchieved, id);
}

// --- cash ---

void MainLayer::AddCash(int amount, bool earned) {
  // Zero and negative amounts are dropped, so cash can be taken only through SubCash(), which
  // checks the balance.
  if (amount <= 0) return;
  // Every cash source counts in the totals; only earned cash moves tasks and achievements.
  Cash = SaturatingAdd(Cash, amount);
  CashEarningsSinceLastReset = SaturatingAdd(CashEarningsSinceLastReset, amount);
  LifetimeCashEarnings = SaturatingAdd(LifetimeCashEarnings, amount);
  OnCashAdded(amount, earned);
}

bool MainLayer::SubCash(int amount) {
  // All or nothing: with 50 in hand, a request for 60 returns false and leaves the 50. A negative
  // amount is refused because subtracting it would add cash.
  if (amount < 0 || amount > Cash) return false;
  Cash -= amount;
  return true;
}

// A negative amount is allowed and stops at zero: 30 XP with -50 gives 0, not -20.
void MainLayer::AddXP(int amount) { XP = std::max(0, SaturatingAdd(XP, amount)); }

// --- timers ---

// clang-format off
constexpr double kFreeGiftLadder[] = {
    300,
    900,
    1800,
    3600,
    10800,
    21600,
};
// clang-format on
constexpr int kLastFreeGiftStep = static_cast<int>(std::size(kFreeGiftLadder)) - 1;

// A step outside the ladder gives no delay, which makes the gift due at once.
double MainLayer::FreeGiftDelay(int step) {
  return step >= 0 && step <= kLastFreeGiftStep ? kFreeGiftLadder[step] : 0;
}

// Without nextStep the current wait is repeated. With it, step 4 becomes 5 and the wait is 21600
// seconds; step 5 stays 5.
void MainLayer::SetNextFreeGiftTime(bool nextStep, bool notify) {
  // The ladder never steps back; past its top every gift waits the longest.
  if (nextStep) NextFreeGiftID = NextFreeGiftID >= kLastFreeGiftStep ? kLastFreeGiftStep : NextFreeGiftID + 1;
  const double delay = FreeGiftDelay(NextFreeGiftID);
  NextFreeGiftTime = Now() + delay;
  if (notify)
    LocalPushNotificationManager::Instance()->ScheduleNotification(
        "FreeGiftLocalPushNotification", "Your free gift is here!", static_cast<int>(delay));
  AllowFreeGiftToShow = true;
}

// Sets only the reminder: the gift's own time and ladder step stay as they are. The notification
// goes under the same name as the gift's.
void MainLayer::ScheduleFreeGiftNotifyAgainTime(bool notify) {
  FreeGiftNotifyAgainTime = Now() + kFreeGiftNotifyAgainDelay;
  if (notify)
    LocalPushNotificationManager::Instance()->ScheduleNotification(
        "FreeGiftLocalPushNotification", "Don't forget to collect your free gift!",
        static_cast<int>(kFreeGiftNotifyAgainDelay));
}

// Compares against the moment stored by FreeGiftDoubleDone(); exactly one interval later is still
// too early, as the test is strict.
bool MainLayer::IsFreeGiftDoubleAvailable() const {
  return Now() > LastFreeGiftDoubleTime + kFreeGiftDoubleInterval;
}

void MainLayer::FreeGiftDoubleDone() { LastFreeGiftDoubleTime = Now(); }

void MainLayer::OnVideoAdsWatchAd() {
  // The countdown restarts only when the stock was full. Below that a refill is already on its
  // way, and restarting it would make each further ad push the next ticket back.
  if (VideoAdsTickets >= kMaxVideoAdsTickets) VideoAdsAddTicketTimeLeft = kVideoAdTicketRefillTime;
  VideoAdsTickets -= 1;
}

void MainLayer::UpdateVideoAdsTickets(double seconds) {
  // Written as a negation so that a NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  constexpr double interval = kVideoAdTicketRefillTime;
  double left = VideoAdsAddTicketTimeLeft;
  // A damaged countdown starts afresh rather than stalling or adding tickets forever.
  left = std::isfinite(left) ? std::clamp(left, 0.0, interval) : interval;
  // A long absence is worked out directly instead of looping once per refill. The first refill
  // comes after the time left, then one for each whole interval: with an interval of 100, 30 left
  // and 1000 seconds gone, that is floor(970 / 100) + 1 = 10 refills.
  if (seconds > left + (kMaxVideoAdsTickets + 1) * interval) {
    // Long enough to fill any stock: only the countdown's phase is left to find.
    const double refills = std::floor((seconds - left) / interval) + 1;
    // The minimum is taken in double, before the cast, so a huge refill count cannot overflow the
    // int. A stock already above the maximum is left alone, not cut down.
    if (VideoAdsTickets < kMaxVideoAdsTickets)
      VideoAdsTickets = static_cast<int>(std::min<double>(kMaxVideoAdsTickets, VideoAdsTickets + refills));
    // In the same example the rest is 70, so 30 remain. A rest of 0 means that a refill has just
    // happened, and a full interval starts instead of a countdown of 0.
    const double rest = std::fmod(seconds - left, interval);
    VideoAdsAddTicketTimeLeft = static_cast<float>(rest == 0 ? interval : interval - rest);
    return;
  }
  // Each pass uses at most one interval and so passes at most one refill. With 30 left and a step
  // of 100, the countdown reaches -70; the step is cut to 30, a ticket is added, and the other 70
  // seconds go to the next pass.
  while (seconds > 0) {
    double step = std::min(seconds, interval);
    left -= step;
    if (left <= 0) {
      // At a full stock the countdown keeps cycling but adds nothing.
      if (VideoAdsTickets < kMaxVideoAdsTickets) VideoAdsTickets += 1;
      // Only the part of the step that reached zero is used up.
      step += left;
      left = kVideoAdTicketRefillTime;
    }
    seconds -= step;
  }
  VideoAdsAddTicketTimeLeft = static_cast<float>(left);
}

void MainLayer::VideoAdWatchedNow() { VideoAdWatchedLastTime = Now(); }

void MainLayer::SetNextFreeSpinAndWinTime(bool notify, bool first) {
  const double delay = first ? kFirstFreeSpinDelay : kFreeSpinDelay;
  NextFreeSpinAndWinTime = Now() + delay;
  if (notify)
    LocalPushNotificationManager::Instance()->ScheduleNotification(
        "SpinAndWinLocalPushNotification", "Your free spin is here! Claim it now to spin & win!",
        static_cast<int>(delay));
  AllowSpinAndWinToShow = true;
}

// With spins in hand there is no free spin to wait for, so its time is cleared and the
// notification that would announce it is cancelled.
void MainLayer::EarnSpins(int count) {
  SpinAndWinSpinsCount = SaturatingAdd(SpinAndWinSpinsCount, count);
  NextFreeSpinAndWinTime = 0;
  LocalPushNotificationManager::Instance()->CancelNotification("SpinAndWinLocalPushNotification");
}

void MainLayer::SetNextFreeQuizTicketTime(bool notify, bool first) {
  // No free ticket while one is held.
  if (QuizTicketsCount >= 1) {
    // Zero stands for "no ticket on its way", the state the check below needs before it starts a
    // new wait.
    NextFreeQuizTicketTime = 0;
    return;
  }
  // A wait already running is kept, so repeated calls neither push the ticket back nor schedule
  // another notification.
  if (QuizTicketsCount != 0 || NextFreeQuizTicketTime != 0) return;
  const double delay = first ? kFirstFreeQuizTicketDelay : kFreeQuizTicketDelay;
  NextFreeQuizTicketTime = Now() + delay;
  if (notify)
    LocalPushNotificationManager::Instance()->ScheduleNotification(
        "QuizTicketLocalPushNotification",
        "Your free quiz ticket is here! Test your knowledge now and earn cash!", static_cast<int>(delay));
  AllowQuizToShow = true;
}

bool MainLayer::IsDailyDoubleAvailable() const { return Now() > LastDailyDoubleTime + kDailyDoubleInterval; }

void MainLayer::DailyDoubleDone() { LastDailyDoubleTime = Now(); }

// Clears the current crisis as well as timing the next one; with no type set, OnAcceptCrisis()
// does nothing.
void MainLayer::SetNextCrisisOccurrence() {
  CrisisType = kCrisisTypeNone;
  CrisisId = -1;
  CrisisOccurrenceTime = Now() + kCrisisInterval;
}

// Takes the oil but leaves the crisis set; SetNextCrisisOccurrence() is what clears it. The amount
// stays in crisisLoss_ after the call, and a refused damage value leaves the earlier amount there.
void MainLayer::OnAcceptCrisis() {
  const int damage = CrisisDamageAmount;
  // Damage d takes 1/(d+1); only a platform's crisis can take the whole stack (d = 0).
  if (CrisisType == kCrisisTypeGlobal) {
    // A higher number means a smaller loss: of 1000 oil, damage 1 takes 500 and damage 3 takes
    // 250. Zero is refused here, since it would take all the player's oil.
    if (damage < 1 || damage > 4) return;
    crisisLoss_ = Oil;
    crisisLoss_.Div(static_cast<uint64_t>(damage + 1));
    SubOil(crisisLoss_);
    OnOilChanged(false, 0);
  } else if (CrisisType == kCrisisTypeLocal) {
    // For a local crisis the id is the platform's kind, and the loss comes from that platform's
    // stack, not from the player's oil.
    PlatformEconomy* platform = GetPlatformEconomy(CrisisId);
    if (!platform || damage < 0 || damage > 4) return;
    crisisLoss_ = platform->GetOilOnStack();
    // Damage 0 skips the division, so the loss stays the whole stack.
    if (damage > 0) crisisLoss_.Div(static_cast<uint64_t>(damage + 1));
    platform->ReduceOilOnStack(crisisLoss_);
  }
}
