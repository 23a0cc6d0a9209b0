// The fakes record what the game asks, answer what the test scripted, and can lack any method.
#include "StandInTest.h"
#include "host/FakeHost.h"
#include "plugins/FakeKit.h"

namespace {

using host::Arg;
using standin::StandInTest;

// Gives each test a FakeHost of its own, which notes every call with its class and arguments and
// then answers from the test's script or with a plain default. The first tests call the fake
// directly and read its record. Later ones install its bridge with a ScopedBridge, so that calls
// go through host::Host and answers come back to the sinks, at once or in the next frame. The
// remaining tests cover the state with nothing installed, and FakeKit, which offers the same kind
// of script and record for the plugins.
class FakeHostTest : public StandInTest {
 protected:
  host::FakeHost fake;
};

TEST_F(FakeHostTest, RecordsEachCallWithClassAndArguments) {
  fake.initAmazon("key", true, false);
  fake.sendEmail({"support@example.com", "Gushmore", ""});
  // The string_view has to be spelled out: a bare "42" would choose the bool overload, since C++
  // prefers turning a pointer into a bool to building a string_view.
  fake.gameRequestActionSend("Take this surprise Gift!", "Send a Gift", "460357284615023",
                             std::string_view("42"));
  fake.gameRequestActionSend("m", "t", "o", true);

  ASSERT_EQ(fake.calls().size(), 4u);
  EXPECT_EQ(fake.calls()[0].cls, "AdManager");
  EXPECT_EQ(fake.calls()[0].args, (std::vector<Arg>{std::string("key"), true, false}));
  // The host takes the e-mail as subject, body, recipient.
  EXPECT_EQ(fake.last("sendEmail")->args,
            (std::vector<Arg>{std::string("Gushmore"), std::string(""), std::string("support@example.com")}));
  // The count goes by method name, so it takes both overloads together.
  EXPECT_EQ(fake.count("gameRequestActionSend"), 2);
  // The two overloads differ in their last argument's type.
  EXPECT_EQ(fake.last("gameRequestActionSend")->args.back(), Arg(true));
  EXPECT_EQ(fake.calls()[2].args.back(), Arg(std::string("42")));
  // With true each name carries its class; without it, as in the next test, the bare method name
  // is given.
  EXPECT_EQ(fake.names(true), (std::vector<std::string>{"AdManager.initAmazon", "Utilities.sendEmail",
                                                        "FacebookManager.gameRequestActionSend",
                                                        "FacebookManager.gameRequestActionSend"}));
  fake.clear();
  EXPECT_TRUE(fake.calls().empty());
  // A method without a recorded call gives a null pointer, so last() may be followed by -> only
  // when the call is known to have been made.
  EXPECT_EQ(fake.last("initAmazon"), nullptr);
}

TEST_F(FakeHostTest, MissingMethodsAnswerNothingAndCountAsNotCalled) {
  fake.setMissing("initAmazon");
  fake.setMissing("getAppPackageName");
  // A method can be named alone or with its class in front.
  fake.setMissing("GameCircleManager.cloudGetStringForKey");
  fake.setResult("getAppPackageName", std::string("x.amazon.y"));  // missing wins over an answer

  // A command tells by its bool whether the host has the method; a query tells it by an empty
  // optional.
  EXPECT_FALSE(fake.initAmazon("key", true, true));
  EXPECT_EQ(fake.getAppPackageName(), std::nullopt);
  // The caller's default is not used here: "def" would stand for an absent key, while the empty
  // optional stands for an absent method.
  EXPECT_EQ(fake.cloudGetStringForKey("k", "def"), std::nullopt);
  EXPECT_TRUE(fake.initTappx("key"));  // others are still there
  EXPECT_EQ(fake.count("initAmazon"), 0);
  // The attempt is still counted, so a test can tell that the game tried although the host lacked
  // the method.
  EXPECT_EQ(fake.attempts("initAmazon"), 1);
  EXPECT_EQ(fake.names(), (std::vector<std::string>{"initTappx"}));

  fake.setMissing("initAmazon", false);
  EXPECT_TRUE(fake.initAmazon("key", true, true));
  // One and not two: the attempt made while the method was missing does not turn into a call
  // afterwards.
  EXPECT_EQ(fake.count("initAmazon"), 1);
}

TEST_F(FakeHostTest, QueriesAnswerTheScriptElseFalseZeroOrEmpty) {
  // An empty string, not an empty optional: the method is there and simply has nothing scripted.
  EXPECT_EQ(fake.getAppPackageName(), std::string());
  EXPECT_EQ(fake.canShowTappxAd(), false);
  EXPECT_EQ(fake.getFetchedFriendsCount(), 0);

  fake.setResult("getAppPackageName", std::string("x.amazon.y"));
  fake.setResult("canShowTappxAd", true);
  fake.setResult("getFetchedFriendsCount", 3);
  fake.setResult("getTimeIntervalBetweenDates", 86400);  // an int answers a double query
  // Naming the class limits the answer to that class.
  fake.setResult("FacebookManager.isLoggedIn", true);
  EXPECT_EQ(fake.getAppPackageName(), std::string("x.amazon.y"));
  EXPECT_EQ(fake.canShowTappxAd(), true);
  EXPECT_EQ(fake.getFetchedFriendsCount(), 3);
  EXPECT_EQ(fake.getTimeIntervalBetweenDates("a", "b"), 86400.0);
  EXPECT_EQ(fake.isLoggedIn(), true);
  EXPECT_EQ(fake.isSignedIn(), false);  // another class's method is not touched

  fake.clearResult("canShowTappxAd");
  // Without its script the query falls back to the default it had at the start.
  EXPECT_EQ(fake.canShowTappxAd(), false);
}

TEST_F(FakeHostTest, CloudValuesReadBackTypedAndDefaultsOtherwise) {
  fake.cloudSetBoolForKey("HasStateOnCloud", true);
  fake.cloudSetIntegerForKey("Cash", -7);
  fake.cloudSetFloatForKey("Speed", 1.5f);
  // Needs more digits than a float holds, so the exact comparison below would fail if the value
  // were narrowed on the way.
  fake.cloudSetDoubleForKey("Time", 1e10 + 0.25);
  // Thirty digits do not fit a 64-bit integer, so the value has to travel as text.
  fake.cloudSetStringForKey("Oil", "123456789012345678901234567890");

  EXPECT_EQ(fake.cloudGetBoolForKey("HasStateOnCloud", false), true);
  EXPECT_EQ(fake.cloudGetIntegerForKey("Cash", 0), -7);
  EXPECT_EQ(fake.cloudGetFloatForKey("Speed", 0), 1.5f);
  EXPECT_EQ(fake.cloudGetDoubleForKey("Time", 0), 1e10 + 0.25);
  EXPECT_EQ(fake.cloudGetStringForKey("Oil", ""), std::string("123456789012345678901234567890"));
  EXPECT_EQ(fake.cloudGetIntegerForKey("Oil", 5), 5);  // held as another type
  EXPECT_EQ(fake.cloudGetBoolForKey("Absent", true), true);
  // The default passed by the caller is recorded as an argument too.
  EXPECT_EQ(fake.last("cloudGetBoolForKey")->args, (std::vector<Arg>{std::string("Absent"), true}));

  fake.setMissing("cloudSetIntegerForKey");
  EXPECT_FALSE(fake.cloudSetIntegerForKey("Cash", 9));
  EXPECT_EQ(fake.cloudGetIntegerForKey("Cash", 0), -7);  // a write the host lacked changed nothing
}

TEST_F(FakeHostTest, DeliveriesReachTheInstalledSinksAtOnce) {
  standin::AdEvents ads;
  standin::SocialEvents social;
  fake.deliverLogin(true);  // no sink yet: dropped
  {
    // The inner block ends the scope before the checks, so they can also look at what is left once
    // it is gone. Both sinks are declared outside it and outlive it.
    host::ScopedBridge scope(fake.bridge(), &ads, &social);
    fake.deliverAdShow("Vungle", "DEFAULT-1");
    fake.deliverAdLoadFailed("Tappx", "X");
    // For this callback true means skipped, as the expected line shows.
    fake.deliverVungleAdCompleted(true, "P");
    fake.deliverLogin(true);
    // The fields are id, message, sender and a last one, but the sink prints the last one before
    // the sender: "r2|Please send me a Gift!|d|s2".
    fake.deliverPending(
        {{"r1", "Let's play Gushmore!", "s1", ""}, {"r2", "Please send me a Gift!", "s2", "d"}}, true);
    fake.deliverGameRequestResult(1, "a,b,");
    fake.deliverShareResult(false, "FB Dialog share need fb app");
    // The cast picks the Social part of the fake, because that is the address the host hands out.
    EXPECT_EQ(&host::Host::instance().social(), static_cast<host::Social*>(&fake));
  }
  // No frame was run in this test: a delivery calls the sink directly.
  EXPECT_EQ(ads.events,
            (std::vector<std::string>{"show Vungle DEFAULT-1", "failed Tappx X", "vungle skipped P"}));
  // A single "login ok", though two were delivered: the one before the scope was not kept for
  // later.
  EXPECT_EQ(social.events,
            (std::vector<std::string>{"login ok", "request r1|Let's play Gushmore!||s1",
                                      "request r2|Please send me a Gift!|d|s2", "requests ok",
                                      "result 1 a,b,", "share fail FB Dialog share need fb app"}));
  // The scope put the empty host back.
  EXPECT_EQ(host::Host::instance().social().isLoggedIn(), std::nullopt);
  EXPECT_EQ(host::Host::instance().adSink(), nullptr);
}

TEST_F(FakeHostTest, AutoAnswersArePostedForTheNextFrameAndFollowTheScript) {
  standin::AdEvents ads;
  standin::SocialEvents social;
  host::ScopedBridge scope(fake.bridge(), &ads, &social);
  fake.setAutoAnswer(true);
  // Automatic answers are scripted under the name of the callback they arrive by, not of the
  // method that was called.
  fake.setResult("onLogin", false);
  fake.setResult("onGameRequestResult", 0);
  fake.setResult("videoSkipped", true);
  fake.setMissing("fetchMeDetails");
  // The list that the automatic answer to a fetch is taken from.
  fake.pendingRequests = {{"r1", "Let's play Gushmore!", "111", ""}};
  host::Host& h = host::Host::instance();
  h.social().logIn();
  h.social().fetchMeDetails("id");  // missing: no answer
  h.social().fetchPendingGameRequests();
  h.social().gameRequest("m", "t", "", false);
  h.ads().cacheVungleAd("DEFAULT-1");
  // One call brings three events in order: the ad shows, is reported as skipped, and hides.
  h.ads().showVungleAd("DEFAULT-1");
  // Nothing may reach the game inside its own call, so both lists fill only in the frame below.
  EXPECT_TRUE(social.events.empty());
  frame();
  // There is no line for fetchMeDetails, as a missing method gets no automatic answer.
  EXPECT_EQ(social.events, (std::vector<std::string>{"login fail", "request r1|Let's play Gushmore!||111",
                                                     "requests ok", "result 0 "}));
  EXPECT_EQ(ads.events, (std::vector<std::string>{"loaded Vungle DEFAULT-1", "show Vungle DEFAULT-1",
                                                  "vungle skipped DEFAULT-1", "hide Vungle DEFAULT-1"}));
}

TEST_F(StandInTest, NothingInstalledMeansEveryHostMethodIsMissing) {
  host::Host& h = host::Host::instance();
  EXPECT_EQ(h.utilities().getAppPackageName(), std::nullopt);
  EXPECT_FALSE(h.ads().initTappx("k"));
  EXPECT_EQ(h.social().isLoggedIn(), std::nullopt);
  // The default of 3 is not returned, since there is no host to look the key up.
  EXPECT_EQ(h.gameCircle().cloudGetIntegerForKey("k", 3), std::nullopt);
  plugins::Kit& kit = plugins::Kit::instance();
  // The plugins answer with plain values instead of optionals, so an absent one reads as not
  // ready, status 0 and not signed in.
  EXPECT_FALSE(kit.unityAds().isReady(""));
  EXPECT_EQ(kit.adColony().getStatus("VideoAd"), 0);
  EXPECT_FALSE(kit.gameServices().isSignedIn());
}

struct UnityEvents : plugins::UnityAdsListener {
  std::vector<std::string> events;
  void unityAdsDidFinish(const std::string& p, int state) override {
    events.push_back("finish " + p + " " + std::to_string(state));
  }
};

// ScopedKit puts the fake's parts behind Kit::instance(), so the calls take the same way as the
// game's. Results and missing methods can be set per service, and emitting an event goes to the
// listener registered through the kit.
TEST_F(StandInTest, FakeKitRecordsPerServiceAndDeliversThroughTheRegisteredListener) {
  plugins::FakeKit kit;
  plugins::ScopedKit scope(kit.parts());
  plugins::Kit& k = plugins::Kit::instance();
  UnityEvents unity;
  k.unityAds().setListener(&unity);
  k.chartboost().init(std::nullopt);
  k.adMob().init();
  // Meant for Chartboost alone: AdMob has a method of the same name and still answers false.
  kit.setResult("Chartboost.isAvailable", true);
  kit.setResult("getStatus", 3);
  kit.setMissing("AdMob.getCurrBannerHeightInPixel");
  // Has no effect while the method is missing, so the height below is 0 and not 90.
  kit.setResult("getCurrBannerHeightInPixel", 90);

  EXPECT_TRUE(k.chartboost().isAvailable("VideoAd"));
  EXPECT_FALSE(k.adMob().isAvailable("VideoAd"));
  EXPECT_EQ(k.adColony().getStatus("VideoAd"), plugins::AdColony::kStatusReady);
  EXPECT_EQ(k.adMob().getCurrBannerHeightInPixel(""), 0);
  k.gameServices().saveGame("Cash", {1, 0, 0, 0});
  k.share().share({"I unlocked", "Gushmore", "/w/share.png", "https://example.com", 3});

  // Registering a listener is recorded like other calls, while the missing banner height is left
  // out.
  EXPECT_EQ(kit.names(true),
            (std::vector<std::string>{"UnityAds.setListener", "Chartboost.init", "AdMob.init",
                                      "Chartboost.isAvailable", "AdMob.isAvailable", "AdColony.getStatus",
                                      "GameServices.saveGame", "Share.share"}));
  EXPECT_EQ(kit.attempts("getCurrBannerHeightInPixel"), 1);
  // The bytes are recorded as a string. Its length of 4 is given because the three zero bytes
  // would otherwise end it after the first.
  EXPECT_EQ(kit.last("saveGame")->args,
            (std::vector<Arg>{std::string("Cash"), std::string("\x01\0\0\0", 4)}));
  EXPECT_TRUE(kit.last("init")->args.empty());  // Chartboost without configuration

  kit.emitUnityAdsFinish("rewardedVideo", plugins::kUnityAdsCompleted);
  // The 2 is the number of kUnityAdsCompleted.
  EXPECT_EQ(unity.events, (std::vector<std::string>{"finish rewardedVideo 2"}));

  // A listener registration the kit lacks leaves no listener to deliver to.
  kit.setMissing("Share.setListener");
  struct : plugins::ShareListener {
    int calls = 0;
    void onShareState(const plugins::ShareResponse&) override { ++calls; }
  } share;
  k.share().setListener(&share);
  // With no listener registered the event is dropped without failing.
  kit.emitShareState({3, "", 2});
  EXPECT_EQ(share.calls, 0);
}

}  // namespace
