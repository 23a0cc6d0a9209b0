#pragma once
// The saved record of the player's company as the main layer keeps it: the sizes of its saved
// arrays, the oil-reserve regions and the fields with a get and set pair (each named after its
// stored-settings key), and what walks over the saved fields key by key.
#include <string>
#include <vector>

#include "game/BigNumber.h"
#include "game/GameIds.h"

constexpr int kSkillCount = 40;
constexpr int kInvestorCount = 57;
constexpr int kBadgeCount = 30;
constexpr int kOilReservesRegionCount = 28;
constexpr int kQuizQuestionCount = 363;
constexpr int kMaxManagersPerPlatform = 9;
constexpr int kMaxMilestones = 102;
constexpr int kMaxVideoAdsTickets = 5;
// CrisisType: none, one platform's, the whole company's.
constexpr int kCrisisTypeNone = 0;
constexpr int kCrisisTypeLocal = 1;
constexpr int kCrisisTypeGlobal = 2;
// The waits of the record's timed rewards and checks, in seconds.
inline constexpr float kVideoAdTicketRefillTime = 14400;
inline constexpr double kFreeGiftNotifyAgainDelay = 14400;
inline constexpr double kFreeSpinDelay = 43200;
inline constexpr double kFirstFreeSpinDelay = 3600;
inline constexpr double kFreeQuizTicketDelay = 43200;
inline constexpr double kFirstFreeQuizTicketDelay = 21600;
inline constexpr double kDailyDoubleInterval = 7200;
inline constexpr double kFreeGiftDoubleInterval = 86400;
inline constexpr double kCrisisInterval = 28800;
// Between autosaves while playing.
inline constexpr double kAutosaveInterval = 60;
// The daily sharing reward: due this long after the last rewarded share.
inline constexpr double kRewardSharingInterval = 86400;
// A saved list longer than this is taken as damaged and cut.
constexpr int kMaxSavedListCount = 10000;

// The oil-reserve regions, in the order of their saved flags.
// clang-format off
#define GAME_OIL_RESERVES_REGIONS(X) \
  X(AfricaNorth) \
  X(AfricaWest) \
  X(AfricaEast) \
  X(AfricaCentral) \
  X(AfricaSouth) \
  X(AustraliaNorth) \
  X(AustraliaSouth) \
  X(AustraliaWest) \
  X(AustraliaQueensland) \
  X(AustraliaWalesVictoria) \
  X(AsiaCentral) \
  X(AsiaEast) \
  X(AsiaNorth) \
  X(AsiaSouth) \
  X(AsiaSouthEast) \
  X(AsiaMiddleEast) \
  X(EuropeEast) \
  X(EuropeNorth) \
  X(EuropeSouth) \
  X(EuropeWest) \
  X(NorthAmericaAlaska) \
  X(NorthAmericaCanada) \
  X(NorthAmericaUSA) \
  X(NorthAmericaMexico) \
  X(NorthAmericaCentral) \
  X(SouthAmericaNorth) \
  X(SouthAmericaCentral) \
  X(SouthAmericaSouth)
// clang-format on
enum OilReservesRegion {
#define GAME_REGION_ENUM(name) name,
  GAME_OIL_RESERVES_REGIONS(GAME_REGION_ENUM)
#undef GAME_REGION_ENUM
};

// The fields with a get and set pair, in declaration order.
// clang-format off
#define GAME_MAIN_LAYER_PROPERTIES(X) \
  X(double, PlayTimeStartTime) \
  X(int, XP) \
  X(int, Badges) \
  X(int, SkillLevel) \
  X(double, SkillLearnDoneTime) \
  X(double, TownBuildingBuildDoneTime) \
  X(bool, AllowFreeGiftToShow) \
  X(bool, AllowVideoAdsToShow) \
  X(bool, AllowSpinAndWinToShow) \
  X(bool, AllowQuizToShow) \
  X(double, FreeGiftNotifyAgainTime) \
  X(double, RewardSharingLastTime) \
  X(int, ExchangeOilForCashCount) \
  X(bool, ExchangeOilForCashNotificationDone) \
  X(int, SpinAndWinSpinsCount) \
  X(int, QuizTicketsCount) \
  X(bool, FirstFreeSpinAndWinDone) \
  X(bool, CloudSaveIntroductionDone) \
  X(bool, WorldOilReservesIntroductionDone) \
  X(bool, PlayWithFriendsIntroductionDone) \
  X(bool, SendGiftIntroductionDone) \
  X(bool, StockMarketIntroductionDone) \
  X(int, CollectOilTipCount) \
  X(int, InvestorTemporaryHiredIndex) \
  X(float, InvestorTemporaryHiredDurationTimer) \
  X(double, CrisisOccurrenceTime) \
  X(int, CrisisType) \
  X(int, CrisisId) \
  X(int, CrisisDamageAmount) \
  X(int, CrisisLastType) \
  X(int, CrisisLastGlobalId) \
  X(int, CrisisLastLocalId) \
  X(double, PackageLastTime) \
  X(int, PackageLastPlatform) \
  X(int, PackagesCounter) \
  X(int, TapOilLevel) \
  X(int, TapOilCounter) \
  X(bool, TapOilTutorialDone) \
  X(bool, FBFirstTimeCashDone) \
  X(double, FBSendOrReceiveGiftLastTime) \
  X(std::string, FBUserId) \
  X(double, InterstitialAdLastTimestamp) \
  X(double, TappxInterstitialAdLastTimestamp) \
  X(bool, TappxInterstitialTurn) \
  X(double, VideoAdWatchedLastTime)
// clang-format on

// The main layer's field, and get and set pair, of each property, and the pair of each region's
// two flags.
#define GAME_PROPERTY_FIELD(type, name) type name{};
#define GAME_PROPERTY_ACCESSORS(type, name)       \
  virtual type get##name() const { return name; } \
  virtual void set##name(type value) { name = value; }
#define GAME_REGION_ACCESSORS(region)                                                                      \
  virtual bool getControlOilReserves##region##Done() const { return ControlOilReservesDone[region]; }      \
  virtual void setControlOilReserves##region##Done(bool value) { ControlOilReservesDone[region] = value; } \
  virtual bool getCollectRewardFor##region##Done() const { return CollectRewardForDone[region]; }          \
  virtual void setCollectRewardFor##region##Done(bool value) { CollectRewardForDone[region] = value; }

// What walks over the saved fields of the record, key by key, in save order (see
// MainLayer::VisitSavedFields).
class SavedFieldVisitor {
 public:
  virtual ~SavedFieldVisitor() = default;
  virtual void Int(const char* key, int& value, int def) = 0;
  virtual void Bool(const char* key, bool& value, bool def) = 0;
  virtual void Float(const char* key, float& value, float def) = 0;
  virtual void Double(const char* key, double& value, double def) = 0;
  virtual void String(const char* key, std::string& value, const char* def) = 0;
  virtual void Big(const char* key, BigNumber& value, const char* def) = 0;
};

// The saved fields screens and tests read and write, each named after its stored-settings key.
struct CompanyRecord {
  double Timestamp = 0;
  double LastDailyDoubleTime = 0;
  int Cash = 0;
  int CashEarningsSinceLastReset = 0;
  int LifetimeCashEarnings = 0;
  BigNumber Oil;
  BigNumber OilEarningsSinceLastReset;
  BigNumber LifetimeOilEarnings;
  BigNumber TapProduceOil;
  int NextFreeGiftID = 0;
  double NextFreeGiftTime = 0;
  double NextFreeSpinAndWinTime = 0;
  double NextFreeQuizTicketTime = 0;
  int VideoAdsTickets = 0;
  float VideoAdsAddTicketTimeLeft = 600;
  int InvestorsShowType = 0;
  double InvestorTempHiredTimestamp[kInvestorCount] = {};
  // The saved id lists.
  std::vector<std::string> invitedFriends;
  std::vector<std::string> failedToDeleteRequestIds;
  std::vector<std::string> sentGiftFriendIds;
  std::vector<double> sentGiftTimestamps;  // in step with sentGiftFriendIds
  std::vector<std::string> invitedStockholders;
  std::vector<std::string> friendsStockMarketIds;
};

// The saved fields only the main layer reads and writes (the properties through their pairs).
struct CompanyPrivateRecord {
  GAME_MAIN_LAYER_PROPERTIES(GAME_PROPERTY_FIELD)
  double NextVideoAdTime = 0;
  double LastFreeGiftDoubleTime = 0;
  double InvestorTemporaryHiredLastTimestamp = 0;
  int PlatformManagersCount[kPlatformKindCount] = {};
  int PlatformMilestonesDone[kPlatformKindCount] = {};
  bool SkillRewardCollected[kSkillCount] = {};
  bool InvestorPurchased[kInvestorCount] = {};
  bool ControlOilReservesDone[kOilReservesRegionCount] = {};
  bool CollectRewardForDone[kOilReservesRegionCount] = {};
};
