// The save protocol of the main layer: its own keys in a fixed order, then the parts it owns.
#include <algorithm>
#include <cstdio>

#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "framework/CloudStoreManager.h"
#include "framework/LocalPushNotificationManager.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"
#include "game/QuizQuestion.h"
#include "game/Saturating.h"
#include "game/SaveCheck.h"
#include "game/StockMarket.h"
#include "game/Task.h"

namespace {

// The longest wait of each timer, for due times that a clock set back pushed too far ahead.
constexpr double kFreeGiftLongestDelay = 21600;
// Eight hours in seconds. It serves twice: as the cap on a loaded crisis time in ClampTimesToClock
// and as the first wait that ApplyResetValues sets.
constexpr double kCrisisDelay = 28800;
// Works out to 36480 seconds, a little over ten hours.
constexpr double kLongestTownBuildTime = 8 * 19 * 240;
// Float like the field it caps: std::min in ValidateLoadedState needs both arguments of one type.
// The same holds for kLongestTemporaryHire.
constexpr float kVideoAdsTicketInterval = 14400;
constexpr float kLongestTemporaryHire = 1860;

// The record's numbered keys, named once: every save and load names each of them.
struct NumberedRecordKeys {
  std::string milestonesDone[kPlatformKindCount];          // "PlatformMilestonesDone%i"
  std::string managersCount[kPlatformKindCount];           // "PlatformManagersCount%i"
  std::string skillRewardCollected[kSkillCount];           // "SkillRewardCollected%i"
  std::string investorPurchased[kInvestorCount];           // "InvestorPurchased%03i", from 1
  std::string investorTempHiredTimestamp[kInvestorCount];  // "InvestorTempHiredTimestamp%03i", from 1
};

// The keys are formatted once, on the first call, and then live until the program ends, so the
// c_str() pointers handed to a visitor stay valid. The numbering is part of the save format:
// changing it would orphan the values already stored.
const NumberedRecordKeys& RecordKeys() {
  static const NumberedRecordKeys keys = [] {
    NumberedRecordKeys k;
    char key[64];
    for (int i = 0; i < kPlatformKindCount; ++i) {
      std::snprintf(key, sizeof key, "PlatformMilestonesDone%i", i);
      k.milestonesDone[i] = key;
      std::snprintf(key, sizeof key, "PlatformManagersCount%i", i);
      k.managersCount[i] = key;
    }
    for (int i = 0; i < kSkillCount; ++i) {
      std::snprintf(key, sizeof key, "SkillRewardCollected%i", i);
      k.skillRewardCollected[i] = key;
    }
    // Investors are numbered from 1 in three digits, platforms and skills from 0 without padding:
    // index 0 gives "InvestorPurchased001" but "PlatformManagersCount0".
    for (int i = 0; i < kInvestorCount; ++i) {
      std::snprintf(key, sizeof key, "InvestorPurchased%03i", i + 1);
      k.investorPurchased[i] = key;
      std::snprintf(key, sizeof key, "InvestorTempHiredTimestamp%03i", i + 1);
      k.investorTempHiredTimestamp[i] = key;
    }
    return k;
  }();
  return keys;
}

// Writes every visited field to the store under its key; the defaults are ignored. The text buffer
// is borrowed from the caller and must outlive the visitor.
class Saver : public SavedFieldVisitor {
 public:
  Saver(GameManagerBase* gm, bool cloud, std::string& text) : gm_(gm), cloud_(cloud), text_(text) {}
  void Int(const char* key, int& v, int) override { gm_->UserStoreSetIntegerForKey(key, v, cloud_); }
  void Bool(const char* key, bool& v, bool) override { gm_->UserStoreSetBoolForKey(key, v, cloud_); }
  void Float(const char* key, float& v, float) override { gm_->UserStoreSetFloatForKey(key, v, cloud_); }
  void Double(const char* key, double& v, double) override { gm_->UserStoreSetDoubleForKey(key, v, cloud_); }
  void String(const char* key, std::string& v, const char*) override {
    gm_->UserStoreSetStringForKey(key, v, cloud_);
  }
  void Big(const char* key, BigNumber& v, const char*) override {
    // Big numbers are stored as decimal text. Each one overwrites the shared buffer, so it has to
    // be handed to the store before the next is converted.
    v.ToDecimal(text_);
    gm_->UserStoreSetStringForKey(key, text_, cloud_);
  }

 private:
  GameManagerBase* gm_;
  bool cloud_;
  std::string& text_;
};

// The reading counterpart of Saver: each field is replaced by what the store returns, with the
// field's default passed along. Integers are taken as they come, so their ranges are only ensured
// once ValidateLoadedState has run.
class Loader : public SavedFieldVisitor {
 public:
  Loader(GameManagerBase* gm, bool cloud) : gm_(gm), cloud_(cloud) {}
  void Int(const char* key, int& v, int def) override {
    v = gm_->UserStoreGetIntegerForKey(key, def, cloud_);
  }
  void Bool(const char* key, bool& v, bool def) override {
    v = gm_->UserStoreGetBoolForKey(key, def, cloud_);
  }
  void Float(const char* key, float& v, float def) override {
    // Floats and doubles both go through CheckedTime, together with the field's own default,
    // before they reach the member.
    v = CheckedTime(gm_->UserStoreGetFloatForKey(key, def, cloud_), def);
  }
  void Double(const char* key, double& v, double def) override {
    v = CheckedTime(gm_->UserStoreGetDoubleForKey(key, def, cloud_), def);
  }
  void String(const char* key, std::string& v, const char* def) override {
    v = gm_->UserStoreGetStringForKey(key, def, cloud_);
  }
  void Big(const char* key, BigNumber& v, const char* def) override {
    LoadBigNumberText(gm_->UserStoreGetStringForKey(key, def, cloud_), def, v);
  }

 private:
  GameManagerBase* gm_;
  bool cloud_;
};

// A "last time" in the future means the clock was set back: it becomes now.
void NotAfter(double& time, double now) {
  // With now at 900, a time of 1000 becomes 900 while 800 and the "not set" value 0 stay as they
  // are.
  if (time > now) time = now;
}

// A due time further ahead than its longest wait comes back to now + that wait.
void NotFurtherThan(double& due, double now, double longest) {
  // With now at 1000 and a longest wait of 21600, a due time of 50000 becomes 22600. One of 5000
  // stays, and so does one already past, which remains due.
  if (due > now + longest) due = now + longest;
}

// Every reminder the game schedules: a loaded or new company starts with none.
void CancelAllNotifications() {
  // The keys are listed by hand, so a new kind of reminder has to be added here or it survives a
  // reset and a cloud load.
  for (const char* key : {"ComeBackLocalPushNotification", "FreeGiftLocalPushNotification",
                          "OilStackCapacityFullLocalPushNotification", "PlatformExpiredLocalPushNotification",
                          "QuizTicketLocalPushNotification", "SpinAndWinLocalPushNotification"})
    LocalPushNotificationManager::Instance()->CancelNotification(key);
}

}  // namespace

// One list serves both directions: Saver reads the members through these references and Loader
// writes them, so key, type and default cannot drift apart between save and load. A new saved
// field needs one line here, plus a range check in ValidateLoadedState if not every value is
// usable. Renaming a key loses the value stored under the old one.
void MainLayer::VisitSavedFields(SavedFieldVisitor& v, bool afterIdLists) {
  // SaveState and LoadState call this twice, with the id lists handled in between. These three
  // fields belong to the second pass, and the early return keeps the main list out of it.
  if (afterIdLists) {
    v.Double("InterstitialAdLastTimestamp", InterstitialAdLastTimestamp, 0);
    v.Double("TappxInterstitialAdLastTimestamp", TappxInterstitialAdLastTimestamp, 0);
    v.Bool("TappxInterstitialTurn", TappxInterstitialTurn, true);
    return;
  }
  // 0 means there is no stamp: LoadState then starts the timers as for a new company, and
  // CalcDeltaState has nothing to replay.
  v.Double("Timestamp", Timestamp, 0);
  v.Double("LastDailyDoubleTime", LastDailyDoubleTime, 0);
  v.Int("Cash", Cash, 0);
  v.Int("CashEarningsSinceLastReset", CashEarningsSinceLastReset, 0);
  v.Int("LifetimeCashEarnings", LifetimeCashEarnings, 0);
  v.Big("Oil", Oil, "0");
  v.Big("OilEarningsSinceLastReset", OilEarningsSinceLastReset, "0");
  v.Big("LifetimeOilEarnings", LifetimeOilEarnings, "0");
  v.Double("PlayTimeStartTime", PlayTimeStartTime, 0);
  v.Int("XP", XP, 0);
  v.Int("Badges", Badges, 0);
  v.Int("SkillLevel", SkillLevel, 0);
  v.Double("SkillLearnDoneTime", SkillLearnDoneTime, 0);
  v.Double("TownBuildingBuildDoneTime", TownBuildingBuildDoneTime, 0);
  v.Int("NextFreeGiftID", NextFreeGiftID, 0);
  v.Double("NextFreeGiftTime", NextFreeGiftTime, 0);
  v.Double("NextVideoAdTime", NextVideoAdTime, 0);
  v.Double("NextFreeSpinAndWinTime", NextFreeSpinAndWinTime, 0);
  v.Double("NextFreeQuizTicketTime", NextFreeQuizTicketTime, 0);
  v.Double("LastFreeGiftDoubleTime", LastFreeGiftDoubleTime, 0);
  v.Int("VideoAdsTickets", VideoAdsTickets, 0);
  v.Float("VideoAdsAddTicketTimeLeft", VideoAdsAddTicketTimeLeft, 600.0f);
  v.Bool("AllowFreeGiftToShow", AllowFreeGiftToShow, true);
  v.Bool("AllowVideoAdsToShow", AllowVideoAdsToShow, true);
  v.Bool("AllowSpinAndWinToShow", AllowSpinAndWinToShow, true);
  v.Bool("AllowQuizToShow", AllowQuizToShow, true);
  v.Double("FreeGiftNotifyAgainTime", FreeGiftNotifyAgainTime, 0);
  v.Double("RewardSharingLastTime", RewardSharingLastTime, 0);
  v.Int("ExchangeOilForCashCount", ExchangeOilForCashCount, 0);
  v.Bool("ExchangeOilForCashNotificationDone", ExchangeOilForCashNotificationDone, false);
  v.Int("SpinAndWinSpinsCount", SpinAndWinSpinsCount, 0);
  v.Bool("FirstFreeSpinAndWinDone", FirstFreeSpinAndWinDone, false);
  v.Int("QuizTicketsCount", QuizTicketsCount, 0);
  v.Bool("CloudSaveIntroductionDone", CloudSaveIntroductionDone, false);
  v.Bool("WorldOilReservesIntroductionDone", WorldOilReservesIntroductionDone, false);
  v.Bool("PlayWithFriendsIntroductionDone", PlayWithFriendsIntroductionDone, false);
  v.Bool("SendGiftIntroductionDone", SendGiftIntroductionDone, false);
  v.Bool("StockMarketIntroductionDone", StockMarketIntroductionDone, false);
  v.Int("CollectOilTipCount", CollectOilTipCount, 0);
  // -1 stands for no temporary hire; the offline replay tests for it before it splits its chunks
  // at the end of a hire.
  v.Int("InvestorTemporaryHiredIndex", InvestorTemporaryHiredIndex, -1);
  v.Float("InvestorTemporaryHiredDurationTimer", InvestorTemporaryHiredDurationTimer, 0.0f);
  v.Double("InvestorTemporaryHiredLastTimestamp", InvestorTemporaryHiredLastTimestamp, 0);
  v.Int("InvestorsShowType", InvestorsShowType, 0);
// The region's name is used twice: as text inside the key and as the index into the array. A
// region X gives "ControlOilReservesXDone", so renaming a region in the list also changes its save
// key. The second macro runs over the same regions again, which puts all control keys ahead of the
// reward keys.
#define GAME_VISIT_CONTROL(region) \
  v.Bool("ControlOilReserves" #region "Done", ControlOilReservesDone[region], false);
  GAME_OIL_RESERVES_REGIONS(GAME_VISIT_CONTROL)
#undef GAME_VISIT_CONTROL
#define GAME_VISIT_REWARD(region) \
  v.Bool("CollectRewardFor" #region "Done", CollectRewardForDone[region], false);
  GAME_OIL_RESERVES_REGIONS(GAME_VISIT_REWARD)
#undef GAME_VISIT_REWARD
  v.Double("CrisisOccurrenceTime", CrisisOccurrenceTime, 0);
  v.Int("CrisisType", CrisisType, 0);
  v.Int("CrisisId", CrisisId, -1);
  v.Int("CrisisDamageAmount", CrisisDamageAmount, -1);
  v.Int("CrisisLastType", CrisisLastType, 0);
  v.Int("CrisisLastGlobalId", CrisisLastGlobalId, -1);
  v.Int("CrisisLastLocalId", CrisisLastLocalId, -1);
  v.Double("PackageLastTime", PackageLastTime, 0);
  v.Int("PackageLastPlatform", PackageLastPlatform, -1);
  v.Int("PackagesCounter", PackagesCounter, 0);
  v.Int("TapOilLevel", TapOilLevel, 0);
  v.Int("TapOilCounter", TapOilCounter, 0);
  v.Bool("TapOilTutorialDone", TapOilTutorialDone, false);
  // The default equals the lowest value that ValidateLoadedState lets through.
  v.Big("TapProduceOil", TapProduceOil, "100");
  v.Double("VideoAdWatchedLastTime", VideoAdWatchedLastTime, 0);

  const NumberedRecordKeys& keys = RecordKeys();
  for (int i = 0; i < kPlatformKindCount; ++i)
    v.Int(keys.milestonesDone[i].c_str(), PlatformMilestonesDone[i], 0);
  for (int i = 0; i < kPlatformKindCount; ++i)
    v.Int(keys.managersCount[i].c_str(), PlatformManagersCount[i], 0);
  for (int i = 0; i < kSkillCount; ++i)
    v.Bool(keys.skillRewardCollected[i].c_str(), SkillRewardCollected[i], false);
  // The two keys of an investor are visited side by side: purchased 001, hired 001, purchased 002
  // and so on.
  for (int i = 0; i < kInvestorCount; ++i) {
    v.Bool(keys.investorPurchased[i].c_str(), InvestorPurchased[i], false);
    v.Double(keys.investorTempHiredTimestamp[i].c_str(), InvestorTempHiredTimestamp[i], 0);
  }

  v.Bool("FBFirstTimeCashDone", FBFirstTimeCashDone, false);
  v.Double("FBSendOrReceiveGiftLastTime", FBSendOrReceiveGiftLastTime, 0);
  v.String("FBUserId", FBUserId, "");
}

// Each list is stored as a count and numbered entries. Entries left in the store by an earlier,
// longer list are not erased here; the smaller count is what keeps LoadIdLists from reading them.
void MainLayer::SaveIdLists(bool toCloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  // Caps the size before narrowing it to int. Only the first kMaxSavedListCount entries of a
  // longer list are written, and the loader clamps to the same limit.
  auto count = [](size_t n) { return static_cast<int>(std::min<size_t>(n, kMaxSavedListCount)); };
  // Ids and timestamps are parallel vectors, so only complete pairs are saved: three ids with two
  // timestamps give two gifts.
  const int sentGifts = count(std::min(sentGiftFriendIds.size(), sentGiftTimestamps.size()));
  // Three counts go first, though the entries of the stockholders and of the stock markets follow
  // only at the end. Each count must use the same cap as its loop below.
  gm->UserStoreSetIntegerForKey("FBInvitedFriendsCount", count(invitedFriends.size()), toCloud);
  gm->UserStoreSetIntegerForKey("FBInvitedStockholdersCount", count(invitedStockholders.size()), toCloud);
  gm->UserStoreSetIntegerForKey("FBFriendsStockMarketCount", count(friendsStockMarketIds.size()), toCloud);
  for (int i = 0; i < count(invitedFriends.size()); ++i) {
    std::snprintf(key, sizeof key, "FBInvitedFriendId%i", i + 1);
    gm->UserStoreSetStringForKey(key, invitedFriends[i], toCloud);
  }
  gm->UserStoreSetIntegerForKey("FBFailedToDeleteRequestIdCount", count(failedToDeleteRequestIds.size()),
                                toCloud);
  for (int i = 0; i < count(failedToDeleteRequestIds.size()); ++i) {
    std::snprintf(key, sizeof key, "FBFailedToDeleteRequestId%i", i + 1);
    gm->UserStoreSetStringForKey(key, failedToDeleteRequestIds[i], toCloud);
  }
  gm->UserStoreSetIntegerForKey("FBSentGiftFriendsCount", sentGifts, toCloud);
  for (int i = 0; i < sentGifts; ++i) {
    std::snprintf(key, sizeof key, "FBSentGiftFriendId%i", i + 1);
    gm->UserStoreSetStringForKey(key, sentGiftFriendIds[i], toCloud);
    std::snprintf(key, sizeof key, "FBSentGiftTimestamp%i", i + 1);
    gm->UserStoreSetDoubleForKey(key, sentGiftTimestamps[i], toCloud);
  }
  for (int i = 0; i < count(invitedStockholders.size()); ++i) {
    std::snprintf(key, sizeof key, "FBInvitedStockholdersId%i", i + 1);
    gm->UserStoreSetStringForKey(key, invitedStockholders[i], toCloud);
  }
  for (int i = 0; i < count(friendsStockMarketIds.size()); ++i) {
    // This list is numbered from 0, the others from 1. LoadIdLists passes the matching first
    // number to readList, and both sides have to change together.
    std::snprintf(key, sizeof key, "FBFriendsStockMarketId%i", i);
    gm->UserStoreSetStringForKey(key, friendsStockMarketIds[i], toCloud);
  }
}

// Replaces the lists in memory with the stored ones instead of merging them. Ids are checked on
// the way in, so a loaded list can be shorter than its stored count.
void MainLayer::LoadIdLists(bool fromCloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  const double now = Now();
  // A negative count reads as 0 and an oversized one as kMaxSavedListCount, which bounds the loops
  // whatever the store holds.
  auto readCount = [&](const char* countKey) {
    return std::clamp(gm->UserStoreGetIntegerForKey(countKey, 0, fromCloud), 0, kMaxSavedListCount);
  };
  // Entries numbered from `first`; empty ones and ids that fail the id check are dropped, unless
  // keepEmpty: then such an entry keeps its place, with no id.
  auto readList = [&](const char* countKey, const char* entryFormat, int first, bool keepEmpty,
                      std::vector<std::string>& list) {
    const int n = readCount(countKey);
    list.clear();
    for (int i = 0; i < n; ++i) {
      std::snprintf(key, sizeof key, entryFormat, i + first);
      std::string entry = gm->UserStoreGetStringForKey(key, "", fromCloud);
      if (!IsValidSocialId(entry)) entry.clear();
      // Of three stored ids with a bad one in the middle, two remain without keepEmpty; with it
      // three remain, the middle one empty, so the third keeps index 2.
      if (!entry.empty() || keepEmpty) list.push_back(std::move(entry));
    }
  };
  readList("FBInvitedFriendsCount", "FBInvitedFriendId%i", 1, false, invitedFriends);
  readList("FBFailedToDeleteRequestIdCount", "FBFailedToDeleteRequestId%i", 1, false,
           failedToDeleteRequestIds);
  const int gifts = readCount("FBSentGiftFriendsCount");
  sentGiftFriendIds.clear();
  sentGiftTimestamps.clear();
  for (int i = 1; i <= gifts; ++i) {
    std::snprintf(key, sizeof key, "FBSentGiftFriendId%i", i);
    std::string id = gm->UserStoreGetStringForKey(key, "", fromCloud);
    // A bad id skips its timestamp as well, which keeps the two vectors the same length and their
    // indexes paired.
    if (!IsValidSocialId(id)) continue;
    std::snprintf(key, sizeof key, "FBSentGiftTimestamp%i", i);
    double time = CheckedTime(gm->UserStoreGetDoubleForKey(key, 0, fromCloud), 0);
    // A gift dated ahead of the clock counts as sent now, so the time elapsed since it cannot come
    // out negative.
    NotAfter(time, now);
    sentGiftFriendIds.push_back(std::move(id));
    sentGiftTimestamps.push_back(time);
  }
  readList("FBInvitedStockholdersCount", "FBInvitedStockholdersId%i", 1, false, invitedStockholders);
  // Kept even when empty: the position is the market's saved number.
  readList("FBFriendsStockMarketCount", "FBFriendsStockMarketId%i", 0, true, friendsStockMarketIds);
}

// Runs right after the layer's own fields are read and before LoadState loads the parts it owns. A
// value out of range is pulled to the nearest usable one rather than making the load fail; only a
// broken crisis is dropped as a whole. The order matters where one check depends on a field
// corrected earlier.
void MainLayer::ValidateLoadedState() {
  // Cash and XP are sums that saturate at INT_MAX; counts stop at a ceiling play cannot reach.
  Cash = std::max(Cash, 0);
  CashEarningsSinceLastReset = std::max(CashEarningsSinceLastReset, 0);
  LifetimeCashEarnings = std::max(LifetimeCashEarnings, 0);
  XP = std::max(XP, 0);
  Badges = std::clamp(Badges, 0, kBadgeCount);
  // kSkillCount itself is allowed and means that every skill is learned, so the level is not
  // always a valid skill index.
  SkillLevel = std::clamp(SkillLevel, 0, kSkillCount);
  NextFreeGiftID = std::clamp(NextFreeGiftID, 0, 5);
  VideoAdsTickets = std::clamp(VideoAdsTickets, 0, kMaxVideoAdsTickets);
  VideoAdsAddTicketTimeLeft = std::min(VideoAdsAddTicketTimeLeft, kVideoAdsTicketInterval);
  ExchangeOilForCashCount = std::clamp(ExchangeOilForCashCount, 0, kCountCeiling);
  SpinAndWinSpinsCount = std::clamp(SpinAndWinSpinsCount, 0, kCountCeiling);
  QuizTicketsCount = std::clamp(QuizTicketsCount, 0, kCountCeiling);
  CollectOilTipCount = std::clamp(CollectOilTipCount, 0, kCountCeiling);
  InvestorTemporaryHiredIndex = std::clamp(InvestorTemporaryHiredIndex, -1, kInvestorCount - 1);
  InvestorTemporaryHiredDurationTimer = std::min(InvestorTemporaryHiredDurationTimer, kLongestTemporaryHire);
  InvestorsShowType = std::clamp(InvestorsShowType, 0, 4);
  PackageLastPlatform = std::clamp(PackageLastPlatform, -1, kPlatformKindCount - 1);
  PackagesCounter = std::clamp(PackagesCounter, 0, kCountCeiling);
  // Corrected before TapOilCounter, because the counter's ceiling belongs to the level.
  TapOilLevel = std::clamp(TapOilLevel, 0, kCountCeiling);
  // At its level's count the next tap levels up.
  TapOilCounter = std::clamp(TapOilCounter, 0, GetTapOilNextLevelTapCount());
  // A tap yields at least one barrel.
  if (TapProduceOil.Compare(uint64_t{100}) < 0) TapProduceOil.Set(uint64_t{100});

  // A pending crisis must name something the crisis screen can show; otherwise there is none.
  bool crisisValid = true;
  // A local crisis names a platform kind and takes damage 0 to 4, a global one an id from 0 to 8
  // and damage 1 to 4. A global crisis with damage 0 therefore fails, while a local one with the
  // same damage passes.
  if (CrisisType == kCrisisTypeLocal)
    crisisValid =
        CrisisId >= 0 && CrisisId < kPlatformKindCount && CrisisDamageAmount >= 0 && CrisisDamageAmount <= 4;
  else if (CrisisType == kCrisisTypeGlobal)
    crisisValid = CrisisId >= 0 && CrisisId <= 8 && CrisisDamageAmount >= 1 && CrisisDamageAmount <= 4;
  else if (CrisisType != kCrisisTypeNone)
    crisisValid = false;
  // Type, id and damage only make sense together, so all three are cleared; clamping a bad id
  // would turn it into a different crisis.
  if (!crisisValid) {
    CrisisType = kCrisisTypeNone;
    CrisisId = -1;
    CrisisDamageAmount = -1;
  } else if (CrisisType == kCrisisTypeNone) {
    // With no crisis pending, leftover values may stay as long as they are in range; -1 means
    // none.
    CrisisId = std::clamp(CrisisId, -1, kPlatformKindCount - 1);
    CrisisDamageAmount = std::clamp(CrisisDamageAmount, -1, 4);
  }
  CrisisLastType = std::clamp(CrisisLastType, kCrisisTypeNone, kCrisisTypeGlobal);
  CrisisLastGlobalId = std::clamp(CrisisLastGlobalId, -1, 8);
  CrisisLastLocalId = std::clamp(CrisisLastLocalId, -1, kPlatformKindCount - 1);

  // Taken by reference, so the correction lands in the array itself.
  for (int& milestones : PlatformMilestonesDone) milestones = std::clamp(milestones, 0, kMaxMilestones);
  for (int& managers : PlatformManagersCount) managers = std::clamp(managers, 0, kMaxManagersPerPlatform);

  // The save's own stamp: a clock set back since then makes it now.
  NotAfter(Timestamp, Now());
  // Comes after the clamp of SkillLevel, which it uses to look up the learning time.
  ClampTimesToClock();
}

// Used after a load and again by EnterForeground, where it runs just before BeginPlay. It leaves
// Timestamp alone on purpose of that second use: CalcDeltaState must still see a stamp ahead of
// the clock to recognise it and skip the replay.
void MainLayer::ClampTimesToClock() {
  // The clock may have been set back since these times were taken.
  const double now = Now();
  // From here to VideoAdWatchedLastTime these are moments in the past, so now is their upper
  // limit. The due times after them may lie ahead, each by no more than its own longest wait.
  NotAfter(PlayTimeStartTime, now);
  NotAfter(LastDailyDoubleTime, now);
  NotAfter(LastFreeGiftDoubleTime, now);
  NotAfter(RewardSharingLastTime, now);
  NotAfter(InvestorTemporaryHiredLastTimestamp, now);
  for (double& time : InvestorTempHiredTimestamp) NotAfter(time, now);
  NotAfter(PackageLastTime, now);
  NotAfter(FBSendOrReceiveGiftLastTime, now);
  NotAfter(InterstitialAdLastTimestamp, now);
  NotAfter(TappxInterstitialAdLastTimestamp, now);
  NotAfter(VideoAdWatchedLastTime, now);
  NotFurtherThan(NextFreeGiftTime, now, kFreeGiftLongestDelay);
  NotFurtherThan(FreeGiftNotifyAgainTime, now, kFreeGiftNotifyAgainDelay);
  NotFurtherThan(NextFreeSpinAndWinTime, now, kFreeSpinDelay);
  NotFurtherThan(NextFreeQuizTicketTime, now, kFreeQuizTicketDelay);
  NotFurtherThan(CrisisOccurrenceTime, now, kCrisisDelay);
  NotFurtherThan(TownBuildingBuildDoneTime, now, kLongestTownBuildTime);
  // The learning time is looked up by level, so the level has to be a real skill index. At
  // kSkillCount there is no next skill to ask about.
  if (SkillLevel >= 0 && SkillLevel < kSkillCount)
    NotFurtherThan(SkillLearnDoneTime, now, GetSkillLearnTime(SkillLevel));
  else
    SkillLearnDoneTime = 0;  // with every skill learned none is under way
}

// Writes the layer's fields, the id lists and then each part, all to the same target.
// EnterBackground stamps the save; Reset does not, which marks the company as new for the next
// load.
void MainLayer::SaveState(bool stampTime, bool toCloud) {
  GameManagerBase* gm = sharedGameManager();
  // Set before the fields are visited, because the stamp is one of them. The member keeps the new
  // value afterwards, so a later replay starts from this save.
  Timestamp = stampTime ? Now() : 0;
  // Lends the member buffer bigText_, so all big numbers of a save share one string.
  Saver saver(gm, toCloud, bigText_);
  VisitSavedFields(saver, false);
  SaveIdLists(toCloud);
  VisitSavedFields(saver, true);
  // A platform slot may be empty and is skipped.
  for (PlatformPart* platform : platforms_)
    if (platform) platform->SaveState(toCloud);
  if (TownPart* town = GetTown()) town->SaveState(toCloud);
  for (Task* task : tasks_) task->SaveState(toCloud);
  SaveStockMarkets(toCloud);
  // The flag that a cloud state exists is set only after all its parts have been written, and the
  // flush comes last so that it covers both. Quiz questions are kept in the local save alone.
  if (toCloud) {
    CloudStoreManager* cloud = CloudStoreManager::Instance();
    cloud->SetBoolForKey("HasStateOnCloud", true);
    cloud->Flush();
  } else {
    for (QuizQuestion* question : quizQuestions_) question->SaveState();
    gm->SaveUserDefault(true);
  }
}

// The layer's fields and id lists are loaded on every call; the first four flags only choose which
// parts follow. Checks come before the parts, and the timers are started last, once it is known
// whether the save had a stamp.
void MainLayer::LoadState(bool platforms, bool tasks, bool town, bool stockMarkets, bool fromCloud) {
  GameManagerBase* gm = sharedGameManager();
  Loader loader(gm, fromCloud);
  VisitSavedFields(loader, false);
  LoadIdLists(fromCloud);
  VisitSavedFields(loader, true);
  ValidateLoadedState();
  if (platforms) {
    for (PlatformPart* platform : platforms_) {
      if (!platform) continue;
      // Only a cloud load resets the platform first; a local one loads straight into it as it
      // stands.
      if (fromCloud) platform->Reset();
      platform->LoadState(fromCloud);
    }
  }
  if (town)
    if (TownPart* t = GetTown()) t->LoadState(fromCloud);
  if (tasks)
    for (Task* task : tasks_) task->LoadState(fromCloud);
  // Needs LoadIdLists to have run, since the friends' markets are created from the ids it read.
  if (stockMarkets) LoadStockMarkets(fromCloud);
  // Matches SaveState, which writes the questions only locally. A cloud load leaves them alone and
  // drops the reminders instead, as they were scheduled for the company being replaced.
  if (!fromCloud)
    for (QuizQuestion* question : quizQuestions_) question->LoadState();
  else
    CancelAllNotifications();
  // True for an empty store and for a company saved by Reset. The defaults and old due times are
  // then replaced by fresh waits.
  if (Timestamp == 0) {
    SetNextFreeGiftTime(false, true);
    SetNextFreeSpinAndWinTime(true, true);
    SetNextFreeQuizTicketTime(true, true);
    SetNextCrisisOccurrence();
  }
  // A stamped save can also hold neither a ticket nor a due time; the wait for the next free
  // ticket is started here.
  if (QuizTicketsCount == 0 && NextFreeQuizTicketTime == 0) SetNextFreeQuizTicketTime(true, true);
}

// The step after a load: it brings the platforms in line with the town, starts them and then
// refreshes what the screen shows. It relies on town and platforms being loaded already.
void MainLayer::OnStateLoaded() {
  struct LatePlatform {
    PlatformKind kind;
    // A pointer to a const member function, so the table can pair each kind with its own test and
    // one loop can serve them all.
    bool (MainLayer::*unlocked)() const;
  };
  // clang-format off
  static constexpr LatePlatform kLate[] = {
      {PlatformKind::Monsters, &MainLayer::TownIsMonstersUnlocked},
      {PlatformKind::Zombies, &MainLayer::TownIsZombiesUnlocked},
      {PlatformKind::Aliens, &MainLayer::TownIsAliensUnlocked},
      {PlatformKind::Robot, &MainLayer::TownIsRobotUnlocked},
  };
  // clang-format on
  for (const LatePlatform& late : kLate) {
    PlatformPart* platform = GetPlatformLayer(late.kind);
    // Covers a save in which the town already grants the platform but the platform itself is still
    // locked. It is done before the BeginPlay loop, so the platform starts in its unlocked state.
    // The town is asked only when the platform is locked.
    if (platform && platform->GetPlatformState() == Locked && (this->*late.unlocked)()) platform->Unlock();
  }
  for (PlatformPart* platform : platforms_)
    if (platform) platform->BeginPlay();
  ShowStockMarketLabel();
  OnOilOnStackFullChanged();
  UpdateAvailablePlatformPages();
  // Pages count from 1, so this shows platform kind 0.
  SetSwipeCurrentPage(1, false);
}

// Carries a few values across SetNewGameValues: they are copied out, everything is overwritten,
// and they are put back. A value that should survive a reset needs a line in both halves.
void MainLayer::ApplyResetValues() {
  const double now = Now();
  // What a new company keeps.
  const double lastFreeGiftDoubleTime = LastFreeGiftDoubleTime;
  const int videoAdsTickets = VideoAdsTickets;
  const float videoAdsAddTicketTimeLeft = VideoAdsAddTicketTimeLeft;
  const double videoAdWatchedLastTime = VideoAdWatchedLastTime;
  const bool stockMarketIntroductionDone = StockMarketIntroductionDone;
  const bool fbFirstTimeCashDone = FBFirstTimeCashDone;
  const std::string fbUserId = FBUserId;
  // Moved out rather than copied, which leaves the members without dependable content until they
  // are moved back below.
  std::vector<std::string> friends = std::move(invitedFriends);
  std::vector<std::string> failedDeletes = std::move(failedToDeleteRequestIds);
  const double interstitial = InterstitialAdLastTimestamp;
  const double tappxInterstitial = TappxInterstitialAdLastTimestamp;
  const bool tappxTurn = TappxInterstitialTurn;

  SetNewGameValues();

  LastFreeGiftDoubleTime = lastFreeGiftDoubleTime;
  VideoAdsTickets = videoAdsTickets;
  VideoAdsAddTicketTimeLeft = videoAdsAddTicketTimeLeft;
  VideoAdWatchedLastTime = videoAdWatchedLastTime;
  StockMarketIntroductionDone = stockMarketIntroductionDone;
  FBFirstTimeCashDone = fbFirstTimeCashDone;
  FBUserId = fbUserId;
  invitedFriends = std::move(friends);
  failedToDeleteRequestIds = std::move(failedDeletes);
  InterstitialAdLastTimestamp = interstitial;
  TappxInterstitialAdLastTimestamp = tappxInterstitial;
  TappxInterstitialTurn = tappxTurn;

  // Set after the new game values so that it holds whatever those chose: no stamp means no time to
  // replay.
  Timestamp = 0;
  PlayTimeStartTime = now;
  LastDailyDoubleTime = now;
  CrisisOccurrenceTime = now + kCrisisDelay;
}

// Values come first, then the parts, then the display that reads both. The timers are set before
// the save so that their due times are stored with it.
void MainLayer::Reset() {
  ApplyResetValues();
  for (Task* task : tasks_) task->ResetProgress();
  for (PlatformPart* platform : platforms_)
    if (platform) platform->Reset();
  if (TownPart* town = GetTown()) town->Reset();
  ResetStockMarkets();
  OnReset();
  SetNextFreeGiftTime(false, true);
  SetNextFreeSpinAndWinTime(true, true);
  SetNextFreeQuizTicketTime(true, true);
  SetNextCrisisOccurrence();
  // Saved without a stamp and only locally, so the next local load treats the company as new; this
  // call does not touch a cloud copy.
  SaveState(false, false);
  // Kept last, so that a reminder scheduled by one of the steps above would go as well.
  CancelAllNotifications();
}

// Brings the screen in line with values that are already reset, so it must not run before them.
void MainLayer::OnReset() {
  OnOilOnStackFullChanged();
  OnNeedRebuildChanged();
  UpdateAvailablePlatformPages();
  SetSwipeCurrentPage(1, false);
  UpdatePagesLabel();
  UpdateTapOilProgress();
  UpdateTapOilLevel();
  if (IsSwipeInfoVisible()) HideSwipeInfo();
  // A new company has no oil to build with yet: the hand shows where to tap.
  ShowTapOilHandForNewCompany();
  if (pools_) pools_->FreeAllPackages();
  if (engine::Label* stock = head_.stockMarketLabel) {
    stock->setColor(style::kWhite);
    stock->setOpacity(255);
    stock->setString("--");
  }
  // Not necessarily 0: ApplyResetValues keeps the invited friends.
  head_.SetFriendsCount(static_cast<int>(invitedFriends.size()));
}

// Saves the markets themselves; the friends' ids they are rebuilt from are written by SaveIdLists.
void MainLayer::SaveStockMarkets(bool toCloud) {
  if (myStockMarket_) myStockMarket_->SaveState(toCloud);
  for (StockMarket* market : friendsStockMarkets_) market->SaveState(toCloud);
}

// The player's own market is loaded in place, while the friends' markets are destroyed and created
// anew from their ids. The screen is told at each step and may be absent, in which case only the
// markets change.
void MainLayer::LoadStockMarkets(bool fromCloud) {
  StockMarketsScreenPart* screen = GetStockMarketsScreen();
  if (myStockMarket_) myStockMarket_->LoadState(fromCloud);
  if (screen) screen->OnMyStockMarketLoaded();
  DestroyFriendsStockMarkets();
  if (screen) screen->RemoveFriendsStockMarkets();
  // Empty ids are passed on too, so a market's place in the list still matches its saved number.
  for (const std::string& id : friendsStockMarketIds) CreateFriendsStockMarket(id, true, fromCloud);
  // The friends' markets are shown only once the player's own market is active.
  if (screen && myStockMarket_ && myStockMarket_->IsActive()) screen->ShowFriendsStockMarkets(true);
}

// The same sequence as loading, but nothing is created afterwards, so no friends' market is left.
void MainLayer::ResetStockMarkets() {
  StockMarketsScreenPart* screen = GetStockMarketsScreen();
  if (myStockMarket_) myStockMarket_->ResetState();
  if (screen) screen->OnMyStockMarketLoaded();
  DestroyFriendsStockMarkets();
  if (screen) screen->RemoveFriendsStockMarkets();
}
