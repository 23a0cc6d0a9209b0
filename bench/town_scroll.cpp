// Scrolling the town screen: a finger drags the fourteen levels up and down the column for 600
// frames, after every level has been in view once. Reports the time per frame, the heap
// allocations per frame over all 600, and those of the frames in which no level crossed the
// visible band's edge (which must be zero). A level that crosses the edge loads its pictures or
// drops them with their textures, which is the only work that allocates.
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "bench/BenchGame.h"
#include "engine/TextureCache.h"
#include "framework/MenuScene.h"
#include "world/TownLayer.h"

namespace {

constexpr int kFrames = 600;
// Points the finger moves each frame, and frames before it turns round.
constexpr float kStep = 40;
constexpr int kFramesPerSweep = 300;

class Finger {
 public:
  explicit Finger(TownLayer* town) : town_(town) {}
  // Down in the middle of the column, then moves by dy each frame.
  void Down() {
    touch_ = engine::Touch{};
    touch_.location = touch_.previous = touch_.start = {700, 900};
    town_->onTouchBegan(&touch_);
  }
  void Move(float dy) {
    touch_.previous = touch_.location;
    touch_.location.y += dy;
    town_->onTouchMoved(&touch_);
  }
  void Up() { town_->onTouchEnded(&touch_); }

 private:
  TownLayer* town_;
  engine::Touch touch_;
};

int OnScreenMask(TownLayer* town) {
  int mask = 0;
  for (int level = 1; level <= TownLayer::kLevelCount; ++level)
    if (town->GetTownLevel(level)->IsOnScreenFlag()) mask |= 1 << level;
  return mask;
}

// One sweep: the finger goes down, drags the column one way for a number of frames and lifts.
void Sweep(bench::BenchGame& game, Finger& finger, float dy, int frames, long* quietAllocs, int* quietFrames,
           int* crossings) {
  TownLayer* town =
      dynamic_cast<TownLayer*>(GameManager::Instance()->GetMenuScene()->GetMenuLayer(MenuLayerId::Town));
  finger.Down();
  int calm = 0;
  for (int i = 0; i < frames; ++i) {
    const int maskBefore = OnScreenMask(town);
    const long before = bench::allocationCount();
    finger.Move(dy);
    game.Frame();
    const long made = bench::allocationCount() - before;
    const bool crossed = OnScreenMask(town) != maskBefore;
    if (crossings && crossed) ++*crossings;
    // The pictures of a level that came into view arrive over the next frames.
    calm = crossed || engine::TextureCache::shared().asyncInFlight() > 0 ? 0 : calm + 1;
    if (quietAllocs && calm > 1) {
      *quietAllocs += made;
      ++*quietFrames;
    }
  }
  finger.Up();
}

void BM_TownScroll600Frames(benchmark::State& state) {
  bench::MemoryStore store;
  bench::BenchGame game(store, false);
  // The loading scene gives way to the menus.
  for (int i = 0; i < 3; ++i) game.Frame();
  GameManager::Instance()->GetMenuScene()->ShowMenu(MenuLayerId::Town);
  auto* town =
      dynamic_cast<TownLayer*>(GameManager::Instance()->GetMenuScene()->GetMenuLayer(MenuLayerId::Town));
  if (!town) {
    state.SkipWithError("no town screen");
    return;
  }
  for (int i = 0; i < 60; ++i) game.Frame();
  Finger finger(town);
  // Every level comes into view once: the whole column down and back up.
  Sweep(game, finger, kStep, kFramesPerSweep, nullptr, nullptr, nullptr);
  Sweep(game, finger, -kStep, kFramesPerSweep, nullptr, nullptr, nullptr);
  long allocs = 0, quietAllocs = 0;
  int quietFrames = 0, crossings = 0;
  for (auto _ : state) {
    const long before = bench::allocationCount();
    for (int sweep = 0; sweep < kFrames / kFramesPerSweep; ++sweep)
      Sweep(game, finger, sweep % 2 ? -kStep : kStep, kFramesPerSweep, &quietAllocs, &quietFrames,
            &crossings);
    allocs += bench::allocationCount() - before;
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / frames);
  state.counters["allocs_in_frames_without_crossing"] = benchmark::Counter(static_cast<double>(quietAllocs));
  state.counters["frames_without_crossing"] = benchmark::Counter(quietFrames);
  state.counters["band_crossings"] = benchmark::Counter(crossings);
  state.counters["us_per_frame"] = benchmark::Counter(
      frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TownScroll600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
