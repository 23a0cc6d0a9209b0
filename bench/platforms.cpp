// One frame of the running game with all fourteen platforms working at level 1000, with every
// manager and the level-up and capacity investors: the main screen's per-frame steps and each
// platform's production, drops and construction timers. Reports the time per frame and the heap
// allocations per frame, which must be zero once the frame is steady.
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "bench/BenchGame.h"

namespace {

// Only the game's own updates of a frame: the main screen's steps and the fourteen platforms.
void GameUpdates(bench::BenchGame& game) {
  game.Main().update(1.0f / 60);
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformLayer* platform = game.Platform(kind)) platform->update(1.0f / 60);
}

// Runs one step per iteration on the late game and reports the heap allocations per step.
template <class Step>
void MeasureFrames(benchmark::State& state, Step step) {
  bench::MemoryStore store;
  bench::BenchGame game(store, true);
  bench::MakeFourteenPlatformsAtLevel1000(game);
  long before = bench::allocationCount();
  long frames = 0;
  for (auto _ : state) {
    step(game);
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1));
}

void BM_FrameFourteenPlatformsAtLevel1000(benchmark::State& state) {
  MeasureFrames(state, [](bench::BenchGame& game) { game.Frame(); });
}
BENCHMARK(BM_FrameFourteenPlatformsAtLevel1000)->Unit(benchmark::kMicrosecond);

void BM_MainLayerAndPlatformUpdatesAtLevel1000(benchmark::State& state) { MeasureFrames(state, GameUpdates); }
BENCHMARK(BM_MainLayerAndPlatformUpdatesAtLevel1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
