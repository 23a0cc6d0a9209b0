// The desktop's simulated ad networks: what the game hears, in which order, for a video that is
// watched to the end, skipped, or ended by the runner, and that the paused engine does not stop it.
#include "StandInTest.h"
#include "host/DesktopAds.h"
#include "plugins/DesktopKit.h"

namespace {

using standin::StandInTest;
using Events = std::vector<std::string>;

// Records what simulated ad networks report, as strings in order of arrival, and compares the
// lists. The Unity and Chartboost tests use a DesktopKit with this listener; the Tappx, Vungle and
// Amazon tests use DesktopAds, whose events go to a separate sink. Both sides share one AdScreen,
// which shows a single ad at a time. The tests move time with runFor and frame, so a request is
// followed by one of them before its events are checked.
struct KitEvents : plugins::UnityAdsListener, plugins::ChartboostListener {
  Events events;
  // The answer given to Chartboost before it displays; false stops the video there.
  bool allowDisplay = true;
  void unityAdsReady(const std::string& p) override { events.push_back("unityAdsReady " + p); }
  void unityAdsDidStart(const std::string& p) override { events.push_back("unityAdsDidStart " + p); }
  // The state is kept in the text because it carries the outcome: the cases below expect 2 for a
  // watched video and 1 for a skipped one.
  void unityAdsDidFinish(const std::string& p, int state) override {
    events.push_back("unityAdsDidFinish " + p + " " + std::to_string(state));
  }
  void unityAdsDidError(int, const std::string& m) override { events.push_back("unityAdsDidError " + m); }
  void onChartboostCached(const std::string& n) override { events.push_back("cached " + n); }
  bool onChartboostShouldDisplay(const std::string& n) override {
    events.push_back("shouldDisplay " + n);
    return allowDisplay;
  }
  void onChartboostDisplay(const std::string& n) override { events.push_back("display " + n); }
  void onChartboostReward(const std::string& n, int r) override {
    events.push_back("reward " + n + " " + std::to_string(r));
  }
  void onChartboostClose(const std::string& n) override { events.push_back("close " + n); }
  void onChartboostDismiss(const std::string& n) override { events.push_back("dismiss " + n); }
  void onChartboostFailedToLoad(const std::string& n, int) override { events.push_back("failedToLoad " + n); }
};

// Timer lets the video run its full time, Esc skips it through the screen, and the runner's two
// ways finish it with a given outcome.
enum class End { Timer, Esc, RunnerWatched, RunnerSkipped };

// This merely asks for the end. The caller then runs a frame, or the whole length for Timer,
// before it looks at the events.
void endVideo(End how) {
  host::AdScreen& screen = host::AdScreen::shared();
  switch (how) {
    case End::Timer:
      break;
    case End::Esc:
      EXPECT_TRUE(screen.skip());
      break;
    case End::RunnerWatched:
      EXPECT_TRUE(screen.finish(true));
      break;
    case End::RunnerSkipped:
      EXPECT_TRUE(screen.finish(false));
      break;
  }
}

// The platform number selects the network: 2 gives Chartboost, while the cases with 1, 3 and 4
// give Unity.
struct VideoCase {
  const char* name;
  int storePlatform;
  End end;
  Events afterShow;  // once the video is up
  Events afterEnd;   // once it has ended
};

class SimulatedVideoTest : public StandInTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(SimulatedVideoTest, ReportsTheNetworksEventsInOrder) {
  const VideoCase& c = GetParam();
  plugins::DesktopKit kit(c.storePlatform);
  kit.install();
  plugins::Kit& k = plugins::Kit::instance();
  KitEvents listener;
  k.unityAds().setListener(&listener);
  k.chartboost().setListener(&listener);
  bool unity = c.storePlatform != 2;
  if (unity) {
    // Unity starts loading on init, while Chartboost has to be told to cache. Auto caching is
    // turned on because the test expects a second "cached" at its end without asking again.
    k.unityAds().init();
  } else {
    k.chartboost().init(std::nullopt);
    k.chartboost().setAutoCacheAds(true);
    k.chartboost().cache("VideoAd");
  }
  EXPECT_TRUE(listener.events.empty());  // nothing inside the calls
  // The extra 0.05 carries the clock clearly past the loading delay, so the check doesn't hang on
  // the exact frame that reaches it.
  runFor(plugins::kVideoLoadSeconds + 0.05);
  ASSERT_EQ(listener.events, Events{unity ? "unityAdsReady rewardedVideo" : "cached VideoAd"});
  // Only the simulated network ever has a video.
  EXPECT_EQ(k.unityAds().isReady(""), unity);
  // An empty placement stands for the default, which the events name as rewardedVideo. Another
  // placement is not ready just because that one is.
  EXPECT_EQ(k.unityAds().isReady("video"), false);
  EXPECT_EQ(k.chartboost().isAvailable("VideoAd"), !unity);
  EXPECT_FALSE(k.adMob().isAvailable("VideoAd"));
  EXPECT_NE(k.adColony().getStatus("VideoAd"), plugins::AdColony::kStatusReady);
  // Cleared between phases, so that each comparison covers the events of its own phase.
  listener.events.clear();

  if (unity) {
    k.unityAds().show("");
  } else {
    k.chartboost().show("VideoAd");
  }
  frame();
  EXPECT_EQ(listener.events, c.afterShow);
  EXPECT_TRUE(host::AdScreen::shared().isShowing());
  // Showing uses up the loaded video, so the network is not ready again until another has loaded.
  EXPECT_FALSE(unity ? k.unityAds().isReady("") : k.chartboost().isAvailable("VideoAd"));
  listener.events.clear();

  // The game pauses the engine while a video is up; the ad must end all the same.
  engine::Director::shared().pause();
  endVideo(c.end);
  // A video left to itself needs its full length, whereas one that was skipped or finished reports
  // within a single frame.
  if (c.end == End::Timer) {
    runFor(host::AdScreen::kSeconds + 0.05);
  } else {
    frame();
  }
  EXPECT_FALSE(host::AdScreen::shared().isShowing());
  EXPECT_EQ(listener.events, c.afterEnd);
  engine::Director::shared().resume();

  // The next video loads as before.
  listener.events.clear();
  // No new request is made here: the end of the last video is what sets off the next load.
  runFor(plugins::kVideoLoadSeconds + 0.05);
  EXPECT_EQ(listener.events, Events{unity ? "unityAdsReady rewardedVideo" : "cached VideoAd"});
}

const Events kUnityStart = {"unityAdsDidStart rewardedVideo"};
const Events kChartboostStart = {"shouldDisplay VideoAd", "display VideoAd"};
// The reward arrives before the close, so the game knows of it when the video goes away. A skipped
// video sends the same events without the reward.
const Events kChartboostWatched = {"reward VideoAd 1", "close VideoAd", "dismiss VideoAd"};
const Events kChartboostSkipped = {"close VideoAd", "dismiss VideoAd"};

// Each network is ended by the timer, by Esc and by the runner. The case's name becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Networks, SimulatedVideoTest,
    ::testing::Values(
        VideoCase{"UnityWatchedToTheEnd", 1, End::Timer, kUnityStart, {"unityAdsDidFinish rewardedVideo 2"}},
        VideoCase{"UnitySkippedWithEsc", 3, End::Esc, kUnityStart, {"unityAdsDidFinish rewardedVideo 1"}},
        VideoCase{
            "UnityRunnerWatched", 4, End::RunnerWatched, kUnityStart, {"unityAdsDidFinish rewardedVideo 2"}},
        VideoCase{"ChartboostWatchedToTheEnd", 2, End::Timer, kChartboostStart, kChartboostWatched},
        VideoCase{"ChartboostSkippedWithEsc", 2, End::Esc, kChartboostStart, kChartboostSkipped},
        VideoCase{"ChartboostRunnerSkipped", 2, End::RunnerSkipped, kChartboostStart, kChartboostSkipped}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(StandInTest, VideoEndsAfterThreeSecondsOfClockNotBefore) {
  plugins::DesktopKit kit(1);
  kit.install();
  KitEvents listener;
  kit.unityAds.setListener(&listener);
  kit.unityAds.init();
  runFor(plugins::kVideoLoadSeconds + 0.05);
  kit.unityAds.show("");
  // Stops a tenth of a second before the end, where the video must still be up.
  runFor(host::AdScreen::kSeconds - 0.1);
  EXPECT_TRUE(host::AdScreen::shared().isShowing());
  EXPECT_GT(host::AdScreen::shared().secondsLeft(), 0.0);
  // Frames are what move the clock: without them nothing ends.
  engine::MainQueue::shared().drain();
  EXPECT_TRUE(host::AdScreen::shared().isShowing());
  // From 0.1 seconds before the end to 0.1 after it.
  runFor(0.2);
  EXPECT_FALSE(host::AdScreen::shared().isShowing());
  EXPECT_EQ(listener.events.back(), "unityAdsDidFinish rewardedVideo 2");
}

TEST_F(StandInTest, OneAdAtATimeAndTheObserverSeesItComeAndGo) {
  plugins::DesktopKit kit(1);
  KitEvents listener;
  kit.unityAds.setListener(&listener);
  kit.unityAds.init();
  // Showing too early is answered with an error event and puts nothing on the screen.
  kit.unityAds.show("");  // not loaded yet
  frame();
  EXPECT_EQ(listener.events, Events{"unityAdsDidError not ready"});

  std::vector<bool> seen;
  host::AdScreen::shared().setObserver([&](bool showing) { seen.push_back(showing); });
  runFor(plugins::kVideoLoadSeconds + 0.05);
  kit.unityAds.show("rewardedVideo");
  // The screen is taken, so the second ad is refused and the first goes on.
  EXPECT_FALSE(host::AdScreen::shared().start("another", [](bool) {}));
  // finish ends the ad, which leaves nothing for skip to end, so the pair gives false. The
  // observer's list confirms that finish worked: without it the final false would be missing.
  EXPECT_FALSE(host::AdScreen::shared().finish(true) && host::AdScreen::shared().skip());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(StandInTest, ChartboostRefusedDisplayShowsNothing) {
  plugins::DesktopKit kit(2);
  KitEvents listener;
  listener.allowDisplay = false;
  kit.chartboost.setListener(&listener);
  kit.chartboost.cache("VideoAd");
  kit.chartboost.cache("InterstitialAd");  // only videos are simulated
  runFor(plugins::kVideoLoadSeconds + 0.05);
  kit.chartboost.show("VideoAd");
  frame();
  // The interstitial was requested second but fails at once, while the video waits for its loading
  // delay, so the failure comes first. After the refusal there is no display event.
  EXPECT_EQ(listener.events,
            (Events{"failedToLoad InterstitialAd", "cached VideoAd", "shouldDisplay VideoAd"}));
  EXPECT_FALSE(host::AdScreen::shared().isShowing());
}

class HostAdsTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    // The bridge carries the ads object alone, with its other places null, and the sink receives
    // what the networks report. Both are members of the fixture, so they last for the whole test
    // body.
    host::install(&bridge, &sink, nullptr);
  }
  host::DesktopAds ads;
  host::Bridge bridge{nullptr, &ads, nullptr, nullptr};
  standin::AdEvents sink;
};

TEST_F(HostAdsTest, TappxLoadsThenShowsAndHidesAnInterstitial) {
  EXPECT_TRUE(ads.initTappx("key"));
  EXPECT_TRUE(ads.cacheTappxAd());
  // A cache request was accepted, but the ad can't be shown until its loading delay has passed.
  EXPECT_EQ(ads.canShowTappxAd(), false);
  runFor(host::DesktopAds::kLoadSeconds + 0.05);
  EXPECT_EQ(sink.events, Events{"loaded Tappx InterstitialAd"});
  EXPECT_EQ(ads.canShowTappxAd(), true);
  ads.showTappxAd();
  frame();
  // The loaded ad is spent as soon as it is on screen.
  EXPECT_EQ(ads.canShowTappxAd(), false);
  runFor(host::AdScreen::kSeconds + 0.05);
  EXPECT_EQ(sink.events, (Events{"loaded Tappx InterstitialAd", "show Tappx InterstitialAd",
                                 "hide Tappx InterstitialAd"}));
}

TEST_F(HostAdsTest, VungleReportsTheOutcomeBeforeTheHide) {
  // Two placements are registered and one is cached; readiness is kept for each by itself, so the
  // second stays unavailable.
  ads.initVungle("app", "DEFAULT-1", "INTERSTITIAL-2");
  ads.cacheVungleAd("DEFAULT-1");
  runFor(host::DesktopAds::kLoadSeconds + 0.05);
  EXPECT_EQ(ads.canShowVungleAd("DEFAULT-1"), true);
  EXPECT_EQ(ads.canShowVungleAd("INTERSTITIAL-2"), false);
  ads.showVungleAd("DEFAULT-1");
  frame();
  host::AdScreen::shared().skip();
  frame();
  // The skip is reported between the show and the hide, so a listener that acts on the hide
  // already knows the outcome.
  EXPECT_EQ(sink.events, (Events{"vungle initialized", "loaded Vungle DEFAULT-1", "show Vungle DEFAULT-1",
                                 "vungle skipped DEFAULT-1", "hide Vungle DEFAULT-1"}));
}

TEST_F(HostAdsTest, AmazonAdsLoadSoTheGameNeedsNoRetries) {
  EXPECT_TRUE(ads.initAmazon("key", true, true));
  ads.cacheAmazonAd("BannerAd");
  ads.cacheAmazonAd("InterstitialAd");
  runFor(host::DesktopAds::kLoadSeconds + 0.05);
  EXPECT_EQ(ads.canShowAmazonAd("BannerAd"), true);
  // This one was never requested, so it isn't available.
  EXPECT_EQ(ads.canShowAmazonAd("VideoAd"), false);
  ads.showAmazonAd("BannerAd");  // a banner reports nothing and covers nothing
  frame();
  EXPECT_FALSE(host::AdScreen::shared().isShowing());
  EXPECT_EQ(sink.events, (Events{"loaded Amazon BannerAd", "loaded Amazon InterstitialAd"}));
}

TEST_F(HostAdsTest, WorkForADestroyedNetworkIsDropped) {
  {
    // Destroyed with its load still pending, while the fixture's sink stays installed and would
    // record the event if it fired.
    host::DesktopAds gone;
    gone.cacheTappxAd();
  }
  runFor(host::DesktopAds::kLoadSeconds + 0.05);
  EXPECT_TRUE(sink.events.empty());
  // The pending entry is gone from the queue as well, not just silent.
  EXPECT_EQ(host::delayedCount(), 0u);
}

}  // namespace
