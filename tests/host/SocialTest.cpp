// The desktop social network offline and scripted, and the runner's request file format.
#include <unistd.h>

#include <filesystem>

#include "StandInTest.h"
#include "host/DesktopSocial.h"

namespace {

using standin::StandInTest;
using Events = std::vector<std::string>;

// Puts a DesktopSocial behind the host's bridge and collects its callbacks as text. The tests call
// it as the game would, run a frame, and compare the events. It is used in two ways: on its own,
// with a local network that may keep its state in a data folder, and scripted, where a log-in or
// fetch waits until the test answers it. Making a second object on the same folder stands for the
// next launch.
class DesktopSocialTest : public StandInTest {
 protected:
  // Also used to swap in the next launch's object; the bridge and the sink stay the same, so
  // events go on in one list.
  void install(host::DesktopSocial& s) {
    bridge.social = &s;
    host::install(&bridge, nullptr, &sink);
  }
  host::Bridge bridge;
  standin::SocialEvents sink;
};

TEST_F(DesktopSocialTest, BeforeALogInEveryRequestFailsOnTheNextFrame) {
  host::DesktopSocial social(false);
  install(social);
  social.init();
  social.fetchPendingGameRequests();
  social.gameRequest("Let's play Gushmore!", "Business with friends!", "", false);
  social.gameRequestActionSend("Take this surprise Gift!", "Send a Gift", "460357284615023",
                               std::string_view("7"));
  social.deletePendingGameRequest("r1");
  social.fetchMeDetails("id,first_name,last_name,name,gender");
  EXPECT_TRUE(sink.events.empty());  // never inside the call
  frame();
  // One failure per request in the order of the calls; init itself reports nothing.
  EXPECT_EQ(sink.events, (Events{"requests fail", "result -1 ", "result -1 ", "not deleted r1", "me fail"}));
  // False and not an empty optional: the network is there, but nobody is logged in.
  EXPECT_EQ(social.isLoggedIn(), false);
  EXPECT_EQ(social.getMeUserId(), std::string());
}

// In the window: a local network kept in the data folder, whose friends answer gifts with gifts.
TEST_F(DesktopSocialTest, TheLocalNetworkLogsInKeepsItAndItsFriendsSendGiftsBack) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gushmore-social-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    host::DesktopSocial social(false, dir.string());
    install(social);
    social.logIn();
    // Made before the log-in has been reported and yet it succeeds, so the log-in counts from the
    // call on.
    social.gameRequestActionAskFor("Please send me a Gift!", "Ask for a Gift", "460357284615023", true);
    frame();
    EXPECT_EQ(sink.events,
              (Events{"login ok", std::string("result 1 ") + host::DesktopSocial::kLocalFriendIds}));
    sink.events.clear();
    social.fetchPendingGameRequests();
    frame();
    // Both gifts come from the one request above, one from each friend it went to. The field
    // between message and sender is empty, hence the two bars.
    EXPECT_EQ(sink.events,
              (Events{"request local-1|Take this surprise Gift!||100000000000002",
                      "request local-2|Take this surprise Gift!||100000000000003", "requests ok"}));
    sink.events.clear();
    // Only the first gift is taken; the second must survive into the next launch.
    social.deletePendingGameRequest("local-1");
    frame();
    EXPECT_EQ(sink.events, Events{"deleted local-1"});
  }
  {
    // The next launch: still logged in, the gift not taken still waiting.
    sink.events.clear();
    host::DesktopSocial social(false, dir.string());
    install(social);
    EXPECT_EQ(social.isLoggedIn(), true);
    social.fetchPendingGameRequests();
    frame();
    EXPECT_EQ(sink.events,
              (Events{"request local-2|Take this surprise Gift!||100000000000003", "requests ok"}));
    // The log-out is kept as well: the third object on this folder starts logged out.
    social.logOut();
  }
  host::DesktopSocial social(false, dir.string());
  EXPECT_EQ(social.isLoggedIn(), false);
  std::filesystem::remove_all(dir);
}

// A data folder of the local network's own, removed afterwards.
class LocalNetworkTest : public DesktopSocialTest {
 protected:
  void SetUp() override {
    DesktopSocialTest::SetUp();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The switch is static and outlives the object, so it would otherwise reach into the tests
    // that follow.
    host::DesktopSocial::setFriendsActiveInScripts(false);
    std::filesystem::remove_all(dir);
    DesktopSocialTest::TearDown();
  }
  // The requests a fetch answers with now, as "message|sender".
  Events Fetch(host::DesktopSocial& social) {
    sink.events.clear();
    social.fetchPendingGameRequests();
    frame();
    Events out;
    for (const std::string& e : sink.events) {
      // Skips the closing "requests ok" and answers to earlier calls that arrive in the same
      // frame.
      if (e.rfind("request ", 0) != 0) continue;
      const size_t bar = e.find('|');
      const size_t third = e.find('|', bar + 1);
      // An event reads "request id|message||sender". The first piece is the text between the first
      // two bars, and the rest begins with the third bar, giving "message|sender". This works only
      // while the field between them is empty.
      out.push_back(e.substr(bar + 1, third - bar - 1) + e.substr(third + 1));
    }
    return out;
  }
  static void Ask(host::DesktopSocial& social) {
    social.gameRequestActionAskFor("Please send me a Gift!", "Ask for a Gift", "460357284615023", true);
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gushmore-friends-" + std::to_string(::getpid()));
};

// Ends in a bar so that adding a friend's id gives the form that Fetch returns.
constexpr const char* kGift = "Take this surprise Gift!|";
const std::string kFriendA = "100000000000002", kFriendB = "100000000000003";

TEST_F(LocalNetworkTest, EachFriendAnswersAsksAndGiftsWithOneGiftADayKeptInTheDataFolder) {
  {
    host::DesktopSocial social(false, dir.string());
    install(social);
    social.logIn();
    Ask(social);
    Ask(social);
    social.gameRequestActionSend("Take this surprise Gift!", "Send a Gift", "460357284615023", false);
    // Two asks and a gift were sent to both friends, but each answers with one gift in all.
    EXPECT_EQ(Fetch(social), (Events{kGift + kFriendA, kGift + kFriendB}));
    social.deletePendingGameRequest("local-1");
    social.deletePendingGameRequest("local-2");
    frame();
  }
  // The next launch, a second short of a day later: the friends still remember today's gift.
  engine::Clock::shared().advance(86400 - 1);
  // Needs no log-in of its own, since the first launch's is kept in the folder.
  host::DesktopSocial social(false, dir.string());
  install(social);
  Ask(social);
  EXPECT_EQ(Fetch(social), Events{});
  // Exactly 86400 seconds have now passed since the first gifts, and that is enough for new ones.
  engine::Clock::shared().advance(1);
  Ask(social);
  Ask(social);
  EXPECT_EQ(Fetch(social), (Events{kGift + kFriendA, kGift + kFriendB}));
}

TEST_F(LocalNetworkTest, TwoMinutesAfterALogInEachFriendAsksInvitesAndInvestsOnceADay) {
  const std::string ask = "Please send me a Gift!|", invite = "Invest in my stocks in Gushmore!|",
                    invest = "I'm investing in your stocks in Gushmore!|";
  // In the order they arrive: by kind first, then by friend.
  const Events all{ask + kFriendA,    ask + kFriendB,    invite + kFriendA,
                   invite + kFriendB, invest + kFriendA, invest + kFriendB};
  host::DesktopSocial social(false, dir.string());
  install(social);
  EXPECT_EQ(Fetch(social), Events{});  // not logged in: nobody writes
  social.logIn();
  engine::Clock::shared().advance(100);
  // 100 seconds are short of the two minutes; the 30 that follow make it 130.
  EXPECT_EQ(Fetch(social), Events{});
  engine::Clock::shared().advance(30);
  EXPECT_EQ(Fetch(social), all);
  // The six requests are numbered from local-1 on. They are deleted so that the next fetches show
  // only new ones.
  for (int i = 1; i <= 6; ++i) social.deletePendingGameRequest("local-" + std::to_string(i));
  engine::Clock::shared().advance(3600);
  EXPECT_EQ(Fetch(social), Events{});  // once a day
  engine::Clock::shared().advance(86400);
  // The requests are new ones, which compare equal because Fetch leaves their ids out.
  EXPECT_EQ(Fetch(social), all);
}

TEST_F(LocalNetworkTest, HeadlessTheFriendsKeepQuietUntilTurnedOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Emptied for each pass, or the second would start with the log-in kept by the first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    host::DesktopSocial::setFriendsActiveInScripts(on);
    host::DesktopSocial social(true, dir.string());
    install(social);
    social.logIn();
    // A scripted log-in does not complete by itself, so it is answered here.
    social.answerLogin(true);
    Ask(social);
    // Well past the two minutes after which the friends write on their own.
    engine::Clock::shared().advance(600);
    const Events got = Fetch(social);
    if (on) {
      EXPECT_EQ(got.size(), 8u);  // two gifts, then the six requests of the day
      // The friends have answered the fetch, so nothing is left for a script to do.
      EXPECT_FALSE(social.fetchWaiting());
    } else {
      EXPECT_EQ(got, Events{});
      EXPECT_TRUE(social.fetchWaiting());  // the script answers it
    }
  }
}

TEST_F(DesktopSocialTest, ScriptedLogInWaitsForItsAnswer) {
  host::DesktopSocial social(true);
  install(social);
  social.logIn();
  // Time alone must not bring an answer, however long the game waits.
  runFor(10);
  EXPECT_TRUE(sink.events.empty());
  EXPECT_TRUE(social.loginWaiting());
  social.answerLogin(true);
  // The waiting ends with the answer itself, while the game hears of it only in the next frame.
  EXPECT_FALSE(social.loginWaiting());
  frame();
  EXPECT_EQ(sink.events, Events{"login ok"});
  EXPECT_EQ(social.isLoggedIn(), true);
  EXPECT_EQ(social.getMeUserId(), std::string(host::DesktopSocial::kLocalUserId));
  EXPECT_NE(social.getMeDetails()->find(std::string("id=") + host::DesktopSocial::kLocalUserId),
            std::string::npos);

  // Logged in, request dialogs go to the local friends.
  social.gameRequestActionAskFor("Please send me a Gift!", "Ask for a Gift", "460357284615023", true);
  frame();
  EXPECT_EQ(sink.events.back(), std::string("result 1 ") + host::DesktopSocial::kLocalFriendIds);

  social.logOut();
  EXPECT_EQ(social.isLoggedIn(), false);
  social.logIn();
  social.answerLogin(false);
  frame();
  EXPECT_EQ(sink.events.back(), "login fail");
  // A failed log-in leaves the state as the log-out before it set it.
  EXPECT_EQ(social.isLoggedIn(), false);
}

TEST_F(DesktopSocialTest, ScriptedRequestsAnswerTheFetchAndLaterOnesAndCanBeDeleted) {
  host::DesktopSocial social(true);
  install(social);
  social.fetchPendingGameRequests();
  frame();
  // Nobody is logged in, yet the fetch is held for the script and not failed at once.
  EXPECT_TRUE(social.fetchWaiting());
  EXPECT_TRUE(sink.events.empty());
  social.answerPendingRequests(
      {{"r1", "Let's play Gushmore!", "111", ""}, {"r2", "Invest in my stocks in Gushmore!", "222", ""}});
  frame();
  EXPECT_EQ(sink.events, (Events{"request r1|Let's play Gushmore!||111",
                                 "request r2|Invest in my stocks in Gushmore!||222", "requests ok"}));
  sink.events.clear();
  social.deletePendingGameRequest("r1");
  // The second delete finds nothing left and says so, without disturbing the other request.
  social.deletePendingGameRequest("r1");
  // Answered at once from what remains of the scripted list; the script is not asked again.
  social.fetchPendingGameRequests();
  frame();
  EXPECT_EQ(sink.events, (Events{"deleted r1", "not deleted r1",
                                 "request r2|Invest in my stocks in Gushmore!||222", "requests ok"}));
}

TEST(PendingRequestFileTest, ParsesTabSeparatedLines) {
  std::vector<host::PendingRequest> out;
  std::string error;
  // Takes in the allowed forms: a comment, an empty line, a Windows line end, an optional fourth
  // field and a last line without an end.
  ASSERT_TRUE(host::parsePendingRequests(
      "# id, message, sender\n\nr1\tLet's play Gushmore!\t111\r\nr2\tPlease send me a Gift!\t222\tdata\n"
      "r3\t\t333",
      out, error))
      << error;
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].requestId, "r1");
  EXPECT_EQ(out[0].message, "Let's play Gushmore!");
  EXPECT_EQ(out[0].senderId, "111");
  EXPECT_EQ(out[1].third, "data");
  EXPECT_EQ(out[2].message, "");  // an empty message is the network's business

  struct Bad {
    std::string text;
    const char* line;
  };
  for (const Bad& bad :
       {Bad{"r1 Let's play 111\n", "line 1"}, Bad{"r1\tm\t1\nr2\tm\n", "line 2"},
        Bad{"# c\nr1\tm\t1\ta\tb\n", "line 2"}, Bad{"r1\t" + std::string(5000, 'x') + "\t1\n", "line 1"}}) {
    std::vector<host::PendingRequest> ignored;
    EXPECT_FALSE(host::parsePendingRequests(bad.text, ignored, error));
    EXPECT_NE(error.find(bad.line), std::string::npos) << error;
  }
}

}  // namespace
