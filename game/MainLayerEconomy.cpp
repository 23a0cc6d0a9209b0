// Oil, cash and the tap level; the production multipliers; milestones, managers, investors,
// badges, skills, the oil-for-cash exchange and the town's build timer.
#include <algorithm>
#include <charconv>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/AppConfig.h"
#include "framework/MenuScene.h"
#include "framework/SocialGamingManager.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/OilReservesRegions.h"
#include "game/PlatformEvents.h"
#include "game/Saturating.h"
#include "game/Task.h"
#include "game/TaskTable.h"

namespace {

// Turns taps, exchanges, hires and rewards into changes of the player's totals, and passes the
// news on to tasks, achievements and platforms. The formulas sit in the progression functions; the
// methods here gather the saved state, check bounds, store the result and announce it. Oil is
// counted in hundredths of a barrel. AddOil and SubOil change the totals without telling the
// platforms, so OnOilChanged has to follow them. Some results live in reused members such as
// scratch_ and exchangePrice_, so a returned reference holds only until the next call that fills
// the same member.
struct CashAchievement {
  const char* name;
  int target;
};
constexpr CashAchievement kCashAchievements[] = {
    {"Cash100", 100}, {"Cash500", 500}, {"Cash1000", 1000}, {"Cash5000", 5000}};

// The whole part of a formatted amount ("12.5" gives 12).
int WholePart(const std::string& text) {
  // from_chars stops at the first character that cannot belong to the number, so the decimals and
  // the postfix drop out. Text without leading digits, or a number too large for int, leaves the 0
  // set here.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Without a game manager or a menu scene the answer is false, so callers treat the screen as
// uncovered.
bool OverlayVisible() {
  MenuScene* menus = sharedGameManager() ? sharedGameManager()->GetMenuScene() : nullptr;
  return menus && menus->IsAnyOverlayMenuVisible();
}

}  // namespace

// --- oil ---

void MainLayer::AddOil(const BigNumber& amount) {
  // The spendable stock and the two earnings totals grow together, but SubOil lowers only the
  // stock. The tasks are updated last because they read OilEarningsSinceLastReset.
  Oil.Add(amount);
  OilEarningsSinceLastReset.Add(amount);
  LifetimeOilEarnings.Add(amount);
  UpdateLifetimeOilProducedTasks();
}

void MainLayer::AddOil(int amount) {
  // A negative int cast to uint64_t would become an enormous amount (-1 gives
  // 18446744073709551615), so it is dropped before the cast.
  if (amount <= 0) return;
  scratch_.Set(static_cast<uint64_t>(amount));
  AddOil(scratch_);
}

// All or nothing: with too little oil the stock stays as it was and the caller gets false, so the
// subtraction never goes below zero.
bool MainLayer::SubOil(const BigNumber& amount) {
  if (Oil < amount) return false;
  Oil.Sub(amount);
  return true;
}

void MainLayer::OnOilChanged(bool announce, int pulse) {
  head_.PulseOilIcon(pulse);
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnOilChanged(announce);
  // The exchange tip, once in a company's life, when the first exchange became affordable.
  if (!getExchangeOilForCashNotificationDone() && Oil >= GetExchangeOilForCashPrice() && !OverlayVisible() &&
      !inDeltaState) {
    // While an overlay is open or inDeltaState is set, this block is skipped and the flag stays
    // false, so a later oil change can still bring the tip.
    if (MenuScene* menus = sharedGameManager()->GetMenuScene())
      menus->ShowMenu(MenuLayerId::ExchangeNotification);
    setExchangeOilForCashNotificationDone(true);
  }
}

// Splits the earnings into a group and the whole units within it. With 12.5 billion, group is 4
// and whole is 12: the billion task gets 12, the higher tasks are left alone and the million and
// billion achievements unlock. From group 5 on the billion task gets 1000. Group 7 has no task of
// its own; it only fills those below it.
void MainLayer::UpdateLifetimeOilProducedTasks() {
  // Below a million barrels (9 digits of hundredths) no task or achievement moves.
  if (OilEarningsSinceLastReset.DecimalDigits() <= 8) return;
  int group = 0;
  FormatCashTextWithPostfix(OilEarningsSinceLastReset, group, false, oilText_);
  const int whole = WholePart(oilText_);
  // Each task counts whole units of its own group and is full from the next group on. The billion
  // and trillion tasks have a target of 1, so they move only once their group is reached.
  struct GroupTask {
    int id, group;
  };
  // clang-format off
  static constexpr GroupTask kTasks[] = {
      {task::kProduceBillionBarrels, 4},
      {task::kProduceTrillionBarrels, 5},
      {task::kProduce1bbBarrels, 6},
      {task::kProduce1ddBarrels, 8},
  };
  // clang-format on
  Task* billion = GetTask(task::kProduceBillionBarrels);
  // Read before the loop, so that the significant event for the rating fires only in the call that
  // completes the billion task, not on each later gain of oil.
  const bool billionWasAchieved = billion && billion->IsAchieved();
  for (const GroupTask& t : kTasks) {
    if (group == t.group)
      UpdateTask(t.id, whole);
    else if (group > t.group)
      UpdateTask(t.id, 1000);
  }
  GameManagerBase* gm = sharedGameManager();
  struct OilAchievement {
    const char* name;
    int group;
  };
  static constexpr OilAchievement kAchievements[] = {
      {"OneMillionBarrels", 3}, {"OneBillionBarrels", 4}, {"OneTrillionBarrels", 5}};
  for (const OilAchievement& a : kAchievements)
    if (group >= a.group && !gm->GetAchievementAlreadyUnlocked(a.name))
      gm->UpdateAchievement(a.name, 1, 1, false);
  if (!billionWasAchieved && billion && billion->IsAchieved()) gm->RateAppByUserDidSignificantEvent();
}

// --- cash ---

void MainLayer::OnCashAdded(int amount, bool earned) {
  // The achievements and the score send LifetimeCashEarnings, not amount, so that total must
  // already include the new cash. Cash that was not earned skips tasks and achievements, though
  // the score is still submitted.
  GameManagerBase* gm = sharedGameManager();
  if (earned) {
    for (int id : task::kEarnCash) IncrementTask(id, amount);
    for (const CashAchievement& a : kCashAchievements)
      if (gm) gm->UpdateAchievement(a.name, LifetimeCashEarnings, a.target, false);
  }
  AppConfig* config = AppConfig::Instance();
  SocialGamingManager* social = SocialGamingManager::Instance();
  if (config && config->getEnableSocialGaming() && social && social->IsAvailable())
    social->SubmitScore("cashboard", LifetimeCashEarnings, "");
}

// --- taps ---

void MainLayer::TapOil(engine::Vec2 location) {
  GameManagerBase* gm = sharedGameManager();
  // Pages count from 1 and platform kinds from 0, hence the subtraction.
  PlatformEconomy* platform = GetPlatformEconomy(GetCurrentPage() - 1);
  // The tap pays at the old level even when it completes the level, because TapProduceOil changes
  // only in TapOilLevelUp below.
  AddOil(TapProduceOil);
  OnOilChanged(true, 1);
  gm->PlayAudio("tap_oil", false, 1.0f, false);
  setTapOilCounter(SaturatingIncrement(TapOilCounter));
  if (TapOilCounter >= GetTapOilNextLevelTapCount()) {
    TapOilLevelUp();
    // The reward belongs to the level just reached, so it has to be computed after TapOilLevelUp.
    // The tap then shows this cash instead of the oil.
    const int cash = progression::TapOilLevelUpCash(TapOilLevel);
    if (platform) {
      // The amount shown is in hundredths like the oil: a reward of 5 cash is passed as 500.
      scratch_.Set(static_cast<uint64_t>(cash) * 100);
      platform->CreateTapOil(location, scratch_, true);
    }
    AddCash(cash, true);
    // The marker flies from here to the tap-level icon, where the new level then shows.
    head_.LaunchTapLevelUpMarker(location);
    gm->PlayAudio("tap_oil_givecash", false, 1.0f, false);
  } else if (platform) {
    platform->CreateTapOil(location, TapProduceOil, false);
  }
  UpdateTapOilProgress();
}

int MainLayer::GetTapOilNextLevelTapCount() const {
  return progression::TapOilNextLevelTapCount(TapOilLevel);
}

// One tap yields a hundredth of the average level-up price of the built platforms. An average of
// 50000 gives 500, which is five barrels; an average of 3000 gives 30 and is raised to the floor
// of 100, one barrel. The yield is fixed here and does not follow later price changes until the
// next tap level.
void MainLayer::TapOilLevelUp() {
  setTapOilCounter(0);
  setTapOilLevel(SaturatingIncrement(TapOilLevel));
  TapProduceOil.Set(GetAverageLevelUpPrice(1, -1));
  TapProduceOil.Div(100);
  if (TapProduceOil.Compare(100) < 0) TapProduceOil.Set(100);
}

void MainLayer::UpdateTapOilProgress() {
  if (!head_.tapBarFill) return;
  // count is both the upper bound of the clamp and the divisor, so it must be above zero. 30 taps
  // of 120 fill a quarter of the bar.
  const int count = GetTapOilNextLevelTapCount();
  head_.SetTapProgress(static_cast<float>(std::clamp(TapOilCounter, 0, count)) / static_cast<float>(count));
}

// --- oil values ---

PlatformEconomy* MainLayer::GetPlatformEconomy(int kind) const {
  // The cast goes sideways from the platform's layer to its economy interface and gives null when
  // there is no layer or it lacks that interface, which is why callers test the result.
  return dynamic_cast<PlatformEconomy*>(GetPlatformLayer(kind));
}

// Averages the first count kinds; zero or less means all of them. Prices 300, 500 and 1000 with
// factor 2 give 1800 / 3 = 600, then 1200. A factor below 2 leaves the average as it is.
const BigNumber& MainLayer::GetAverageLevelUpPrice(int factor, int count) {
  if (count <= 0) count = kPlatformKindCount;
  averageLevelUpPrice_.SetZero();
  uint64_t summed = 0;
  for (int kind = 0; kind < std::min(count, kPlatformKindCount); ++kind) {
    PlatformPart* part = GetPlatformLayer(kind);
    PlatformEconomy* economy = GetPlatformEconomy(kind);
    // Stops at the first kind that is not built, so a built platform after a gap is not counted.
    // GetProductionPerTime skips such a gap instead.
    if (!part || !economy || part->GetPlatformLevel() < 1) break;
    averageLevelUpPrice_.Add(economy->GetLevelUpPrice());
    ++summed;
  }
  // No platform summed: zero, so that a new company's tap yields its floor of one barrel.
  if (summed == 0) return averageLevelUpPrice_;
  averageLevelUpPrice_.Div(summed);
  if (factor >= 2) averageLevelUpPrice_.Mul(static_cast<uint64_t>(factor));
  return averageLevelUpPrice_;
}

// Sums what the built platforms produce in the given seconds: rates of 3 and 5 over 60 seconds
// give 180 + 300 = 480. Negative seconds count as zero. scratch_ is overwritten on the way, so a
// value kept there is lost.
const BigNumber& MainLayer::GetProductionPerTime(int seconds) {
  productionPerTime_.SetZero();
  for (int kind = 0; kind < kPlatformKindCount; ++kind) {
    PlatformPart* part = GetPlatformLayer(kind);
    PlatformEconomy* economy = GetPlatformEconomy(kind);
    if (!part || !economy || part->GetPlatformLevel() < 1) continue;
    scratch_.Set(economy->GetOilProductionPerSec());
    scratch_.Mul(static_cast<uint64_t>(std::max(0, seconds)));
    productionPerTime_.Add(scratch_);
  }
  return productionPerTime_;
}

int MainLayer::GetUnlockedPlatformsCount() const {
  int n = 0;
  for (PlatformPart* platform : platforms_)
    if (platform && platform->GetPlatformLevel() >= 1) ++n;
  return n;
}

// --- multipliers ---

bool MainLayer::IsInvestorActive(int investor) const {
  // A purchase lasts for good, while a temporary hire counts only as long as its timer runs. There
  // is one temporary index, so at most one investor is active that way.
  if (investor < 0 || investor >= kInvestorCount) return false;
  return InvestorPurchased[investor] ||
         (investor == InvestorTemporaryHiredIndex && InvestorTemporaryHiredDurationTimer > 0);
}

progression::MultiplierInputs MainLayer::MultiplierInputsFor(int kind, bool (&active)[kInvestorCount]) const {
  // As IsInvestorActive, for all at once: this runs for every platform at every production step.
  for (int i = 0; i < kInvestorCount; ++i) active[i] = InvestorPurchased[i];
  // The saved index is checked before it is used to write into the array; -1 means that nobody is
  // hired temporarily.
  if (InvestorTemporaryHiredIndex >= 0 && InvestorTemporaryHiredIndex < kInvestorCount &&
      InvestorTemporaryHiredDurationTimer > 0)
    active[InvestorTemporaryHiredIndex] = true;
  progression::MultiplierInputs in;
  // An unknown kind gives -1, which keeps it apart from a known platform without managers. More
  // than 9 managers count as 9.
  in.managers = kind >= 0 && kind < kPlatformKindCount ? std::clamp(PlatformManagersCount[kind], 0, 9) : -1;
  // The inputs refer to the caller's array instead of owning one, so the array must outlive their
  // use. The three callers below keep it as a local and use the inputs in the same statement.
  in.investorActive = active;
  in.badges = std::clamp(Badges, 0, kBadgeCount);
  in.territorySum = GetWorldOilProfitMultiplier();
  in.townHappiness = TownGetOilProductionMultiplier();
  return in;
}

uint64_t MainLayer::GetPlatformTotalProductionMultiplier(int kind) const {
  bool active[kInvestorCount];
  return progression::ProductionMultiplier(MultiplierInputsFor(kind, active));
}

uint64_t MainLayer::GetPlatformTotalProductionSpeedMultiplier(int kind) const {
  bool active[kInvestorCount];
  return progression::SpeedMultiplier(MultiplierInputsFor(kind, active));
}

double MainLayer::CalcPlatformTotalProductionSpeed(int kind, double baseTime) const {
  bool active[kInvestorCount];
  return progression::PassTime(MultiplierInputsFor(kind, active), baseTime);
}

int MainLayer::GetSkillsProductionPercentIncrease() const {
  return progression::SkillsProductionPercentIncrease(SkillLevel);
}

int MainLayer::GetPlayWithFriendsProductionBonus() const {
  // Ten percent for each friend up to the list limit: 3 friends give 30. The size is capped before
  // the cast to int.
  return 10 * static_cast<int>(std::min<size_t>(invitedFriends.size(), kMaxSavedListCount));
}

int MainLayer::GetTotalProductionPercentIncrease() const {
  // The two percentages are added, not compounded: 20 and 30 give 50.
  return GetSkillsProductionPercentIncrease() + GetPlayWithFriendsProductionBonus();
}

uint64_t MainLayer::GetBadgeProductionMultiplier() const {
  // One badge doubles and three quadruple, since the factor is the count plus one. No badge gives
  // 0, not 1.
  return Badges >= 1 ? static_cast<uint64_t>(std::min(Badges, kBadgeCount)) + 1 : 0;
}

uint64_t MainLayer::GetWorldOilProfitMultiplier() const {
  uint64_t sum = 0;
  for (int region = kFirstOilReservesRegionId; region <= kLastOilReservesRegionId; ++region) {
    // The row is used without a null test, so each id between the two bounds needs a row, and its
    // flag must be an index into ControlOilReservesDone. Bonuses add up: 2 and 3 give 5.
    const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
    if (ControlOilReservesDone[row->flag]) sum += static_cast<uint64_t>(row->bonus);
  }
  return sum;
}

int MainLayer::TownGetOilProductionMultiplier() const {
  TownPart* town = GetTown();
  if (!town) return 0;
  int sum = 0;
  for (int level = 1; level <= 14; ++level) sum += std::clamp(town->GetHappinessContribution(level), 0, 1000);
  // A factor of 1 would change nothing, so a sum of 0 or 1 is reported as 0. Each level gives 0 to
  // 1000, so the sum cannot exceed 14000.
  return sum < 2 ? 0 : sum;
}

void MainLayer::SetMultiplierIfZeroOtherwiseMultiply(uint64_t& total, uint64_t factor) {
  progression::SetMultiplierIfZeroOtherwiseMultiply(total, factor);
}

void MainLayer::SetMultiplierIfZeroOtherwiseMultiply(double& total, double factor) {
  progression::SetMultiplierIfZeroOtherwiseMultiply(total, factor);
}

// --- milestones and managers ---

int MainLayer::GetMilestoneRequiredNumOfItems(int milestone) const {
  return progression::MilestoneRequiredNumOfItems(milestone);
}

int MainLayer::GetMilestoneCashWorth(int milestone) const {
  return progression::MilestoneCashWorth(milestone);
}

void MainLayer::HireNextManager(int kind) {
  if (kind < 0 || kind >= kPlatformKindCount || PlatformManagersCount[kind] >= kMaxManagersPerPlatform)
    return;
  // The count goes up before the platform is told, so its handler already finds the new number. No
  // price is charged here; that is up to the caller.
  PlatformManagersCount[kind] += 1;
  OnNextManagerHired(kind);
  int total = 0;
  // The achievements count managers over all kinds, and a negative saved count adds nothing.
  for (int count : PlatformManagersCount) total += std::max(0, count);
  GameManagerBase* gm = sharedGameManager();
  gm->UpdateAchievement("Managers10", total, 10, false);
  gm->UpdateAchievement("Managers50", total, 50, false);
  gm->UpdateAchievement("Managers100", total, 100, false);
}

// --- investors ---

void MainLayer::PurchaseInvestor(int investor) {
  if (investor < 0 || investor >= kInvestorCount) return;
  InvestorPurchased[investor] = true;
  InvestorTempHiredTimestamp[investor] = 0;
  // The permanent purchase replaces a running temporary hire of the same investor. One running for
  // another investor goes on.
  if (InvestorTemporaryHiredIndex == investor) {
    setInvestorTemporaryHiredIndex(-1);
    setInvestorTemporaryHiredDurationTimer(0);
  }
  OnInvestorPurchased(investor);
  for (int id : task::kHireInvestor) IncrementTask(id, 1);
  // Counted afresh from the flags, so buying the same investor again does not raise the
  // achievements.
  int bought = 0;
  for (bool purchased : InvestorPurchased) bought += purchased ? 1 : 0;
  GameManagerBase* gm = sharedGameManager();
  gm->UpdateAchievement("Investors10", bought, 10, false);
  gm->UpdateAchievement("Investors25", bought, 25, false);
  SaveState(true, false);
}

void MainLayer::OnNextManagerHired(int kind) {
  if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnNextManagerHired();
  for (int id : task::kHireManager) IncrementTask(id, 1);
}

void MainLayer::OnBadgeUnlocked() {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnBadgeUnlocked();
}

void MainLayer::OnControlOilReservesInATerritory() {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnControlOilReservesInATerritory();
}

// Replaces any temporary hire still running and does not test the cooldowns;
// CanTemporaryHireInvestor is the question to ask first. Index, timer and timestamps are set
// before the platforms are told, so that IsInvestorActive already says yes when they recompute.
void MainLayer::TemporaryHireInvestor(int investor) {
  if (investor < 0 || investor >= kInvestorCount) return;
  const double now = Now();
  setInvestorTemporaryHiredIndex(investor);
  setInvestorTemporaryHiredDurationTimer(static_cast<float>(GetInvestorTemporaryHireTimeDuration(investor)));
  InvestorTempHiredTimestamp[investor] = now;
  InvestorTemporaryHiredLastTimestamp = now;
  OnInvestorTemporaryHired(investor);
  IncrementTask(task::kHireInvestorByVideo, 1);
}

double MainLayer::GetInvestorTemporaryHireTimeDuration(int investor) const {
  return progression::InvestorTemporaryHireTimeDuration(investor);
}

bool MainLayer::IsInvestorTemporaryHired(int investor) const {
  // The test for zero or more keeps an argument of -1 from matching the index of -1 that means
  // nobody.
  return investor >= 0 && investor == InvestorTemporaryHiredIndex && InvestorTemporaryHiredDurationTimer > 0;
}

bool MainLayer::CanTemporaryHireInvestor() const {
  return Now() > InvestorTemporaryHiredLastTimestamp + progression::kTemporaryHireCooldown;
}

bool MainLayer::CanTemporaryHireInvestor(int investor) const {
  // Two waits must both be over: the one since the last temporary hire of anybody and the one
  // since this investor's own.
  return CanTemporaryHireInvestor() &&
         Now() > GetInvestorTempHiredTimestamp(investor) + progression::kTemporaryHireInvestorCooldown;
}

double MainLayer::GetInvestorTemporaryHireTimeLeft(int investor) const {
  if (!IsInvestorTemporaryHired(investor)) return 0;
  // The rest comes from the clock, while the timer only decides whether the hire is still on. A
  // hire of 3600 seconds that began 600 seconds ago has 3000 left.
  return GetInvestorTemporaryHireTimeDuration(investor) - (Now() - GetInvestorTempHiredTimestamp(investor));
}

// The longer of the two waits counts: 100 seconds for the general one and 500 for the investor's
// own give 500. A timestamp of 0 means no temporary hire on record, so only the general wait
// applies. The result is not cut at zero; zero or less means the wait is over.
double MainLayer::GetInvestorTemporaryHireAvailableTimeLeft(int investor) const {
  const double now = Now();
  const double any = progression::kTemporaryHireCooldown - (now - InvestorTemporaryHiredLastTimestamp);
  const double own = GetInvestorTempHiredTimestamp(investor);
  if (own == 0) return any;
  return std::max(any, progression::kTemporaryHireInvestorCooldown - (now - own));
}

// --- badges ---

std::string MainLayer::GetBadgeName(int number, bool upperCase) const {
  return progression::BadgeName(number, upperCase);
}

int MainLayer::GetNextBadgeXPWorth() const { return progression::NextBadgeXPWorth(Badges); }

bool MainLayer::UnlockNextBadge() {
  const int cost = GetNextBadgeXPWorth();
  // A negative price means no badge can be bought. With 250 XP and a price of 200 the badge is
  // unlocked and 50 XP remain.
  if (cost < 0 || XP < cost) return false;
  setXP(XP - cost);
  setBadges(Badges + 1);
  OnBadgeUnlocked();
  return true;
}

// --- skills ---

std::string MainLayer::GetSkillName(int index, bool upperCase) const {
  return progression::SkillName(index, upperCase);
}
int MainLayer::GetSkillLearnPrice(int index) const { return progression::SkillLearnPrice(index); }
double MainLayer::GetSkillLearnTime(int index) const { return progression::SkillLearnTime(index); }
int MainLayer::GetSkillRewardXPCount(int index) const { return progression::SkillRewardXPCount(index); }
int MainLayer::GetSkillVideoAdReduceTime(int index) const {
  return progression::SkillVideoAdReduceTime(index);
}

// SkillLevel serves as the index of the skill to learn next, so a level equal to kSkillCount
// leaves nothing to learn. Only the finishing time is set; the level itself does not rise here.
bool MainLayer::LearnNextSkillStart() {
  if (SkillLevel < 0 || SkillLevel >= kSkillCount) return false;
  setSkillLearnDoneTime(Now() + GetSkillLearnTime(SkillLevel));
  return true;
}

void MainLayer::ReduceSkillLearnTime() {
  setSkillLearnDoneTime(SkillLearnDoneTime - GetSkillVideoAdReduceTime(SkillLevel));
}

bool MainLayer::SkillCollectReward(int index) {
  if (index < 0 || index >= kSkillCount || SkillRewardCollected[index]) return false;
  // Marked before the XP is added, so a second call for the same skill returns false and pays
  // nothing.
  SkillRewardCollected[index] = true;
  AddXP(GetSkillRewardXPCount(index));
  return true;
}

// --- exchange ---

const BigNumber& MainLayer::GetExchangeOilForCashPrice() {
  progression::ExchangeOilForCashPrice(ExchangeOilForCashCount, exchangePrice_);
  return exchangePrice_;
}

std::string MainLayer::GetExchangeOilForCashPriceStringFormatted() {
  return FormatCashTextShortWithPostfix(GetExchangeOilForCashPrice());
}

bool MainLayer::ExchangeOilForCash() {
  // price refers to exchangePrice_, which is worked out from the number of exchanges so far. The
  // oil must be taken before the count rises and OnOilChanged runs, because that call may compute
  // the price again, by then for the next exchange.
  const BigNumber& price = GetExchangeOilForCashPrice();
  if (Oil < price) return false;
  AddCash(progression::kExchangeCashReward, true);
  Oil.Sub(price);
  setExchangeOilForCashCount(SaturatingIncrement(ExchangeOilForCashCount));
  OnOilChanged(false, 1);
  for (int id : task::kExchangeOilForCash) IncrementTask(id, 1);
  return true;
}

bool MainLayer::CanRewardSharing() const { return Now() >= RewardSharingLastTime + kRewardSharingInterval; }

void MainLayer::RewardSharing() {
  // The interval starts over from now. Whether it has passed is not asked here, so
  // CanRewardSharing comes first.
  setRewardSharingLastTime(Now());
  AddCash(GetRewardSharingCashCount(), true);
}

// --- town ---

void MainLayer::TownBuildStart(double seconds) {
  // The end is stored as a point in time, not as a countdown, so shortening or finishing the build
  // only moves that point.
  setTownBuildingBuildDoneTime(Now() + seconds);
  OnTownBuildStart();
}

void MainLayer::TownReduceBuildTime(double seconds) {
  setTownBuildingBuildDoneTime(TownBuildingBuildDoneTime - seconds);
}

void MainLayer::TownFinishBuildNow() { setTownBuildingBuildDoneTime(Now()); }
