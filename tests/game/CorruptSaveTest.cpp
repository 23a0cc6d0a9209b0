// Damaged or edited saves: each loads as the nearest valid game, runs frames and saves again,
// without a crash or a hang. Cases the fuzzer found are added at the end of the table.
#include <cmath>
#include <functional>
#include <limits>

#include "GameFixture.h"
#include "engine/Label.h"
#include "game/QuizQuestion.h"
#include "game/StockMarket.h"
#include "game/Task.h"
#include "world/TownLayer.h"

namespace {

using Value = engine::KeyValueStore::Value;

// One damaged save. The keys go into the store before the launch, and check runs twice, after the
// first load and after a restart with some play in between. A check may therefore ask for an exact
// value only where play leaves it alone, and for a range elsewhere.
struct CorruptCase {
  const char* name;
  // The type of each value decides the form in which it is stored, so text is given as std::string
  // and floats as float.
  std::vector<std::pair<const char*, Value>> keys;
  std::function<void(MainLayer&)> check;
};

// Found by GoogleTest through the argument's type; a failure then shows the case's name instead of
// its raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

// Needs a launched game. Gives null when the menu layer with this id is not a TownLayer.
TownLayer* Town() {
  return dynamic_cast<TownLayer*>(GameManager::Instance()->GetMenuScene()->GetMenuLayer(26));
}

constexpr double kNow = 700000000;  // the fixture's clock at launch

const std::vector<CorruptCase>& Cases() {
  static const std::vector<CorruptCase> cases = {
      {"NegativeCounts",
       {{"FBInvitedFriendsCount", -5},
        {"FBSentGiftFriendsCount", -1},
        {"FBFriendsStockMarketCount", INT32_MIN},
        {"Cash", -100},
        {"XP", -7},
        {"QuizTicketsCount", -3},
        {"Task4_NumAchieved", -9}},
       [](MainLayer& m) {
         // A negative count reads as an empty list. Taken as an unsigned size it would be
         // enormous.
         EXPECT_TRUE(m.invitedFriends.empty());
         EXPECT_TRUE(m.sentGiftFriendIds.empty());
         EXPECT_TRUE(m.friendsStockMarketIds.empty());
         EXPECT_EQ(m.Cash, 0);
         EXPECT_EQ(m.getXP(), 0);
         EXPECT_EQ(m.getQuizTicketsCount(), 0);
         EXPECT_EQ(m.GetTask(4)->GetProgressCount(), 0);
       }},
      {"HugeCounts",
       {{"FBInvitedFriendsCount", INT32_MAX},
        {"FBFailedToDeleteRequestIdCount", 2000000000},
        {"FBSentGiftFriendsCount", 1 << 30},
        {"FBInvitedStockholdersCount", 99999999},
        {"FBFriendsStockMarketCount", 50000}},
       [](MainLayer& m) {
         EXPECT_TRUE(m.invitedFriends.empty());  // the entries themselves are absent
         // Friends' markets keep their empty entries: the count is read up to the cap and no further.
         EXPECT_EQ(m.friendsStockMarketIds.size(), static_cast<size_t>(kMaxSavedListCount));
         // The two lists run side by side, one market for each id, so a capped count must cap
         // both.
         EXPECT_EQ(m.GetFriendsStockMarkets().size(), m.friendsStockMarketIds.size());
       }},
      {"NaNAndInfiniteTimes",
       {{"Timestamp", std::string("nan")},
        {"NextFreeGiftTime", std::string("inf")},
        {"CrisisOccurrenceTime", std::string("-inf")},
        {"VideoAdsAddTicketTimeLeft", std::numeric_limits<float>::quiet_NaN()},
        {"InvestorTemporaryHiredDurationTimer", std::numeric_limits<float>::infinity()},
        {"InvestorTempHiredTimestamp003", std::string("nan")},
        {"FBSentGiftFriendsCount", 1},
        {"FBSentGiftFriendId1", std::string("5")},
        {"FBSentGiftTimestamp1", std::string("nan")}},
       [](MainLayer& m) {
         // The hire stamp is stored under number 003 but read with index 2, as these keys count
         // from one. The at(0) also shows that a gift with a bad time is kept with a repaired one,
         // not dropped.
         for (double t : {m.Timestamp, m.NextFreeGiftTime, m.getCrisisOccurrenceTime(),
                          m.GetInvestorTempHiredTimestamp(2), m.sentGiftTimestamps.at(0)})
           EXPECT_TRUE(std::isfinite(t) && t >= 0) << t;
         // Back to the first countdown, which then runs over the frames since the load.
         EXPECT_TRUE(m.VideoAdsAddTicketTimeLeft > 0 && m.VideoAdsAddTicketTimeLeft <= 600);
         // An infinite duration would never count down, so the hire ends at once.
         EXPECT_FLOAT_EQ(m.getInvestorTemporaryHiredDurationTimer(), 0);
       }},
      {"NegativeTimes",
       {{"PlayTimeStartTime", std::string("-5.000000")}, {"SkillLearnDoneTime", std::string("-1e300")}},
       [](MainLayer& m) {
         EXPECT_GE(m.getPlayTimeStartTime(), 0);
         // -1e300 is finite, so a test for NaN and infinity alone would let it through; the sign
         // has to be checked too.
         EXPECT_EQ(m.getSkillLearnDoneTime(), 0);
       }},
      {"BigNumbersThatAreNotNumbers",
       {{"Oil", std::string("12a")},
        {"OilEarningsSinceLastReset", std::string("-5")},
        {"LifetimeOilEarnings", std::string("")},
        {"TapProduceOil", std::string("1e9")},
        {"MyStockMarket_Stocks", std::string(" 42")},
        {"MyStockMarket_Dividends", std::string(5000, '-')}},
       [](MainLayer& m) {
         // Digits followed by a letter do not count as the number before it: 12a gives 0, not 12.
         EXPECT_TRUE(m.Oil.IsZero());
         EXPECT_TRUE(m.OilEarningsSinceLastReset.IsZero());
         EXPECT_TRUE(m.LifetimeOilEarnings.IsZero());
         // The tap yield does not fall back to zero like the others but to 100 hundredths, one
         // barrel; with zero a tap would produce nothing.
         EXPECT_EQ(m.TapProduceOil.ToString(), "100");
         EXPECT_TRUE(m.GetMyStockMarket()->Stocks.IsZero());
         EXPECT_TRUE(m.GetMyStockMarket()->Dividends.IsZero());
       }},
      // Amounts past the ceiling load as the ceiling, never as 0, and are saved as they load.
      {"AmountsPastTheCeiling",
       {{"Oil", std::string(2500, '9')},
        {"OilEarningsSinceLastReset", "1" + std::string(kMaxBigNumberDigits, '0')},
        {"LifetimeOilEarnings", std::string(1 << 20, '8')},
        {"MyStockMarket_Dividends", std::string(5000, '9')}},
       [](MainLayer& m) {
         EXPECT_EQ(m.Oil, BigNumber::Ceiling());
         // A one followed by kMaxBigNumberDigits zeros is the ceiling plus one, the smallest
         // amount that has to be cut.
         EXPECT_EQ(m.OilEarningsSinceLastReset, BigNumber::Ceiling());
         EXPECT_EQ(m.LifetimeOilEarnings, BigNumber::Ceiling());
         EXPECT_EQ(m.GetMyStockMarket()->Dividends, BigNumber::Ceiling());
       }},
      {"TapYieldBelowOneBarrel",
       {{"TapProduceOil", std::string("0")}},
       [](MainLayer& m) { EXPECT_EQ(m.TapProduceOil.ToString(), "100"); }},
      {"IndexesOutOfRange",
       {{"InvestorTemporaryHiredIndex", 99},
        {"InvestorTemporaryHiredDurationTimer", 500.0f},
        {"InvestorTempHiredTimestamp057", std::string("699999990.000000")},
        {"PackageLastPlatform", -40},
        {"NextFreeGiftID", 9},
        {"Badges", 999},
        {"SkillLevel", -3},
        {"VideoAdsTickets", 77},
        {"InvestorsShowType", 12},
        {"PlatformManagersCount3", 50},
        {"PlatformMilestonesDone7", 500},
        {"CrisisLastGlobalId", 31},
        {"CrisisLastLocalId", 14},
        {"CrisisLastType", -2}},
       [](MainLayer& m) {
         // 99 is brought down to the last index, 56, whose stamp is key number 057. That stamp
         // lies ten seconds before the launch, and the 500 seconds of hire outlast the 90 seconds
         // of frames, so the second check still finds it.
         EXPECT_EQ(m.getInvestorTemporaryHiredIndex(), 56);
         EXPECT_EQ(m.getPackageLastPlatform(), -1);
         // Like the values around it, this goes to the nearer end of its range: 9 becomes 5, 999
         // badges become 30 and a skill level of -3 becomes 0.
         EXPECT_EQ(m.NextFreeGiftID, 5);
         EXPECT_EQ(m.getBadges(), 30);
         EXPECT_EQ(m.getSkillLevel(), 0);
         EXPECT_EQ(m.VideoAdsTickets, 5);
         EXPECT_EQ(m.InvestorsShowType, 4);
         EXPECT_EQ(m.GetManagersCount(3), 9);
         EXPECT_EQ(m.GetMilestonesReachedForPlatform(7), 102);
         EXPECT_EQ(m.getCrisisLastGlobalId(), 8);
         EXPECT_EQ(m.getCrisisLastLocalId(), 13);
         EXPECT_EQ(m.getCrisisLastType(), 0);
       }},
      {"CrisisThatNamesNothing",
       {{"CrisisType", 2}, {"CrisisId", 40}, {"CrisisDamageAmount", 0}},
       [](MainLayer& m) {
         // An id that is out of range is not clamped here, as that would start a different crisis
         // from the one saved. The whole crisis is dropped, its id and damage going back to -1.
         EXPECT_EQ(m.getCrisisType(), 0);
         EXPECT_EQ(m.getCrisisId(), -1);
         EXPECT_EQ(m.getCrisisDamageAmount(), -1);
       }},
      {"UnknownCrisisType", {{"CrisisType", 7}}, [](MainLayer& m) { EXPECT_EQ(m.getCrisisType(), 0); }},
      {"PartsOutOfRange",
       {{"Task0_NumAchieved", 1 << 30},
        {"TownLevel3_Building2State", 9},
        {"TownLevel1_Building1State", -4},
        {"MyStockMarket_State", 5},
        {"MyStockMarket_StockPrice", 0},
        {"MyStockMarket_StocksPurchasedPrice", 75},
        {"MyStockMarket_PurchaseVolume", 40},
        {"QuizQuestion5_QuitCount", -8}},
       [](MainLayer& m) {
         // Progress stops at the task's target, 10 for this task.
         EXPECT_EQ(m.GetTask(0)->GetProgressCount(), 10);
         // Building states are not moved to the nearer end: 9 reads as 0, and in the first
         // building of level 1 a -4 reads as 1.
         EXPECT_EQ(Town()->GetBuildingState(3, 2), 0);
         EXPECT_EQ(Town()->GetBuildingState(1, 1), 1);
         StockMarket* mine = m.GetMyStockMarket();
         EXPECT_EQ(mine->state, 1);
         // Only the lower bound is checked, as the price can move while the game runs.
         EXPECT_GE(mine->StockPrice, 1);
         EXPECT_EQ(mine->StocksPurchasedPrice, 100);
         EXPECT_EQ(mine->PurchaseVolume, 3);
         EXPECT_EQ(m.GetQuizQuestion(5)->GetQuitCount(), 0);
       }},
      {"HostileStockMarkets",
       {{"MyStockMarket_State", 1},
        {"MyStockMarket_StockPrice", std::string("nan")},
        {"MyStockMarket_Stocks", std::string("-40")},
        {"FBFriendsStockMarketCount", 100000},
        {"FBFriendsStockMarketId3", std::string("3")},
        {"FriendsStockMarket3_State", 1},
        {"FriendsStockMarket3_StockPrice", -9},
        {"FriendsStockMarket3_Stocks", std::string("-1")},
        {"FriendsStockMarket3_Dividends", std::string("NaN")}},
       [](MainLayer& m) {
         StockMarket* mine = m.GetMyStockMarket();
         EXPECT_TRUE(mine->IsActive());
         EXPECT_GE(mine->StockPrice, 1);
         EXPECT_LE(mine->StockPrice, 50);
         EXPECT_TRUE(mine->Stocks.IsZero());
         // Must stop the test on failure, because the next line indexes the list.
         ASSERT_EQ(m.GetFriendsStockMarkets().size(), static_cast<size_t>(kMaxSavedListCount));
         // Friends' markets are numbered from 0, so the keys with a 3 belong to index 3, unlike
         // the gift and invitation lists, which start at 1.
         StockMarket* friends = m.GetFriendsStockMarkets()[3];
         EXPECT_EQ(friends->friendId, "3");
         EXPECT_GE(friends->StockPrice, 1);
         EXPECT_TRUE(friends->Stocks.IsZero());
         EXPECT_TRUE(friends->Dividends.IsZero());
       }},
      {"ClockSetBack",
       {{"Timestamp", std::string("900000000.000000")},
        {"LastDailyDoubleTime", std::string("800000000.000000")},
        {"NextFreeSpinAndWinTime", std::string("990000000.000000")},
        {"CrisisOccurrenceTime", std::string("990000000.000000")},
        {"SkillLearnDoneTime", std::string("990000000.000000")}},
       [](MainLayer& m) {
         // Due times may lie at most one wait ahead, last times not ahead at all. Left as stored,
         // 990000000 would be 290000000 seconds away, more than nine years. The 200 seconds leave
         // room for the clock moving on through the frames and the restart before the second
         // check.
         EXPECT_LE(m.getSkillLearnDoneTime(), kNow + m.GetSkillLearnTime(m.getSkillLevel()) + 200);
         EXPECT_LE(m.Timestamp, kNow + 200);
         EXPECT_LE(m.LastDailyDoubleTime, kNow + 200);
         EXPECT_LE(m.NextFreeSpinAndWinTime, kNow + 43200 + 200);
         EXPECT_LE(m.getCrisisOccurrenceTime(), kNow + 28800 + 200);
       }},
      // Ids that fail the id check are dropped at load; a friend's market keeps its place (its
      // number is the position) with no id.
      {"HostileFriendIds",
       {{"FBInvitedFriendsCount", 4},
        {"FBInvitedFriendId1", std::string(65, '7')},
        {"FBInvitedFriendId2", std::string("../../x")},
        {"FBInvitedFriendId3", std::string("100000000000002")},
        {"FBInvitedFriendId4", std::string("a/b")},
        {"FBFailedToDeleteRequestIdCount", 1},
        {"FBFailedToDeleteRequestId1", std::string("req 1")},
        {"FBSentGiftFriendsCount", 2},
        {"FBSentGiftFriendId1", std::string("a/b")},
        {"FBSentGiftTimestamp1", std::string("5.000000")},
        {"FBSentGiftFriendId2", std::string("100000000000005")},
        {"FBSentGiftTimestamp2", std::string("6.000000")},
        {"FBInvitedStockholdersCount", 1},
        {"FBInvitedStockholdersId1", std::string("\xc3\xa9")},
        {"FBFriendsStockMarketCount", 2},
        {"FBFriendsStockMarketId0", std::string("../x")},
        {"FBFriendsStockMarketId1", std::string("100000000000008")}},
       [](MainLayer& m) {
         // The first id has nothing but digits and fails by its length of 65; the second and
         // fourth hold characters an id may not have. Only the third is left, and it moves to the
         // front.
         EXPECT_EQ(m.invitedFriends, std::vector<std::string>{"100000000000002"});
         ASSERT_NE(m.GetHead().friendsCountLabel, nullptr);
         // The label counts the friends that were kept, not the 4 in the stored count.
         EXPECT_EQ(m.GetHead().friendsCountLabel->getString(), "+1");
         EXPECT_TRUE(m.failedToDeleteRequestIds.empty());
         EXPECT_EQ(m.sentGiftFriendIds, std::vector<std::string>{"100000000000005"});
         // An id and its time are dropped together. Were only the id removed, the remaining friend
         // would be paired with the 5 of the other gift.
         EXPECT_EQ(m.sentGiftTimestamps, std::vector<double>{6});
         EXPECT_TRUE(m.invitedStockholders.empty());
         EXPECT_EQ(m.friendsStockMarketIds, (std::vector<std::string>{"", "100000000000008"}));
         EXPECT_EQ(m.GetFriendsStockMarkets().size(), 2u);
       }},
      {"ValuesOfTheWrongForm",
       {{"Cash", std::string("lots")},
        {"Oil", 5},
        {"AllowQuizToShow", std::string("maybe")},
        {"FBUserId", 3}},
       [](MainLayer& m) {
         // A value stored in another form than the one asked for counts as absent, so each field
         // takes its default: 0 for the amounts, true for the quiz switch, an empty text for the
         // user id.
         EXPECT_EQ(m.Cash, 0);
         EXPECT_TRUE(m.Oil.IsZero());
         EXPECT_TRUE(m.getAllowQuizToShow());
         EXPECT_EQ(m.getFBUserId(), "");
       }},
  };
  return cases;
}

class CorruptSaveTest : public GameTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSaveTest, LoadsAsTheNearestValidGame) {
  // The store has to be filled before Launch, which is when the game reads it.
  for (const auto& [key, value] : GetParam().keys) store.Put(key, value);
  Launch();
  ASSERT_NE(Main(), nullptr);
  GetParam().check(*Main());
  // It plays on, saves (autosave, background) and loads its own save again.
  for (int i = 0; i < 90; ++i) Frame(1.0f);
  Main()->OnApplicationEnterBackground();
  // The second load reads what the repaired game saved, so passing check again shows that the
  // repair also holds through a save.
  Restart();
  ASSERT_NE(Main(), nullptr);
  GetParam().check(*Main());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Saves, CorruptSaveTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

// A valid save, read back from the store as it was written, loads without a single change.
TEST_F(GameTest, ValidSaveLoadsExactlyAndNeedsNoRewrite) {
  Launch();
  Main()->AddCash(250, true);
  // Larger than 2^64, so the amount survives only if it is kept in full and not passed through a
  // 64-bit integer or a double.
  Main()->Oil.SetFromDecimal("4000000000000000000000000");
  Main()->SaveState(true, false);
  // Taken after the save, so the difference at the end counts only what the restart and the second
  // save wrote.
  const int writes = store.TotalWrites();
  Restart();
  EXPECT_EQ(Main()->Cash, 250);
  EXPECT_EQ(Main()->Oil.ToString(), "4000000000000000000000000");
  Main()->SaveState(true, false);
  // Only the time stamp moved (the restart ran a frame).
  EXPECT_EQ(store.TotalWrites(), writes + 1);
}

// A clock set back while the game was in the background: on the return every last time is at
// most now and every due time at most one of its waits ahead, as after a load.
TEST_F(GameTest, ClockSetBackWhileAwayKeepsEveryTimerWithinOneWait) {
  Launch();
  MainLayer& m = *Main();
  m.setSkillLevel(3);
  const double before = engine::Clock::shared().now();
  struct Due {
    const char* name;
    // Null for a time that is reached through a getter and setter; both loops below treat that row
    // separately.
    double* time;
    double wait;
  } due[] = {{"NextFreeGiftTime", &m.NextFreeGiftTime, 21600},
             {"NextFreeSpinAndWinTime", &m.NextFreeSpinAndWinTime, 43200},
             {"NextFreeQuizTicketTime", &m.NextFreeQuizTicketTime, 43200},
             {"SkillLearnDoneTime", nullptr, m.GetSkillLearnTime(3)}};
  // Puts every due time exactly one wait ahead, the furthest a valid game can have it, so the
  // clock change alone takes it out of range.
  for (const Due& d : due)
    if (d.time) *d.time = before + d.wait;
  // Relies on the skill row being the fourth in the table.
  m.setSkillLearnDoneTime(before + due[3].wait);
  m.setCrisisOccurrenceTime(before + 28800);
  m.setPackageLastTime(before);
  m.setVideoAdWatchedLastTime(before);
  m.OnApplicationEnterBackground();
  // Ten days back. The gift, due in 21600 seconds, would now be 885600 seconds away if nothing
  // corrected it.
  engine::Clock::shared().setFixed(before - 10 * 86400);
  m.OnApplicationEnterForeground();
  const double now = engine::Clock::shared().now();
  for (const Due& d : due) {
    const double time = d.time ? *d.time : m.getSkillLearnDoneTime();
    EXPECT_LE(time, now + d.wait + 1) << d.name;
    // The correction must not go too far either: a due time at or before now would hand out the
    // reward at once.
    EXPECT_GT(time, now) << d.name;
  }
  EXPECT_LE(m.getCrisisOccurrenceTime(), now + 28800 + 1);
  EXPECT_LE(m.getPackageLastTime(), now);
  EXPECT_LE(m.getVideoAdWatchedLastTime(), now);
  // Nothing is replayed for the negative absence.
  EXPECT_EQ(m.deltaStateAway, 0);
}

}  // namespace
