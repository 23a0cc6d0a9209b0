/*
 * Runs the shared part of the game manager: one registered instance, start-up and shutdown, the
 * switch between loading, menu and game scene, and thin queries to the host. A factory given
 * beforehand builds the instance on first use, and the base constructor registers it. Events come
 * in through the On... methods, which set the audio, director or store in order and then pass the
 * event to the menu or game scene. The scene pointers are retained here, and IsSceneRunning
 * decides which scene hears an event. The background flag, the store-page flag and the
 * saved-since-launch flag link calls that arrive far apart in time.
 */
#include "framework/GameManagerBase.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrames.h"
#include "engine/Window.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/B2ContactListener.h"
#include "framework/FacebookManager.h"
#include "framework/GameLayer.h"
#include "framework/GameScene.h"
#include "framework/LoadingScene.h"
#include "framework/LocalizationManager.h"
#include "framework/MenuScene.h"
#include "framework/PhysicsSprite.h"
#include "framework/SaveNotice.h"
#include "host/Host.h"
#include "plugins/Kit.h"

namespace {

// Set by the constructor, and cleared by the destructor or by AbandonInstance.
GameManagerBase* gInstance = nullptr;

// A static inside a function is built at its first use, so a factory can be registered even while
// other files' globals are still being initialised.
std::function<GameManagerBase*()>& Factory() {
  static std::function<GameManagerBase*()> factory;
  return factory;
}

std::function<GameLayer*()>& ZBKAdLayerMaker() {
  static std::function<GameLayer*()> maker;
  return maker;
}

}  // namespace

// --- the instance ---

GameManagerBase* GameManagerBase::Instance() {
  // The factory's return value is dropped, as registration has already happened. With no factory
  // and no instance the result is null.
  if (!gInstance && Factory()) Factory()();  // the constructor registers the instance
  return gInstance;
}

// Has an effect only on the next creation: an instance that already exists stays until it is
// destroyed or abandoned.
void GameManagerBase::SetFactory(std::function<GameManagerBase*()> factory) {
  Factory() = std::move(factory);
}

void GameManagerBase::SetZBKAdLayerMaker(std::function<GameLayer*()> maker) {
  ZBKAdLayerMaker() = std::move(maker);
}

// Does nothing without an instance. The destructor clears gInstance itself, so the next Instance()
// call builds a fresh manager.
void GameManagerBase::DestroyInstance() { delete gInstance; }

bool GameManagerBase::HasInstance() { return gInstance != nullptr; }

void GameManagerBase::AbandonInstance() {
  // Kept, never ended: whatever it still holds may be in use by what was left behind with it.
  static auto* abandoned = new std::vector<GameManagerBase*>();  // never destroyed, like its owner
  // The list keeps the old manager reachable, while the cleared pointer lets Instance() build a
  // new one beside it.
  if (gInstance) abandoned->push_back(gInstance);
  gInstance = nullptr;
}

// Registering this early lets code in a derived constructor call Instance() without entering the
// factory a second time. Until that constructor has finished, callers get a manager that is only
// partly built.
GameManagerBase::GameManagerBase() { gInstance = this; }

// The derived part is already gone here, so the virtual calls below run the base versions, not the
// game's overrides.
GameManagerBase::~GameManagerBase() {
  // Each waiting texture change holds a reference to its sprite, given back here because the
  // change will no longer be made.
  for (auto& [sprite, path] : deferredTextures_) sprite->release();
  deferredTextures_.clear();
  FreeAllTextMessages();
  ReleaseAllTextMessages();
  for (engine::Node* scene :
       {static_cast<engine::Node*>(loadingScene_), static_cast<engine::Node*>(menuScene_),
        static_cast<engine::Node*>(gameScene_), static_cast<engine::Node*>(zbkAdLayer_)})
    if (scene) scene->release();
  // The world goes with us: no sprite may keep a body of it.
  PhysicsSprite::ForgetBodiesOf(box2dWorld_.get());
  // A manager made later may have registered itself meanwhile, and its registration must survive
  // the end of this one.
  if (gInstance == this) gInstance = nullptr;
}

// --- life cycle ---

bool GameManagerBase::PreInit() {
  // An Android target: no device classification from the frame size.
  if (AppConfig::Instance()->getEnableZBKAds() && ZBKAdLayerMaker() && !zbkAdLayer_) {
    // The maker may return null, which leaves the ad calls without effect. The reference taken
    // here keeps the layer alive while it is in no scene, and the check for an existing layer
    // keeps a second PreInit from making another.
    zbkAdLayer_ = ZBKAdLayerMaker()();
    if (zbkAdLayer_) zbkAdLayer_->retain();
  }
  if (AppConfig::Instance()->getEnableFacebook()) FacebookManager::Instance()->Init();
  return true;
}

bool GameManagerBase::Init() {
  engine::KeyValueStore* store = GetKeyValueStore();
  // Without a store, or before the player has chosen, both music and sounds are on.
  musicOn_ = store ? store->getBool("MusicOn", true) : true;
  soundsOn_ = store ? store->getBool("SoundsOn", true) : true;
  scaleFactor_ = 1.0f;
  AppConfig* config = AppConfig::Instance();
  // One enabled ad kind is enough to start the ad manager; with all four off it is not touched
  // here.
  if (config->getEnableVideoAds() || config->getEnableInterstitialAds() || config->getEnableBannerAds() ||
      config->getEnableTappxInterstitialAds())
    AdManager::Instance()->Init();
  return true;
}

void GameManagerBase::OnInitDone() { initDone_ = true; }

void GameManagerBase::SaveUserDefault(bool flush) {
  // Without flush this base version does nothing at all, not even refresh the notice.
  if (!flush) return;
  // The store's writer puts the changes on disk; the frame goes on meanwhile.
  if (engine::KeyValueStore* store = GetKeyValueStore()) store->startFlush();
  UpdateSaveNotice(nullptr);
}

void GameManagerBase::UpdateSaveNotice(engine::Node* scene) {
  engine::KeyValueStore* store = GetKeyValueStore();
  if (!scene) scene = engine::Director::shared().getRunningScene();
  // No store counts as reaching the disk, so a manager without one shows no notice.
  const bool reaches = !store || store->savesReachDisk();
  // A disk that was full at launch is said to be so until a save reaches it.
  if (reaches) savedSinceLaunch_ = true;
  // The disk-full text needs both a full disk at launch and no success since. If saves fail from
  // launch on a full disk, that text shows; after one success the flag stays true, and a later
  // failure gets the general text instead. SetKeyValueStore resets the flag.
  const bool full = store && !savedSinceLaunch_ && store->openReport().diskFull;
  ShowSaveNotice(scene, !reaches, full ? kSaveNoticeDiskFullText : kSaveNoticeText);
}

void GameManagerBase::OnApplicationEnterBackground() {
  std::printf("GameManagerBase::OnApplicationEnterBackground()\n");
  // Set before anything else, since texture changes are put off while it is true.
  inBackground_ = true;
  PauseAllAudio();
  if (gameScene_ && IsSceneRunning(2)) gameScene_->OnApplicationEnterBackground();
  if (menuScene_ && IsSceneRunning(1)) menuScene_->OnApplicationEnterBackground();
  // In the background the process may be ended at any moment, and no frame waits: the save made on
  // the way there is on disk before it goes on.
  if (engine::KeyValueStore* store = GetKeyValueStore()) {
    // Waiting first lets the notice below judge the finished write rather than one still under
    // way.
    store->waitForWrites();
    UpdateSaveNotice(nullptr);
  }
}

void GameManagerBase::OnApplicationEnterForeground() {
  std::printf("GameManagerBase::OnApplicationEnterForeground()\n");
  // A foreground event with no background event before it is ignored, so audio and director are
  // not resumed without cause.
  if (!inBackground_) return;
  // Cleared before the waiting textures are loaded, because a set flag means that texture changes
  // must wait.
  inBackground_ = false;
  ReloadInBackgroundLoadedSprites();
  ResumeAllAudio();
  if (gameScene_ && IsSceneRunning(2)) gameScene_->OnApplicationEnterForeground();
  if (menuScene_ && IsSceneRunning(1)) menuScene_->OnApplicationEnterForeground();
  engine::Director& director = engine::Director::shared();
  if (director.isPaused()) director.resume();
  CloseStorePage();
}

void GameManagerBase::OnWindowFocusRegained() {
  // While in the background the page is left to OnApplicationEnterForeground, so one return does
  // not depend on which event comes first.
  if (!inBackground_) CloseStorePage();
}

// Back from a store page: it is closed now.
void GameManagerBase::CloseStorePage() {
  if (!storePageOpen_) return;
  // Dropped before the callback: a handler that opens another page can set it again without having
  // it wiped, and each opening is reported closed once.
  storePageOpen_ = false;
  OnAppStoreClosed(true);
}

void GameManagerBase::OnApplicationQuit() {
  // The last save may wait a little for a lock another process holds; frames no longer matter.
  engine::KeyValueStore* store = GetKeyValueStore();
  // Must come before the save, which is the step that may need the longer wait.
  if (store) store->setLockWait(engine::KeyValueStore::kLockWaitOnTheWayOutMs);
  SaveUserDefault(true);
  // The process ends next: the last save is on disk first.
  if (store) store->waitForWrites();
}

void GameManagerBase::QuitApplication() {
  // Saving comes first because the process may not live past the quit request.
  OnApplicationQuit();
  host::Host::instance().utilities().quitApp();
}

LanguageType GameManagerBase::GetCurrentLanguage() const {
  return LocalizationManager::Instance()->GetCurrentLanguage();
}

void GameManagerBase::ChangeLanguage(LanguageType language) {
  LocalizationManager* localization = LocalizationManager::Instance();
  // Read before the change, as the scenes are told both the old and the new language.
  LanguageType old = localization->GetCurrentLanguage();
  localization->SetCurrentLanguage(language);
  if (menuScene_) menuScene_->OnLanguageChanged(old, language);
  if (gameScene_) gameScene_->OnLanguageChanged(old, language);
  FreeAllTextMessages();
  ReleaseAllTextMessages();
}

// --- scenes ---

void GameManagerBase::SetLoadingScene(LoadingScene* scene) {
  // Retain comes before release so that setting the same scene again cannot drop its last
  // reference. Null just lets the old scene go. The two setters below keep the same order.
  if (scene) scene->retain();
  if (loadingScene_) loadingScene_->release();
  loadingScene_ = scene;
}

void GameManagerBase::SetMenuScene(MenuScene* scene) {
  if (scene) scene->retain();
  if (menuScene_) menuScene_->release();
  menuScene_ = scene;
}

void GameManagerBase::SetGameScene(GameScene* scene) {
  if (scene) scene->retain();
  if (gameScene_) gameScene_->release();
  gameScene_ = scene;
}

// Ids are 0 for loading, 1 for menu and 2 for game; another id is never running.
bool GameManagerBase::IsSceneRunning(int sceneId) const {
  engine::Scene* running = engine::Director::shared().getRunningScene();
  // Without this check a null running scene would equal a scene pointer that is not set yet, and
  // the answer would be true.
  if (!running) return false;
  switch (sceneId) {
    case 0:
      return running == loadingScene_;
    case 1:
      return running == menuScene_;
    case 2:
      return running == gameScene_;
    default:
      return false;
  }
}

// The order is hide the old scene, prepare the new one, then switch. Only the menu scene receives
// menuId, and the loading scene gets neither hook. Running the current menu or game scene again
// hides it and prepares it anew.
void GameManagerBase::RunSceneWithId(int sceneId, int menuId) {
  CommonScene* next = nullptr;
  switch (sceneId) {
    case 0:
      next = loadingScene_;
      break;
    case 1:
      next = menuScene_;
      break;
    case 2:
      next = gameScene_;
      break;
    default:
      break;
  }
  // A scene that does not exist changes nothing.
  if (!next) return;
  if (menuScene_ && IsSceneRunning(1))
    menuScene_->OnHide();
  else if (gameScene_ && IsSceneRunning(2))
    gameScene_->OnHide();
  // next is not null here, so a scene that is not set cannot match and be called through a null
  // pointer.
  if (next == gameScene_)
    gameScene_->OnSceneRun();
  else if (next == menuScene_)
    menuScene_->OnSceneRun(menuId);
  engine::Director& director = engine::Director::shared();
  // The first scene has nothing to replace and is started instead. The notice afterwards is given
  // next itself, so it does not depend on what the director reports as running by then.
  if (director.getRunningScene())
    director.replaceScene(next);
  else
    director.runWithScene(next);
  // A game that cannot save says so from its first screen on.
  UpdateSaveNotice(next);
}

// An event that arrives while the loading scene runs is dropped, not kept for later.
void GameManagerBase::RelayToRunningScene(const std::function<void(CommonScene*)>& fn) {
  if (menuScene_ && IsSceneRunning(1))
    fn(menuScene_);
  else if (gameScene_ && IsSceneRunning(2))
    fn(gameScene_);
}

void GameManagerBase::RelayToExistingScenes(const std::function<void(CommonScene*)>& fn) {
  if (menuScene_) fn(menuScene_);
  if (gameScene_) fn(gameScene_);
}

// --- ad, share and fullscreen events ---

void GameManagerBase::OnBannerAdLoaded() {
  RelayToRunningScene([](CommonScene* s) { s->OnBannerAdLoaded(); });
}
void GameManagerBase::OnBannerAdExpanded() {
  RelayToRunningScene([](CommonScene* s) { s->OnBannerAdExpanded(); });
}
void GameManagerBase::OnBannerAdCollapsed() {
  RelayToRunningScene([](CommonScene* s) { s->OnBannerAdCollapsed(); });
}
void GameManagerBase::OnInterstitialAdLoaded() {
  RelayToRunningScene([](CommonScene* s) { s->OnInterstitialAdLoaded(); });
}
void GameManagerBase::OnVideoAdVideoCompleted(bool skipped) {
  RelayToRunningScene([skipped](CommonScene* s) { s->OnVideoAdVideoCompleted(skipped); });
}

// Stops the game under the ad; OnInterstitialAdClosed must follow to start it again.
void GameManagerBase::OnInterstitialAdShow() {
  engine::Director::shared().pause();
  PauseAllAudio();
}

void GameManagerBase::OnInterstitialAdClosed() {
  ResumeAllAudio();
  engine::Director::shared().resume();
  // The scene hears last, when audio and director are running again, so its handler may start
  // sounds or switch scenes.
  RelayToRunningScene([](CommonScene* s) { s->OnInterstitialAdClosed(); });
}

void GameManagerBase::OnVideoAdDidShow() {
  PauseAllAudio();
  engine::Director::shared().pause();
}

void GameManagerBase::OnVideoAdDidHide() {
  engine::Director::shared().resume();
  ResumeAllAudio();
  RelayToRunningScene([](CommonScene* s) { s->OnVideoAdDidHide(); });
}

// Goes to both scenes, so the one off screen also learns whether a video is available.
void GameManagerBase::OnVideoAdLoaded() {
  RelayToExistingScenes([](CommonScene* s) { s->OnVideoAdLoaded(); });
}
void GameManagerBase::OnVideoAdLoadFailed() {
  RelayToExistingScenes([](CommonScene* s) { s->OnVideoAdLoadFailed(); });
}
void GameManagerBase::OnSocialShareDone(int result) {
  RelayToExistingScenes([result](CommonScene* s) { s->OnSocialShareDone(result); });
}
void GameManagerBase::OnFullscreenStateChanged(bool fullscreen) {
  RelayToExistingScenes([fullscreen](CommonScene* s) { s->OnFullscreenStateChanged(fullscreen); });
}

// --- cross-promotion ad ---

void GameManagerBase::ShowZBKAd(int zOrder) {
  if (!zbkAdLayer_) return;
  CommonScene* scene = nullptr;
  if (menuScene_ && IsSceneRunning(1))
    scene = menuScene_;
  else if (gameScene_ && IsSceneRunning(2))
    scene = gameScene_;
  // Over the loading scene the ad is not shown.
  if (!scene) return;
  scene->addChild(zbkAdLayer_, zOrder);
  zbkAdLayer_->OnShow();
}

void GameManagerBase::HideZBKAd() {
  if (!zbkAdLayer_) return;
  // The layer leaves the scene before OnHide is called on it; the reference taken in PreInit keeps
  // it alive in between.
  zbkAdLayer_->removeFromParent();
  zbkAdLayer_->OnHide();
  OnCloseZBKAd();
}

void GameManagerBase::OnCloseZBKAd() {
  if (menuScene_ && IsSceneRunning(1))
    menuScene_->OnCloseZBKAd();
  else if (gameScene_ && IsSceneRunning(2))
    gameScene_->OnCloseZBKAd();
}

// --- device and application ---

bool GameManagerBase::IsTablet() { return host::Host::instance().utilities().isTablet().value_or(false); }

bool GameManagerBase::IsDeviceSD() const {
  engine::Size frame = engine::Window::shared().frameSize();
  // Measures the short side of the screen, with 768 itself still SD: a landscape frame of 1280 x
  // 720 is SD, one of 1920 x 1080 is not.
  return (IsPortrait() ? frame.width : frame.height) <= 768;
}

std::string GameManagerBase::GetAppVersionString() {
  return host::Host::instance().utilities().getAppVersionString().value_or("");
}

std::string GameManagerBase::GetAppBuildString() {
  return host::Host::instance().utilities().getAppBuildString().value_or("");
}

std::string GameManagerBase::GenerateUUID() {
  return host::Host::instance().utilities().generateUUID().value_or("");
}

int GameManagerBase::GetAndroidPlatform() {
  // Zero means not known yet, so a found answer is kept and the host is not asked again.
  if (storePlatform_ != 0) return storePlatform_;
  std::optional<std::string> package = host::Host::instance().utilities().getAppPackageName();
  if (!package) return 0;  // ask again next time
  // The first match wins, so a package name holding both "amazon" and "samsung" gives 2.
  if (package->find("amazon") != std::string::npos)
    storePlatform_ = 2;
  else if (package->find("samsung") != std::string::npos)
    storePlatform_ = 3;
  else if (package->find("opera") != std::string::npos)
    storePlatform_ = 4;
  else
    storePlatform_ = 1;
  return storePlatform_;
}

void GameManagerBase::SendEmail(const host::EmailRequest& email) {
  host::Host::instance().utilities().sendEmail(email);
}

void GameManagerBase::RateAppByUserDidSignificantEvent() {
  plugins::Kit::instance().review().significantEvent();
}

void GameManagerBase::RateApp() { plugins::Kit::instance().review().rate(); }

// --- time and dates ---

double GameManagerBase::GetTimeIntervalSinceOSRefDate() const { return engine::Clock::shared().now(); }

double GameManagerBase::GetTimeIntervalFromDateInLocalTime(const std::string& date,
                                                           const std::string& format) {
  // Zero stands for empty input and for a host without an answer, so callers cannot tell either
  // from a true zero.
  if (date.empty() || format.empty()) return 0;
  return host::Host::instance().utilities().getTimeIntervalFromDateInLocalTime(date, format).value_or(0);
}

double GameManagerBase::GetTimeIntervalBetweenDates(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return 0;
  return host::Host::instance().utilities().getTimeIntervalBetweenDates(a, b).value_or(0);
}

// Counts calendar days, not spans of 24 hours, by cutting both times to midnight. "2024-03-01
// 23:50:00" and "2024-03-02 00:10:00" lie 20 minutes apart, but their midnights are 86400 seconds
// apart, which gives 1. The result is -1 when a text has no blank between date and time, or when
// the interval is negative.
int GameManagerBase::GetDaysBetweenDateTimes(const std::string& a, const std::string& b) {
  auto midnight = [](const std::string& dateTime, std::string& out) {
    size_t blank = dateTime.find(' ');
    if (dateTime.empty() || blank == std::string::npos) return false;
    out = dateTime.substr(0, blank) + " 00:00:00";
    return true;
  };
  std::string ma, mb;
  if (!midnight(a, ma) || !midnight(b, mb)) return -1;
  double interval = GetTimeIntervalBetweenDates(ma, mb);
  if (interval < 0) return -1;
  return static_cast<int>(interval / 86400);
}

std::string GameManagerBase::FormatTimeToDate(double seconds) {
  return host::Host::instance().utilities().timeToDate(seconds).value_or("");
}

// --- hit tests ---

bool GameManagerBase::IsPointInNode(engine::Vec2 p, const engine::Node* node, bool mustBeVisible,
                                    bool useParentTransform) {
  if (!node) return false;
  // Looks at the node's own flag only; a hidden parent does not count.
  if (mustBeVisible && !node->isVisible()) return false;
  const engine::Node* parent = useParentTransform ? node->getParent() : nullptr;
  float sx = parent ? parent->getScaleX() : 1, sy = parent ? parent->getScaleY() : 1;
  // Example without a parent: content 40 x 20, scale 2, position (100, 50) and anchor (0.5, 0.5)
  // give w = 80 and h = 40, so left is 60, bottom is 30, and x from 60 to 140 and y from 30 to 70
  // hit. With a parent at (10, 0) of scale 2, w becomes 160 and left is 2 * 100 + 10 - 80 = 130.
  // The parent's anchor and its own parents play no part.
  float w = sx * node->getContentSize().width * node->getScaleX();
  float h = sy * node->getContentSize().height * node->getScaleY();
  engine::Vec2 pos = node->getPosition();
  float left = (parent ? sx * pos.x + parent->getPositionX() : pos.x) - node->getAnchorPoint().x * w;
  float bottom = (parent ? sy * pos.y + parent->getPositionY() : pos.y) - node->getAnchorPoint().y * h;
  // Only a portrait desktop build adds a letterbox offset here; this is an Android target.
  return left <= p.x && p.x <= left + w && bottom <= p.y && p.y <= bottom + h;
}

bool GameManagerBase::IsPointInMenuItem(engine::Vec2 p, const engine::Node* item) {
  if (!item || !item->isVisible()) return false;
  // Visibility is already checked, and the parent is left out, so p must be in the space of the
  // item's parent.
  return IsPointInNode(p, item, false, false);
}

// --- deprecated size queries ---

float GameManagerBase::DeprecatedGetSizeScaleFactor() {
  engine::Size frame = engine::Window::shared().frameSize();
  // Class 3 fixes the short side at 768 design units: a 1920 x 1080 landscape frame gives 1080 /
  // 768 = 1.40625.
  if (designClass_ == 3) return (IsPortrait() ? frame.width : frame.height) / 768.0f;
  return 1.0f;
}

float GameManagerBase::DeprecatedGetDesignScreenWidth() {
  engine::Size frame = engine::Window::shared().frameSize();
  // The long side follows the frame's shape: 1920 / 1080 * 768 is about 1365.3 in landscape. The
  // height query mirrors this for portrait.
  if (designClass_ == 3) return IsPortrait() ? 768.0f : frame.width / frame.height * 768.0f;
  return engine::Window::shared().visibleSize().width;
}

float GameManagerBase::DeprecatedGetDesignScreenHeight() {
  engine::Size frame = engine::Window::shared().frameSize();
  if (designClass_ == 3) return IsLandscape() ? 768.0f : frame.height / frame.width * 768.0f;
  return engine::Window::shared().visibleSize().height;
}

// Centres a 4:3 area along the long side and returns the margin before it. For 1365.3 x 768 that
// is (1365.3 - 1024) / 2, about 170.7; a 4:3 screen gives 0 and a squarer one a negative value.
float GameManagerBase::DeprecatedGetUserInterfaceStart() {
  float w = DeprecatedGetDesignScreenWidth(), h = DeprecatedGetDesignScreenHeight();
  float longSide = IsPortrait() ? h : w, shortSide = IsPortrait() ? w : h;
  return (longSide - 4.0f / 3.0f * shortSide) / 2;
}

float GameManagerBase::DeprecatedGetUserInterfaceEnd() {
  float w = DeprecatedGetDesignScreenWidth(), h = DeprecatedGetDesignScreenHeight();
  // The same margin taken from the far end: 1365.3 - 170.7 is about 1194.7, so start and end lie
  // 1024 apart.
  return (IsPortrait() ? h : w) - DeprecatedGetUserInterfaceStart();
}

float GameManagerBase::GetDesktopPortraitScreenDeltaPosition() { return 0; }  // never a desktop build
