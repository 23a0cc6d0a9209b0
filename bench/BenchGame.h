#pragma once
// The launched game the benchmarks measure: the game's search paths (so the head and the pages
// find their fonts and pictures), a fixed clock, every screen registered, the fake host and kit and
// silent audio, on the store the benchmark gives it.
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "events/EventScreens.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "plugins/FakeKit.h"
#include "plugins/Kit.h"
#include "screens/ManagementScreens.h"
#include "services/ServiceScreens.h"
#include "world/WorldScreens.h"

namespace bench {

constexpr double kNow = 700000000;

// An in-memory store that keeps nothing: the bench measures frames, not the disk.
class MemoryStore : public engine::KeyValueStore {
 public:
  bool getBool(std::string_view, bool def) const override { return def; }
  int getInt(std::string_view, int def) const override { return def; }
  float getFloat(std::string_view, float def) const override { return def; }
  double getDouble(std::string_view, double def) const override { return def; }
  std::string getString(std::string_view, const std::string& def) const override { return def; }
  std::optional<Value> find(std::string_view) const override { return std::nullopt; }
  void setBool(const std::string&, bool) override {}
  void setInt(const std::string&, int) override {}
  void setFloat(const std::string&, float) override {}
  void setDouble(const std::string&, double) override {}
  void setString(const std::string&, const std::string&) override {}
  void remove(const std::string&) override {}
  bool flush() override { return true; }
  long writeCount() const override { return 0; }
};

class BenchGame {
 public:
  // Without platforms the main screen has no pages (the save bench measures the record only).
  BenchGame(engine::KeyValueStore& store, bool withPlatforms) {
    engine::Files::shared().setSearchPaths(
        {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    engine::Window::shared().setFrameSize({768, 1024});
    engine::Clock::shared().setFixed(kNow);
    RegisterManagementScreens();
    RegisterWorldScreens();
    RegisterEventScreens();
    RegisterServiceScreens();
    if (withPlatforms) RegisterPlatforms();
    GameManager::InstallAsGameManager();
    GameManager* gm = GameManager::Instance();
    gm->SetKeyValueStore(&store);
    gm->SetAudioEngine(&audio_);
    gm->PreInit();
    gm->Init();
    gm->RunSceneWithId(1, -1);
    Frame();
  }
  ~BenchGame() {
    GameManagerBase::DestroyInstance();
    engine::TouchDispatcher::shared().reset();
    engine::Director::shared().end();
    engine::ReleasePool::shared().drain();
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  MainLayer& Main() { return *GameManager::GetMainLayer(); }
  PlatformLayer* Platform(int kind) { return dynamic_cast<PlatformLayer*>(Main().GetPlatformLayer(kind)); }
  void Frame() {
    time_ += 1.0 / 60;
    engine::Director::shared().runFrame(time_);
  }

 private:
  host::FakeHost fakeHost_;
  host::ScopedBridge bridge_{fakeHost_.bridge()};
  plugins::FakeKit fakeKit_;
  plugins::ScopedKit kit_{fakeKit_.parts()};
  // Plays nothing and keeps nothing: the frames' sounds cost what the game spends on them.
  class SilentAudio : public engine::Audio {
   public:
    int play(const std::string&, bool, float) override { return ++last_; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void stopAll() override {}
    void preload(const std::string&) override {}
    void end() override {}

   private:
    int last_ = 0;
  };
  SilentAudio audio_;
  double time_ = 1000;
};

// All fourteen platforms working at level 1000 with every manager and the level-up and capacity
// investors, then ten seconds of frames: drops in the air, counters shown.
inline void MakeFourteenPlatformsAtLevel1000(BenchGame& game) {
  MainLayer& main = game.Main();
  for (int investor : {2, 5, 11, 14, 27, 30, 37, 40, 47, 49, 50, 51, 52, 53, 54, 55, 56})
    main.SetInvestorPurchased(investor, true);
  main.Oil.SetPow(10, 80);
  for (int kind = 0; kind < kPlatformKindCount; ++kind) {
    main.SetManagersCount(kind, 9);
    PlatformLayer* platform = game.Platform(kind);
    if (!platform) continue;
    platform->NumOfItems = 1000;
    platform->SetState(Working);
    platform->OnNextManagerHired();
    platform->ProduceOilTimeLeft = platform->GetProduceOilTime();
  }
  for (int i = 0; i < 600; ++i) game.Frame();
}

}  // namespace bench
