// The play-with-friends screen: connecting (with its one-time cash), inviting, sending and asking
// for gifts, the friends count and bonus lines; the friend pictures downloaded one at a time after
// the own picture, drifting in their boxes and sending up "oil"; answers that come for pictures
// the screen has dropped.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/FacebookManager.h"
#include "host/LocalPictures.h"
#include "services/PlayWithFriendsLayer.h"
#include "tests/services/FriendsFixture.h"

namespace {

namespace fs = std::filesystem;
using P = PlayWithFriendsLayer;

// The log-ins and the bridge's getMeUserId share this id, which also names the cached picture file
// and the download the tests look for.
constexpr const char* kMe = "900";

// The tests play both outside parties by hand. fakeHost holds back a log-in or request result
// until a deliver call, and http holds each download until it is completed, so a test chooses the
// state the screen is in when an answer arrives.
class PlayWithFriendsTest : public FriendsTest {
 protected:
  void SetUp() override {
    FriendsTest::SetUp();
    // Set before a screen opens, because a successful log-in takes the player's id from this call.
    fakeHost.setResult("getMeUserId", std::string(kMe));
  }
  // 28 is the overlay menu id of the friends screen. A second call after the overlay was hidden
  // opens it again, which the tests use to see what survives closing.
  P* Show() { return Open<P>(28); }
  // The screen shown while the bridge reports a log-in.
  P* ShowLoggedIn() {
    // The flag has to be up before the screen opens, since the screen chooses between its Connect
    // layout and its logged-in layout from it.
    fakeHost.setResult("isLoggedIn", true);
    return Show();
  }
  // Answers the download asked for this user with a picture of side pixels (0: a failure).
  bool Answer(const std::string& userId, int side = 100) {
    // The slashes around the id make the match exact: "/10/picture" is not found in a request for
    // user 100. The first match is completed and the loop is left at once, so nothing walks the
    // pending list after complete may have changed it. The result is false when no download for
    // this user is waiting.
    for (const engine::FakeHttp::Pending& p : http.pending) {
      if (p.url.find("/" + userId + "/picture") == std::string::npos) continue;
      engine::HttpResponse response;
      response.succeeded = side > 0;
      response.status = side > 0 ? 200 : 404;
      if (side > 0) response.body = host::LocalPictureHttp::drawPicture(userId, side);
      return http.complete(p.id, response);
    }
    return false;
  }
  // This counts http.urls, which keeps requests that were already answered, unlike http.pending. A
  // picture downloaded, answered and asked for again therefore counts as 2.
  size_t Asked(const std::string& userId) const {
    size_t n = 0;
    for (const std::string& url : http.urls) n += url.find("/" + userId + "/picture") != std::string::npos;
    return n;
  }
  // Consecutive ids as strings: Ids(100, 3) gives "100", "101", "102", and a count of 0 gives an
  // empty list.
  static std::vector<std::string> Ids(int from, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back(std::to_string(from + i));
    return ids;
  }
  // A record without a picture on screen has a null frame, so counting the frames counts the
  // friends shown.
  int Shown(P* screen) const {
    int n = 0;
    for (int i = 0; i < P::kFriendSlotCount; ++i) n += screen->GetFriendPicture(i).frame != nullptr;
    return n;
  }
};

TEST_F(PlayWithFriendsTest, ConnectingLaysOutTheScreenPaysTenCashOnceAndLoggingOutEmptiesIt) {
  P* screen = Show();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetInviteMenuItem()->GetLabelText(), "Connect");
  EXPECT_FALSE(screen->GetInviteMenuItem()->GetLabel2()->isVisible());
  EXPECT_TRUE(screen->GetIntroLabel()->isVisible());
  EXPECT_FALSE(screen->GetBonusPerFriendLabel()->isVisible());
  EXPECT_FALSE(screen->GetSendGiftMenuItem()->isVisible());
  EXPECT_FALSE(screen->GetLogOutMenuItem()->isVisible());
  EXPECT_TRUE(screen->GetConnectRewardTextLabel()->isVisible());
  EXPECT_EQ(screen->GetTitleLabel()->getString(), "PLAY WITH FRIENDS");

  Press(screen, P::kTagInvite);
  EXPECT_EQ(fakeHost.count("logIn"), 1);
  // The button stays off from the press until the answer arrives, and both a success and a failure
  // turn it on again.
  EXPECT_FALSE(screen->GetInviteMenuItem()->isEnabled());
  // Read before the answer is delivered, so the difference further down is the log-in reward
  // alone.
  const int cash = Main()->Cash;
  fakeHost.setResult("isLoggedIn", true);
  fakeHost.deliverLogin(true);
  EXPECT_TRUE(screen->GetInviteMenuItem()->isEnabled());
  EXPECT_EQ(screen->GetInviteMenuItem()->GetLabelText(), "Invite Friends");
  // One button serves both states: it stands at x 400 as "Invite Friends" and at 768 as "Connect".
  EXPECT_FLOAT_EQ(screen->GetInviteMenuItem()->getPositionX(), 400);
  EXPECT_FALSE(screen->GetIntroLabel()->isVisible());
  EXPECT_FALSE(screen->GetConnectRewardTextLabel()->isVisible());
  EXPECT_TRUE(screen->GetLogOutMenuItem()->isVisible());
  EXPECT_TRUE(screen->GetSendGiftMenuItem()->isEnabled());
  EXPECT_EQ(screen->GetSendGiftMenuItem()->GetLabel2Text(), "max once a day");
  EXPECT_TRUE(screen->GetAskForGiftMenuItem()->isVisible());
  EXPECT_EQ(Main()->Cash, cash + 10);
  EXPECT_TRUE(Main()->getFBFirstTimeCashDone());
  EXPECT_TRUE(Main()->getSendGiftIntroductionDone());
  EXPECT_EQ(Main()->getFBUserId(), kMe);
  EXPECT_EQ(Played("cash_add"), 1);
  EXPECT_EQ(screen->GetBonusPerFriendLabel()->getString(), "Invite friends to increase oil production!");
  EXPECT_EQ(Asked(kMe), 1u);
  ASSERT_NE(screen->GetOwnPictureFrame(), nullptr);
  // The own picture has been asked for but not answered, so the frame still shows its placeholder.
  EXPECT_TRUE(screen->GetPlaceholderLabel()->isVisible());

  // Two friends are added so that the log-out has a count to bring back to zero.
  Main()->UpdatePlayWithFriendsInvitedList({"11", "12"});
  Press(screen, P::kTagLogOut);
  EXPECT_EQ(fakeHost.count("logOut"), 1);
  EXPECT_EQ(screen->GetFriendsCountLabel()->getString(), "0 ");
  EXPECT_EQ(screen->GetInviteMenuItem()->GetLabelText(), "Connect");
  EXPECT_FLOAT_EQ(screen->GetInviteMenuItem()->getPositionX(), 768);
  EXPECT_EQ(screen->GetOwnPictureFrame(), nullptr);
  EXPECT_EQ(screen->GetOwnPicture(), nullptr);
  EXPECT_FALSE(screen->GetSendGiftMenuItem()->isVisible());
  EXPECT_EQ(Main()->getFBUserId(), "");

  // Connecting again pays nothing more, and the reward line stays away.
  fakeHost.setResult("isLoggedIn", false);
  // Closing and reopening makes the screen decide afresh whether to show the reward line. It stays
  // hidden because the record that the cash was paid outlives the log-out.
  Menus()->HideOverlayMenu(false);
  screen = Show();
  EXPECT_FALSE(screen->GetConnectRewardTextLabel()->isVisible());
  Press(screen, P::kTagInvite);
  fakeHost.setResult("isLoggedIn", true);
  fakeHost.deliverLogin(true);
  EXPECT_EQ(Main()->Cash, cash + 10);
  // A failed log-in only gives the button back.
  Press(screen, P::kTagLogOut);
  fakeHost.setResult("isLoggedIn", false);
  Press(screen, P::kTagInvite);
  fakeHost.deliverLogin(false);
  EXPECT_TRUE(screen->GetInviteMenuItem()->isEnabled());
  EXPECT_EQ(screen->GetInviteMenuItem()->GetLabelText(), "Connect");
}

TEST_F(PlayWithFriendsTest, TheLineBelowTheHeadCountsFriendsAndTheirBonus) {
  // Each friend adds ten per cent, so 25 friends give +250%, and only a count of exactly one takes
  // the singular word. The trailing blanks belong to the label strings.
  const struct {
    int friends;
    const char* count;
    const char* word;
    const char* bonus;
  } rows[] = {{0, "0 ", "friends", "+0% "}, {1, "1 ", "friend", "+10% "}, {25, "25 ", "friends", "+250% "}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.friends);
    // Logging out empties the invited list, so the row's own ids alone make up its count.
    Main()->PlayWithFriendsLogOut();
    Main()->PlayWithFriendsUserLogIn(kMe);
    Main()->UpdatePlayWithFriendsInvitedList(Ids(100, row.friends));
    P* screen = ShowLoggedIn();
    EXPECT_EQ(screen->GetFriendsCountLabel()->getString(), row.count);
    EXPECT_EQ(screen->GetFriendsWordLabel()->getString(), row.word);
    EXPECT_EQ(screen->GetBonusValueLabel()->getString(), row.bonus);
    // The word right behind the count.
    engine::Label* count = screen->GetFriendsCountLabel();
    // The content size is unscaled, so it has to be multiplied by the label's scale: a count 40
    // wide at scale 0.5 puts the word 20 units to the right of the count's position.
    EXPECT_FLOAT_EQ(screen->GetFriendsWordLabel()->getPositionX(),
                    count->getPositionX() + count->getContentSize().width * count->getScaleX());
    EXPECT_EQ(screen->GetBonusPerFriendLabel()->getString(),
              row.friends == 0 ? "Invite friends to increase oil production!"
                               : "Oil production bonus per friend: 10%");
    Menus()->HideOverlayMenu(false);
  }
}

TEST_F(PlayWithFriendsTest, InvitingSendsTheInvitationAndNewFriendsRaiseTheBonus) {
  Main()->PlayWithFriendsUserLogIn(kMe);
  P* screen = ShowLoggedIn();
  Press(screen, P::kTagInvite);
  // A copy of the call is not needed here, but the pointer has to be checked first: the arguments
  // are read through it.
  const host::Call* invite = fakeHost.last("gameRequest");
  ASSERT_NE(invite, nullptr);
  EXPECT_EQ(std::get<std::string>(invite->args[0]), "Let's play Gushmore!");
  EXPECT_EQ(std::get<std::string>(invite->args[1]), "Business with friends!");
  EXPECT_EQ(std::get<std::string>(invite->args[2]), "");
  EXPECT_FALSE(std::get<bool>(invite->args[3]));
  EXPECT_FALSE(screen->GetInviteMenuItem()->isEnabled());

  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "11,12,13");
  EXPECT_TRUE(screen->GetInviteMenuItem()->isEnabled());
  // The host reports the recipients as one comma-separated string. "11,12,13" splits into three
  // new ids, and 3 times 10 makes 30.
  EXPECT_EQ(Main()->GetPlayWithFriendsProductionBonus(), 30);
  EXPECT_EQ(screen->GetBonusValueLabel()->getString(), "+30% ");
  EXPECT_TRUE(screen->GetInvitedMessageLabel()->isVisible());
  EXPECT_EQ(screen->GetInvitedMessageLabel()->getString(), "You invited 3 new friends! Great!");
  EXPECT_FALSE(screen->GetBonusPerFriendLabel()->isVisible());
  EXPECT_EQ(Played("share_rewarded"), 1);
  // Five seconds after its pop-in the per-friend line comes back.
  Frames(60 * 5);
  // 300 frames are five seconds at 60 a second, but the message's five seconds start only after
  // its pop-in, so it is still up here. The extra half second below covers the pop-in.
  EXPECT_TRUE(screen->GetInvitedMessageLabel()->isVisible());
  Frames(30);
  EXPECT_FALSE(screen->GetInvitedMessageLabel()->isVisible());
  EXPECT_EQ(screen->GetBonusPerFriendLabel()->getString(), "Oil production bonus per friend: 10%");

  // One more; then only friends invited before: no message, no sound.
  Press(screen, P::kTagInvite);
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "13,14");
  // 13 was invited before, so only 14 counts as new and the message uses the singular.
  EXPECT_EQ(screen->GetInvitedMessageLabel()->getString(), "You invited 1 new friend! Great!");
  // Six seconds outlast the pop-in and the five seconds of showing, so a message visible after the
  // next invitation could not be a leftover of this one.
  Frames(60 * 6);
  Press(screen, P::kTagInvite);
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "11,12");
  EXPECT_FALSE(screen->GetInvitedMessageLabel()->isVisible());
  EXPECT_EQ(Played("share_rewarded"), 2);
  // A cancelled dialog gives the button back and changes nothing.
  Press(screen, P::kTagInvite);
  fakeHost.deliverGameRequestResult(host::kGameRequestNotSent, "");
  EXPECT_TRUE(screen->GetInviteMenuItem()->isEnabled());
  // The distinct ids so far are 11, 12, 13 and 14; the repeated ones were not counted twice.
  EXPECT_EQ(Main()->GetPlayWithFriendsInvitedCount(), 4);
}

TEST_F(PlayWithFriendsTest, AGiftGoesOutOnceADayAndAskingHasNoCooldown) {
  Main()->PlayWithFriendsUserLogIn(kMe);
  P* screen = ShowLoggedIn();
  Press(screen, P::kTagSendGift);
  const host::Call* send = fakeHost.last("gameRequestActionSend");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(std::get<std::string>(send->args[0]), "Take this surprise Gift!");
  EXPECT_EQ(std::get<std::string>(send->args[1]), "Send a Gift");
  EXPECT_EQ(std::get<std::string>(send->args[2]), "460357284615023");
  EXPECT_FALSE(std::get<bool>(send->args[3]));
  // A failed gift leaves the button as it was.
  fakeHost.deliverGameRequestResult(host::kGameRequestFailed, "");
  EXPECT_TRUE(screen->GetSendGiftMenuItem()->isEnabled());
  Press(screen, P::kTagSendGift);
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "21,22");
  EXPECT_FALSE(screen->GetSendGiftMenuItem()->isEnabled());
  // The pacing is kept for each recipient as well as for the button, so friend 21 is blocked by id
  // too.
  EXPECT_FALSE(Main()->CanPlayWithFriendsSendGift("21"));
  const host::Call* event = fakeHost.last("appEvent");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(std::get<std::string>(event->args[0]), "gift_send");
  // The countdown text is written by the frame update, so one frame has to pass before it is read.
  Frame();
  // rfind with position 0 matches only at the start of the text, which leaves whatever follows the
  // minutes unchecked.
  EXPECT_EQ(screen->GetSendGiftMenuItem()->GetLabel2Text().rfind("23h 59m", 0), 0u)
      << screen->GetSendGiftMenuItem()->GetLabel2Text();

  Press(screen, P::kTagAskForGift);
  const host::Call* ask = fakeHost.last("gameRequestActionAskFor");
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(std::get<std::string>(ask->args[0]), "Please send me a Gift!");
  EXPECT_EQ(std::get<std::string>(ask->args[1]), "Ask for a Gift");
  // Asking passes true here, where a gift and an invitation pass false.
  EXPECT_TRUE(std::get<bool>(ask->args[3]));
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "21");
  EXPECT_EQ(std::get<std::string>(fakeHost.last("appEvent")->args[0]), "gift_askfor");

  // A day later the button is still waiting; the first frame after that gives it back.
  engine::Clock::shared().setFixed(Now() + 86400 - 1);
  Frame();
  EXPECT_FALSE(screen->GetSendGiftMenuItem()->isEnabled());
  // 86400 - 1 + 2 puts the clock a second past the full day. Exactly 86400 seconds would not do,
  // as the pacing asks for strictly more than a day.
  engine::Clock::shared().setFixed(Now() + 2);
  Frame();
  EXPECT_TRUE(screen->GetSendGiftMenuItem()->isEnabled());
  EXPECT_EQ(screen->GetSendGiftMenuItem()->GetLabel2Text(), "max once a day");
}

TEST_F(PlayWithFriendsTest, FriendPicturesComeOneAtATimeAfterTheOwnAndDriftInTheirBoxes) {
  Main()->PlayWithFriendsUserLogIn(kMe);
  Main()->UpdatePlayWithFriendsInvitedList({"31", "32", "33"});
  P* screen = ShowLoggedIn();
  Frames(3);
  // Nothing for the friends until the own picture is there.
  ASSERT_EQ(http.pending.size(), 1u);
  // All three friends are queued already; they wait for the own picture and not for their ids.
  EXPECT_EQ(screen->GetPendingFriendIds().size(), 3u);
  ASSERT_TRUE(Answer(kMe, 256));
  Frames(5);
  ASSERT_NE(screen->GetOwnPicture(), nullptr);
  // The parent tells whether the picture is on screen. After a failed download the sprite exists
  // as well, but without a parent.
  EXPECT_EQ(screen->GetOwnPicture()->getParent(), screen);
  // The picture is stretched to 512 units wide whatever its size, then follows its frame's scale.
  // A content width of 256 gives a factor of 2, times the frame's scale.
  EXPECT_FLOAT_EQ(
      screen->GetOwnPicture()->getScaleX(),
      512 / screen->GetOwnPicture()->getContentSize().width * screen->GetOwnPictureFrame()->getScale());
  // The file is named after the user id, which is how a later showing finds the picture without a
  // download.
  EXPECT_TRUE(fs::is_regular_file(folder_ / "fb_profile_picture_900.jpg"));
  for (int shown = 0; shown < 3; ++shown) {
    SCOPED_TRACE(shown);
    ASSERT_EQ(http.pending.size(), 1u);  // one friend at a time
    EXPECT_EQ(Shown(screen), shown);
    // The URL is copied because the pending entry goes away once it is answered.
    const std::string url = http.pending[0].url;
    // The test does not assume which friend comes first, so it reads the id out of the request.
    // Adding 5 skips ".com/", and the ids used here have two digits.
    const std::string id = url.substr(url.find(".com/") + 5, 2);
    ASSERT_TRUE(Answer(id));
    Frames(5);
    EXPECT_EQ(Shown(screen), shown + 1);
  }
  EXPECT_TRUE(http.pending.empty());
  std::set<int> places;
  for (int i = 0; i < P::kFriendSlotCount; ++i) places.insert(screen->GetFriendPicture(i).slot);
  // The set drops duplicates, so twelve entries mean that no two records share a place, the ones
  // still without a picture included.
  EXPECT_EQ(places.size(), 12u);

  // A 100-pixel picture fills 93 % of its frame once popped in, and never leaves its box.
  Frames(30);
  // 600 frames are ten seconds, checked frame by frame so that a short excursion cannot slip
  // through between two checks.
  for (int frame = 0; frame < 600; ++frame) {
    Frame();
    for (int i = 0; i < 3; ++i) {
      const FriendProfilePicture& record = screen->GetFriendPicture(i);
      ASSERT_NE(record.picture, nullptr);
      const engine::Vec2 place = record.GetPositionForSlot();
      // The frame may drift 10 units to either side of its place; the 0.001 on top only absorbs
      // float rounding.
      ASSERT_LE(std::abs(record.frame->getPositionX() - place.x), 10.001f);
      ASSERT_LE(std::abs(record.frame->getPositionY() - place.y), 10.001f);
    }
  }
  const FriendProfilePicture& first = screen->GetFriendPicture(0);
  // The opening takes 0.34375 of the frame's width and the picture 0.93 of that. A frame 320 wide
  // has an opening of 110, so a picture 100 wide gets 110 / 100 * 0.93 = 1.023.
  EXPECT_NEAR(first.picture->getScale(),
              first.frame->getContentSize().width * 0.34375f / first.picture->getContentSize().width * 0.93f,
              1e-4);
  // Ten seconds of three pictures send up "oil", from a pool that stops growing.
  EXPECT_GT(screen->GetLiveMoneySymbolLabelCount() + screen->GetFreeMoneySymbolLabelCount(), 0u);
  // Live and free labels together are the whole pool. A sum of at most three after ten seconds
  // means that finished labels were used again.
  EXPECT_LE(screen->GetLiveMoneySymbolLabelCount() + screen->GetFreeMoneySymbolLabelCount(), 3u);

  // Hidden, the pictures go; shown again, they come from the cache without a download.
  const size_t asked = http.urls.size();
  Menus()->HideOverlayMenu(false);
  EXPECT_EQ(Shown(screen), 0);
  screen = Show();
  Frames(20);
  EXPECT_EQ(Shown(screen), 3);
  EXPECT_EQ(http.urls.size(), asked);
  // A tap on the own picture downloads it again.
  Press(screen, P::kTagOwnPicture);
  // The first showing made one request and the tap the second; reopening the screen added none.
  EXPECT_EQ(Asked(kMe), 2u);
}

TEST_F(PlayWithFriendsTest, WithMoreInvitedThanPlacesTwelveRandomOnesAreShownAndNobodyMoreIsQueued) {
  Main()->PlayWithFriendsUserLogIn(kMe);
  // Twenty friends, 100 to 119, for twelve places.
  Main()->UpdatePlayWithFriendsInvitedList(Ids(100, 20));
  P* screen = ShowLoggedIn();
  const std::vector<std::string> queued = screen->GetPendingFriendIds();
  EXPECT_EQ(queued.size(), 12u);
  // The draw must not pick a friend twice, as that would show one friend in two places; the set
  // would then be smaller than the queue.
  EXPECT_EQ(std::set<std::string>(queued.begin(), queued.end()).size(), 12u);
  Answer(kMe);
  for (int i = 0; i < 12; ++i) {
    Frames(5);
    ASSERT_EQ(http.pending.size(), 1u) << i;
    const std::string url = http.pending[0].url;
    // Three characters here, because these ids have three digits.
    Answer(url.substr(url.find(".com/") + 5, 3));
  }
  Frames(3);
  EXPECT_EQ(Shown(screen), 12);
  Press(screen, P::kTagInvite);
  // Two new friends arrive while all the places are taken. They count as invited, but must neither
  // enter the queue nor start a download.
  fakeHost.deliverGameRequestResult(host::kGameRequestSent, "500,501");
  EXPECT_TRUE(screen->GetPendingFriendIds().empty());
  Frames(3);
  EXPECT_TRUE(http.pending.empty());
}

TEST_F(PlayWithFriendsTest, AnswersForDroppedPicturesTouchNothingAndAFailureLetsTheQueueGoOn) {
  Main()->PlayWithFriendsUserLogIn(kMe);
  Main()->UpdatePlayWithFriendsInvitedList({"41", "42"});
  P* screen = ShowLoggedIn();
  Answer(kMe, 0);  // the own picture fails: the "?" stays
  Frames(5);
  EXPECT_TRUE(screen->GetPlaceholderLabel()->isVisible());
  // The sprite is there although its download failed; having no parent is what keeps it off the
  // screen.
  EXPECT_EQ(screen->GetOwnPicture()->getParent(), nullptr);
  // The first friend fails, the second still comes.
  ASSERT_EQ(http.pending.size(), 1u);
  const std::string url = http.pending[0].url;
  // Either friend may come first, so the failing one is read from the request and the other one is
  // derived from it.
  const std::string failed = url.substr(url.find(".com/") + 5, 2);
  Answer(failed, 0);
  Frames(5);
  ASSERT_EQ(http.pending.size(), 1u);
  const std::string other = failed == "41" ? "42" : "41";
  EXPECT_EQ(Asked(other), 1u);

  // The screen hides while that download is under way: the answer is only cached.
  Menus()->HideOverlayMenu(false);
  // Answer returning true shows that hiding the screen did not cancel the download: it was still
  // pending and could be completed.
  ASSERT_TRUE(Answer(other));
  Frames(3);
  EXPECT_TRUE(fs::is_regular_file(folder_ / ("fb_profile_picture_" + other + ".jpg")));
  EXPECT_EQ(Shown(screen), 0);
  for (int i = 0; i < P::kFriendSlotCount; ++i) EXPECT_EQ(screen->GetFriendPicture(i).picture, nullptr);

  // Logged out while a picture downloads, then in again on the open screen: the answer is
  // dropped and the new pictures get places.
  screen = Show();
  Frames(3);
  // The tap starts another download of the own picture, which makes it the newest entry in the
  // list.
  Press(screen, P::kTagOwnPicture);
  // back() on an empty list would be undefined, so the test stops here if nothing was asked for.
  ASSERT_FALSE(http.pending.empty());
  // The entry is copied so that its id stays usable whatever the log-out does to the list.
  const engine::FakeHttp::Pending late = http.pending.back();
  Press(screen, P::kTagLogOut);
  fakeHost.setResult("isLoggedIn", false);
  engine::HttpResponse response;
  response.succeeded = true;
  response.status = 200;
  // A valid picture is sent, so the log-out is the only reason left for it not to appear.
  response.body = host::LocalPictureHttp::drawPicture(kMe, 64);
  http.complete(late.id, response);
  Frames(3);
  EXPECT_EQ(screen->GetOwnPicture(), nullptr);
  Press(screen, P::kTagInvite);
  fakeHost.setResult("isLoggedIn", true);
  fakeHost.deliverLogin(true);
  for (int i = 0; i < P::kFriendSlotCount; ++i) EXPECT_GE(screen->GetFriendPicture(i).slot, 0) << i;
}

TEST_F(PlayWithFriendsTest, AnOilLabelCreepsThenRisesShrinksAndReturnsToThePool) {
  Main()->PlayWithFriendsUserLogIn(kMe);
  P* screen = ShowLoggedIn();
  MoneySymbolLabel* label = screen->CreateMoneySymbolLabel({500, 500}, "oil");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetLabel()->getString(), "oil");
  EXPECT_EQ(screen->GetLiveMoneySymbolLabelCount(), 1u);
  Frames(23);  // just under 0.4 s, creeping at 52 u/s
  // 23 frames are 0.383 seconds, and at 52 units a second the label has risen by about 19.93
  // units.
  EXPECT_NEAR(label->getPositionY() - 500, 52 * 23 / 60.0f, 0.01f);
  EXPECT_NEAR(label->getPositionX(), 500, 1e-3);
  Frames(9);  // past 0.5 s: shrinking
  // 23 + 9 = 32 frames are 0.533 seconds, so the shrinking that starts at 0.5 seconds is running
  // as an action on the inner label.
  EXPECT_GT(label->GetLabel()->getNumberOfRunningActions(), 0);
  Frames(16);  // 0.8 s: still there, fading from now on
  // 48 frames make 0.8 seconds, the point where the fade begins, so the label still counts as
  // live.
  EXPECT_EQ(screen->GetLiveMoneySymbolLabelCount(), 1u);
  Frames(18);  // a quarter second later
  // 66 frames make 1.1 seconds, past the end of the quarter-second fade at 1.05.
  EXPECT_EQ(screen->GetLiveMoneySymbolLabelCount(), 0u);
  EXPECT_EQ(screen->GetFreeMoneySymbolLabelCount(), 1u);
  // The label has left the scene, and the pool's hold on it is what keeps the pointer usable
  // below.
  EXPECT_EQ(label->getParent(), nullptr);
  // The next one is the same node, and a label the pool does not hold live is left alone.
  EXPECT_EQ(screen->CreateMoneySymbolLabel({0, 0}, "oil"), label);
  screen->OnMoneySymbolLabelDone(label);
  // The second call finds the label no longer live and must do nothing. Putting it into the free
  // list twice would later hand the same node to two callers.
  screen->OnMoneySymbolLabelDone(label);
  EXPECT_EQ(screen->GetFreeMoneySymbolLabelCount(), 1u);
}

}  // namespace
