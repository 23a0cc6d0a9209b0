// The pending requests of the social network as the main loop takes them: fetched at the start of
// play, told apart by their exact messages, shown one at a time or deleted, a failed deletion tried
// again at the next fetch; the friends' lists that request results feed; ids the game may not use.
#include <algorithm>

#include "engine/Label.h"
#include "framework/FacebookManager.h"
#include "game/StockMarket.h"
#include "services/AskForGiftFromFriendLayer.h"
#include "services/FBRequestLayer.h"
#include "services/GiftFromFriendLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using host::PendingRequest;

constexpr const char* kGift = FacebookManager::kGiftMessage;
constexpr const char* kAsk = FacebookManager::kAskForGiftMessage;
constexpr const char* kInvite = FacebookManager::kStockholderInviteMessage;
constexpr const char* kInvest = FacebookManager::kInvestMessage;

class SocialRequestsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
    // Nothing else opens by itself.
    Main()->NextFreeGiftTime = Main()->NextFreeSpinAndWinTime = Now() + 1e6;
    Main()->NextFreeQuizTicketTime = 0;
    Main()->setCrisisOccurrenceTime(Now() + 1e6);
    Main()->setCrisisType(0);
    Menus()->HideOverlayMenu(false);
  }
  FacebookManager* Facebook() { return FacebookManager::Instance(); }
  // A new start of play: the refetch, answered by the host with these requests.
  void Fetch(const std::vector<PendingRequest>& requests) {
    Main()->FBFetchPendingGameRequests();
    EXPECT_FALSE(Main()->pendingRequestsFetched);
    fakeHost.deliverPending(requests, true);
  }
  std::vector<std::string> DeletedIds() {
    std::vector<std::string> ids;
    for (const host::Call& c : fakeHost.calls())
      if (c.method == "deletePendingGameRequest" && !c.missing)
        ids.push_back(std::get<std::string>(c.args[0]));
    return ids;
  }
  // Deals with each popup the loop opens as a player would, until none opens; the menus in order.
  std::vector<int> PlayThroughPopups() {
    std::vector<int> opened;
    int last = -1;
    for (int i = 0; i < 400; ++i) {
      Frame();
      const int menu = Menus()->GetCurrentOverlayMenuId();
      const bool opens = menu != last;
      last = menu;
      if (menu < 0) {
        if (Facebook()->GetPendingGameRequestsCount() == 0) break;
        continue;
      }
      // A collected gift leads to the friends screen: the player leaves it.
      if (menu == 28) {
        Menus()->HideOverlayMenu(false);
        continue;
      }
      if (opens) opened.push_back(menu);
      // The gift is collected, the ask answered with a gift sent, the invitations declined.
      if (menu == 29) {
        if (opens) Press(Screen<MenuLayer>(menu), GiftFromFriendLayer::kTagCollect);
      } else if (menu == 30) {
        Press(Screen<MenuLayer>(menu), AskForGiftFromFriendLayer::kTagSend);
        fakeHost.deliverGameRequestResult(host::kGameRequestSent, "");
        Press(Screen<MenuLayer>(menu), FullscreenLayer::kTagBack);
      } else {
        Press(Screen<MenuLayer>(menu), FullscreenLayer::kTagBack);
      }
      // Closed at once: the next popup may open in the next frame.
      if (menu != 29) last = -1;
    }
    return opened;
  }
};

TEST(SocialRequestKinds, TheExactMessagesOnly) {
  const struct {
    const char* message;
    int kind;  // 1 gift, 2 ask, 3 investor invitation, 4 investment, 0 none
  } rows[] = {{"Take this surprise Gift!", 1},
              {"Please send me a Gift!", 2},
              {"Invest in my stocks in Gushmore!", 3},
              {"I'm investing in your stocks in Gushmore!", 4},
              {"take this surprise gift!", 0},
              {"Take this surprise Gift! ", 0},
              {"Let's play Gushmore!", 0},
              {"", 0}};
  for (const auto& row : rows) {
    FacebookGameRequestDetails details("r", "", "s", row.message);
    const int kind = MainLayer::IsGiftGameRequest(&details)               ? 1
                     : MainLayer::IsAskForGameRequest(&details)           ? 2
                     : MainLayer::IsInvestorInviteGameRequest(&details)   ? 3
                     : MainLayer::IsEnterStockMarketGameRequest(&details) ? 4
                                                                          : 0;
    EXPECT_EQ(kind, row.kind) << row.message;
  }
  EXPECT_FALSE(MainLayer::IsGiftGameRequest(nullptr));
}

TEST_F(SocialRequestsTest, AHostWithoutTheFetchNeverReportsItFetched) {
  fakeHost.setMissing("fetchPendingGameRequests");
  Main()->FBFetchPendingGameRequests();
  Frame();
  EXPECT_FALSE(Main()->pendingRequestsFetched);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(SocialRequestsTest, ThreeOfEachKindOpenTheirPopupsInTurnAndAreDeleted) {
  int loggedIn = 0;
  Facebook()->LogIn([&](bool ok) { loggedIn += ok; });
  fakeHost.deliverLogin(true);
  EXPECT_EQ(loggedIn, 1);
  fakeHost.setResult("isLoggedIn", true);
  Main()->GetMyStockMarket()->EnterStockMarket();  // invitations to a friend's market need one's own
  std::vector<PendingRequest> requests;
  int n = 0;
  for (const char* message : {kGift, kAsk, kInvite, kInvest}) {
    for (int i = 0; i < 3; ++i, ++n)
      requests.push_back({"r" + std::to_string(n), message, "10" + std::to_string(n), ""});
  }
  requests.push_back({"r99", "Take this surprise Gift!!", "1099", ""});  // no kind: deleted unseen
  Fetch(requests);
  const int cash = Main()->Cash;
  EXPECT_EQ(PlayThroughPopups(), (std::vector<int>{29, 29, 29, 30, 30, 30, 31, 31, 31, 32, 32, 32}));
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) expected.push_back("r" + std::to_string(i));
  expected.push_back("r99");
  EXPECT_EQ(DeletedIds(), expected);
  EXPECT_EQ(Facebook()->GetPendingGameRequestsCount(), 0);
  // The three asking friends got their gifts, each paced for a day.
  EXPECT_EQ(Main()->sentGiftFriendIds, (std::vector<std::string>{"103", "104", "105"}));
  EXPECT_FALSE(Main()->CanPlayWithFriendsSendGift("103"));
  EXPECT_GE(Main()->Cash, cash);
}

TEST_F(SocialRequestsTest, AFailedDeletionIsRetriedUnseenAtTheNextFetch) {
  fakeHost.setResult("isLoggedIn", true);
  Fetch({{"r1", kGift, "201", ""}});
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 29);
  Press(Screen<GiftFromFriendLayer>(29), GiftFromFriendLayer::kTagCollect);
  for (int i = 0; i < 40; ++i) Frame();
  Menus()->HideOverlayMenu(false);
  EXPECT_EQ(Facebook()->GetPendingGameRequestsCount(), 0);  // dropped at once
  fakeHost.deliverDeletePendingGameRequest(false, "r1");
  EXPECT_EQ(Main()->failedToDeleteRequestIds, std::vector<std::string>{"r1"});
  // It comes back with the next start of play and is deleted without a popup.
  Fetch({{"r1", kGift, "201", ""}});
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(DeletedIds(), (std::vector<std::string>{"r1", "r1"}));
  fakeHost.deliverDeletePendingGameRequest(true, "r1");
  EXPECT_TRUE(Main()->failedToDeleteRequestIds.empty());
}

TEST_F(SocialRequestsTest, IdsTheGameMayNotUseAreRefusedEverywhereButTheRequestIsDeleted) {
  const std::string longId(70, '7');
  const std::vector<std::string> bad = {"../x", "a/b", "", longId};
  std::vector<PendingRequest> requests;
  for (size_t i = 0; i < bad.size(); ++i) {
    requests.push_back({"s" + std::to_string(i), kGift, bad[i], ""});     // a bad sender
    requests.push_back({bad[i], kInvest, "30" + std::to_string(i), ""});  // a bad request id
  }
  Main()->GetMyStockMarket()->EnterStockMarket();
  Fetch(requests);
  const int cash = Main()->Cash;
  EXPECT_TRUE(PlayThroughPopups().empty());  // no popup, so no reward and no picture
  EXPECT_EQ(DeletedIds().size(), requests.size());
  EXPECT_EQ(Main()->Cash, cash);
  for (const std::string& id : bad) fakeHost.deliverDeletePendingGameRequest(false, id);
  EXPECT_TRUE(Main()->failedToDeleteRequestIds.empty());  // never kept in the save

  // The consumers of request results take none of them either.
  std::vector<std::string> recipients = bad;
  Main()->UpdatePlayWithFriendsInvitedList(recipients);
  Main()->UpdatePlayWithFriendsInvitedStockholdersList(recipients);
  Main()->SetPlayWithFriendsSentGiftNow(recipients);
  Main()->FBOnGameRequestGetFriendsStockMarket(GameRequestSent, recipients);
  Main()->PlayWithFriendsUserLogIn("../x");
  EXPECT_TRUE(Main()->invitedFriends.empty());
  EXPECT_TRUE(Main()->invitedStockholders.empty());
  EXPECT_TRUE(Main()->sentGiftFriendIds.empty());
  EXPECT_TRUE(Main()->friendsStockMarketIds.empty());
  EXPECT_TRUE(Main()->GetFriendsStockMarkets().empty());
  EXPECT_EQ(Main()->getFBUserId(), "");
  EXPECT_EQ(Main()->Cash, cash);
}

TEST_F(SocialRequestsTest, RecipientsWithEmptyPiecesGiveTheConsumersTheRealIdsOnly) {
  std::vector<std::string> invited;
  Facebook()->GameRequest(FacebookManager::kInviteMessage, FacebookManager::kInviteTitle, "", false,
                          [&](int result, std::vector<std::string>& ids) {
                            if (result == GameRequestSent) Main()->UpdatePlayWithFriendsInvitedList(ids);
                          });
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "1,,2,");
  EXPECT_EQ(g_GameRequestResultUsersList, (std::vector<std::string>{"1", "", "2", ""}));
  EXPECT_EQ(Main()->invitedFriends, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Main()->GetHead().friendsCountLabel->getString(), "+2");
  // Known ids change nothing.
  Main()->GetHead().friendsCountLabel->setString("x");
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "2,1");
  EXPECT_EQ(Main()->GetHead().friendsCountLabel->getString(), "x");

  // Two new friends' markets at once: indexes n and n + 1, 10 cash each, one sound.
  Main()->GetMyStockMarket()->EnterStockMarket();
  const int cash = Main()->Cash;
  audio.calls.clear();
  std::vector<std::string> investors = {"1", "", "2", ""};
  Main()->FBOnGameRequestGetFriendsStockMarket(GameRequestSent, investors);
  ASSERT_EQ(Main()->GetFriendsStockMarkets().size(), 2u);
  EXPECT_EQ(Main()->GetFriendsStockMarkets()[1]->friendId, "2");
  EXPECT_TRUE(Main()->GetFriendsStockMarkets()[1]->IsActive());
  EXPECT_EQ(Main()->Cash, cash + 20);
  EXPECT_EQ(std::count_if(audio.calls.begin(), audio.calls.end(),
                          [](const engine::RecordingAudio::Call& c) {
                            return c.path.find("share_rewarded") != std::string::npos;
                          }),
            1);
  // The same friends again: nothing.
  Main()->FBOnGameRequestGetFriendsStockMarket(GameRequestSent, investors);
  EXPECT_EQ(Main()->GetFriendsStockMarkets().size(), 2u);
  EXPECT_EQ(Main()->Cash, cash + 20);
}

TEST_F(SocialRequestsTest, GiftPacingIsStrictlyMoreThanADay) {
  Main()->SetPlayWithFriendsSentGiftNow(std::string("5"));
  EXPECT_TRUE(Main()->CanPlayWithFriendsSendGift("6"));
  EXPECT_EQ(Main()->GetPlayWithFriendsCanSendGiftTimeLeft("6"), 0);
  engine::Clock::shared().setFixed(Now() + 86400);
  EXPECT_FALSE(Main()->CanPlayWithFriendsSendGift("5"));
  engine::Clock::shared().setFixed(Now() + 0.5);
  EXPECT_TRUE(Main()->CanPlayWithFriendsSendGift("5"));
  EXPECT_LT(Main()->GetPlayWithFriendsCanSendGiftTimeLeft("5"), 0);
  // After a log-out the batch time is 0: long negative, and allowed.
  Main()->PlayWithFriendsLogOut();
  EXPECT_LT(Main()->GetPlayWithFriendsCanSendGiftTimeLeft(), -1e6);
  EXPECT_TRUE(Main()->CanPlayWithFriendsSendGift());
}

TEST_F(SocialRequestsTest, LoggingInAsAnotherUserEmptiesOnlyTheInvitedFriends) {
  Main()->PlayWithFriendsUserLogIn("11");
  std::vector<std::string> ids = {"1", "2"};
  Main()->UpdatePlayWithFriendsInvitedList(ids);
  Main()->UpdatePlayWithFriendsInvitedStockholdersList(ids);
  Main()->PlayWithFriendsUserLogIn("11");
  EXPECT_EQ(Main()->invitedFriends.size(), 2u);
  Main()->PlayWithFriendsUserLogIn("12");
  EXPECT_TRUE(Main()->invitedFriends.empty());
  EXPECT_EQ(Main()->invitedStockholders.size(), 2u);
  Main()->failedToDeleteRequestIds = {"r1"};
  Main()->PlayWithFriendsLogOut();
  EXPECT_EQ(Main()->getFBUserId(), "");
  EXPECT_TRUE(Main()->invitedStockholders.empty());
  EXPECT_EQ(Main()->failedToDeleteRequestIds, std::vector<std::string>{"r1"});
}

TEST_F(SocialRequestsTest, GiftScreenWithNoGiftPendingIsTheSendGiftIntroduction) {
  auto* popup = Open<GiftFromFriendLayer>(29);
  EXPECT_TRUE(popup->IsIntroduction());
  EXPECT_TRUE(Main()->getSendGiftIntroductionDone());
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  // Its send button leads to the friends screen; nothing is deleted.
  Open<GiftFromFriendLayer>(29);
  Press(popup, GiftFromFriendLayer::kTagSend);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 28);
  EXPECT_EQ(fakeHost.count("deletePendingGameRequest"), 0);
}

}  // namespace
