// One frame of the running game with all fourteen platforms working at level 1000, with every
// manager and the level-up and capacity investors: the main screen's per-frame steps and each
// platform's production, drops and construction timers. Reports the time per frame and the heap
// allocations per frame, which must be zero once the frame is steady. The same late game with the
// navigator open over it: the hub's two countdowns tick and its gear pulses and spins. And the late
// game swiped through its fourteen pages, every kind's machines, characters, effects and sounds
// alive, a page every half second.
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "bench/BenchGame.h"
#include "framework/MenuScene.h"

namespace {

// Only the game's own updates of a frame: the main screen's steps and the fourteen platforms.
void GameUpdates(bench::BenchGame& game) {
  game.Main().update(1.0f / 60);
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformLayer* platform = game.Platform(kind)) platform->update(1.0f / 60);
}

// Steps taken before the count starts: enough for every pool the steps fill to reach its bound
// (without the engine's frames no oil drop lands, so each platform's sixteen drops are made first).
constexpr int kWarmUpSteps = 2000;

// Runs one step per iteration on the late game and reports the heap allocations per step.
template <class Step, class Prepare>
void MeasureFrames(benchmark::State& state, Step step, Prepare prepare) {
  bench::MemoryStore store;
  bench::BenchGame game(store, true);
  bench::MakeFourteenPlatformsAtLevel1000(game);
  if (!prepare(game)) {
    state.SkipWithError("the screen to measure did not open");
    return;
  }
  for (int i = 0; i < kWarmUpSteps; ++i) step(game);
  long before = bench::allocationCount();
  long frames = 0;
  for (auto _ : state) {
    step(game);
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1));
}

template <class Step>
void MeasureFrames(benchmark::State& state, Step step) {
  MeasureFrames(state, step, [](bench::BenchGame&) { return true; });
}

void Frame(bench::BenchGame& game) { game.Frame(); }

// The navigator shown, with both its countdowns running (the free gift an hour away, no video
// ticket left), then two seconds of frames so that its entrance has ended.
bool OpenNavigator(bench::BenchGame& game) {
  MainLayer& main = game.Main();
  main.NextFreeGiftTime = bench::kNow + 3600;
  main.VideoAdsTickets = 0;
  main.VideoAdsAddTicketTimeLeft = 3000;
  if (MenuScene* menus = GameManager::Instance()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Navigator);
  for (int i = 0; i < 120; ++i) game.Frame();
  MenuScene* menus = GameManager::Instance()->GetMenuScene();
  return menus && menus->GetCurrentOverlayMenuId() == static_cast<int>(MenuLayerId::Navigator);
}

void BM_FrameFourteenPlatformsAtLevel1000(benchmark::State& state) { MeasureFrames(state, Frame); }
BENCHMARK(BM_FrameFourteenPlatformsAtLevel1000)->Unit(benchmark::kMicrosecond);

// The wall clock moves with the frames, so the free gift's countdown text changes every second.
// The stamp moves with it: the autosave of once a minute is bench_save's to measure.
void ClockedFrame(bench::BenchGame& game) {
  engine::Clock::shared().advance(1.0 / 60);
  game.Main().Timestamp = engine::Clock::shared().now();
  game.Frame();
}

void BM_FrameWithNavigatorOpen(benchmark::State& state) { MeasureFrames(state, ClockedFrame, OpenNavigator); }
BENCHMARK(BM_FrameWithNavigatorOpen)->Unit(benchmark::kMicrosecond);

void BM_MainLayerAndPlatformUpdatesAtLevel1000(benchmark::State& state) { MeasureFrames(state, GameUpdates); }
BENCHMARK(BM_MainLayerAndPlatformUpdatesAtLevel1000)->Unit(benchmark::kMicrosecond);

// A frame; every thirty frames the main screen settles on the next page, as a finished swipe does,
// so that each kind's page-change handling and its sounds on the page take their turn.
constexpr int kFramesPerPage = 30;
void SwipingFrame(bench::BenchGame& game) {
  static int frame = 0;
  if (++frame % kFramesPerPage == 0) {
    MainLayer& main = game.Main();
    main.SetSwipeCurrentPage(main.GetCurrentPage() % kPlatformKindCount + 1, false);
    main.OnPageScrollEnded();
  }
  game.Frame();
}

// Every kind's extras started as at the start of play (smoke, the helicopter, bubbles and the rest),
// then the pages swiped through until a whole round allocates nothing: by then every character has
// shown each of its poses once, so their pictures are in the texture cache.
bool StartExtrasAndSwipeRoundUntilSteady(bench::BenchGame& game) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformLayer* platform = game.Platform(kind)) platform->SpawnPlatformSpecificStuff();
  game.Main().UpdateAvailablePlatformPages();
  if (game.Main().GetPageCount() != kPlatformKindCount) return false;
  for (int round = 0; round < 400; ++round) {
    long before = bench::allocationCount();
    for (int i = 0; i < kFramesPerPage * kPlatformKindCount; ++i) SwipingFrame(game);
    if (bench::allocationCount() == before) return true;
  }
  return true;  // the measure shows what is left
}

void BM_FrameFourteenKindsSwipedThrough(benchmark::State& state) {
  MeasureFrames(state, SwipingFrame, StartExtrasAndSwipeRoundUntilSteady);
}
BENCHMARK(BM_FrameFourteenKindsSwipedThrough)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
