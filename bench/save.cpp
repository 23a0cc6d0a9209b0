// The game's save on the real stored settings (SQLite, flushed): a late-game state in which every
// key changed since the last save, and a save in which nothing changed. Reports the time per save
// and the keys written per save; the unchanged save must write 0 keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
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
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "plugins/FakeKit.h"
#include "plugins/Kit.h"
#include "screens/ManagementScreens.h"
#include "services/ServiceScreens.h"
#include "tests/game/SaveTestSupport.h"
#include "world/TownLayer.h"
#include "world/WorldScreens.h"

namespace {

constexpr double kNow = 700000000;

// A launched game on a settings file of its own.
class SavedGame {
 public:
  SavedGame() {
    // The game's search paths, so that the head and the pages find their fonts and pictures.
    engine::Files::shared().setSearchPaths(
        {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    engine::Window::shared().setFrameSize({768, 1024});
    engine::Clock::shared().setFixed(kNow);
    RegisterManagementScreens();
    RegisterWorldScreens();
    RegisterEventScreens();
    RegisterServiceScreens();
    GameManager::InstallAsGameManager();
    path_ = std::filesystem::temp_directory_path() / ("gushmore-bench-save-" + std::to_string(getpid()));
    std::filesystem::remove(path_);
    store_ = engine::KeyValueStore::open(path_.string());
    GameManager* gm = GameManager::Instance();
    gm->SetKeyValueStore(store_.get());
    gm->SetAudioEngine(&audio_);
    gm->PreInit();
    gm->Init();
    gm->RunSceneWithId(1, -1);
    engine::Director::shared().runFrame(1000);
  }
  ~SavedGame() {
    GameManagerBase::DestroyInstance();
    engine::TouchDispatcher::shared().reset();
    engine::Director::shared().end();
    engine::ReleasePool::shared().drain();
    store_.reset();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix, ec);
  }
  MainLayer& Main() { return *GameManager::GetMainLayer(); }
  TownLayer* Town() {
    return dynamic_cast<TownLayer*>(GameManager::Instance()->GetMenuScene()->GetMenuLayer(26));
  }
  long Writes() const { return store_->writeCount(); }

 private:
  host::FakeHost fakeHost_;
  host::ScopedBridge bridge_{fakeHost_.bridge()};
  plugins::FakeKit fakeKit_;
  plugins::ScopedKit kit_{fakeKit_.parts()};
  engine::RecordingAudio audio_;
  std::filesystem::path path_;
  std::unique_ptr<engine::KeyValueStore> store_;
};

void BM_SaveLateGameEveryKeyChanged(benchmark::State& state) {
  SavedGame game;
  MakeLateGame(game.Main(), game.Town(), kNow, 0);
  game.Main().SaveState(true, false);
  int phase = 1;
  long written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MakeLateGame(game.Main(), game.Town(), kNow, phase);
    engine::Clock::shared().advance(1);  // the time stamp moves too
    phase = 1 - phase;
    const long before = game.Writes();
    state.ResumeTiming();
    game.Main().SaveState(true, false);
    written += game.Writes() - before;
  }
  state.counters["keys_written"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveLateGameEveryKeyChanged)->Unit(benchmark::kMillisecond);

void BM_SaveNothingChanged(benchmark::State& state) {
  SavedGame game;
  MakeLateGame(game.Main(), game.Town(), kNow, 0);
  game.Main().SaveState(true, false);
  long written = 0;
  for (auto _ : state) {
    const long before = game.Writes();
    game.Main().SaveState(true, false);
    written += game.Writes() - before;
  }
  state.counters["keys_written"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
