#pragma once
// A fixture that launches the real game manager (with every registered screen) on a counting store
// in memory, with a fixed clock, and can restart it on the same store. It brings every screen's
// header, so a test can reach any screen.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "events/CollectCashLayer.h"
#include "events/CrisisLayer.h"
#include "events/EventScreens.h"
#include "events/ExchangeNotificationLayer.h"
#include "events/FreeGiftLayer.h"
#include "events/QuizLayer.h"
#include "events/SpinAndWinLayer.h"
#include "events/TasksLayer.h"
#include "events/VideoAdLayer.h"
#include "events/WelcomeBackLayer.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/CloudStoreManager.h"
#include "framework/FacebookManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "plugins/FakeKit.h"
#include "plugins/Kit.h"
#include "screens/BadgesLayer.h"
#include "screens/ClassroomLayer.h"
#include "screens/CloudSaveLayer.h"
#include "screens/FullscreenLayer.h"
#include "screens/HireCharacterLayer.h"
#include "screens/InvestorsLayer.h"
#include "screens/InvestorsUnlockRewardLayer.h"
#include "screens/ManagementScreens.h"
#include "screens/MilestoneReachedLayer.h"
#include "screens/MoreGamesLayer.h"
#include "screens/PleaseWaitLayer.h"
#include "screens/RateGameLayer.h"
#include "screens/SettingsLayer.h"
#include "screens/StatsLayer.h"
#include "screens/WorkplaceLayer.h"
#include "services/AskForGiftFromFriendLayer.h"
#include "services/FBRequestLayer.h"
#include "services/FriendInvestsInStocksLayer.h"
#include "services/GiftFromFriendLayer.h"
#include "services/PlayWithFriendsLayer.h"
#include "services/ServiceScreens.h"
#include "services/StockholderInviteLayer.h"
#include "tests/framework/FakeStore.h"
#include "world/WorldScreens.h"

// The cloud store of the Amazon build: available, and it keeps what it is given.
class MemoryCloud : public CloudStoreManager {
 public:
  std::map<std::string, engine::KeyValueStore::Value> values;
  int flushes = 0;

  bool signedIn = true;
  bool IsAvailable() override { return true; }
  bool IsSignedIn() override { return signedIn; }
  void SetBoolForKey(const char* key, bool v) override { values[key] = v; }
  void SetIntegerForKey(const char* key, int v) override { values[key] = v; }
  void SetFloatForKey(const char* key, float v) override { values[key] = v; }
  void SetDoubleForKey(const char* key, double v) override { values[key] = v; }
  void SetStringForKey(const char* key, const std::string& v) override { values[key] = v; }
  bool GetBoolForKey(const char* key, bool def) override { return Get(key, def); }
  int GetIntegerForKey(const char* key, int def) override { return Get(key, def); }
  float GetFloatForKey(const char* key, float def) override { return Get(key, def); }
  double GetDoubleForKey(const char* key, double def) override { return Get(key, def); }
  std::string GetStringForKey(const char* key, const std::string& def) override { return Get(key, def); }
  void Flush() override { ++flushes; }

 private:
  template <class T>
  T Get(const char* key, T def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
  }
};

inline void RegisterAllScreens() {
  RegisterManagementScreens();
  RegisterWorldScreens();
  RegisterEventScreens();
  RegisterServiceScreens();
}

class GameTest : public ::testing::Test {
 protected:
  static constexpr double kStartTime = 700000000;

  void SetUp() override {
    // The game's own search paths, so that its head bar finds its fonts and pictures.
    savedSearchPaths_ = engine::Files::shared().searchPaths();
    engine::Files::shared().setSearchPaths(
        {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    engine::Window::shared().setFrameSize({768, 1024});
    engine::Clock::shared().setFixed(kStartTime);
    RegisterAllScreens();
    GameManager::InstallAsGameManager();
  }
  void TearDown() override {
    Stop();
    GameManagerBase::SetFactory(nullptr);
    CloudStoreManager::Install(nullptr);
    AppConfig::Instance()->Reset();
    AdManager::Install(nullptr);
    engine::Clock::shared().useRealTime();
    engine::Files::shared().setSearchPaths(savedSearchPaths_);
  }

  // Launches the game as the application does: loading scene, Init, then the menu scene.
  GameManager* Launch() { return Launch(store); }
  // The same on another store (a file, for a test of what reaches the disk).
  GameManager* Launch(engine::KeyValueStore& on) {
    auto* gm = GameManager::Instance();
    gm->SetKeyValueStore(&on);
    gm->SetAudioEngine(&audio);
    // As the application delegate does.
    AppConfig::Instance()->setEnableFacebook(FacebookManager::Instance()->IsAvailable());
    gm->PreInit();
    gm->Init();
    gm->RunSceneWithId(1, -1);
    Frame();
    return gm;
  }
  void Stop() {
    GameManagerBase::DestroyInstance();
    FacebookManager::DestroyInstance();
    engine::TouchDispatcher::shared().reset();
    engine::Director::shared().end();
    engine::ReleasePool::shared().drain();
  }
  // The process ends and starts again on the same store.
  GameManager* Restart() {
    Stop();
    return Launch();
  }
  void Frame(float dt = 1.0f / 60) {
    engine::Clock::shared().advance(dt);
    frameTime_ += dt;
    engine::Director::shared().runFrame(frameTime_);
  }
  MainLayer* Main() { return GameManager::GetMainLayer(); }
  double Now() const { return engine::Clock::shared().now(); }

  host::FakeHost fakeHost;
  host::ScopedBridge bridge{fakeHost.bridge()};
  plugins::FakeKit fakeKit;
  plugins::ScopedKit kit{fakeKit.parts()};
  FakeStore store;
  engine::RecordingAudio audio;
  double frameTime_ = 1000;

 private:
  std::vector<std::string> savedSearchPaths_;
};
