#pragma once
// The one object the engine calls at launch, on the way to and back from the background and when
// the player quits. Launch configures the engine, fills AppConfig for the store build and hands
// control to the game manager, whose PreInit runs the loading scene.
#include <memory>
#include <optional>

#include "engine/Application.h"
#include "engine/Geometry.h"

namespace engine {
class Audio;
class KeyValueStore;
}  // namespace engine
class GameManagerBase;

struct AppDelegateConfig {
  // The audio engine the game plays through (a recording one when there is no sound).
  std::unique_ptr<engine::Audio> audio;
  // The random seed; unset: the wall clock in seconds, as the game does.
  std::optional<long> seed;
  // Where the stored settings live; empty: "settings.sqlite" in the engine's writable folder.
  std::string settingsPath;
};

class AppDelegate : public engine::Application {
 public:
  static constexpr engine::Size kDesignResolution{1536, 2048};
  static constexpr engine::Size kResourceSize{768, 1024};
  static constexpr float kContentScaleFactor = 768.0f / 1536.0f;

  explicit AppDelegate(AppDelegateConfig config);
  ~AppDelegate() override;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  static AppDelegate* Instance();
  static GameManagerBase* sharedGameManager();

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationDidRegainFocus() override;
  void applicationWillQuit() override;

  bool IsDesktopLetterbox() const { return desktopLetterbox_; }
  engine::KeyValueStore* GetKeyValueStore() const { return store_.get(); }
  engine::Audio* GetAudio() const { return audio_.get(); }

  // Fills AppConfig (and the ad manager's selection modes) for a store build, as launch does.
  static void ConfigureForStorePlatform(int platform);

 private:
  std::unique_ptr<engine::Audio> audio_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::optional<long> seed_;
  std::string settingsPath_;
  bool desktopLetterbox_ = false;
  bool launched_ = false;
};
