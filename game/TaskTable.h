/*
 * Declares a fixed-size task table and names some of its positions as compile-time constants.
 * Something tied to a single task gets a plain int, and something tied to several gets an array of
 * ids. The ids used here run from 0 to 203, so each is a valid index below kTaskCount. Moving rows
 * in the table would leave these constants naming other tasks, with no compile error.
 */
#pragma once
// The 214 fixed tasks of the game, in task-id order.
constexpr int kTaskCount = 214;

struct TaskRow {
  int target;
  int xpReward;
  const char* description;
};

// With extern, all includers share one definition. If that definition lists fewer than 214 rows,
// the rest are zero-filled and have a null description.
extern const TaskRow kTaskTable[kTaskCount];

// The ids of the tasks the game counts, by what counts them.
namespace task {

// clang-format off
inline constexpr int kBuyPlatforms = 0;
inline constexpr int kCollectFreeGift = 3;
inline constexpr int kGetBadge = 19;
inline constexpr int kProduceBillionBarrels = 20;
inline constexpr int kProduceTrillionBarrels = 32;
inline constexpr int kWinExtraVideoCash = 47;
inline constexpr int kViewStats = 59;
inline constexpr int kEarnFreeGiftCash = 97;
inline constexpr int kHireInvestorByVideo = 98;
inline constexpr int kEnterStockMarket = 102;
inline constexpr int kProduce1bbBarrels = 120;
inline constexpr int kProduce1ddBarrels = 125;
inline constexpr int kGetTenBadges = 190;
inline constexpr int kLearnAllSkills = 195;

inline constexpr int kWatchVideoAds[] = {
    4,
    118,
    169,
    171,
};
inline constexpr int kWinSpinPrize[] = {
    16,
    61,
    119,
};
inline constexpr int kShareStats[] = {
    18,
    117,
    191,
};
inline constexpr int kRebuildPlatform[] = {
    46,
    62,
};
inline constexpr int kEarnCash[] = {
    43,
    101,
    124,
    170,
    174,
    196,
};
inline constexpr int kHireInvestor[] = {
    2,
    45,
    100,
    105,
    122,
    137,
    168,
    173,
    177,
    189,
};
inline constexpr int kExchangeOilForCash[] = {
    15,
    31,
    58,
    103,
};
// The ids have gaps: 192 and 194 are here but 193 is not, so walk the elements, not a
// first-to-last range.
inline constexpr int kHireManager[] = {
    1,
    44,
    99,
    104,
    121,
    136,
    167,
    172,
    176,
    188,
    192,
    194,
    201,
    202,
    203,
};
// clang-format on

}  // namespace task
