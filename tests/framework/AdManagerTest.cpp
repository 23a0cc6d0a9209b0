// The ad manager: the networks each store build starts, the load timetable, readiness and the
// choice of network, the banner answers, and what each network's events hand to the game: for a
// rewarded video exactly one outcome right before each hide.
#include <cstdlib>

#include "FrameworkFixture.h"
#include "engine/Clock.h"
#include "engine/MainQueue.h"
#include "framework/AppDelegate.h"

namespace {

// Writes down the ad notifications the manager sends, without pausing anything.
class AdListeningManager : public TestGameManager {
 public:
  // All notifications go into one list, so a test can compare their order across ad kinds as well
  // as their number.
  std::vector<std::string> ads;
  void OnBannerAdLoaded() override { ads.push_back("banner loaded"); }
  void OnInterstitialAdLoaded() override { ads.push_back("interstitial loaded"); }
  void OnInterstitialAdShow() override { ads.push_back("interstitial show"); }
  void OnInterstitialAdClosed() override { ads.push_back("interstitial closed"); }
  void OnVideoAdLoaded() override { ads.push_back("video loaded"); }
  void OnVideoAdLoadFailed() override { ads.push_back("video load failed"); }
  void OnVideoAdDidShow() override { ads.push_back("show"); }
  void OnVideoAdVideoCompleted(bool skipped) override { ads.push_back(skipped ? "skipped" : "watched"); }
  void OnVideoAdDidHide() override { ads.push_back("hide"); }
};

using Lines = std::vector<std::string>;

// The fixed clock's starting time; the timetable's due times are checked relative to it.
constexpr double kStart = 5000;

// Runs a real AdManager against a fake kit and a fake host that record calls and give the answers
// set for them. The tests play the networks by calling the manager's listener methods, then
// compare what the game heard and which loads were scheduled. Time moves only through Advance().
class AdManagerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Set before the first Instance(), so that the game manager created is the listening one; the
    // cast in Game() relies on this.
    GameManagerBase::SetFactory([] { return new AdListeningManager(); });
    engine::Clock::shared().setFixed(kStart);
  }
  void TearDown() override {
    // The clock is shared by the whole program, so a fixed time would otherwise carry over into
    // later tests.
    engine::Clock::shared().useRealTime();
    FrameworkTest::TearDown();
  }
  // The launch's configuration for the store build, then the manager's start.
  AdManager& Start(int platform, const char* videoList = nullptr) {
    // Indexed by the platform number, which starts at 1; the empty first entry only fills index 0.
    const char* packages[] = {"", "com.zelbrook.gushmore", "com.zelbrook.amazon.gushmore",
                              "com.zelbrook.samsung.gushmore", "com.zelbrook.opera.gushmore"};
    fakeHost.setResult("getAppPackageName", std::string(packages[platform]));
    AppConfig* config = AppConfig::Instance();
    config->setEnableVideoAds(true);
    config->setEnableInterstitialAds(true);
    config->setEnableBannerAds(true);
    AdManager::Install(std::make_unique<AdManager>());
    AppDelegate::ConfigureForStorePlatform(platform);
    // Comes after the store configuration, which sets a list of its own, so that the test's list
    // is the one Init() reads.
    if (videoList) config->setVideoAdProviders(videoList);
    Game().GetAndroidPlatform();  // the build is read once, before the manager starts
    // Drops what the configuration recorded, so the tests see only the calls made from Init() on.
    fakeKit.clear();
    fakeHost.clear();
    AdManager::Instance()->Init();
    return *AdManager::Instance();
  }
  AdListeningManager& Game() { return *static_cast<AdListeningManager*>(GameManagerBase::Instance()); }
  // Empties the record as it returns it, so each check covers only what was heard since the one
  // before.
  Lines Heard() {
    Lines heard = Game().ads;
    Game().ads.clear();
    return heard;
  }
  static Lines Timetable(const AdManager& ads) {
    Lines out;
    // Writes an entry as network, ad kind and whole seconds after kStart: a load due at 5010 reads
    // "10".
    for (const ScheduledAdRequest& r : ads.GetScheduledAdRequests())
      out.push_back(r.provider + " " + r.adName + " " + std::to_string(static_cast<int>(r.dueTime - kStart)));
    return out;
  }
  void Advance(double seconds) { engine::Clock::shared().setFixed(engine::Clock::shared().now() + seconds); }
};

// --- the store builds ---

TEST_F(AdManagerTest, DefaultStoreStartsTheKitsFourNetworksAndTappx) {
  AdManager& ads = Start(1);
  // The order matters here as well as the names: each network is initialised before its listener
  // is set, and the first video load comes last.
  EXPECT_EQ(fakeKit.names(true), (Lines{"AdMob.setGDPR", "AdMob.init", "AdMob.setListener", "AdColony.init",
                                        "AdColony.setListener", "Chartboost.init", "Chartboost.setListener",
                                        "Chartboost.setAutoCacheAds", "UnityAds.init", "UnityAds.setListener",
                                        "Chartboost.cache"}));
  EXPECT_EQ(std::get<bool>(fakeKit.last("setGDPR")->args[0]), true);
  EXPECT_EQ(std::get<std::string>(fakeKit.last("Chartboost.cache")->args[0]), "VideoAd");
  EXPECT_EQ(fakeHost.names(true), (Lines{"AdManager.initTappx"}));
  // The interstitials wait ten seconds, while Chartboost's video was already requested during the
  // start.
  EXPECT_EQ(Timetable(ads), (Lines{"Tappx InterstitialAd 10", "Chartboost InterstitialAd 10"}));
  // The manager itself is the listener of the kit's networks and the sink for the host's events,
  // so these pointers must not outlive it.
  EXPECT_EQ(fakeKit.unityAds.listener(), &ads);
  EXPECT_EQ(fakeKit.adMob.listener(), &ads);
  EXPECT_EQ(host::Host::instance().adSink(), &ads);
  // The list's order counts: the choice of network goes through it from the front.
  EXPECT_EQ(ads.GetVideoAdProviders(), (Lines{"UnityAds", "Chartboost", "AdMob", "AdColony"}));
}

TEST_F(AdManagerTest, AmazonStoreStartsChartboostAdColonyAndAmazon) {
  AdManager& ads = Start(2);
  EXPECT_EQ(fakeKit.names(true),
            (Lines{"AdColony.init", "AdColony.setListener", "Chartboost.init", "Chartboost.setListener",
                   "Chartboost.setAutoCacheAds", "Chartboost.cache"}));
  EXPECT_EQ(fakeHost.names(true), (Lines{"AdManager.initAmazon"}));
  const host::Call* amazon = fakeHost.last("initAmazon");
  EXPECT_EQ(std::get<bool>(amazon->args[1]), true);  // banners
  EXPECT_EQ(std::get<bool>(amazon->args[2]), true);  // interstitials
  EXPECT_EQ(Timetable(ads),
            (Lines{"Chartboost InterstitialAd 10", "Amazon BannerAd 1", "Amazon InterstitialAd 10"}));
  EXPECT_EQ(ads.GetVideoAdProviderSelectionMode(), AdProviderSelectionModeFirstReady);
}

TEST_F(AdManagerTest, OtherStoresHaveNoTappx) {
  for (int platform : {3, 4}) {
    AdManager& ads = Start(platform);
    EXPECT_EQ(fakeHost.names(true), Lines{}) << platform;
    EXPECT_EQ(Timetable(ads), (Lines{"Chartboost InterstitialAd 10"})) << platform;
    // The build is read once for each game manager, so the next platform needs a new one.
    GameManagerBase::DestroyInstance();
  }
}

TEST_F(AdManagerTest, MissingHostMethods) {
  fakeHost.setMissing("initTappx");
  fakeHost.setMissing("initAmazon");
  AdManager& tappx = Start(1);
  // The Tappx load is scheduled even though its start method is missing on the host.
  EXPECT_EQ(Timetable(tappx), (Lines{"Tappx InterstitialAd 10", "Chartboost InterstitialAd 10"}));
  GameManagerBase::DestroyInstance();
  AdManager& amazon = Start(2);
  // For Amazon the missing start method leaves both its banner and its interstitial out of the
  // timetable.
  EXPECT_EQ(Timetable(amazon), (Lines{"Chartboost InterstitialAd 10"}));
}

// --- the timetable ---

TEST_F(AdManagerTest, OneDueLoadPerFrameInScheduledOrder) {
  AdManager& ads = Start(2);
  fakeKit.clear();
  // The argument is the frame's time step, but whether a load is due depends on the clock, so zero
  // is enough throughout.
  ads.Update(0);
  EXPECT_EQ(fakeKit.names(true), Lines{});  // nothing is due yet
  Advance(1);
  ads.Update(0);
  EXPECT_EQ(fakeHost.count("cacheAmazonAd"), 0);  // due at 1 s is not yet due at 1 s
  Advance(0.5);
  ads.Update(0);
  EXPECT_EQ(fakeHost.count("cacheAmazonAd"), 1);
  EXPECT_EQ(std::get<std::string>(fakeHost.last("cacheAmazonAd")->args[0]), "BannerAd");
  // Now both remaining loads are overdue, yet a single Update() takes only one of them from the
  // timetable.
  Advance(20);
  ads.Update(0);  // both ten-second loads are due: the earlier scheduled goes first
  EXPECT_EQ(fakeKit.names(true), (Lines{"Chartboost.cache"}));
  ads.Update(0);
  EXPECT_EQ(fakeHost.count("cacheAmazonAd"), 2);
  EXPECT_EQ(Timetable(ads), Lines{});
  // Three entries without delay, two of them the same. The clock has to move on before they count
  // as due, since a load is due only after its time.
  ads.ScheduleAdRequest("Nobody", "VideoAd", 0);
  ads.ScheduleAdRequest("AdMob", "VideoAd", 0);
  ads.ScheduleAdRequest("AdMob", "VideoAd", 0);
  Advance(1);
  fakeKit.clear();
  ads.Update(0);  // an unknown network's entry goes without a load
  ads.Update(0);
  ads.Update(0);
  // The second AdMob entry is not merged with the first: each one leads to its own load.
  EXPECT_EQ(fakeKit.count("AdMob.cache"), 2);
}

// --- readiness and the choice of network ---

TEST_F(AdManagerTest, NoVideoReady) {
  AdManager& ads = Start(1);
  EXPECT_FALSE(ads.CanShowVideoAd());
  fakeKit.clear();
  ads.ShowVideoAd();
  EXPECT_EQ(fakeKit.count("show"), 0);
  // With nothing ready the request passes silently: no network is asked to show, and the game
  // hears of no show or hide.
  EXPECT_EQ(Heard(), Lines{});
  // The game's own switch comes before readiness: with videos disabled, a network that is ready
  // does not help.
  AppConfig::Instance()->setEnableVideoAds(false);
  fakeKit.setResult("AdMob.isAvailable", true);
  EXPECT_FALSE(ads.CanShowVideoAd());
}

TEST_F(AdManagerTest, RandomChoiceAmongTheReadyNetworks) {
  AdManager& ads = Start(1);
  fakeKit.setResult("Chartboost.isAvailable", true);
  fakeKit.setResult("AdMob.isAvailable", true);
  // AdColony reports readiness as a status value, the others as a yes or no. UnityAds, first in
  // the list, is not ready, which leaves three to choose from.
  fakeKit.setResult("AdColony.getStatus", plugins::AdColony::kStatusReady);
  // lrand48() % 3 among the ready ones in list order (Chartboost, AdMob, AdColony).
  srand48(7);
  const long r = lrand48() % 3;
  // Seeding again lets the manager draw the very number the test has just drawn, so the expected
  // network is known.
  srand48(7);
  fakeKit.clear();
  ads.ShowVideoAd();
  const char* expected[] = {"Chartboost.show", "AdMob.show", "AdColony.show"};
  EXPECT_EQ(fakeKit.names(true).back(), expected[r]);
  // One ready network: no random number is drawn.
  fakeKit.clearResult("AdMob.isAvailable");
  fakeKit.clearResult("AdColony.getStatus");
  srand48(7);
  ads.ShowVideoAd();
  // After the same seed the first number is still to be had, which proves that the manager drew
  // none.
  EXPECT_EQ(lrand48() % 3, r);
  EXPECT_EQ(fakeKit.names(true).back(), "Chartboost.show");
}

TEST_F(AdManagerTest, FirstReadyAsksNoFurther) {
  AdManager& ads = Start(2);  // video list "Chartboost,AdColony", first ready
  fakeKit.setResult("Chartboost.isAvailable", true);
  fakeKit.setResult("AdColony.getStatus", plugins::AdColony::kStatusReady);
  fakeKit.clear();
  EXPECT_EQ(ads.SelectProvider(ads.GetVideoAdProviders(), "VideoAd", AdProviderSelectionModeFirstReady),
            "Chartboost");
  // Chartboost comes first and is ready, so AdColony is not even asked for its status.
  EXPECT_EQ(fakeKit.attempts("getStatus"), 0);
  // A selection mode that is neither first ready nor random chooses no network, although both are
  // ready.
  EXPECT_EQ(ads.SelectProvider(ads.GetVideoAdProviders(), "VideoAd", 2), "");
  fakeKit.clearResult("Chartboost.isAvailable");
  ads.ShowVideoAd();
  // With Chartboost no longer ready, the search goes on to the next network in the list.
  EXPECT_EQ(fakeKit.names(true).back(), "AdColony.show");
}

TEST_F(AdManagerTest, UnityAdsPlacements) {
  AdManager& ads = Start(1);
  fakeKit.setResult("UnityAds.isReady", true);
  fakeKit.clear();
  ads.ShowVideoAd();
  EXPECT_EQ(std::get<std::string>(fakeKit.last("UnityAds.isReady")->args[0]), "");
  EXPECT_EQ(std::get<std::string>(fakeKit.last("UnityAds.show")->args[0]), "");
}

TEST_F(AdManagerTest, ListsAreCutAtEveryComma) {
  // An empty text gives an empty list, not a list with one empty name; a comma at the end does add
  // an empty name. Blanks are kept as part of the name.
  EXPECT_EQ(AdManager::SplitProviders(""), Lines{});
  EXPECT_EQ(AdManager::SplitProviders("AdMob,"), (Lines{"AdMob", ""}));
  EXPECT_EQ(AdManager::SplitProviders("AdMob, Chartboost"), (Lines{"AdMob", " Chartboost"}));
  AppConfig::Instance()->setVideoAdProviders("AdMob, Chartboost");
  AppConfig::Instance()->setEnableVideoAds(true);
  // A manager of the test's own, so that its Init() reads the list just set and not that of a
  // store build.
  AdManager ads;
  ads.Init();
  fakeKit.setResult("Chartboost.isAvailable", true);
  // The blank keeps Chartboost from being chosen, while the text still names it.
  EXPECT_TRUE(ads.IsProviderEnabed("Chartboost"));
  EXPECT_TRUE(ads.CanShowVideoAd());
  EXPECT_EQ(ads.SelectProvider(ads.GetVideoAdProviders(), "VideoAd", AdProviderSelectionModeFirstReady), "");
  EXPECT_FALSE(ads.IsProviderEnabed("Chartboost", "Video"));
}

// --- banners, never shown in play ---

TEST_F(AdManagerTest, BannerAnswers) {
  AdManager& ads = Start(1);
  EXPECT_FALSE(ads.IsBannerAdDisplayed());
  EXPECT_EQ(ads.GetBannerAdHeight(), 0);
  // With no banner ready this changes nothing, so the height stays 0.
  ads.ShowBannerAd();  // none ready
  EXPECT_FALSE(ads.IsBannerAdDisplayed());
  fakeKit.setResult("AdMob.isAvailable", true);
  fakeKit.setResult("AdMob.getCurrBannerHeightInPixel", 150);
  engine::Window::shared().setFrameSize({1080, 1440});
  ads.ShowBannerAd();
  EXPECT_TRUE(ads.IsBannerAdDisplayed());
  // The network reports pixels and the game wants design units: 150 * 1536 / 1080 is 213.3, cut to
  // 213.
  EXPECT_EQ(ads.GetBannerAdHeight(), 213);  // 1536 / 1080 x 150, truncated
  ads.HideBannerAd();
  // The hide goes to the network that showed the banner, and the height is back to 0 at once.
  EXPECT_EQ(fakeKit.count("AdMob.hide"), 1);
  EXPECT_FALSE(ads.IsBannerAdDisplayed());
  EXPECT_EQ(ads.GetBannerAdHeight(), 0);
}

// --- the kit's networks ---

TEST_F(AdManagerTest, AdMobVideo) {
  AdManager& ads = Start(1);
  // The end of a video counts only after its beginning, so this neither informs the game nor
  // schedules a new load.
  ads.adViewWillDismissScreen("VideoAd");  // no presentation before it: nothing
  EXPECT_EQ(Heard(), Lines{});
  EXPECT_EQ(Timetable(ads).size(), 2u);
  ads.adViewWillPresentScreen("VideoAd");
  ads.reward("VideoAd", "cash", 1);
  // The end reports the outcome first and then the hide. The reward seen before it makes this
  // video a watched one.
  ads.adViewWillDismissScreen("VideoAd");
  ads.adViewDidDismissScreen("VideoAd");  // the second report of one end
  EXPECT_EQ(Heard(), (Lines{"show", "watched", "hide"}));
  // The end of a video schedules the next one's load two seconds later.
  EXPECT_EQ(Timetable(ads).back(), "AdMob VideoAd 2");
  // Two entries from the start plus one: the second report of the same end has not scheduled
  // another load.
  EXPECT_EQ(Timetable(ads).size(), 3u);
  ads.adViewWillPresentScreen("VideoAd");
  // The reward of the video before is not carried over, so this one ends as skipped. Here the
  // later of the two end reports arrives alone, and it is enough.
  ads.adViewDidDismissScreen("VideoAd");  // no reward: skipped
  EXPECT_EQ(Heard(), (Lines{"show", "skipped", "hide"}));
  ads.adViewDidFailToReceiveAdWithError("InterstitialAd", "no fill");
  // A failed load is tried again ten seconds later, without a notification to the game.
  EXPECT_EQ(Timetable(ads).back(), "AdMob InterstitialAd 10");
  ads.adViewDidReceiveAd("BannerAd");
  EXPECT_EQ(Heard(), (Lines{"banner loaded"}));
}

TEST_F(AdManagerTest, AdColonyVideo) {
  AdManager& ads = Start(1);
  const plugins::AdColonyAdInfo video{"VideoAd"};
  ads.onAdColonyStarted(video);
  ads.onAdColonyReward(video, "cash", 1, true);
  ads.onAdColonyFinished(video);
  EXPECT_EQ(Heard(), (Lines{"show", "watched", "hide"}));
  ads.onAdColonyStarted(video);
  // The last argument tells whether the reward was granted; a reward event with false counts as
  // skipped.
  ads.onAdColonyReward(video, "cash", 1, false);
  ads.onAdColonyFinished(video);
  EXPECT_EQ(Heard(), (Lines{"show", "skipped", "hide"}));
  // No reward event at all: the hide still comes with one outcome, skipped.
  ads.onAdColonyStarted(video);
  ads.onAdColonyFinished(video);
  EXPECT_EQ(Heard(), (Lines{"show", "skipped", "hide"}));
  // A video that is no longer available is reported as a failed load, while the same change for an
  // interstitial, and the start of a banner, stay unheard.
  ads.onAdColonyChange(video, false);
  ads.onAdColonyChange({"InterstitialAd"}, false);
  ads.onAdColonyStarted({"BannerAd"});
  EXPECT_EQ(Heard(), (Lines{"video load failed"}));
}

TEST_F(AdManagerTest, ChartboostVideo) {
  AdManager& ads = Start(2);
  ads.onChartboostCached("VideoAd");
  EXPECT_TRUE(ads.onChartboostShouldDisplay("VideoAd"));
  ads.onChartboostDisplay("VideoAd");
  ads.onChartboostReward("VideoAd", 1);
  // The reward has already given the outcome, so the close after it must not add "skipped" to a
  // video that was watched.
  ads.onChartboostClose("VideoAd");  // the outcome a second time
  ads.onChartboostDismiss("VideoAd");
  EXPECT_EQ(Heard(), (Lines{"video loaded", "show", "watched", "hide"}));
  ads.onChartboostDisplay("VideoAd");
  // Without a reward the close itself means skipped; the hide still waits for the dismissal.
  ads.onChartboostClose("VideoAd");
  ads.onChartboostDismiss("VideoAd");
  EXPECT_EQ(Heard(), (Lines{"show", "skipped", "hide"}));
  // Dismissed before its close: the close comes too late for that video and not for the next.
  ads.onChartboostDisplay("VideoAd");
  // With neither reward nor close before it, the dismissal supplies the missing outcome, so that
  // no hide comes without one.
  ads.onChartboostDismiss("VideoAd");
  // If this late close were kept, the following video would start with an outcome and its reward
  // would be lost.
  ads.onChartboostClose("VideoAd");
  ads.onChartboostDisplay("VideoAd");
  ads.onChartboostReward("VideoAd", 1);
  ads.onChartboostDismiss("VideoAd");
  EXPECT_EQ(Heard(), (Lines{"show", "skipped", "hide", "show", "watched", "hide"}));
  ads.onChartboostDisplay("InterstitialAd");
  // The once-only rule is for videos: an interstitial's dismissal and its close each reach the
  // game as "interstitial closed".
  ads.onChartboostDismiss("InterstitialAd");
  ads.onChartboostClose("InterstitialAd");
  ads.onChartboostCached("BannerAd");
  EXPECT_EQ(Heard(), (Lines{"interstitial show", "interstitial closed", "interstitial closed"}));
}

TEST_F(AdManagerTest, UnityAdsVideo) {
  AdManager& ads = Start(1);
  // The placement's name is not looked at: any placement that is ready is heard as a loaded video.
  ads.unityAdsReady("someOtherPlacement");
  ads.unityAdsDidStart("rewardedVideo");
  // Finish state 2 is the only one of the four tried here that counts as watched; 0, 1 and 3 all
  // end as skipped.
  ads.unityAdsDidFinish("rewardedVideo", 2);
  for (int state : {0, 1, 3}) {
    ads.unityAdsDidStart("rewardedVideo");
    ads.unityAdsDidFinish("rewardedVideo", state);
  }
  EXPECT_EQ(Heard(), (Lines{"video loaded", "show", "watched", "hide", "show", "skipped", "hide", "show",
                            "skipped", "hide", "show", "skipped", "hide"}));
}

// --- the host's networks ---

TEST_F(AdManagerTest, HostReportsMatchPlacementsAndAdNames) {
  // The test's own list makes Vungle the only video network, on a build that starts Amazon as
  // well.
  AdManager& ads = Start(2, "Vungle");
  AppConfig* config = AppConfig::Instance();
  const std::string video = config->getVungleDefaultPlacementID();
  const std::string inter = config->getVungleInterstitialPlacementID();
  ads.onAdShow("Vungle", video);
  // The completion names the interstitial's placement, so the video stays without an outcome and
  // its hide comes with "skipped".
  ads.onVungleAdCompleted(false, inter);  // another placement's outcome: nothing
  ads.onAdHide("Vungle", video);
  ads.onAdShow("Vungle", video);
  ads.onVungleAdCompleted(false, video);
  ads.onAdHide("Vungle", video);
  ads.onAdShow("Amazon", "InterstitialAd");
  ads.onAdHide("Amazon", "InterstitialAd");
  ads.onAdShow("Vungle", "VideoAd");  // Vungle names placements, not ad kinds
  // This load leads to no notification; of the two reported here only Amazon's banner is heard.
  ads.onAdLoaded("Vungle", video);
  ads.onAdLoaded("Amazon", "BannerAd");
  EXPECT_EQ(Heard(), (Lines{"show", "skipped", "hide", "show", "watched", "hide", "interstitial show",
                            "interstitial closed", "banner loaded"}));

  // The reports below are judged by how many entries they add to this number.
  const size_t before = ads.GetScheduledAdRequests().size();
  ads.onAdLoadFailed("Vungle", "InterstitialAd");
  ads.onAdLoadFailed("AdMob", "VideoAd");
  // Failed Vungle and AdMob loads reported by the host schedule nothing.
  EXPECT_EQ(ads.GetScheduledAdRequests().size(), before);
  // Tappx's reports count whatever ad name they carry, unlike Vungle's, which must match a
  // placement.
  ads.onAdLoadFailed("Tappx", "whatever");
  ads.onAdHide("Tappx", "other");
  ads.onVungleInitialized();
  EXPECT_EQ(Timetable(ads).back(), "Vungle InterstitialAd 10");
  // The failed Tappx load, the Tappx hide and Vungle's start add three loads between them, and
  // none of them is heard by the game.
  EXPECT_EQ(ads.GetScheduledAdRequests().size(), before + 3);
  EXPECT_EQ(Heard(), Lines{});
}

TEST_F(AdManagerTest, HostVideoThroughTheMainQueue) {
  AdManager& ads = Start(2, "Vungle");
  fakeHost.setResult("canShowVungleAd", true);
  ASSERT_TRUE(ads.CanShowVideoAd());
  ads.ShowVideoAd();
  // Vungle is asked to show the configured placement, not the ad kind "VideoAd".
  EXPECT_EQ(std::get<std::string>(fakeHost.last("showVungleAd")->args[0]),
            AppConfig::Instance()->getVungleDefaultPlacementID());
  const std::string video = AppConfig::Instance()->getVungleDefaultPlacementID();
  // The placement is captured by value because the function runs later, when the queue is drained.
  host::postToAdSink([video](host::AdNativeSink& s) { s.onAdShow("Vungle", video); });
  host::postToAdSink([](host::AdNativeSink& s) { s.onVideoAdCompleted(false); });
  // This completion names neither network nor placement, so it applies to the video being shown;
  // the second one adds no further outcome.
  host::postToAdSink([](host::AdNativeSink& s) { s.onVideoAdCompleted(false); });
  host::postToAdSink([video](host::AdNativeSink& s) { s.onAdHide("Vungle", video); });
  EXPECT_EQ(Heard(), Lines{});  // nothing inside the posting call
  // The posted events run here, in the order they were posted, so the game hears them on the
  // thread that drains the queue.
  engine::MainQueue::shared().drain();
  EXPECT_EQ(Heard(), (Lines{"show", "watched", "hide"}));
}

TEST_F(AdManagerTest, AGoneManagerHearsNothing) {
  Start(1);
  // Removing the manager must also withdraw it as sink and as listener; a network event arriving
  // later would otherwise call an object that is gone.
  AdManager::Install(nullptr);
  EXPECT_EQ(host::Host::instance().adSink(), nullptr);
  EXPECT_EQ(fakeKit.unityAds.listener(), nullptr);
}

}  // namespace
