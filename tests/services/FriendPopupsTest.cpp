// The friends' request popups: the sender's picture (cached, downloaded, fitted to the frame, and
// dropped when it comes for a closed showing) and the ask-for-gift popup from the request to the
// gift sent, failed or paced.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/ParticleEffect.h"
#include "game/StockMarket.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "services/AskForGiftFromFriendLayer.h"
#include "services/FriendInvestsInStocksLayer.h"
#include "services/GiftFromFriendLayer.h"
#include "services/StockholderInviteLayer.h"
#include "tests/services/FriendsFixture.h"

namespace {

namespace fs = std::filesystem;
using host::PendingRequest;
using Ask = AskForGiftFromFriendLayer;
using Gift = GiftFromFriendLayer;

class FriendPopupsTest : public FriendsTest {
 protected:
  void SetUp() override {
    FriendsTest::SetUp();
    FacebookManager::Instance()->LogIn([](bool) {});
    fakeHost.deliverLogin(true);
  }
  // A start of play that fetches these requests, then the frame that opens the first one's popup.
  void Fetch(const std::vector<PendingRequest>& requests) {
    Main()->FBFetchPendingGameRequests();
    fakeHost.deliverPending(requests, true);
    Frame();
  }
  // A picture of w by h pixels, as the network sends it.
  static std::vector<uint8_t> PictureBytes(int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    engine::Image image;
    EXPECT_TRUE(image.initRaw(w, h, 4, pixels.data()));
    const fs::path path =
        fs::temp_directory_path() / ("gushmore-picture-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(image.savePng(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return bytes;
  }
  void AnswerDownload(size_t index, std::vector<uint8_t> body, bool ok = true) {
    ASSERT_LT(index, http.pending.size());
    engine::HttpResponse response;
    response.succeeded = ok;
    response.status = ok ? 200 : 404;
    response.body = std::move(body);
    http.complete(http.pending[index].id, response);
  }
  int Deleted() const { return fakeHost.count("deletePendingGameRequest"); }
  Ask* AskPopup() { return Screen<Ask>(30); }
};

TEST_F(FriendPopupsTest, ThePictureIsDownloadedCachedFittedAndTakenFromTheCacheNextTime) {
  Fetch({{"r1", FacebookManager::kAskForGiftMessage, "301", ""}});
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 30);
  ASSERT_EQ(http.urls.size(), 1u);
  EXPECT_NE(http.urls[0].find("/301/picture?width=256&height=256"), std::string::npos) << http.urls[0];
  EXPECT_EQ(AskPopup()->GetPicture(), nullptr);
  EXPECT_TRUE(AskPopup()->GetPlaceholderLabel()->isVisible());

  AnswerDownload(0, PictureBytes(50, 50));
  Frames(40);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "fb_profile_picture_301.jpg"));
  engine::Sprite* picture = AskPopup()->GetPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getTag(), FBRequestLayer::kTagPicture);
  engine::Sprite* frame = AskPopup()->GetPictureFrame();
  EXPECT_FLOAT_EQ(picture->getScale(), frame->getContentSize().width * frame->getScale() /
                                           picture->getContentSize().width * 0.93f);

  // Closing drops the picture; the next showing for that friend reads the cache, no download.
  Press(AskPopup(), FullscreenLayer::kTagBack);
  EXPECT_EQ(AskPopup()->GetPicture(), nullptr);
  Fetch({{"r2", FacebookManager::kAskForGiftMessage, "301", ""}});
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 30);
  Frames(40);
  EXPECT_EQ(http.urls.size(), 1u);
  EXPECT_NE(AskPopup()->GetPicture(), nullptr);
}

TEST_F(FriendPopupsTest, APictureForAClosedShowingOrTooLargeOrFailedChangesNothingOnScreen) {
  Fetch({{"r1", FacebookManager::kAskForGiftMessage, "302", ""}});
  ASSERT_EQ(http.pending.size(), 1u);
  Press(AskPopup(), FullscreenLayer::kTagBack);
  Fetch({{"r2", FacebookManager::kAskForGiftMessage, "303", ""}});
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 30);
  ASSERT_EQ(http.pending.size(), 2u);
  // The first friend's picture arrives while the second friend's popup shows: only cached.
  AnswerDownload(0, PictureBytes(40, 40));
  Frames(40);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "fb_profile_picture_302.jpg"));
  EXPECT_EQ(AskPopup()->GetPicture(), nullptr);
  // A body over 2 MB is not decoded, a failed answer leaves the "?".
  AnswerDownload(0, std::vector<uint8_t>(FBRequestLayer::kMaxPictureBytes + 1, 0));
  Frames(10);
  EXPECT_FALSE(fs::exists(folder_ / "fb_profile_picture_303.jpg"));
  EXPECT_EQ(AskPopup()->GetPicture(), nullptr);
  EXPECT_TRUE(AskPopup()->GetPlaceholderLabel()->isVisible());
}

TEST_F(FriendPopupsTest, SendingAGiftStampsThatFriendDeletesTheRequestAndCannotBeLeftHalfway) {
  const double general = Main()->GetPlayWithFriendsCanSendGiftTimeLeft();
  Fetch({{"r1", FacebookManager::kAskForGiftMessage, "304", ""}});
  Ask* popup = AskPopup();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 30);
  EXPECT_EQ(popup->GetState(), Ask::kStateAsk);
  EXPECT_TRUE(popup->GetSendMenuItem()->isEnabled());
  EXPECT_EQ(popup->GetQuestionLabel()->getString(), "Do you want to send a free gift now?");
  EXPECT_EQ(Played("playwithfriends_activate"), 1);

  Press(popup, Ask::kTagSend);
  EXPECT_EQ(popup->GetState(), Ask::kStateSending);
  const host::Call* send = fakeHost.last("gameRequestActionSend");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(std::get<std::string>(send->args[0]), "Take this surprise Gift!");
  EXPECT_EQ(std::get<std::string>(send->args[1]), "Send a Gift");
  EXPECT_EQ(std::get<std::string>(send->args[2]), "460357284615023");
  EXPECT_EQ(std::get<std::string>(send->args[3]), "304");
  // While the dialog is up the popup stays.
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 30);

  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "304");
  EXPECT_EQ(popup->GetState(), Ask::kStateSent);
  EXPECT_EQ(popup->GetQuestionLabel()->getString(), "Gift sent to your friend!");
  EXPECT_EQ(Deleted(), 1);
  EXPECT_FALSE(Main()->CanPlayWithFriendsSendGift("304"));
  EXPECT_NEAR(Main()->GetPlayWithFriendsCanSendGiftTimeLeft(), general, 1);
  EXPECT_EQ(Played("share_rewarded"), 1);
  const host::Call* event = fakeHost.last("appEvent");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(std::get<std::string>(event->args[0]), "gift_send");
  // A repeated answer changes nothing; closing deletes nothing more.
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "304");
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Deleted(), 1);
}

TEST_F(FriendPopupsTest, AFailedSendCanBeTriedAgainAndClosingKeepsTheRequestPending) {
  Fetch({{"r1", FacebookManager::kAskForGiftMessage, "305", ""}});
  Ask* popup = AskPopup();
  Press(popup, Ask::kTagSend);
  fakeHost.deliverGameRequestResult(host::kGameRequestFailed, "");
  EXPECT_EQ(popup->GetState(), Ask::kStateFailed);
  EXPECT_EQ(popup->GetQuestionLabel()->getString(), "Failed to send a gift. Try again?");
  EXPECT_TRUE(popup->GetSendMenuItem()->isEnabled());
  EXPECT_EQ(Played("notenoughcash"), 1);
  Press(popup, Ask::kTagSend);
  EXPECT_EQ(popup->GetState(), Ask::kStateSending);
  fakeHost.deliverGameRequestResult(host::kGameRequestNotSent, "");
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Deleted(), 0);
  EXPECT_EQ(FacebookManager::Instance()->GetPendingGameRequestsCount(), 1);
  EXPECT_TRUE(Main()->CanPlayWithFriendsSendGift("305"));
}

TEST_F(FriendPopupsTest, AFriendGiftedAnHourAgoWaitsWithACountdownThatEnablesTheButton) {
  Main()->SetPlayWithFriendsSentGiftNow(std::string("306"));
  engine::Clock::shared().setFixed(Now() + 3600);
  Fetch({{"r1", FacebookManager::kAskForGiftMessage, "306", ""}});
  Ask* popup = AskPopup();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 30);
  EXPECT_FALSE(popup->GetSendMenuItem()->isEnabled());
  EXPECT_EQ(popup->GetQuestionLabel()->getString(), "You need to wait before you send a gift again.");
  EXPECT_FLOAT_EQ(popup->GetQuestionLabel()->getScale(), 0.8f);
  Frame();
  const std::string countdown = popup->GetSendMenuItem()->GetLabel2Text();
  EXPECT_EQ(countdown.rfind("22h 59m", 0), 0u) << countdown;  // a few frames after 23 hours
  // A tap on the waiting button sends nothing.
  Press(popup, Ask::kTagSend);
  EXPECT_EQ(fakeHost.count("gameRequestActionSend"), 0);

  engine::Clock::shared().setFixed(Now() + 23 * 3600);
  Frame();
  EXPECT_TRUE(popup->GetSendMenuItem()->isEnabled());
  EXPECT_EQ(popup->GetQuestionLabel()->getString(), "Do you want to send a free gift now?");
  EXPECT_EQ(Played("skill_learned"), 1);
  // Declining deletes the request.
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Deleted(), 1);
}

// A gift request waits while another screen is up; the gift popup then opens on a known draw.
class GiftPopupTest : public FriendPopupsTest {
 protected:
  Gift* OpenGift(long seed) {
    // The friends screen the gift leads to would pay its first-connection cash.
    Main()->setFBFirstTimeCashDone(true);
    Menus()->ShowMenu(MenuLayerId::Stats);
    Fetch({{"r1", FacebookManager::kGiftMessage, "401", ""}});
    srand48(seed);
    return Open<Gift>(29);
  }
  // The first seed from 1 whose first draw gives this d.
  static long SeedFor(long d) {
    for (long seed = 1;; ++seed) {
      srand48(seed);
      if (lrand48() % 6 == d) return seed;
    }
  }
};

TEST_F(GiftPopupTest, EachDrawPaysItsGiftOnceCollectedThenDeletesTheRequestAndLeadsToTheFriends) {
  fakeHost.setResult("isLoggedIn", true);
  Main()->AddOil(1000000);
  const struct {
    long d;
    int kind;
    const char* amount;  // "" for the oil's short form
  } rows[] = {{1, Gift::kGiftSpin, "1 spin"}, {4, Gift::kGiftCash, "4 "}, {5, Gift::kGiftOil, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.d);
    const BigNumber hour = Main()->GetProductionPerTime(3600);
    Gift* popup = OpenGift(SeedFor(row.d));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGiftKind(), row.kind);
    if (row.kind == Gift::kGiftOil) {
      EXPECT_EQ(popup->GetGiftOil(), hour);
      EXPECT_EQ(popup->GetAmountLabel()->getString(), FormatCashTextShortWithPostfix(hour) + " ");
    } else {
      EXPECT_EQ(popup->GetAmountLabel()->getString(), row.amount);
    }
    const int cash = Main()->Cash;
    const int spins = Main()->getSpinAndWinSpinsCount();
    BigNumber oil;
    oil.Set(Main()->Oil);
    const int deleted = Deleted();
    Press(popup, Gift::kTagCollect);
    Press(popup, Gift::kTagCollect);  // a second tap takes nothing more
    EXPECT_EQ(popup->GetState(), Gift::kStateCollecting);
    Frames(40);
    EXPECT_EQ(Main()->Cash, cash + (row.kind == Gift::kGiftCash ? 4 : 0));
    EXPECT_EQ(Main()->getSpinAndWinSpinsCount(), spins + (row.kind == Gift::kGiftSpin ? 1 : 0));
    if (row.kind == Gift::kGiftOil) {
      BigNumber expected;
      expected.Set(oil);
      expected.Add(hour);
      EXPECT_EQ(Main()->Oil, expected);
    }
    EXPECT_EQ(Deleted(), deleted + 1);
    EXPECT_EQ(Played("cash_add"), 1);
    // The player's own daily gift can go out: the friends screen takes the popup's place.
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 28);
    Menus()->HideOverlayMenu(false);
    audio.calls.clear();
  }
}

TEST_F(GiftPopupTest, AfterTodaysGiftsWentOutTheCollectedPopupClosesItselfASecondLater) {
  fakeHost.setResult("isLoggedIn", true);
  Main()->SetPlayWithFriendsSentGiftNow(std::vector<std::string>{"999"});
  Gift* popup = OpenGift(SeedFor(0));
  Press(popup, Gift::kTagCollect);
  Frames(40);
  EXPECT_EQ(popup->GetState(), Gift::kStateClosing);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 29);
  Frames(70);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(GiftPopupTest, NotLoggedInItOffersToConnectAndClosingKeepsTheGiftPending) {
  fakeHost.setResult("isLoggedIn", false);
  Gift* popup = OpenGift(1);
  Frames(40);
  EXPECT_EQ(popup->GetState(), Gift::kStateConnect);
  const int cash = Main()->Cash;
  Press(popup, Gift::kTagCollect);
  EXPECT_EQ(popup->GetState(), Gift::kStateConnect);
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Deleted(), 0);
  EXPECT_EQ(Main()->Cash, cash);
  EXPECT_EQ(FacebookManager::Instance()->GetPendingGameRequestsCount(), 1);
  // Connecting leads to the friends screen.
  popup = Open<Gift>(29);
  Press(popup, Gift::kTagConnect);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 28);
}

TEST_F(FriendPopupsTest, AcceptingAnInvitationAddsTheFriendsMarketWithTenCashDecliningPaysNothing) {
  Main()->GetMyStockMarket()->EnterStockMarket();
  Fetch({{"r1", FacebookManager::kStockholderInviteMessage, "501", ""},
         {"r2", FacebookManager::kStockholderInviteMessage, "502", ""}});
  auto* popup = Screen<StockholderInviteLayer>(31);
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 31);
  EXPECT_EQ(popup->GetQuestionLabel()->getString(), "Do you want to invest in your friend's stocks?");
  const int cash = Main()->Cash;
  audio.calls.clear();
  Press(popup, StockholderInviteLayer::kTagYes);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  ASSERT_EQ(Main()->GetFriendsStockMarkets().size(), 1u);
  EXPECT_EQ(Main()->GetFriendsStockMarkets()[0]->friendId, "501");
  EXPECT_EQ(Main()->Cash, cash + 10);
  EXPECT_EQ(Played("share_rewarded"), 1);
  EXPECT_EQ(Deleted(), 1);
  // The second friend's invitation, declined.
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 31);
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Main()->GetFriendsStockMarkets().size(), 1u);
  EXPECT_EQ(Main()->Cash, cash + 10);
  EXPECT_EQ(Deleted(), 2);
}

// A new fetch while a popup is open (the game came back to the front) may list other requests
// first: the popup answers, pays for and deletes its own request only, or closes without effect.
TEST_F(GiftPopupTest, APopupActsOnlyOnTheRequestItOpenedOnAfterANewFetch) {
  fakeHost.setResult("isLoggedIn", true);
  Main()->SetPlayWithFriendsSentGiftNow(std::vector<std::string>{"999"});
  auto refetch = [this](const std::vector<PendingRequest>& requests) {
    Main()->FBFetchPendingGameRequests();
    fakeHost.deliverPending(requests, true);
  };
  // Its request is listed again, after another one: that is the one collected and deleted.
  Gift* popup = OpenGift(SeedFor(0));
  refetch(
      {{"r0", FacebookManager::kInvestMessage, "400", ""}, {"r1", FacebookManager::kGiftMessage, "401", ""}});
  int cash = Main()->Cash;
  Press(popup, Gift::kTagCollect);
  Frames(40);
  EXPECT_EQ(Main()->Cash, cash + 4);
  ASSERT_EQ(Deleted(), 1);
  EXPECT_EQ(std::get<std::string>(fakeHost.last("deletePendingGameRequest")->args[0]), "r1");
  ASSERT_EQ(FacebookManager::Instance()->GetPendingGameRequestsCount(), 1);
  EXPECT_EQ(FacebookManager::Instance()->GetPendingGameRequest(0)->requestId, "r0");

  // Its request is gone: collecting closes the popup, pays nothing and deletes nothing.
  Menus()->HideOverlayMenu(false);
  popup = OpenGift(SeedFor(0));
  refetch({{"r2", FacebookManager::kInvestMessage, "402", ""}});
  cash = Main()->Cash;
  Press(popup, Gift::kTagCollect);
  Frames(40);
  EXPECT_EQ(Main()->Cash, cash);
  EXPECT_EQ(Deleted(), 1);
  // The other request then opens its own popup.
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 32);

  // An invitation whose request is gone adds no market when accepted.
  Menus()->HideOverlayMenu(false);
  Main()->GetMyStockMarket()->EnterStockMarket();
  Fetch({{"r3", FacebookManager::kStockholderInviteMessage, "501", ""}});
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 31);
  refetch({{"r4", FacebookManager::kStockholderInviteMessage, "502", ""}});
  cash = Main()->Cash;
  Press(Screen<StockholderInviteLayer>(31), StockholderInviteLayer::kTagYes);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_TRUE(Main()->GetFriendsStockMarkets().empty());
  EXPECT_EQ(Main()->Cash, cash);
  EXPECT_EQ(Deleted(), 1);
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 31);
}

// With the platforms, so that a derrick produces the hour of oil.
class InvestPopupTest : public FriendPopupsTest {
 protected:
  void SetUp() override {
    RegisterPlatforms();
    FriendPopupsTest::SetUp();
  }
  void TearDown() override {
    FriendPopupsTest::TearDown();
    GameManager::SetPlatformFactory(nullptr);
  }
};

TEST_F(InvestPopupTest, AFriendsInvestmentPaysTheHourOfOilOfItsOpeningThenInvitesBackOnlyOnce) {
  auto* derrick = dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(0));
  ASSERT_NE(derrick, nullptr);
  derrick->NumOfItems = 1;
  derrick->State = 4;
  Main()->GetMyStockMarket()->EnterStockMarket();
  Fetch({{"r1", FacebookManager::kInvestMessage, "601", ""},
         {"r2", FacebookManager::kInvestMessage, "601", ""}});
  using Invest = FriendInvestsInStocksLayer;
  auto* popup = Screen<Invest>(32);
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 32);
  EXPECT_TRUE(Main()->getSendGiftIntroductionDone());
  BigNumber hour;
  hour.Set(Main()->GetProductionPerTime(3600));
  ASSERT_FALSE(hour.IsZero());
  EXPECT_EQ(popup->GetBonusOil(), hour);
  EXPECT_EQ(popup->GetAmountLabel()->getString(), FormatCashTextShortWithPostfix(hour) + " ");
  // Production rises while the popup is up (a friend invited): it pays what it showed.
  Main()->UpdatePlayWithFriendsInvitedList({"699"});
  EXPECT_NE(Main()->GetProductionPerTime(3600), hour);
  BigNumber oil;
  oil.Set(Main()->Oil);
  Press(popup, Invest::kTagCollect);
  Press(popup, Invest::kTagCollect);  // once only
  Frames(40);
  BigNumber expected;
  expected.Set(oil);
  expected.Add(hour);
  EXPECT_EQ(Main()->Oil, expected);
  EXPECT_EQ(Played("cash_add"), 1);
  EXPECT_EQ(popup->GetState(), Invest::kStateInviteBack);
  EXPECT_EQ(Deleted(), 0);  // only closing deletes
  const int cash = Main()->Cash;
  Press(popup, Invest::kTagYes);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  ASSERT_EQ(Main()->GetFriendsStockMarkets().size(), 1u);
  EXPECT_EQ(Main()->Cash, cash + 10);
  EXPECT_EQ(Deleted(), 1);

  // The same friend invests again: another popup with its own hour of oil, but no second invitation.
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 32);
  BigNumber second;
  second.Set(Main()->GetProductionPerTime(3600));
  EXPECT_EQ(popup->GetBonusOil(), second);
  oil.Set(Main()->Oil);
  Press(popup, Invest::kTagCollect);
  Frames(40);
  expected.Set(oil);
  expected.Add(second);
  EXPECT_EQ(Main()->Oil, expected);
  EXPECT_EQ(popup->GetState(), Invest::kStateDone);
  EXPECT_TRUE(popup->GetBackMenuItem()->isVisible());
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Deleted(), 2);
  EXPECT_EQ(Main()->GetFriendsStockMarkets().size(), 1u);
}

TEST_F(InvestPopupTest, TheCollectFlightBurstsAtTheButtonFliesItsTrailAndHandsBothBackOnHiding) {
  fakeHost.setResult("isLoggedIn", true);
  // The collected gift closes itself rather than leading to the friends screen.
  Main()->SetPlayWithFriendsSentGiftNow(std::vector<std::string>{"999"});
  for (int menu : {29, 32}) {
    SCOPED_TRACE(menu);
    Fetch({{"r" + std::to_string(menu),
            menu == 29 ? FacebookManager::kGiftMessage : FacebookManager::kInvestMessage, "701", ""}});
    ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), menu);
    auto* popup = Screen<FBRequestLayer>(menu);
    EXPECT_EQ(popup->GetFirstEffect(), nullptr);
    Press(popup, 45);
    ParticleEffect* burst = popup->GetFirstEffect();
    ParticleEffect* trail = popup->GetSecondEffect();
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(burst->GetKind(), 0);
    EXPECT_EQ(trail->GetKind(), 1);
    EXPECT_EQ(burst->GetParentNode(), popup);
    // Both start at the collect button; the trail heads for the middle at the back item's height.
    const engine::Vec2 from = burst->GetPosition();
    EXPECT_EQ(trail->GetPosition(), from);
    Frame();
    const engine::Vec2 to{engine::Window::shared().visibleSize().width / 2,
                          popup->GetBackMenuItem()->getPositionY()};
    const engine::Vec2 step = trail->GetPosition();
    EXPECT_GT(std::abs(step.y - from.y), 0.f);
    EXPECT_NEAR((step.x - from.x) * (to.y - from.y), (step.y - from.y) * (to.x - from.x), 0.01f);
    Frames(40);
    // Landed where the reward goes, and stopped.
    engine::Node* landing =
        menu == 29 ? static_cast<engine::Node*>(popup->GetCashLineIcon())
                   : static_cast<engine::Node*>(Screen<FriendInvestsInStocksLayer>(32)->GetOilIcon());
    // (The oil icon slides out meanwhile, sideways.)
    EXPECT_FLOAT_EQ(trail->GetPosition().y, landing->getPosition().y);
    for (auto n = trail->GetSystems().head; n; n = n->next) EXPECT_FALSE(n->value->isActive());
    Menus()->HideOverlayMenu(false);
    EXPECT_TRUE(burst->IsFree());
    EXPECT_TRUE(trail->IsFree());
    EXPECT_EQ(popup->GetFirstEffect(), nullptr);
  }
}

}  // namespace
