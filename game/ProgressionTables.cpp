/*
 * The game's progression formulas: prices, times, names and rewards by index, and the production
 * and speed multipliers built from the player's managers, investors and other bonuses. The
 * functions keep no state and work only from their arguments and the constant tables. In the
 * multipliers a total of 0 means that no bonus applies yet, so the first factor replaces it and
 * later ones multiply it.
 */
#include "game/ProgressionTables.h"

#include <algorithm>
#include <cctype>

namespace progression {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values other
// than EOF.
std::string Cased(const char* text, bool upperCase) {
  std::string s = text;
  if (upperCase)
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A null investorActive counts as no investor active. Otherwise the array must reach index 56, the
// highest the tables ask for.
bool Active(const MultiplierInputs& in, int investor) {
  return in.investorActive && in.investorActive[investor];
}

struct InvestorFactor {
  int investor;
  uint64_t factor;
};
constexpr InvestorFactor kProductionInvestors[] = {{0, 2},  {3, 3},  {9, 4},   {12, 5}, {25, 6}, {28, 7},
                                                   {35, 8}, {38, 9}, {45, 10}, {54, 5}, {55, 5}, {56, 5}};
// PassTime spells out these same investors and factors as divisions, so a change here must be made
// there too. Investors 54 to 56 also stand in the production table and raise both.
constexpr InvestorFactor kSpeedInvestors[] = {{1, 2},  {4, 3},  {10, 4},  {13, 5}, {26, 6}, {29, 7},
                                              {36, 8}, {39, 9}, {46, 10}, {54, 5}, {55, 5}, {56, 5}};

constexpr const char* kBadgeNames[] = {
    "Beginner",    "Learner",      "Rookie",     "Novice",  "Amateur",   "Graduate",   "Skilled",
    "Experienced", "Professional", "Capitalist", "Freak",   "Honcho",    "Consultant", "Wonk",
    "Hotshot",     "Expert",       "Wizard",     "Ninja",   "Master",    "Specialist", "Guru",
    "Instructor",  "Evangelist",   "Maven",      "Veteran", "Authority", "Professor",  "Chairman",
    "Oil God",     "Super Star",   "Phantom"};

struct Skill {
  const char* name;
  double seconds;
};
constexpr Skill kSkillTable[kSkills] = {
    {"Brainstorming", 180},
    {"Problem Solving", 360},
    {"Comparing and Contrasting", 900},
    {"Focus", 1800},
    {"Communication", 3600},
    {"Analyzing", 7200},
    {"Planning", 14400},
    {"Decision Making", 21600},
    {"Writing", 28800},
    {"Personal Productivity", 36000},
    {"Team Building", 43200},
    {"Listening", 57600},
    {"Speaking", 72000},
    {"Arguing", 86400},
    {"Questioning", 100800},
    {"Evaluating", 108000},
    {"Goal Setting", 129600},
    {"Time Management", 151200},
    {"Research", 172800},
    {"Designing", 194400},
    {"Logistics", 216000},
    {"Negotiation", 244800},
    {"Sales", 273600},
    {"Cooperating", 302400},
    {"Leadership", 331200},
    {"Persistence", 360000},
    {"Optimism", 396000},
    {"Imagination", 432000},
    {"Inventiveness", 468000},
    {"Overturning", 504000},
    {"Prospecting", 540000},
    {"Making Connections", 583200},
    {"Social Networking", 626400},
    {"Public Speaking", 669600},
    {"Allocating Resources", 712800},
    {"Resolving Conflicts", 756000},
    {"Tracking Cause and Effect", 806400},
    {"Coordinating Work", 856800},
    {"Delegating", 907200},
    {"Improvising", 957600},
};

}  // namespace

// The pieces join without a jump: milestone 5 needs 225, 6 needs 300, then each adds 100 up to
// 3000 at 33; from 34 (3250) each adds 250.
int MilestoneRequiredNumOfItems(int m) {
  static constexpr int kFirst[] = {25, 50, 100, 150, 225};
  if (m < 1) return 0;
  if (m <= 5) return kFirst[m - 1];
  if (m < 34) return 100 * m - 300;
  return 250 * m - 5250;
}

int MilestoneCashWorth(int m) {
  static constexpr int kFirst[] = {1, 2, 4, 5, 6, 8, 10};
  return m >= 1 && m <= 7 ? kFirst[m - 1] : 12;
}

// The single ranges must be tested before kTriples, which takes the first row whose last index is
// not below i. Investor 12 stops at {14, 75} and costs 75, but 15 would fall through to {27, 90}
// instead of costing 25. Investors 49 to 53 climb from 20 to 100 in steps of 20.
int InvestorPrice(int i) {
  if (i < 0 || i >= kInvestors) return 0;
  if (i >= 49 && i <= 53) return 20 * (i - 48);
  if (i >= 15 && i <= 24) return 25;
  if (i >= 31 && i <= 34) return 25;
  static constexpr struct {
    int last, price;
  } kTriples[] = {{2, 30},   {5, 45},   {8, 30},  {11, 60}, {14, 75},  {27, 90}, {30, 105},
                  {37, 120}, {40, 135}, {41, 35}, {44, 35}, {47, 150}, {48, 20}, {56, 150}};
  for (auto& t : kTriples)
    if (i <= t.last) return t.price;
  return 0;
}

double InvestorTemporaryHireTimeDuration(int investor) {
  switch (investor) {
    case 2:
    case 5:
    case 11:
    case 14:
    case 27:
    case 30:
    case 37:
    case 40:
    case 47:
      return 30;
    default:
      // Each 10 of price takes a minute off 31 minutes: price 30 gives 1680 seconds, 150 gives
      // 960. Dividing by a double keeps half minutes, so 45 gives 1590.
      return 1860 + InvestorPrice(investor) / -10.0 * 60;
  }
}

// The argument is the number of badges already held, so 0 gives the first badge's 1000 and 5 gives
// 3000; -1 says none is left.
int NextBadgeXPWorth(int held) {
  if (held >= kBadges) return -1;
  return 1000 + 400 * std::max(0, held);
}

std::string BadgeName(int number, bool upperCase) {
  constexpr int count = static_cast<int>(sizeof(kBadgeNames) / sizeof(kBadgeNames[0]));
  return Cased(number >= 1 && number <= count ? kBadgeNames[number - 1] : "rank", upperCase);
}

std::string SkillName(int index, bool upperCase) {
  return Cased(index >= 0 && index < kSkills ? kSkillTable[index].name : "skill", upperCase);
}

int SkillLearnPrice(int index) { return 2 * index + 2; }

double SkillLearnTime(int index) { return index >= 0 && index < kSkills ? kSkillTable[index].seconds : 0; }

int SkillRewardXPCount(int index) { return 100 * index + 100; }

int SkillVideoAdReduceTime(int index) { return static_cast<int>(SkillLearnTime(index) / 5); }

// The nth skill adds 5n percent, and this is the closed sum: three skills give 5 + 10 + 15 = 30.
int SkillsProductionPercentIncrease(int learned) {
  int n = std::clamp(learned, 0, kSkills);
  return 5 * n * (n + 1) / 2;
}

// After the two fixed prices, each exchange costs 1000 times the one before: count 2 gives
// 100000000, count 3 gives 100000000000. The exponent stops at 99, so the price stays level from
// count 101.
void ExchangeOilForCashPrice(int count, BigNumber& out) {
  if (count <= 0) {
    out.Set(uint64_t{100000});
  } else if (count == 1) {
    out.Set(uint64_t{10000000});
  } else {
    out.SetPow(1000, static_cast<unsigned long>(std::min(count - 2, 99)));
    out.Mul(uint64_t{100000000});
  }
}

// Rises by 50 a level from 50 at level 0 and reaches its ceiling of 1000 at level 19. Clamping the
// level first keeps the product from overflowing.
int TapOilNextLevelTapCount(int level) { return std::min(1000, 50 * (std::clamp(level, 0, 1000) + 1)); }

int TapOilLevelUpCash(int newLevel) { return newLevel < 100 ? 1 : newLevel < 200 ? 2 : 3; }

// A factor of 0 means the bonus is absent and is skipped; multiplying by it would wipe out the
// total and make the next factor start afresh.
void SetMultiplierIfZeroOtherwiseMultiply(uint64_t& total, uint64_t factor) {
  if (factor == 0) return;
  total = total == 0 ? factor : total * factor;
}

void SetMultiplierIfZeroOtherwiseMultiply(double& total, double factor) {
  if (factor == 0) return;
  total = total == 0 ? factor : total * factor;
}

// The manager steps build on each other, giving 3, 15 and 135 at 3, 6 and 9 managers. With 6
// managers, investor 0 and one badge the result is 15 * 2 * 2 = 60. With no bonus it is 0, not 1,
// so callers must handle that case.
uint64_t ProductionMultiplier(const MultiplierInputs& in) {
  uint64_t total = 0;
  int m = std::min(in.managers, kMaxManagers);
  if (m >= 3) total = 3;
  if (m >= 6) total *= 5;
  if (m >= 9) total *= 9;
  for (const InvestorFactor& f : kProductionInvestors)
    if (Active(in, f.investor)) SetMultiplierIfZeroOtherwiseMultiply(total, f.factor);
  if (in.badges >= 1) SetMultiplierIfZeroOtherwiseMultiply(total, static_cast<uint64_t>(in.badges) + 1);
  SetMultiplierIfZeroOtherwiseMultiply(total, in.territorySum);
  if (in.townHappiness >= 2)
    SetMultiplierIfZeroOtherwiseMultiply(total, static_cast<uint64_t>(in.townHappiness));
  return total;
}

// Managers count here at 1, 4 and 7, earlier than for production, with the same running totals of
// 3, 15 and 135.
uint64_t SpeedMultiplier(const MultiplierInputs& in) {
  uint64_t total = 0;
  if (in.managers >= 1) total = 3;
  if (in.managers >= 4) total *= 5;
  if (in.managers >= 7) total *= 9;
  for (const InvestorFactor& f : kSpeedInvestors)
    if (Active(in, f.investor)) SetMultiplierIfZeroOtherwiseMultiply(total, f.factor);
  return total;
}

// Shortens a duration by the speed factors, one division at a time: with 4 managers and investor 1
// active, 60 becomes 20, then 4, then 2. Without a bonus t comes back unchanged.
double PassTime(const MultiplierInputs& in, double t) {
  if (SpeedMultiplier(in) == 0) return t;
  if (in.managers >= 1) t /= 3;
  if (in.managers >= 4) t /= 5;
  if (in.managers >= 7) t /= 9;
  if (Active(in, 1)) t *= 0.5;
  if (Active(in, 4)) t /= 3;
  if (Active(in, 10)) t *= 0.25;
  if (Active(in, 13)) t /= 5;
  if (Active(in, 26)) t /= 6;
  if (Active(in, 29)) t /= 7;
  if (Active(in, 36)) t *= 0.125;
  if (Active(in, 39)) t /= 9;
  if (Active(in, 46)) t /= 10;
  if (Active(in, 54)) t /= 5;
  if (Active(in, 55)) t /= 5;
  if (Active(in, 56)) t /= 5;
  return t;
}

}  // namespace progression
