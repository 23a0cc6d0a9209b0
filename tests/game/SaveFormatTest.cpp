// The saved game: key names and order, defaults of an empty store, the round trip on the device
// and in the cloud, the change mirror, and a new company.
#include <algorithm>
#include <optional>
#include <type_traits>

#include "GameFixture.h"
#include "SaveTestSupport.h"
#include "engine/Label.h"
#include "framework/LocalPushNotificationManager.h"
#include "framework/UserStore.h"
#include "game/MainLayerOffline.h"
#include "game/QuizQuestion.h"
#include "game/StockMarket.h"
#include "game/Task.h"
#include "world/TownLayer.h"

namespace {

// Records the order in which keys reach the store.
class OrderStore : public FakeStore {
 public:
  // One entry for each set call, repeats included, in the order the calls came.
  std::vector<std::string> order;
  // The comma operator notes the key first and then passes the value on, so the store still holds
  // what was written and can be read as usual.
  void setBool(const std::string& k, bool v) override { Note(k), FakeStore::setBool(k, v); }
  void setInt(const std::string& k, int v) override { Note(k), FakeStore::setInt(k, v); }
  void setFloat(const std::string& k, float v) override { Note(k), FakeStore::setFloat(k, v); }
  void setDouble(const std::string& k, double v) override { Note(k), FakeStore::setDouble(k, v); }
  void setString(const std::string& k, const std::string& v) override { Note(k), FakeStore::setString(k, v); }
  // The position of the key's first write, or -1 if it was never written. The order test relies on
  // -1 to show that a key does not exist.
  int IndexOf(const std::string& k) const {
    auto it = std::find(order.begin(), order.end(), k);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
  }

 private:
  void Note(const std::string& k) { order.push_back(k); }
};

// The town is menu layer 26 of the menu scene; the cast gives null if that layer is of another
// type. It is looked up at each use, so no test keeps the pointer across a Restart.
TownLayer* Town() {
  return dynamic_cast<TownLayer*>(GameManager::Instance()->GetMenuScene()->GetMenuLayer(26));
}

class SaveFormatTest : public GameTest {};

TEST_F(SaveFormatTest, EmptyStoreIsANewGameWithItsFirstRunTimers) {
  Launch();
  MainLayer& m = *Main();
  EXPECT_EQ(m.Cash, 0);
  EXPECT_TRUE(m.Oil.IsZero());
  EXPECT_EQ(m.TapProduceOil.ToString(), "100");
  EXPECT_TRUE(m.getAllowFreeGiftToShow() && m.getAllowVideoAdsToShow() && m.getAllowSpinAndWinToShow() &&
              m.getAllowQuizToShow());
  EXPECT_TRUE(m.getTappxInterstitialTurn());
  EXPECT_FLOAT_EQ(m.VideoAdsAddTicketTimeLeft, 600);
  // These indices and ids use -1 for "none". Zero would not do for the investor, because index 0
  // is a real one.
  for (int v : {m.getInvestorTemporaryHiredIndex(), m.getCrisisId(), m.getCrisisDamageAmount(),
                m.getCrisisLastGlobalId(), m.getCrisisLastLocalId(), m.getPackageLastPlatform()})
    EXPECT_EQ(v, -1);
  // The first run sets its timers from the start time, in seconds: 300 is five minutes, 3600 one
  // hour, 21600 six hours and 28800 eight hours.
  EXPECT_DOUBLE_EQ(m.NextFreeGiftTime, kStartTime + 300);
  EXPECT_DOUBLE_EQ(m.NextFreeSpinAndWinTime, kStartTime + 3600);
  EXPECT_DOUBLE_EQ(m.NextFreeQuizTicketTime, kStartTime + 21600);
  EXPECT_DOUBLE_EQ(m.getCrisisOccurrenceTime(), kStartTime + 28800);
  EXPECT_DOUBLE_EQ(m.getPlayTimeStartTime(), kStartTime);
  // The getters answer an index outside their range instead of reading past the array. Platforms
  // run from 0 to 13, so 14 and -1 both give -1; investors run from 0 to 56, so 57 counts as not
  // purchased.
  EXPECT_EQ(m.GetManagersCount(14), -1);
  EXPECT_EQ(m.GetMilestonesReachedForPlatform(-1), -1);
  EXPECT_FALSE(m.IsInvestorPurchased(57));
  EXPECT_EQ(m.GetQuizQuestionCount(), kQuizQuestionCount);
  // Task 213 is the last one and 214 the first index past the end, which gives null. The ASSERT
  // stops the test before the description is read through a null pointer.
  ASSERT_NE(m.GetTask(213), nullptr);
  EXPECT_EQ(m.GetTask(214), nullptr);
  EXPECT_EQ(m.GetTask(213)->GetDescription(), "Upgrade Science Lab 3000 times.");
}

// A value that never left its default is never written; the first save writes only what moved.
TEST_F(SaveFormatTest, FirstSaveOfANewGameLeavesDefaultsUnwritten) {
  Launch();
  Main()->SaveState(true, false);
  EXPECT_EQ(store.WritesOf("Cash"), 0);
  EXPECT_EQ(store.WritesOf("TapProduceOil"), 0);
  EXPECT_EQ(store.WritesOf("Task5_NumAchieved"), 0);
  // Unlike the cash, these two have left their defaults: the save stamps the time, and the first
  // run has already moved the gift timer to 300 s after the start.
  EXPECT_EQ(store.WritesOf("Timestamp"), 1);
  EXPECT_EQ(store.WritesOf("NextFreeGiftTime"), 1);
  EXPECT_GE(store.flushes, 1);
}

TEST_F(SaveFormatTest, KeysAreWrittenInTheirFixedOrder) {
  OrderStore ordered;
  Launch();
  // The recording store goes in only after Launch, so that writes made while starting do not end
  // up in the recorded order.
  GameManager::Instance()->SetKeyValueStore(&ordered);
  GameManager::Instance()->ClearMappedUserStoreValues();  // every key counts as new: all are written
  // A late game fills the id lists, so their numbered keys are written too and their places can be
  // checked.
  MakeLateGame(*Main(), Town(), Now());
  Main()->SaveState(true, false);

  const std::vector<std::string> fixed = {"Timestamp",
                                          "LastDailyDoubleTime",
                                          "Cash",
                                          "CashEarningsSinceLastReset",
                                          "LifetimeCashEarnings",
                                          "Oil",
                                          "OilEarningsSinceLastReset",
                                          "LifetimeOilEarnings",
                                          "PlayTimeStartTime",
                                          "XP",
                                          "Badges",
                                          "SkillLevel",
                                          "SkillLearnDoneTime",
                                          "TownBuildingBuildDoneTime",
                                          "NextFreeGiftID",
                                          "NextFreeGiftTime",
                                          "NextVideoAdTime",
                                          "NextFreeSpinAndWinTime",
                                          "NextFreeQuizTicketTime",
                                          "LastFreeGiftDoubleTime",
                                          "VideoAdsTickets",
                                          "VideoAdsAddTicketTimeLeft",
                                          "AllowFreeGiftToShow",
                                          "AllowVideoAdsToShow",
                                          "AllowSpinAndWinToShow",
                                          "AllowQuizToShow",
                                          "FreeGiftNotifyAgainTime",
                                          "RewardSharingLastTime",
                                          "ExchangeOilForCashCount",
                                          "ExchangeOilForCashNotificationDone",
                                          "SpinAndWinSpinsCount",
                                          "FirstFreeSpinAndWinDone",
                                          "QuizTicketsCount",
                                          "CloudSaveIntroductionDone",
                                          "WorldOilReservesIntroductionDone",
                                          "PlayWithFriendsIntroductionDone",
                                          "SendGiftIntroductionDone",
                                          "StockMarketIntroductionDone",
                                          "CollectOilTipCount",
                                          "InvestorTemporaryHiredIndex",
                                          "InvestorTemporaryHiredDurationTimer",
                                          "InvestorTemporaryHiredLastTimestamp",
                                          "InvestorsShowType"};
  // The size is checked first because the next line builds a range of fixed.size() entries, which
  // would run past the end of a shorter list.
  ASSERT_GE(ordered.order.size(), fixed.size());
  EXPECT_EQ(std::vector<std::string>(ordered.order.begin(), ordered.order.begin() + fixed.size()), fixed);

  auto at = [&](const std::string& k) { return ordered.IndexOf(k); };
  // The second key must come directly after the first, so a new key slipped in between fails as
  // well as a swapped pair. For example, if a is at 42, b has to be at 43.
  auto follows = [&](const std::string& a, const std::string& b) {
    EXPECT_EQ(at(b), at(a) + 1) << a << " then " << b;
  };
  // The region keys come as two whole groups, ControlOilReserves first and then CollectRewardFor,
  // not as pairs for each region. The joints checked here would break if the two were interleaved.
  follows("InvestorsShowType", "ControlOilReservesAfricaNorthDone");
  follows("ControlOilReservesAfricaCentralDone", "ControlOilReservesAfricaSouthDone");
  follows("ControlOilReservesSouthAmericaSouthDone", "CollectRewardForAfricaNorthDone");
  follows("CollectRewardForSouthAmericaSouthDone", "CrisisOccurrenceTime");
  const std::vector<std::string> tail = {
      "CrisisOccurrenceTime",   "CrisisType",      "CrisisId",
      "CrisisDamageAmount",     "CrisisLastType",  "CrisisLastGlobalId",
      "CrisisLastLocalId",      "PackageLastTime", "PackageLastPlatform",
      "PackagesCounter",        "TapOilLevel",     "TapOilCounter",
      "TapOilTutorialDone",     "TapProduceOil",   "VideoAdWatchedLastTime",
      "PlatformMilestonesDone0"};
  for (size_t i = 1; i < tail.size(); ++i) follows(tail[i - 1], tail[i]);
  // The platform keys are grouped by kind: the milestones of platforms 0 to 13, then the managers
  // of 0 to 13. The 40 skill rewards, 0 to 39, come after them.
  follows("PlatformMilestonesDone13", "PlatformManagersCount0");
  follows("PlatformManagersCount13", "SkillRewardCollected0");
  follows("SkillRewardCollected39", "InvestorPurchased001");
  // Investors, unlike platforms, are written as pairs: purchased, then the time of the temporary
  // hire, before the next investor begins. Their numbers start at 001 and are padded to three
  // digits, which the step from 009 to 010 checks.
  follows("InvestorPurchased001", "InvestorTempHiredTimestamp001");
  follows("InvestorTempHiredTimestamp001", "InvestorPurchased002");
  follows("InvestorPurchased009", "InvestorTempHiredTimestamp009");
  follows("InvestorTempHiredTimestamp009", "InvestorPurchased010");
  // The counts of invited friends, stockholders and friends' markets stand together before the
  // lists, while the failed requests and sent gifts have their count just before their own
  // entries. A sent gift writes its friend id and its time stamp side by side. Ids are numbered
  // from 1, except those of the friends' stock markets, which start at 0.
  const std::vector<std::string> lists = {"InvestorTempHiredTimestamp057",
                                          "FBFirstTimeCashDone",
                                          "FBSendOrReceiveGiftLastTime",
                                          "FBUserId",
                                          "FBInvitedFriendsCount",
                                          "FBInvitedStockholdersCount",
                                          "FBFriendsStockMarketCount",
                                          "FBInvitedFriendId1",
                                          "FBInvitedFriendId2",
                                          "FBFailedToDeleteRequestIdCount",
                                          "FBFailedToDeleteRequestId1",
                                          "FBSentGiftFriendsCount",
                                          "FBSentGiftFriendId1",
                                          "FBSentGiftTimestamp1",
                                          "FBSentGiftFriendId2",
                                          "FBSentGiftTimestamp2",
                                          "FBInvitedStockholdersId1",
                                          "FBFriendsStockMarketId0",
                                          "FBFriendsStockMarketId1",
                                          "InterstitialAdLastTimestamp",
                                          "TappxInterstitialAdLastTimestamp",
                                          "TappxInterstitialTurn"};
  for (size_t i = 1; i < lists.size(); ++i) follows(lists[i - 1], lists[i]);
  // The 57 investors are saved as 001 to 057, so neither neighbour of that range may exist.
  EXPECT_EQ(at("InvestorPurchased058"), -1);
  EXPECT_EQ(at("InvestorPurchased000"), -1);
  // Then the parts: the town, the tasks, the stock markets and, on the device, the quiz statistics.
  EXPECT_LT(at("TappxInterstitialTurn"), at("TownLevel1_Building1State"));
  EXPECT_LT(at("TownLevel14_Building3State"), at("Task0_NumAchieved"));
  // Level 10 has no key for a third building. Every key counts as new in this save, so -1 here
  // means that it is not part of the format, not that its value was unchanged.
  EXPECT_EQ(at("TownLevel10_Building3State"), -1);
  follows("Task0_NumAchieved", "Task0_RewardCollected");
  EXPECT_LT(at("Task213_RewardCollected"), at("MyStockMarket_State"));
  // One market writes its six keys together, state first, and the first friend's market follows
  // directly after the player's own.
  const std::vector<std::string> market = {
      "MyStockMarket_State",          "MyStockMarket_StockPrice", "MyStockMarket_StocksPurchasedPrice",
      "MyStockMarket_PurchaseVolume", "MyStockMarket_Stocks",     "MyStockMarket_Dividends",
      "FriendsStockMarket0_State"};
  for (size_t i = 1; i < market.size(); ++i) follows(market[i - 1], market[i]);
  EXPECT_LT(at("FriendsStockMarket1_Dividends"), at("QuizQuestion0_AnswerCorrectCount"));
  follows("QuizQuestion362_QuitCount", "QuizQuestion362_TimeOutCount");
  // The recording store is a local that dies with this test body, so the manager is given the
  // fixture's store back before it could be left with a pointer to a destroyed object.
  GameManager::Instance()->SetKeyValueStore(&store);
}

TEST_F(SaveFormatTest, LateGameRoundTripsExactlyAndAnUnchangedSaveWritesNothing) {
  Launch();
  MakeLateGame(*Main(), Town(), Now());
  Main()->SaveState(true, false);
  const auto saved = TakeSnapshot(*Main(), Town());
  EXPECT_EQ(store.Get<std::string>("FBFriendsStockMarketId1", "absent"), "");

  // From here the game has only what the store kept, so a field that was not saved shows up as a
  // difference from the first snapshot.
  Restart();
  const auto loaded = TakeSnapshot(*Main(), Town());
  for (const auto& [key, value] : saved) {
    auto it = loaded.find(key);
    ASSERT_NE(it, loaded.end()) << key;
    // The main screen's first show allows the video-ad popup again; the save itself held false.
    if (key == "AllowVideoAdsToShow") {
      EXPECT_FALSE(store.Get("AllowVideoAdsToShow", true));
      continue;
    }
    EXPECT_EQ(it->second, value) << key;
  }
  // The loop looks up only the keys of the first snapshot; equal sizes also rule out extra entries
  // after the load, such as a list that grew.
  EXPECT_EQ(loaded.size(), saved.size());

  // The mirror: a save rewrites only what play changed since the load; a second save at the same
  // time writes nothing at all.
  Main()->SaveState(true, false);
  // The count is taken after one save, because the start itself can change a value:
  // AllowVideoAdsToShow is true again while the store still holds false. Only the save after that
  // has nothing left to write.
  const int before = store.TotalWrites();
  Main()->SaveState(true, false);
  EXPECT_EQ(store.TotalWrites(), before);
}

TEST_F(SaveFormatTest, CloudRoundTripOnTheAmazonBuildKeepsTheQuizStatisticsLocal) {
  auto owned = std::make_unique<MemoryCloud>();
  // The manager takes over ownership of the cloud below. This plain pointer is kept only to look
  // into it, and is valid as long as that cloud stays installed.
  MemoryCloud* cloud = owned.get();
  CloudStoreManager::Install(std::move(owned));
  Launch();
  EXPECT_FALSE(GameManager::Instance()->HasStateStoredOnCloud());
  MakeLateGame(*Main(), Town(), Now());
  // The second argument sends this save to the cloud; the other tests pass false and read the
  // result from the device's store.
  Main()->SaveState(true, true);
  const auto saved = TakeSnapshot(*Main(), Town());
  EXPECT_TRUE(GameManager::Instance()->HasStateStoredOnCloud());
  EXPECT_EQ(cloud->flushes, 1);
  // The quiz statistics belong to the device and stay out of the cloud, while tasks and town
  // buildings go into it.
  EXPECT_EQ(cloud->values.count("QuizQuestion0_AnswerCorrectCount"), 0u);
  EXPECT_EQ(cloud->values.count("Task3_NumAchieved"), 1u);
  EXPECT_EQ(cloud->values.count("TownLevel1_Building1State"), 1u);

  // Another device: a new game, its own quiz statistics, then the cloud load.
  store.values.clear();
  // With the device's store emptied, the restart gives a new game. The cloud still holds the late
  // one.
  Restart();
  // Quitting question 4 gives this device a statistic of its own, "0/0/1/0". The cloud load must
  // leave it alone, which the check of quiz4 further down shows.
  Main()->GetQuizQuestion(4)->OnQuit();
  Main()->LoadState(true, true, true, true, true);
  Main()->OnStateLoaded();
  auto loaded = TakeSnapshot(*Main(), Town());
  // The head shows the loaded company's own stock market as open.
  auto* openStock = dynamic_cast<engine::Label*>(Main()->GetHead().stockMarketLabel);
  ASSERT_NE(openStock, nullptr);
  EXPECT_EQ(openStock->getString(), "0");
  EXPECT_EQ(loaded["quiz4"], "0/0/1/0");
  // Entries whose key starts with "quiz" are skipped, since they are meant to differ between the
  // devices. A key missing from the loaded snapshot is created empty by the brackets and then
  // fails the comparison.
  for (const auto& [key, value] : saved) {
    if (key.rfind("quiz", 0) != 0) {
      EXPECT_EQ(loaded[key], value) << key;
    }
  }
}

// A value of each property's own, away from what it held: every property of the table gets another.
int OwnValue(int, int n) { return 1000 + n; }
// A bool has only one other value, so it is flipped and the number is ignored. A fixed true or
// false could equal what was held, and an unmoved default is never written.
bool OwnValue(bool held, int) { return !held; }
// A half plus a small whole number is exact in a float, so the test can compare with plain
// equality.
float OwnValue(float, int n) { return 0.5f + static_cast<float>(n); }
double OwnValue(double, int n) { return 1000.25 + n; }  // kept exactly by the six-decimal text
// Digits only, a form that IsValidSocialId accepts: n = 3 gives "100000000003", 12 characters
// long.
std::string OwnValue(const std::string&, int n) { return "10000000000" + std::to_string(n); }

// What the store holds of a value as the save writes it (a double as its six-decimal text).
template <class T>
engine::KeyValueStore::Value AsStored(const T& v) {
  // The branch is chosen at compile time for each type. A double such as 1001.25 becomes the text
  // "1001.250000", and other types go in as they are.
  if constexpr (std::is_same_v<T, double>)
    return UserStore::DoubleToText(v);
  else
    return v;
}

// Reads the saved fields back from the store as the save wrote them, without the load's checks
// (which bring a real game's values into their ranges).
class StoreReader : public SavedFieldVisitor {
 public:
  // The reader keeps a reference, so the store has to outlive it.
  explicit StoreReader(const FakeStore& store) : store_(store) {}
  void Int(const char* k, int& v, int def) override { v = store_.Get(k, def); }
  void Bool(const char* k, bool& v, bool def) override { v = store_.Get(k, def); }
  void Float(const char* k, float& v, float def) override { v = store_.Get(k, def); }
  // A double is stored as text. A missing key is read as empty text, and def is handed on as the
  // value to fall back on.
  void Double(const char* k, double& v, double def) override {
    v = UserStore::TextToDouble(store_.Get<std::string>(k, ""), def);
  }
  void String(const char* k, std::string& v, const char* def) override {
    v = store_.Get<std::string>(k, def);
  }
  // Big numbers are stored as decimal text too, so they are read as a string and parsed.
  void Big(const char* k, BigNumber& v, const char* def) override {
    v.SetFromDecimal(store_.Get<std::string>(k, def));
  }

 private:
  const FakeStore& store_;
};

// Every property of the table, given a value of its own through its set, is saved under its own
// name and read back from there: a property the save leaves out, or takes for another, fails here
// by name.
TEST_F(SaveFormatTest, EveryPropertyOfTheTableRoundTripsUnderItsOwnName) {
  Launch();
  MainLayer& m = *Main();
  // The property table is expanded into a struct with one field for each property. A property
  // added to the table therefore joins this test without a change here.
  struct {
    GAME_MAIN_LAYER_PROPERTIES(GAME_PROPERTY_FIELD)
  } own, other;
  // The counter gives each property its own number, so two properties of the same type (bool
  // aside) never share a value and swapped keys show up. The first property, if an int, gets 1001
  // in own and 1101 in other.
  int n = 0;
#define GAME_GIVE_OWN_VALUE(type, name)    \
  own.name = OwnValue(m.get##name(), ++n); \
  other.name = OwnValue(own.name, n + 100);
  GAME_MAIN_LAYER_PROPERTIES(GAME_GIVE_OWN_VALUE)
#undef GAME_GIVE_OWN_VALUE
#define GAME_SET_FROM(type, name) m.set##name(values.name);
  auto setAll = [&m](const auto& values) { GAME_MAIN_LAYER_PROPERTIES(GAME_SET_FROM) };
#undef GAME_SET_FROM
  setAll(own);
  m.SaveState(true, false);
// find gives an optional, so a key that was never written fails the comparison instead of passing
// as some default.
#define GAME_EXPECT_STORED(type, name) \
  EXPECT_EQ(store.find(#name), std::optional(AsStored(own.name))) << #name " is not saved under its name";
  GAME_MAIN_LAYER_PROPERTIES(GAME_EXPECT_STORED)
#undef GAME_EXPECT_STORED

  setAll(other);
  // The properties now hold the other values, so one that the visitor passes over keeps its value
  // from other and fails below.
  StoreReader reader(store);
  // The fields are visited with the flag false and then true; the two passes together have to
  // reach the whole table.
  m.VisitSavedFields(reader, false);
  m.VisitSavedFields(reader, true);
#define GAME_EXPECT_LOADED(type, name) EXPECT_EQ(m.get##name(), own.name) << #name " is not loaded";
  GAME_MAIN_LAYER_PROPERTIES(GAME_EXPECT_LOADED)
#undef GAME_EXPECT_LOADED
}

TEST_F(SaveFormatTest, KeyNamesOfInvestorsAndIdLists) {
  Launch();
  MainLayer& m = *Main();
  // The index counts from 0 and the key from 1: index 0 is saved as 001, 9 as 010 and 56 as 057.
  m.SetInvestorPurchased(0, true);
  m.SetInvestorPurchased(9, true);
  m.SetInvestorPurchased(56, true);
  m.invitedFriends = {"7"};
  m.friendsStockMarketIds = {"8"};
  m.SaveState(true, false);
  EXPECT_TRUE(store.Get("InvestorPurchased001", false));
  EXPECT_TRUE(store.Get("InvestorPurchased010", false));
  EXPECT_TRUE(store.Get("InvestorPurchased057", false));
  EXPECT_EQ(store.Get<std::string>("FBInvitedFriendId1", ""), "7");
  EXPECT_EQ(store.Get<std::string>("FBFriendsStockMarketId0", ""), "8");
}

TEST_F(SaveFormatTest, EmptyListEntriesAreDroppedExceptFriendsStockMarkets) {
  // The count promises three friends but the second has no key. The load goes through all three
  // places and closes the gap, giving "a" and "c".
  store.Put("FBInvitedFriendsCount", 3);
  store.Put("FBInvitedFriendId1", std::string("a"));
  store.Put("FBInvitedFriendId3", std::string("c"));
  // The first gift has a time stamp but no friend id. Its 5.0 must be dropped with it, or the
  // remaining friend "g" would be paired with the wrong time instead of 9.0.
  store.Put("FBSentGiftFriendsCount", 2);
  store.Put("FBSentGiftFriendId2", std::string("g"));
  store.Put("FBSentGiftTimestamp1", std::string("5.000000"));
  store.Put("FBSentGiftTimestamp2", std::string("9.000000"));
  // Here the gap stays, because the position names the market's own keys: "m" belongs to
  // FriendsStockMarket1. Closing the gap would make it read the values saved for market 0.
  store.Put("FBFriendsStockMarketCount", 2);
  store.Put("FBFriendsStockMarketId1", std::string("m"));
  Launch();
  MainLayer& m = *Main();
  EXPECT_EQ(m.invitedFriends, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(m.sentGiftFriendIds, (std::vector<std::string>{"g"}));
  EXPECT_EQ(m.sentGiftTimestamps, (std::vector<double>{9.0}));
  EXPECT_EQ(m.friendsStockMarketIds, (std::vector<std::string>{"", "m"}));
  ASSERT_EQ(m.GetFriendsStockMarkets().size(), 2u);
  EXPECT_EQ(m.GetFriendsStockMarkets()[1]->GetPrefix(), "FriendsStockMarket1");
}

TEST_F(SaveFormatTest, ResetStartsANewCompanyAndKeepsWhatItShould) {
  Launch();
  MainLayer& m = *Main();
  MakeLateGame(m, Town(), Now());
  m.SaveState(true, false);
  // This snapshot is taken before the reset, so the kept fields are compared with the late game's
  // values and not with defaults.
  const auto before = TakeSnapshot(m, Town());
  m.Reset();
  auto after = TakeSnapshot(m, Town());
  // What survives belongs to the player and not to the company: the user id, invited friends,
  // video tickets and the times of the last ads. at() throws if a name is missing from the first
  // snapshot.
  for (const char* kept : {"StockMarketIntroductionDone", "FBFirstTimeCashDone", "FBUserId", "invitedFriends",
                           "failedToDeleteRequestIds", "VideoAdsTickets", "VideoAdsAddTicketTimeLeft",
                           "VideoAdWatchedLastTime", "LastFreeGiftDoubleTime", "InterstitialAdLastTimestamp",
                           "TappxInterstitialAdLastTimestamp", "TappxInterstitialTurn"})
    EXPECT_EQ(after[kept], before.at(kept)) << kept;
  EXPECT_EQ(m.Cash, 0);
  EXPECT_TRUE(m.LifetimeOilEarnings.IsZero());
  EXPECT_EQ(m.TapProduceOil.ToString(), "100");
  EXPECT_EQ(m.getBadges(), 0);
  EXPECT_FALSE(m.IsInvestorPurchased(0));
  EXPECT_TRUE(m.sentGiftFriendIds.empty() && m.sentGiftTimestamps.empty() && m.invitedStockholders.empty() &&
              m.friendsStockMarketIds.empty() && m.GetFriendsStockMarkets().empty());
  EXPECT_EQ(m.getInvestorTemporaryHiredIndex(), -1);
  // The new company's clocks start at the moment of the reset, not at the first launch. The next
  // crisis is again eight hours away, as in a new game.
  EXPECT_DOUBLE_EQ(m.LastDailyDoubleTime, Now());
  EXPECT_DOUBLE_EQ(m.getPlayTimeStartTime(), Now());
  EXPECT_DOUBLE_EQ(m.getCrisisOccurrenceTime(), Now() + 28800);
  EXPECT_EQ(m.GetTask(3)->GetProgressCount(), 0);
  EXPECT_FALSE(m.GetMyStockMarket()->IsActive());
  // The first building of level 1 starts in state 1, while one further on goes back to 0.
  EXPECT_EQ(Town()->GetBuildingState(1, 1), 1);
  EXPECT_EQ(Town()->GetBuildingState(5, 2), 0);
  auto* stock = dynamic_cast<engine::Label*>(m.GetHead().stockMarketLabel);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->getString(), "--");
  ASSERT_NE(m.GetHead().friendsCountLabel, nullptr);
  EXPECT_EQ(m.GetHead().friendsCountLabel->getString(), "+2");
  // Stored with no time stamp, so the next start is a first run with no time away to replay.
  EXPECT_EQ(store.Get<std::string>("Timestamp", "absent"), "0.000000");
  // The restart proves that the stored copy was reset as well, not just the fields in memory, and
  // that the user id is still in it.
  Restart();
  EXPECT_EQ(Main()->Cash, 0);
  EXPECT_EQ(Main()->getFBUserId(), before.at("FBUserId"));
}

// Writes down the reminders asked for and cancelled.
class RecordingReminders : public LocalPushNotificationManager {
 public:
  // A request is logged as "+key@seconds" and a cancellation as "-key", so one list holds both and
  // a plain text search finds either.
  std::vector<std::string> log;
  bool ScheduleNotification(const char* key, const char*, int seconds, const char*) override {
    log.push_back(std::string("+") + key + "@" + std::to_string(seconds));
    return true;
  }
  void CancelNotification(const char* key) override { log.push_back(std::string("-") + key); }
};

TEST_F(SaveFormatTest, RemindersOfTheFirstRunAndTheBackgroundAndACloudLoadOrResetCancelsAll) {
  // It is created before Launch because the first run asks for its reminders while starting.
  RecordingReminders reminders;  // in use while it lives
  GameManager* gm = Launch();
  // A first run starts its timers with their reminders.
  for (const char* first : {"+FreeGiftLocalPushNotification@300", "+SpinAndWinLocalPushNotification@3600",
                            "+QuizTicketLocalPushNotification@21600"})
    EXPECT_NE(std::find(reminders.log.begin(), reminders.log.end(), first), reminders.log.end()) << first;
  // Cleared so that the search below can only find what going to the background asked for. The
  // reminder it expects is due after 172800 s, which is 48 hours.
  reminders.log.clear();
  gm->OnApplicationEnterBackground();
  EXPECT_NE(std::find(reminders.log.begin(), reminders.log.end(), "+ComeBackLocalPushNotification@172800"),
            reminders.log.end());
  gm->OnApplicationEnterForeground();
  // The plus turns each lambda, which captures nothing, into a plain function pointer. Without it
  // the two would have different types and could not stand in one list.
  for (auto act :
       {+[](MainLayer& m) { m.Reset(); }, +[](MainLayer& m) { m.LoadState(true, true, true, true, true); }}) {
    // Each action starts with an empty log, so the cancellations of the reset cannot stand in for
    // those of the cloud load.
    reminders.log.clear();
    act(*Main());
    for (const char* key :
         {"-ComeBackLocalPushNotification", "-FreeGiftLocalPushNotification",
          "-SpinAndWinLocalPushNotification", "-QuizTicketLocalPushNotification",
          "-OilStackCapacityFullLocalPushNotification", "-PlatformExpiredLocalPushNotification"})
      EXPECT_NE(std::find(reminders.log.begin(), reminders.log.end(), key), reminders.log.end()) << key;
  }
}

}  // namespace
