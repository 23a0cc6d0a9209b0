// Launch, the loading scene's hand-over and the background and foreground rules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "FrameworkFixture.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "framework/AppDelegate.h"
#include "framework/SocialGamingManager.h"
#include "host/AdSettings.h"

namespace {

// Starts the program through a real AppDelegate, which brings its own audio engine; the fixture's
// audio is not attached unless a test calls Manager().
class LaunchTest : public FrameworkTest {
 protected:
  std::unique_ptr<AppDelegate> Launch(const char* package) {
    // The package name has to be in place before the launch, because the store build is worked out
    // from it.
    fakeHost.setResult("getAppPackageName", std::string(package));
    AppDelegateConfig config;
    config.audio = std::make_unique<engine::RecordingAudio>();
    config.seed = 7;
    config.settingsPath = ":memory:";
    auto delegate = std::make_unique<AppDelegate>(std::move(config));
    EXPECT_TRUE(delegate->applicationDidFinishLaunching());
    return delegate;
  }
  engine::RecordingAudio& DelegateAudio(AppDelegate& d) {
    // Valid for a delegate made by Launch, which hands it a RecordingAudio; one built with a plain
    // config must not be passed here.
    return static_cast<engine::RecordingAudio&>(*d.GetAudio());
  }
  void TearDown() override {
    // Left to the member's destructor, the delegate would go only after the base TearDown had
    // already destroyed the manager and reset the shared objects.
    delegate.reset();
    FrameworkTest::TearDown();
  }
  std::unique_ptr<AppDelegate> delegate;
};

TEST_F(LaunchTest, LoadingSceneRunsInitExactlyOnceOnItsSecondUpdate) {
  delegate = Launch("com.zelbrook.gushmore");
  auto* manager = static_cast<TestGameManager*>(GameManagerBase::Instance());
  EXPECT_EQ(manager->preInitCalls, 1);
  LoadingScene* loading = manager->GetLoadingScene();
  ASSERT_NE(loading, nullptr);

  // The first frame only brings the loading scene up, with its layer in place; the game's Init has
  // not run yet.
  Frame();
  EXPECT_EQ(manager->initCalls, 0);
  EXPECT_EQ(engine::Director::shared().getRunningScene(), loading);
  EXPECT_NE(loading->GetLayer(), nullptr);

  // The second update calls Init, which builds the menu scene and reports OnInitDone. By the end
  // of this same frame the menu scene is the running one.
  Frame();
  EXPECT_EQ(manager->initCalls, 1);
  EXPECT_EQ(engine::Director::shared().getRunningScene(), manager->GetMenuScene());
  EXPECT_EQ(manager->GetMenuScene()->GetCurrentFullMenuId(), 0);
  EXPECT_TRUE(manager->IsInitDone());

  // Seven frames have run by the end of this loop, yet the loading scene's counter stays at 2, as
  // it is no longer updated once it has been replaced.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(manager->initCalls, 1);
  EXPECT_EQ(loading->GetFrameCounter(), 2);
  EXPECT_TRUE(loading->getChildren().empty());  // it let go of its picture when it left
  EXPECT_FALSE(loading->isUpdateScheduled());
  EXPECT_EQ(manager->loadingDoneCalls, 1);
}

TEST_F(LaunchTest, LaunchFillsTheRecordAndStartsTheKit) {
  delegate = Launch("com.zelbrook.gushmore");
  AppConfig* config = AppConfig::Instance();
  EXPECT_EQ(config->getGameID(), 2);
  EXPECT_TRUE(config->getEnableVideoAds());
  EXPECT_TRUE(config->getEnableInterstitialAds());
  EXPECT_TRUE(config->getEnableBannerAds());
  EXPECT_TRUE(config->getEnablePushNotificationTypeBadge());
  EXPECT_TRUE(config->getEnablePushNotificationTypeSound());
  EXPECT_TRUE(config->getEnablePushNotificationTypeAlert());
  EXPECT_TRUE(config->getEnableFacebook());
  EXPECT_FALSE(config->getEnableZBKAds());
  // Sharing, rating, game services and push are started in that order.
  std::vector<std::string> inits;
  for (const std::string& name : fakeKit.names(true))
    if (name.size() > 5 && name.substr(name.size() - 5) == ".init") inits.push_back(name);
  // Four entries are needed for the indexes below; further plug-ins may start after them.
  ASSERT_GE(inits.size(), 4u);
  EXPECT_EQ(inits[0], "Share.init");
  EXPECT_EQ(inits[1], "Review.init");
  EXPECT_EQ(inits[2], "GameServices.init");
  EXPECT_EQ(inits[3], "Push.init");
  EXPECT_EQ(fakeHost.count("init"), 1);  // the social network, from PreInit
  const auto& paths = engine::Files::shared().searchPaths();
  std::vector<std::string> expected = {"graphics", "particle systems", "music", "sounds",
                                       "graphics/phone/sd"};
  // Only the last five paths are compared, so entries that were there before do not matter. The
  // size is asserted first, since stepping back five from the end of a shorter list would leave
  // it.
  ASSERT_GE(paths.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(paths.end() - expected.size(), paths.end()), expected);
}

// Pairs a package name with the number GetAndroidPlatform has to give for it.
struct StoreCase {
  const char* package;
  int platform;
};

class StoreBuildTest : public LaunchTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreBuildTest, ConfigurationFollowsTheStoreBuild) {
  const StoreCase& c = GetParam();
  delegate = Launch(c.package);
  EXPECT_EQ(GameManagerBase::Instance()->GetAndroidPlatform(), c.platform);
  AppConfig* config = AppConfig::Instance();
  AdManager* ads = AdManager::Instance();
  // The expected keys come from the loader, so none is written out in the test.
  host::AdSettings keys = host::loadAdSettings();
  // Platform 2 alone has its own set-up; 1, 3 and 4 share the other branch. Each branch also
  // checks that the keys of the other one are left empty.
  if (c.platform == 2) {
    EXPECT_EQ(config->getVideoAdProviders(), "Chartboost,AdColony");
    EXPECT_EQ(config->getInterstitialAdProviders(), "Chartboost,Amazon");
    EXPECT_EQ(config->getBannerAdProviders(), "Amazon");
    // The two selection modes trade places between the branches: here video takes the first ready
    // provider and interstitials are random, below it is the other way round.
    EXPECT_EQ(ads->GetVideoAdProviderSelectionMode(), AdProviderSelectionModeFirstReady);
    EXPECT_EQ(ads->GetInterstitialAdProviderSelectionMode(), AdProviderSelectionModeRandom);
    EXPECT_FALSE(config->getEnableTappxInterstitialAds());
    EXPECT_EQ(config->getTappxAppID(), "");
    EXPECT_EQ(config->getVungleAppID(), keys.vungleAppId);
    EXPECT_EQ(config->getVungleDefaultPlacementID(), keys.vungleDefaultPlacement);
    EXPECT_EQ(config->getVungleInterstitialPlacementID(), keys.vungleInterstitialPlacement);
    EXPECT_EQ(config->getAmazonAdsAppID(), keys.amazonAdsKey);
    // Without this, the comparisons above would also pass if the loader and the record were both
    // empty.
    EXPECT_FALSE(config->getVungleAppID().empty());
  } else {
    EXPECT_EQ(config->getVideoAdProviders(), "UnityAds,Chartboost,AdMob,AdColony");
    EXPECT_EQ(config->getInterstitialAdProviders(), "AdMob,Chartboost");
    EXPECT_EQ(config->getBannerAdProviders(), "AdMob");
    EXPECT_EQ(ads->GetVideoAdProviderSelectionMode(), AdProviderSelectionModeRandom);
    EXPECT_EQ(ads->GetInterstitialAdProviderSelectionMode(), AdProviderSelectionModeFirstReady);
    EXPECT_TRUE(config->getEnableTappxInterstitialAds());
    EXPECT_EQ(config->getTappxAppID(), keys.tappxKey);
    EXPECT_FALSE(config->getTappxAppID().empty());
    EXPECT_EQ(config->getVungleAppID(), "");
    EXPECT_EQ(config->getVungleDefaultPlacementID(), "");
    EXPECT_EQ(config->getVungleInterstitialPlacementID(), "");
    EXPECT_EQ(config->getAmazonAdsAppID(), "");
  }
  // The ad manager read the lists when the game manager started.
  Frame();
  Frame();
  // Order counts in this comparison: the list "UnityAds,Chartboost,AdMob,AdColony" has to arrive
  // as four names in that sequence.
  EXPECT_EQ(AdManager::SplitProviders(config->getVideoAdProviders()), ads->GetVideoAdProviders());
}

// The last two packages name two stores each. "samsung.amazon.both" gives 2 and "opera.samsung"
// gives 3, so a fixed precedence decides and not which word comes first in the name.
INSTANTIATE_TEST_SUITE_P(
    Packages, StoreBuildTest,
    ::testing::Values(StoreCase{"com.zelbrook.gushmore", 1}, StoreCase{"com.amazon.gushmore", 2},
                      StoreCase{"com.samsung.gushmore", 3}, StoreCase{"com.opera.gushmore", 4},
                      StoreCase{"samsung.amazon.both", 2}, StoreCase{"opera.samsung", 3}));

TEST_F(LaunchTest, WithoutAPackageNameTheDefaultStorePathIsTakenAndAskedAgain) {
  fakeHost.setMissing("getAppPackageName");
  AppDelegateConfig config;
  config.settingsPath = ":memory:";
  delegate = std::make_unique<AppDelegate>(std::move(config));
  delegate->applicationDidFinishLaunching();
  GameManagerBase* manager = GameManagerBase::Instance();
  // With no answer from the host the platform is 0, and the configuration takes the same path as
  // the builds other than 2, with Tappx switched on.
  EXPECT_EQ(manager->GetAndroidPlatform(), 0);
  EXPECT_TRUE(AppConfig::Instance()->getEnableTappxInterstitialAds());
  // The launch has already asked an unspecified number of times, so the checks below count from
  // here.
  int asked = fakeHost.attempts("getAppPackageName");
  fakeHost.setMissing("getAppPackageName", false);
  fakeHost.setResult("getAppPackageName", std::string("com.amazon.late"));
  // A result of 0 is not kept, so this call asks the host once more; the 2 it gets is kept, and
  // the next call does not ask.
  EXPECT_EQ(manager->GetAndroidPlatform(), 2);
  EXPECT_EQ(fakeHost.attempts("getAppPackageName"), asked + 1);
  manager->GetAndroidPlatform();
  EXPECT_EQ(fakeHost.attempts("getAppPackageName"), asked + 1);  // now it is known
}

TEST_F(LaunchTest, TwoBackgroundsThenOneForegroundResumeAudioOnce) {
  delegate = Launch("com.zelbrook.gushmore");
  Frame();
  Frame();
  engine::RecordingAudio& sound = DelegateAudio(*delegate);
  auto* manager = static_cast<TestGameManager*>(GameManagerBase::Instance());
  // Drops what the menu screen logged while it was being shown, so that the comparison at the end
  // sees only the background and foreground hooks.
  manager->log.clear();

  delegate->applicationDidEnterBackground();
  // A repeated background call is not filtered: it pauses the audio and notifies the screen again.
  delegate->applicationDidEnterBackground();
  EXPECT_FALSE(engine::Director::shared().isAnimating());
  EXPECT_TRUE(manager->IsInBackground());
  EXPECT_EQ(sound.pauseAllCount, 2);

  // Being in the background is a state and not a depth, so one foreground undoes both calls. The
  // second foreground finds nothing to undo, which is why the log ends with a single entry for it.
  delegate->applicationWillEnterForeground();
  EXPECT_TRUE(engine::Director::shared().isAnimating());
  EXPECT_EQ(sound.resumeAllCount, 1);
  delegate->applicationWillEnterForeground();
  EXPECT_EQ(sound.resumeAllCount, 1);
  EXPECT_EQ(manager->log, (std::vector<std::string>{"0:Background", "0:Background", "0:Foreground"}));
}

TEST_F(LaunchTest, ForegroundResumesAPausedEngine) {
  delegate = Launch("com.zelbrook.gushmore");
  GameManagerBase* manager = GameManagerBase::Instance();
  // Showing a video ad pauses the director. Coming back to the foreground lifts that pause even
  // though no call has reported the ad as closed.
  manager->OnVideoAdDidShow();
  EXPECT_TRUE(engine::Director::shared().isPaused());
  delegate->applicationDidEnterBackground();
  delegate->applicationWillEnterForeground();
  EXPECT_FALSE(engine::Director::shared().isPaused());
}

TEST_F(LaunchTest, QuitFlushesTheStoredSettings) {
  delegate = Launch("com.zelbrook.gushmore");
  GameManagerBase* manager = GameManagerBase::Instance();
  // Swapped in after the launch, so flushes starts at 0 and counts only what the calls below
  // cause.
  manager->SetKeyValueStore(&store);
  delegate->applicationWillQuit();
  EXPECT_EQ(store.flushes, 1);
  // Passing false saves without a flush, so the count stays at 1.
  manager->SaveUserDefault(false);
  EXPECT_EQ(store.flushes, 1);
  manager->QuitApplication();
  EXPECT_EQ(store.flushes, 2);
  // The count covers both ways of quitting above: between them the host is asked to quit once.
  EXPECT_EQ(fakeHost.count("quitApp"), 1);
}

TEST_F(FrameworkTest, AFreshRecordHasItsDefaults) {
  // The local record goes out of scope before TearDown runs, so the Reset there acts on whatever
  // record Instance() gives by then.
  AppConfig config;  // registers itself while it lives
  EXPECT_EQ(AppConfig::Instance(), &config);
  EXPECT_EQ(config.getGameID(), -1);
  EXPECT_TRUE(config.getEnableSocialGaming());
  EXPECT_TRUE(config.getLoadOnlyLandscapeAdBanners());
  EXPECT_EQ(config.getAdMobRefreshRate(), 60);
  EXPECT_FALSE(config.getEnableBannerAds());
  EXPECT_FALSE(config.getEnableFacebook());
  EXPECT_EQ(config.getAdMobFirstAdDelay(), 0);
  EXPECT_EQ(config.getVideoAdProviders(), "");
  EXPECT_EQ(config.getAdParentNode(), nullptr);
}

TEST_F(FrameworkTest, AnEmptyProviderListGivesNoProvider) {
  // An empty list must give no entries at all; a plain split at commas would give one provider
  // with an empty name.
  EXPECT_TRUE(AdManager::SplitProviders("").empty());
  EXPECT_EQ(AdManager::SplitProviders("AdMob"), (std::vector<std::string>{"AdMob"}));
  EXPECT_EQ(AdManager::SplitProviders("UnityAds,Chartboost"),
            (std::vector<std::string>{"UnityAds", "Chartboost"}));
  // Init reads the list from the record, so it has to be set beforehand.
  AppConfig::Instance()->setVideoAdProviders("");
  AdManager::Instance()->Init();
  EXPECT_TRUE(AdManager::Instance()->GetVideoAdProviders().empty());
}

// --- the loading picture ---

class LoadingLayerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Saved before the asserts, because gtest still runs TearDown after a fatal failure in SetUp,
    // and TearDown puts these roots back.
    roots = engine::Files::shared().roots();
    // A folder of the test's own: a fixed name would be shared with other runs.
    std::string pattern = ::testing::TempDir() + "loading_layer_test-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer. The
    // path goes into dir only once the folder exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::create_directories(dir + "/graphics");
    engine::Image picture;
    // 20 by 10 pixels of 3 bytes each make 600 bytes, all set to the same mid grey.
    std::vector<uint8_t> pixels(20 * 10 * 3, 128);
    picture.initRaw(20, 10, 3, pixels.data());
    ASSERT_TRUE(picture.savePng(dir + "/graphics/loading.png"));
    engine::Files::shared().setRoots({dir});
    engine::Files::shared().addSearchPath("graphics");
  }
  void TearDown() override {
    engine::Files::shared().setRoots(roots);
    FrameworkTest::TearDown();
    std::error_code ec;
    // dir is empty if SetUp failed before making the folder. The error_code overload reports a
    // failed removal without throwing, so leftovers do not fail the test.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::vector<std::string> roots;
  std::string dir;
};

TEST_F(LoadingLayerTest, PictureSitsAtTheTruncatedHalfOfTheWindow) {
  LoadingLayer* layer = LoadingLayer::create();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->GetSprite(), nullptr);
  engine::Size win = engine::Window::shared().visibleSize();
  EXPECT_EQ(layer->GetSprite()->getPosition(),
            engine::Vec2(static_cast<int>(win.width) / 2, static_cast<int>(win.height) / 2));
  EXPECT_EQ(layer->GetAlign(), EAlignNone);
}

TEST_F(LoadingLayerTest, SetAlignActsOnlyOnAChange) {
  LoadingLayer* layer = LoadingLayer::create();
  ASSERT_NE(layer->GetSprite(), nullptr);
  layer->SetAlign(EAlignBottom);
  engine::Size win = engine::Window::shared().visibleSize();
  EXPECT_EQ(layer->GetSprite()->getPosition(), engine::Vec2(static_cast<int>(win.width) / 2, 0));
  EXPECT_EQ(layer->GetSprite()->getAnchorPoint(), engine::Vec2(0.5f, 0));

  // Moved by hand to a place no alignment would give, so that a later change of position shows up.
  layer->GetSprite()->setPosition(engine::Vec2(1, 2));
  layer->SetAlign(EAlignBottom);  // already stored: nothing moves
  EXPECT_EQ(layer->GetSprite()->getPosition(), engine::Vec2(1, 2));

  // An unknown value is still remembered, but the sprite keeps its position.
  layer->SetAlign(6);  // stored, but no such alignment
  EXPECT_EQ(layer->GetAlign(), 6);
  EXPECT_EQ(layer->GetSprite()->getPosition(), engine::Vec2(1, 2));
}

TEST_F(FrameworkTest, AlignmentTable) {
  // Odd sides make the rounding visible: 1081 / 2 gives 540 and 1921 / 2 gives 960, while the far
  // edges keep the full 1081 and 1921. Anchor and position belong together; alignment 3 puts the
  // picture's right edge, anchor x 1, at x 1081. Values 0 and 1 both centre it.
  engine::Size window(1081, 1921);
  struct Case {
    int align;
    engine::Vec2 anchor, position;
  } cases[] = {
      {0, {0.5f, 0.5f}, {540, 960}}, {1, {0.5f, 0.5f}, {540, 960}}, {2, {0, 0.5f}, {0, 960}},
      {3, {1, 0.5f}, {1081, 960}},   {4, {0.5f, 1}, {540, 1921}},   {5, {0.5f, 0}, {540, 0}},
  };
  for (const Case& c : cases) {
    LoadingLayer::Placement p = LoadingLayer::PlacementFor(c.align, window);
    EXPECT_EQ(p.anchor, c.anchor) << c.align;
    EXPECT_EQ(p.position, c.position) << c.align;
  }
}

TEST_F(FrameworkTest, WithoutALoadingPictureTheLayerIsEmpty) {
  std::vector<std::string> roots = engine::Files::shared().roots();
  engine::Files::shared().setRoots({::testing::TempDir() + "no_such_assets"});
  LoadingLayer* layer = LoadingLayer::create();
  // The picture is looked up during create(), so the roots can go back at once. This comes before
  // the assert, which would leave the test early, and the plain fixture does not restore them.
  engine::Files::shared().setRoots(roots);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetSprite(), nullptr);
  EXPECT_TRUE(layer->getChildren().empty());
  // With no sprite to move, the alignment is still stored.
  layer->SetAlign(EAlignTop);
  EXPECT_EQ(layer->GetAlign(), EAlignTop);
}

}  // namespace
