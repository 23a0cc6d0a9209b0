// The game's save on the real stored settings (SQLite, flushed): a late-game state in which every
// key changed since the last save, timed until it is on disk and timed as the frame that saves pays
// for it (the store's writer thread puts it on disk meanwhile), and a save in which nothing changed.
// Reports the time per save and the keys written per save; the unchanged save must write 0 keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "framework/MenuScene.h"
#include "tests/game/SaveTestSupport.h"
#include "world/TownLayer.h"

namespace {

// The stored settings in a file of their own, opened empty.
std::unique_ptr<engine::KeyValueStore> OpenEmptyStore(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  return engine::KeyValueStore::open(path.string());
}

// A launched game on a settings file of its own.
class SavedGame {
 public:
  ~SavedGame() {
    game_.reset();
    store_.reset();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix, ec);
  }
  MainLayer& Main() { return game_->Main(); }
  TownLayer* Town() {
    return dynamic_cast<TownLayer*>(GameManager::Instance()->GetMenuScene()->GetMenuLayer(MenuLayerId::Town));
  }
  long Writes() const { return store_->writeCount(); }
  // Until the saves started are on disk.
  void WaitForTheDisk() { store_->waitForWrites(); }

 private:
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("gushmore-bench-save-" + std::to_string(getpid()));
  std::unique_ptr<engine::KeyValueStore> store_ = OpenEmptyStore(path_);
  std::unique_ptr<bench::BenchGame> game_ = std::make_unique<bench::BenchGame>(*store_, false);
};

// A late game's save with every key changed. Until on disk: the save and the writer's part, as a
// quit waits for it. Otherwise the main thread's part only, as the frame that saves pays for it
// (at most 1 ms), with the writer putting the last one on disk outside the timing.
void SaveLateGameEveryKeyChanged(benchmark::State& state, bool untilOnDisk) {
  SavedGame game;
  MakeLateGame(game.Main(), game.Town(), bench::kNow, 0);
  game.Main().SaveState(true, false);
  int phase = 1;
  long written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.WaitForTheDisk();
    MakeLateGame(game.Main(), game.Town(), bench::kNow, phase);
    engine::Clock::shared().advance(1);  // the time stamp moves too
    phase = 1 - phase;
    const long before = game.Writes();
    state.ResumeTiming();
    game.Main().SaveState(true, false);
    if (untilOnDisk) game.WaitForTheDisk();
    written += game.Writes() - before;
  }
  game.WaitForTheDisk();
  state.counters["keys_written"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
}

void BM_SaveLateGameEveryKeyChanged(benchmark::State& state) { SaveLateGameEveryKeyChanged(state, true); }
BENCHMARK(BM_SaveLateGameEveryKeyChanged)->Unit(benchmark::kMillisecond);

void BM_SaveLateGameMainThread(benchmark::State& state) { SaveLateGameEveryKeyChanged(state, false); }
BENCHMARK(BM_SaveLateGameMainThread)->Unit(benchmark::kMicrosecond);

void BM_SaveNothingChanged(benchmark::State& state) {
  SavedGame game;
  MakeLateGame(game.Main(), game.Town(), bench::kNow, 0);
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
