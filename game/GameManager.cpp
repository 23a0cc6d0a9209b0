/*
 * Starts the game in two stages and afterwards relays outside events to the main screen. PreInit
 * puts up the loading scene and subscribes to the plug-in kit; Init then builds the menu scene,
 * loads the saved state and makes the overlays from factories kept in a static table, so a factory
 * registered later has no effect on the menu already built. Ads, shares and the store page end in
 * calls on the main layer, which is looked up afresh for each event and skipped when there is
 * none. A share is tracked by one flag that lets its final result through once.
 */
#include "game/GameManager.h"

#include <cstdio>
#include <map>

#include "framework/AdManager.h"
#include "framework/CloudStoreManager.h"
#include "framework/FacebookManager.h"
#include "framework/LoadingScene.h"
#include "framework/LocalPushNotificationManager.h"
#include "framework/MenuLayer.h"
#include "framework/MenuScene.h"
#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"
#include "game/ShownScreens.h"
#include "plugins/Kit.h"

// Set by the constructor and cleared by the destructor. GetMainLayer tests it instead of calling
// Instance, so it can answer null when no manager is alive.
GameManager* GameManager::Singleton = nullptr;

namespace {

// The table is a function-local static, made on first use, so a folder may register a screen even
// while other static objects are still being initialised.
std::map<int, GameManager::ScreenFactory>& ScreenFactories() {
  static std::map<int, GameManager::ScreenFactory> factories;
  return factories;
}

GameManager::PlatformFactory& PlatformFactoryRef() {
  static GameManager::PlatformFactory factory;
  return factory;
}

// The screens whose creation is expected to be registered.
bool IsScreenId(int id) {
  // Accepts 0 to 41 except the gaps: 24 passes, while 19, 42 and -1 are refused.
  if (id < ToInt(MenuLayerId::Main) || id > ToInt(MenuLayerId::RateGame)) return false;
  for (int none : kMenuIdsWithoutScreen)
    if (id == none) return false;
  return true;
}

}  // namespace

// The cast is unchecked: the object behind the base must really be a GameManager, which holds once
// InstallAsGameManager has set the factory that makes it.
GameManager* GameManager::Instance() { return static_cast<GameManager*>(GameManagerBase::Instance()); }

void GameManager::InstallAsGameManager() {
  GameManagerBase::SetFactory([]() -> GameManagerBase* { return new GameManager(); });
}

// Null before Init has added the main screen to the menu scene, so callers have to test the
// result.
MainLayer* GameManager::GetMainLayer() {
  if (!Singleton) return nullptr;
  MenuScene* menus = Singleton->GetMenuScene();
  if (!menus) return nullptr;
  return dynamic_cast<MainLayer*>(menus->getChildByTag(kMainMenuId));
}

// An unknown id is dropped silently, and so is the main screen's, because Init makes that one
// itself. A second factory for the same id replaces the first.
void GameManager::RegisterScreen(int menuId, ScreenFactory factory) {
  if (!IsScreenId(menuId) || menuId == kMainMenuId) return;
  if (factory)
    ScreenFactories()[menuId] = std::move(factory);
  else
    ScreenFactories().erase(menuId);
}

bool GameManager::HasScreenFactory(int menuId) { return ScreenFactories().count(menuId) != 0; }

void GameManager::SetPlatformFactory(PlatformFactory factory) { PlatformFactoryRef() = std::move(factory); }

const GameManager::PlatformFactory& GameManager::GetPlatformFactory() { return PlatformFactoryRef(); }

// Objects can be released while no main layer exists; the base then takes them instead of the
// pools.
void GameManager::MoveToTrash(GameObject* object) {
  if (MainLayer* main = GetMainLayer())
    main->MoveToTrash(object);
  else
    GameManagerBase::MoveToTrash(object);
}

GameManager::GameManager() {
  orientation_ = 1;  // portrait
  designClass_ = 3;
  Singleton = this;
  musicAudioId_ = GetInvalidAudioId();
  shareInProgress_ = false;
}

GameManager::~GameManager() {
  // The kit must not call a manager that is gone.
  plugins::Kit& kit = plugins::Kit::instance();
  // Each service is fetched only after parts() says the kit has it; PreInit subscribes under the
  // same tests.
  if (kit.parts().gameServices) kit.gameServices().setListener(nullptr);
  if (kit.parts().share) kit.share().setListener(nullptr);
  if (kit.parts().push) kit.push().setListener(nullptr);
  // Clears the pointer only if it is still this object's, so destroying an old manager leaves a
  // newer one reachable.
  if (Singleton == this) Singleton = nullptr;
}

bool GameManager::PreInit() {
  GameManagerBase::PreInit();
  LoadingScene* loading = LoadingScene::create();
  if (!loading) return false;
  SetLoadingScene(loading);
  if (IsTablet()) {
    loading->SetAlign(EAlignBottom);
    loading->SetAnchorPoint({0.5f, 0.08f});
  }
  plugins::Kit& kit = plugins::Kit::instance();
  if (kit.parts().gameServices) kit.gameServices().setListener(this);
  if (kit.parts().share) kit.share().setListener(this);
  if (kit.parts().push) kit.push().setListener(this);
  RunSceneWithId(0, -1);
  return true;
}

bool GameManager::Init() {
  if (initDone_) return true;
  GameManagerBase::Init();
  MenuScene* menus = MenuScene::create();
  if (!menus) return false;
  SetMenuScene(menus);

  MainLayer* main = MainLayer::create();
  if (!main) {
    std::fprintf(stderr, "GameManager: the main screen could not be made\n");
    return false;
  }
  // The main screen goes into the menu scene before its Init and LoadState run, because
  // GetMainLayer finds it there by tag; code they reach would otherwise get null.
  menus->AddMenuLayer(main, kMainMenuId, false);
  main->Init();
  main->LoadState(false, true, false, false, false);

  for (int id : kScreenOrder) {
    auto it = ScreenFactories().find(id);
    // A missing factory and a factory that returns null are treated alike: the id is reported and
    // skipped.
    MenuLayer* screen = it != ScreenFactories().end() && it->second ? it->second() : nullptr;
    if (!screen) {
      // A missing screen only makes its ShowMenu do nothing; the game goes on without it.
      std::fprintf(stderr, "GameManager: no screen for menu %i\n", id);
      continue;
    }
    menus->AddMenuLayer(screen, id, true);
  }
  menus->SetDefaultMenuId(kMainMenuId);
  // Setup comes after the loop, when the overlays that could be made can already be found by menu
  // id.
  main->Setup();
  OnInitDone();
  return true;
}

void GameManager::RunSceneWithId(int sceneId, int menuId) {
  // Before the menu scene exists the game scene is asked for, which this game never makes, so
  // nothing changes.
  if (sceneId == 1 && !menuScene_) sceneId = 2;
  GameManagerBase::RunSceneWithId(sceneId, menuId);
}

void GameManager::ChangeLanguage(LanguageType language) {
  GameManagerBase::ChangeLanguage(language);
  SaveUserDefault(false);
}

void GameManager::OnApplicationEnterBackground() {
  // The main layer cancels the reminder when the game comes back.
  LocalPushNotificationManager::Instance()->ScheduleNotification(
      "ComeBackLocalPushNotification",
      "Boss, come back! We can't do it without you! The Syndicate of Workers.", 172800);
  GameManagerBase::OnApplicationEnterBackground();
}

bool GameManager::HasStateStoredOnCloud() {
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  // The cloud is not read when it is unavailable, and a missing key counts as no saved state.
  return cloud->IsAvailable() && cloud->GetBoolForKey("HasStateOnCloud", false);
}

bool GameManager::CanShowVideoAd() { return AdManager::Instance()->CanShowVideoAd(); }
void GameManager::ShowVideoAd() { AdManager::Instance()->ShowVideoAd(); }
bool GameManager::CanShowBannerAd() { return AdManager::Instance()->IsBannerAdReady(); }
void GameManager::ShowBannerAd() { AdManager::Instance()->ShowBannerAd(); }
void GameManager::HideBannerAd() { AdManager::Instance()->HideBannerAd(); }
bool GameManager::CanShowInterstitialAd() { return AdManager::Instance()->IsInterstitialAdReady(); }
void GameManager::ShowInterstitialAd() { AdManager::Instance()->ShowInterstitialAd(); }

// The id is kept because StopMusic stops the music by it.
void GameManager::PlayMusic() { musicAudioId_ = PlayAudio("music", true, 0.25f, true); }

void GameManager::StopMusic() {
  if (musicAudioId_ != GetInvalidAudioId()) StopAudio(musicAudioId_);
  // Back to the invalid id, so a second StopMusic does nothing.
  musicAudioId_ = GetInvalidAudioId();
}

void GameManager::OnAppStoreClosed(bool /*closed*/) {
  // The more-games and investors screens hear of it while they are shown.
  for (MenuLayerId id : {MenuLayerId::MoreGames, MenuLayerId::Investors})
    TellIfShown(id, &AppStoreClosedPart::OnAppStoreClosed);
  if (MainLayer* main = GetMainLayer()) main->OnAppStoreClosed();
}

void GameManager::OnNativeFacebookShareResult(bool success, const std::string& message) {
  if (!shareInProgress_) return;
  // The native result is dressed as a kit response so that both routes share one handler: state 3
  // is success, 4 failure, and platform 2 selects the Facebook checks there.
  plugins::ShareResponse response;
  response.state = success ? 3 : 4;
  response.errorText = message;
  response.platform = 2;
  onShareState(response);
}

void GameManager::OnAchievementReported(const char* id, float percent) {
  // Partial progress is ignored; only a report of exactly 100 percent while scene 1 runs marks the
  // achievement.
  if (percent != 100.0f || !IsSceneRunning(1) || !id) return;
  if (!GetAchievementAlreadyUnlocked(id)) SetAchievementAlreadyUnlocked(id);
}

// An ad on the screen is an external task: the return from it greets nobody and replays nothing.
void GameManager::OnInterstitialAdShow() {
  GameManagerBase::OnInterstitialAdShow();
  if (MainLayer* main = GetMainLayer()) main->OnExternalTaskBegin(false);
}

void GameManager::OnInterstitialAdClosed() {
  GameManagerBase::OnInterstitialAdClosed();
  if (MainLayer* main = GetMainLayer()) main->OnExternalTaskEnd();
}

void GameManager::OnVideoAdDidShow() {
  GameManagerBase::OnVideoAdDidShow();
  if (MainLayer* main = GetMainLayer()) main->OnExternalTaskBegin(false);
}

void GameManager::OnVideoAdDidHide() {
  GameManagerBase::OnVideoAdDidHide();
  if (MainLayer* main = GetMainLayer()) main->OnExternalTaskEnd();
}

void GameManager::onScoreSubmitted(const std::string& board, int score, bool /*newBest*/) {
  std::printf("onScoreSubmitted: %s, %i\n", board.c_str(), score);
}

void GameManager::onShareState(const plugins::ShareResponse& response) {
  if (!shareInProgress_) return;
  // The kit's state becomes the code given to OnSocialShareDone: 3 gives 0, 5 and 8 give 1, and 4
  // gives 2, or on platform 2 possibly 3 or 4. Other states leave the share in progress.
  int code = -1;
  switch (response.state) {
    case 3:
      code = 0;
      break;
    case 5:
    case 8:
      code = 1;
      break;
    case 4:
      code = 2;
      if (response.platform == 2) {
        // Being logged out is tested first, so it gives 4 even when the error text asks for the
        // Facebook app.
        if (!FacebookManager::Instance()->IsLoggedIn())
          code = 4;
        else if (response.errorText == "FB Dialog share need fb app")
          code = 3;
      }
      break;
    case 7:
      // State 7 only tells which platform was chosen. The flag stays set, so the result that
      // follows still gets past the guard at the top.
      sharePlatform_ = response.platform;
      return;
    default:
      return;
  }
  OnSocialShareDone(code);
  if (code == 3) {
    if (MenuScene* menus = GetMenuScene()) menus->ShowMenu(MenuLayerId::PlayWithFriends);
    PlayAudio("disabled", false, 1.0f, false);
  }
  // Cleared after OnSocialShareDone, so code called from there still sees the share in progress;
  // from here on a repeated result is ignored.
  shareInProgress_ = false;
  // In the background the main layer ends the external task itself when the game returns.
  if (!IsInBackground())
    if (MainLayer* main = GetMainLayer()) main->OnExternalTaskEnd();
}

void GameManager::onNotification(bool /*active*/, const std::string& message, const std::string& data) {
  std::printf("onNotification: %s, %s\n", message.c_str(), data.c_str());
}

void GameManager::onNotificationOpened(const std::string& message) {
  std::printf("onNotificationOpened: %s\n", message.c_str());
}

void GameManager::onNotificationReceived(const std::string& message) {
  std::printf("onNotificationReceived: %s\n", message.c_str());
}
