// The main screen drawn headless on each renderer: the time per drawing (with its read-back) and the
// bytes of decoded pixels the texture cache still holds afterwards. The software renderer draws from
// the decoded pixels; the GL renderer uploads them once and lets them go, so it reports 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGame.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/sdl/Offscreen.h"

namespace {

void drawMainScreen(benchmark::State& state, bool gl) {
  engine::TextureCache& cache = engine::TextureCache::shared();
  cache.setHeadless(true);  // the launch loads sizes only, as a headless run does
  bench::MemoryStore store;
  bench::BenchGame game(store, true);
  for (int i = 0; i < 60; ++i) game.Frame();
  cache.setFreePixelsOnUpload(gl);
  cache.setHeadless(false);  // pictures decoded, as for a screenshot
  engine::Node* scene = engine::Director::shared().getRunningScene();
  std::vector<uint8_t> rgb;
  auto draw = [&] {
    return gl ? engine::renderOffscreenGl(scene, 768, 1024, rgb)
              : engine::renderOffscreenSoftware(scene, 768, 1024, rgb);
  };
  if (!draw()) {
    state.SkipWithError("the renderer is not available here");
    return;
  }
  for (auto _ : state) draw();
  state.counters["texture_pixel_bytes"] = double(cache.pixelBytesHeld());
  state.counters["textures"] = double(cache.size());
  cache.setFreePixelsOnUpload(false);
  cache.removeAllTextures();
  cache.setHeadless(true);
}

void BM_MainScreenSoftware(benchmark::State& state) { drawMainScreen(state, false); }
BENCHMARK(BM_MainScreenSoftware)->Unit(benchmark::kMillisecond);

void BM_MainScreenGl(benchmark::State& state) { drawMainScreen(state, true); }
BENCHMARK(BM_MainScreenGl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
