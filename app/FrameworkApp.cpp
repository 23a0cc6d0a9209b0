// The game's application as the program starts it, on the desktop and headless alike: the desktop
// host and plug-in kit stand-ins, the audio engine and the framework's application delegate with
// the game manager, which runs the loading scene and then the menu scene with every screen.
#include <memory>

#include "app/AppFactory.h"
#include "app/GameSetup.h"
#include "app/RunnerCommands.h"
#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "framework/AdManager.h"
#include "framework/AppDelegate.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "framework/URLHelper.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "host/DesktopHost.h"
#include "plugins/DesktopKit.h"

namespace {

class FrameworkApplication : public engine::Application {
 public:
  explicit FrameworkApplication(const Options& options)
      : host_(host::DesktopHostConfig{
            options.package, options.dataDir, false, {}, FacebookManager::kDefaultGraphBaseURL}),
        kit_(host_.storePlatform(), options.dataDir),
        delegate_(MakeConfig(options)) {
    // Rating opens the game's own page of its store build.
    kit_.review.setStorePage(
        URLHelper::AppStoreURL(host_.storePlatform(), host_.utilities().getAppPackageName().value_or("")));
  }

  bool applicationDidFinishLaunching() override {
    // A launch in the same process (the runner's restart or crash) starts its ad networks afresh,
    // as a new process would: the manager left by the last launch still thinks they are started.
    AdManager::Install(nullptr);
    host_.install();
    kit_.install();
    return delegate_.applicationDidFinishLaunching();
  }
  void applicationDidEnterBackground() override { delegate_.applicationDidEnterBackground(); }
  void applicationWillEnterForeground() override { delegate_.applicationWillEnterForeground(); }
  void applicationDidRegainFocus() override { delegate_.applicationDidRegainFocus(); }
  void applicationWillQuit() override { delegate_.applicationWillQuit(); }
  void applicationSaveNow() override {
    if (MainLayer* main = GameManager::GetMainLayer()) main->SaveState(true, false);
    // The process ends right after this save (the display is gone): it must be on disk first.
    engine::KeyValueStore::waitForAllWrites();
  }

 private:
  static AppDelegateConfig MakeConfig(const Options& options) {
    AppDelegateConfig config;
    config.audio = makeProgramAudio(options.headless);
    if (options.hasSeed) config.seed = options.seed;
    return config;
  }

  // Declared first, ended last: the game may call the host and the kit until the delegate is gone.
  host::DesktopHost host_;
  plugins::DesktopKit kit_;
  AppDelegate delegate_;
};

std::unique_ptr<engine::Application> MakeFrameworkApplication(const Options& options) {
  InstallGame();
  setMenusHook([]() -> std::pair<int, int> {
    GameManagerBase* manager = GameManagerBase::HasInstance() ? GameManagerBase::Instance() : nullptr;
    MenuScene* menus = manager ? manager->GetMenuScene() : nullptr;
    if (!menus) return {-1, -1};
    return {menus->GetCurrentFullMenuId(), menus->GetCurrentOverlayMenuId()};
  });
  return std::make_unique<FrameworkApplication>(options);
}

const AppFactoryRegistration registration(MakeFrameworkApplication);

}  // namespace
