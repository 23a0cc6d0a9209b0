#pragma once
// The fixed tables of a company's long-term progress and the rules that turn its progress into
// production: milestones, investors, badges, skills, the oil-for-cash exchange ladder, the tap
// level and the production and speed multipliers. Pure functions of their arguments; the main
// layer feeds them its saved fields.
#include <cstdint>
#include <string>

#include "game/BigNumber.h"

namespace progression {

constexpr int kInvestors = 57;
constexpr int kSkills = 40;
constexpr int kBadges = 30;
constexpr int kRegions = 28;
constexpr int kMaxManagers = 9;

// --- milestones (m counted from 1) ---
int MilestoneRequiredNumOfItems(int m);
int MilestoneCashWorth(int m);

// --- investors ---
// The investors screen's cash price of investor 0..56; 0 for any other index.
int InvestorPrice(int investor);
// Seconds a hire for a while lasts: 30 for the level-up-price investors, else 1860 - 6 x price.
double InvestorTemporaryHireTimeDuration(int investor);
constexpr double kTemporaryHireCooldown = 3600;            // after any hire, for every investor
constexpr double kTemporaryHireInvestorCooldown = 172800;  // after its own hire, for one investor

// --- badges ---
// XP of the next badge with `held` badges, or -1 when all are held.
int NextBadgeXPWorth(int held);
std::string BadgeName(int number, bool upperCase);

// --- skills ---
std::string SkillName(int index, bool upperCase);
int SkillLearnPrice(int index);
double SkillLearnTime(int index);
int SkillRewardXPCount(int index);
int SkillVideoAdReduceTime(int index);
// The production percent of `learned` skills: the k-th adds 5k.
int SkillsProductionPercentIncrease(int learned);

// --- exchange of oil for cash ---
constexpr int kExchangeCashReward = 10;
// The oil price (hundredths) of the exchange after `count` exchanges, into `out`.
void ExchangeOilForCashPrice(int count, BigNumber& out);

// --- tap level ---
int TapOilNextLevelTapCount(int level);
// Cash a tap level-up pays when it reaches `newLevel`.
int TapOilLevelUpCash(int newLevel);

// --- multipliers (0 means none) ---
void SetMultiplierIfZeroOtherwiseMultiply(uint64_t& total, uint64_t factor);
void SetMultiplierIfZeroOtherwiseMultiply(double& total, double factor);

// What one platform's multipliers are made of. `managers` is -1 for a kind outside the table.
struct MultiplierInputs {
  int managers = 0;
  const bool* investorActive = nullptr;  // kInvestors entries, or null for none
  int badges = 0;
  uint64_t territorySum = 0;
  int townHappiness = 0;  // already 0 when below 2
};
uint64_t ProductionMultiplier(const MultiplierInputs& in);
uint64_t SpeedMultiplier(const MultiplierInputs& in);
// The pass time of base time `t` after the speed factors, divided in their fixed order.
double PassTime(const MultiplierInputs& in, double t);

}  // namespace progression
