#include "framework/AppDelegate.h"

#include <algorithm>
#include <cstdio>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/MainQueue.h"
#include "engine/ParticleEmitter.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "host/AdSettings.h"
#include "host/StandInPanels.h"
#include "plugins/Kit.h"

namespace {
AppDelegate* gDelegate = nullptr;
// The manager the last launch worked with, while its delegate has not ended it.
GameManagerBase* gLaunchedManager = nullptr;

void AppendSearchPath(const std::string& path) {
  engine::Files& files = engine::Files::shared();
  const auto& paths = files.searchPaths();
  // A relaunch in the same process must not list a path twice.
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) files.addSearchPath(path);
}
}  // namespace

AppDelegate::AppDelegate(AppDelegateConfig config)
    : audio_(std::move(config.audio)), seed_(config.seed), settingsPath_(std::move(config.settingsPath)) {
  if (!audio_) audio_ = std::make_unique<engine::RecordingAudio>();
  gDelegate = this;
  desktopLetterbox_ = false;
}

AppDelegate::~AppDelegate() {
  if (GameManagerBase* manager = GameManagerBase::HasInstance() ? GameManagerBase::Instance() : nullptr) {
    manager->EndAudio();
    GameManagerBase::DestroyInstance();
    gLaunchedManager = nullptr;
  } else if (audio_) {
    audio_->end();
  }
  if (gDelegate == this) gDelegate = nullptr;
}

AppDelegate* AppDelegate::Instance() { return gDelegate; }

GameManagerBase* AppDelegate::sharedGameManager() { return GameManagerBase::Instance(); }

void AppDelegate::ConfigureForStorePlatform(int platform) {
  AppConfig* config = AppConfig::Instance();
  AdManager* ads = AdManager::Instance();
  host::AdSettings keys = host::loadAdSettings();
  if (platform == 2) {
    config->setVideoAdProviders("Chartboost,AdColony");
    ads->SetVideoAdProviderSelectionMode(AdProviderSelectionModeFirstReady);
    config->setInterstitialAdProviders("Chartboost,Amazon");
    config->setBannerAdProviders("Amazon");
    config->setVungleAppID(keys.vungleAppId);
    config->setVungleDefaultPlacementID(keys.vungleDefaultPlacement);
    config->setVungleInterstitialPlacementID(keys.vungleInterstitialPlacement);
    config->setAmazonAdsAppID(keys.amazonAdsKey);
  } else {
    config->setVideoAdProviders("UnityAds,Chartboost,AdMob,AdColony");
    ads->SetVideoAdProviderSelectionMode(AdProviderSelectionModeRandom);
    config->setInterstitialAdProviders("AdMob,Chartboost");
    ads->SetInterstitialAdProviderSelectionMode(AdProviderSelectionModeFirstReady);
    config->setBannerAdProviders("AdMob");
    config->setEnableTappxInterstitialAds(true);
    config->setTappxAppID(keys.tappxKey);
  }
}

bool AppDelegate::applicationDidFinishLaunching() {
  // A manager left behind by an application that ended without its clean-up is not ours.
  if (!launched_ && GameManagerBase::HasInstance() && GameManagerBase::Instance() == gLaunchedManager)
    GameManagerBase::AbandonInstance();
  launched_ = true;

  // 1. The plug-in kit's services.
  plugins::Kit& kit = plugins::Kit::instance();
  kit.share().init();
  kit.review().init();
  kit.gameServices().init();
  kit.push().init();

  // 2-4. The window is the program's; the design resolution (1536x2048, fixed width) and the
  // content scale (0.5) are the engine's own. Frames are paced by the program at 60 per second.
  engine::Director::shared().startAnimation();

  // 5. Asset search paths, in order (an Android target: the phone set).
  for (const char* path : {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"})
    AppendSearchPath(path);

  // 6. The random generator.
  // The particles draw from a sequence of their own; it restarts with the game's, so that a given
  // seed repeats a run, effects included.
  long seed = seed_ ? *seed_ : static_cast<long>(engine::Clock::shared().now());
  engine::seedRandom(seed);
  engine::ParticleEmitter::seedRandom(static_cast<unsigned long>(seed));

  // 7. The configuration record.
  AppConfig* config = AppConfig::Instance();
  config->Reset();
  config->setGameID(2);
  config->setEnablePushNotificationTypeBadge(true);
  config->setEnablePushNotificationTypeSound(true);
  config->setEnablePushNotificationTypeAlert(true);
  config->setEnableVideoAds(true);
  config->setEnableInterstitialAds(true);
  config->setEnableBannerAds(true);

  // 8. The store build; its first use makes the game manager.
  if (!store_) {
    std::string path =
        settingsPath_.empty() ? engine::Files::shared().writablePathFor("settings.sqlite") : settingsPath_;
    store_ = engine::KeyValueStore::open(path);
    if (!store_)
      std::fprintf(stderr, "gushmore: the stored settings cannot be opened; nothing will be saved\n");
    // A damaged save was set aside: the player hears it from the game, not only on stderr.
    if (store_ && !store_->openReport().setAsideAs.empty())
      host::StandInPanels::shared().showSetAside(
          "Damaged save set aside", "The saved game could not be read, so a new company has started.",
          store_->openReport().setAsideAs);
    // A save that stops or starts reaching the disk again shows on the next frame.
    if (store_)
      store_->setWriteListener([] {
        engine::MainQueue::shared().post([] {
          if (GameManagerBase::HasInstance()) GameManagerBase::Instance()->UpdateSaveNotice(nullptr);
        });
      });
  }
  GameManagerBase* manager = sharedGameManager();
  if (!manager) {
    std::fprintf(stderr, "gushmore: no game manager is registered\n");
    return true;  // the launch entry reports no failure
  }
  gLaunchedManager = manager;
  manager->SetKeyValueStore(store_.get());
  manager->SetAudioEngine(audio_.get());
  ConfigureForStorePlatform(manager->GetAndroidPlatform());

  // 9. The social network.
  if (FacebookManager::Instance()->IsAvailable()) config->setEnableFacebook(true);

  // 10. Over to the game.
  manager->PreInit();
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::shared().stopAnimation();
  if (GameManagerBase::HasInstance()) sharedGameManager()->OnApplicationEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::shared().startAnimation();
  if (GameManagerBase::HasInstance()) sharedGameManager()->OnApplicationEnterForeground();
}

void AppDelegate::applicationDidRegainFocus() {
  if (GameManagerBase::HasInstance()) sharedGameManager()->OnWindowFocusRegained();
}

void AppDelegate::applicationWillQuit() {
  if (GameManagerBase::HasInstance()) sharedGameManager()->OnApplicationQuit();
}
