// One frame of the running game with all fourteen platforms working at level 1000, with every
// manager and the level-up and capacity investors: the main screen's per-frame steps and each
// platform's production, drops and construction timers. Reports the time per frame and the heap
// allocations per frame, which must be zero once the frame is steady.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocCounter.h"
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

namespace {

// An in-memory store: the bench measures frames, not the disk.
class MemoryStore : public engine::KeyValueStore {
 public:
  bool getBool(const std::string&, bool def) const override { return def; }
  int getInt(const std::string&, int def) const override { return def; }
  float getFloat(const std::string&, float def) const override { return def; }
  double getDouble(const std::string&, double def) const override { return def; }
  std::string getString(const std::string&, const std::string& def) const override { return def; }
  std::optional<Value> find(const std::string&) const override { return std::nullopt; }
  void setBool(const std::string&, bool) override {}
  void setInt(const std::string&, int) override {}
  void setFloat(const std::string&, float) override {}
  void setDouble(const std::string&, double) override {}
  void setString(const std::string&, const std::string&) override {}
  void remove(const std::string&) override {}
  bool flush() override { return true; }
  long writeCount() const override { return 0; }
};

constexpr double kNow = 700000000;

class LateGame {
 public:
  LateGame() {
    // The game's search paths, so that the head and the pages find their fonts and pictures.
    engine::Files::shared().setSearchPaths(
        {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    engine::Window::shared().setFrameSize({768, 1024});
    engine::Clock::shared().setFixed(kNow);
    RegisterManagementScreens();
    RegisterWorldScreens();
    RegisterEventScreens();
    RegisterServiceScreens();
    RegisterPlatforms();
    GameManager::InstallAsGameManager();
    GameManager* gm = GameManager::Instance();
    gm->SetKeyValueStore(&store_);
    gm->SetAudioEngine(&audio_);
    gm->PreInit();
    gm->Init();
    gm->RunSceneWithId(1, -1);
    Frame();
    MainLayer& main = *GameManager::GetMainLayer();
    for (int investor : {2, 5, 11, 14, 27, 30, 37, 40, 47, 49, 50, 51, 52, 53, 54, 55, 56})
      main.SetInvestorPurchased(investor, true);
    main.Oil.SetPow(10, 80);
    for (int kind = 0; kind < kPlatformKindCount; ++kind) {
      main.SetManagersCount(kind, 9);
      auto* platform = dynamic_cast<PlatformLayer*>(main.GetPlatformLayer(kind));
      if (!platform) continue;
      platform->NumOfItems = 1000;
      platform->SetState(Working);
      platform->OnNextManagerHired();
      platform->ProduceOilTimeLeft = platform->GetProduceOilTime();
    }
    for (int i = 0; i < 600; ++i) Frame();  // ten seconds: drops in the air, counters shown
  }
  ~LateGame() {
    GameManagerBase::DestroyInstance();
    engine::TouchDispatcher::shared().reset();
    engine::Director::shared().end();
    engine::ReleasePool::shared().drain();
  }
  void Frame() {
    time_ += 1.0 / 60;
    engine::Director::shared().runFrame(time_);
  }
  // Only the game's own updates of a frame: the main screen's steps and the fourteen platforms.
  void GameUpdates() {
    MainLayer& main = *GameManager::GetMainLayer();
    main.update(1.0f / 60);
    for (int kind = 0; kind < kPlatformKindCount; ++kind)
      if (auto* platform = dynamic_cast<PlatformLayer*>(main.GetPlatformLayer(kind)))
        platform->update(1.0f / 60);
  }

 private:
  host::FakeHost fakeHost_;
  host::ScopedBridge bridge_{fakeHost_.bridge()};
  plugins::FakeKit fakeKit_;
  plugins::ScopedKit kit_{fakeKit_.parts()};
  engine::RecordingAudio audio_;
  MemoryStore store_;
  double time_ = 1000;
};

void BM_FrameFourteenPlatformsAtLevel1000(benchmark::State& state) {
  LateGame game;
  long before = bench::allocationCount();
  long frames = 0;
  for (auto _ : state) {
    game.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameFourteenPlatformsAtLevel1000)->Unit(benchmark::kMicrosecond);

void BM_MainLayerAndPlatformUpdatesAtLevel1000(benchmark::State& state) {
  LateGame game;
  long before = bench::allocationCount();
  long frames = 0;
  for (auto _ : state) {
    game.GameUpdates();
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_MainLayerAndPlatformUpdatesAtLevel1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
