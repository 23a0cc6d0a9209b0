// The offline catch-up of a week away with all fourteen platforms working at level 1000, with
// every manager and the capacity investors and a temporary hire ending early in the week: the time
// per catch-up (a week is 84 chunks, one more for the hire) and its heap allocations.
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "bench/BenchGame.h"

namespace {

// Empty stacks, a fresh pass and a hire running out a little into the week away.
void Away(bench::BenchGame& game, double seconds) {
  MainLayer& main = game.Main();
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformLayer* platform = game.Platform(kind)) {
      platform->OilOnStack.SetZero();
      platform->ProduceOilTimeLeft = platform->GetProduceOilTime();
    }
  main.setInvestorTemporaryHiredIndex(3);
  main.setInvestorTemporaryHiredDurationTimer(1000);
  // A new absence each time: the same one is never replayed twice.
  engine::Clock::shared().advance(seconds + 1);
  main.Timestamp = engine::Clock::shared().now() - seconds;
  // No greeting: the bench measures the replay, not the opening of a screen.
  main.externalTaskRunning = true;
}

void BM_CatchUpOfAWeekForFourteenPlatforms(benchmark::State& state) {
  bench::MemoryStore store;
  bench::BenchGame game(store, true);
  bench::MakeFourteenPlatformsAtLevel1000(game);
  MainLayer& main = game.Main();
  long allocations = 0;
  long calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Away(game, 7 * 86400.0);
    long before = bench::allocationCount();
    state.ResumeTiming();
    main.inDeltaState = true;
    main.CalcDeltaState();
    main.inDeltaState = false;
    state.PauseTiming();
    allocations += bench::allocationCount() - before;
    ++calls;
    state.ResumeTiming();
  }
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls ? calls : 1));
}
BENCHMARK(BM_CatchUpOfAWeekForFourteenPlatforms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
