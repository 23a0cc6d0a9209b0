// The pending requests of the social network as the main loop takes them: fetched at the start of
// play, classified by message, shown or deleted, and a failed deletion tried again.
#include "services/AskForGiftFromFriendLayer.h"
#include "services/FBRequestLayer.h"
#include "services/GiftFromFriendLayer.h"
#include "services/PlayWithFriendsLayer.h"
#include "services/ServiceScreens.h"
#include "services/SocialNetworkManager.h"
#include "services/SocialServices.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using host::PendingRequest;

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
  SocialNetworkManager* Manager() { return SocialNetworkManager::Get(); }
  // A new start of play: the refetch, answered by the host with these requests.
  void Fetch(const std::vector<PendingRequest>& requests) {
    MainLayer::GetOfflineServices()->FetchPendingGameRequests();
    EXPECT_FALSE(Main()->pendingRequestsFetched);
    fakeHost.deliverPending(requests, true);
  }
};

TEST(SocialRequestKinds, TheExactMessagesOnly) {
  const struct {
    const char* message;
    int kind;
  } rows[] = {{"Take this surprise Gift!", social::kGiftRequest},
              {"Please send me a Gift!", social::kAskForGiftRequest},
              {"Invest in my stocks in Gushmore!", social::kInvestorInvite},
              {"I'm investing in your stocks in Gushmore!", social::kEnterStockMarket},
              {"take this surprise gift!", social::kUnknownRequest},
              {"Take this surprise Gift! ", social::kUnknownRequest},
              {"", social::kUnknownRequest}};
  for (const auto& row : rows) {
    FacebookGameRequestDetails details;
    details.message = row.message;
    EXPECT_EQ(social::GetRequestKind(&details), row.kind) << row.message;
  }
  EXPECT_EQ(social::GetRequestKind(nullptr), social::kUnknownRequest);
}

TEST_F(SocialRequestsTest, StartOfPlayFetchedTheRequests) {
  ASSERT_NE(Manager(), nullptr);
  EXPECT_GE(fakeHost.count("fetchPendingGameRequests"), 1);
  Fetch({{"r1", "Take this surprise Gift!", "friend1", ""}, {"r2", "hello", "friend2", "x"}});
  EXPECT_TRUE(Main()->pendingRequestsFetched);
  ASSERT_EQ(Manager()->GetPendingGameRequestsCount(), 2);
  EXPECT_EQ(Manager()->GetPendingGameRequest(1)->data, "x");
  EXPECT_EQ(Manager()->GetPendingGameRequest(2), nullptr);
  // A new fetch forgets the old list.
  Fetch({});
  EXPECT_EQ(Manager()->GetPendingGameRequestsCount(), 0);
}

TEST_F(SocialRequestsTest, HostWithoutTheFetchEndsItAtOnce) {
  fakeHost.setMissing("fetchPendingGameRequests");
  MainLayer::GetOfflineServices()->FetchPendingGameRequests();
  EXPECT_TRUE(Main()->pendingRequestsFetched);
  EXPECT_EQ(Manager()->GetPendingGameRequestsCount(), 0);
}

TEST_F(SocialRequestsTest, GiftOpensItsPopupAndTakingItDeletesTheRequest) {
  Fetch({{"r1", social::kGiftMessage, "friend1", ""}});
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 29);
  auto* popup = Screen<GiftFromFriendLayer>(29);
  EXPECT_FALSE(popup->IsIntroduction());
  EXPECT_EQ(popup->GetSenderId(), "friend1");
  Press(popup, FBRequestLayer::kTagAccept);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(fakeHost.count("deletePendingGameRequest"), 1);
  EXPECT_EQ(Manager()->GetPendingGameRequestsCount(), 0);  // dropped at once
  // The host could not delete it: it is remembered, and deleted unseen when it comes back.
  fakeHost.deliverDeletePendingGameRequest(false, "r1");
  EXPECT_EQ(Main()->failedToDeleteRequestIds, std::vector<std::string>{"r1"});
  Fetch({{"r1", social::kGiftMessage, "friend1", ""}});
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(fakeHost.count("deletePendingGameRequest"), 2);
  fakeHost.deliverDeletePendingGameRequest(true, "r1");
  EXPECT_TRUE(Main()->failedToDeleteRequestIds.empty());
}

TEST_F(SocialRequestsTest, UnknownRequestsAreDeletedUnseen) {
  Fetch({{"r9", "Something else", "friend9", ""}});
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Manager()->GetPendingGameRequestsCount(), 0);
  EXPECT_EQ(fakeHost.count("deletePendingGameRequest"), 1);
}

TEST_F(SocialRequestsTest, AskForGiftIsSentOnceADayPerFriend) {
  Fetch({{"a1", social::kAskForGiftMessage, "friend3", ""}});
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 30);
  Press(Screen<AskForGiftFromFriendLayer>(30), FBRequestLayer::kTagAccept);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Main()->sentGiftFriendIds, std::vector<std::string>{"friend3"});
  ASSERT_EQ(Main()->sentGiftTimestamps.size(), 1u);
  EXPECT_DOUBLE_EQ(Main()->sentGiftTimestamps[0], Now());
  EXPECT_FALSE(social::CanSendGift("friend3"));
  EXPECT_TRUE(social::CanSendGift("friend4"));
  // The same friend asks again in this session: the request is deleted without a popup.
  fakeHost.deliverPending({{"a2", social::kAskForGiftMessage, "friend3", ""}}, true);
  Main()->askForGiftList = {"friend3"};
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Manager()->GetPendingGameRequestsCount(), 0);
  // More than a day later the gift may go again.
  engine::Clock::shared().setFixed(Now() + social::kGiftInterval + 1);
  EXPECT_TRUE(social::CanSendGift("friend3"));
}

TEST_F(SocialRequestsTest, GiftScreenWithNoGiftPendingIsTheSendGiftIntroduction) {
  auto* popup = Open<GiftFromFriendLayer>(29);
  EXPECT_TRUE(popup->IsIntroduction());
  EXPECT_TRUE(Main()->getSendGiftIntroductionDone());
  Press(popup, FBRequestLayer::kTagAccept);
  EXPECT_EQ(fakeHost.count("deletePendingGameRequest"), 0);
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(SocialRequestsTest, InvitationPopupsDeleteTheirRequestOnBack) {
  Fetch({{"s1", social::kEnterStockMarketMessage, "friend5", ""}});
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 32);
  Press(Screen<FBRequestLayer>(32), FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(fakeHost.count("deletePendingGameRequest"), 1);
}

TEST_F(SocialRequestsTest, PlayWithFriendsHasTwelveEmptySlots) {
  auto* screen = Screen<PlayWithFriendsLayer>(28);
  ASSERT_NE(screen, nullptr);
  for (int i = 0; i < PlayWithFriendsLayer::kFriendSlotCount; ++i) {
    ASSERT_NE(screen->GetFriendSlot(i), nullptr) << i;
    EXPECT_EQ(screen->GetFriendSlot(i)->slotNumber, -1);
    EXPECT_TRUE(screen->GetFriendSlot(i)->friendId.empty());
  }
  EXPECT_EQ(screen->GetFriendSlot(12), nullptr);
  EXPECT_EQ(screen->GetFriendSlot(-1), nullptr);
}

}  // namespace
