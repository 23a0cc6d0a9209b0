// One headless engine frame over a busy tree: 2,000 nodes, 500 of them running looping actions and
// 200 with their own update. Reports the time per frame and the heap allocations per frame, which
// must be zero once the frame is steady.
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#ifdef GUSHMORE_BENCH_OFFSCREEN
#include "engine/sdl/Offscreen.h"
#endif

namespace {

using namespace engine;

// A node with a small update of its own, like a game object ticking.
class Ticker : public Node {
 public:
  static Ticker* create() { return makeNode<Ticker>(); }
  void update(float dt) override {
    phase_ += dt;
    if (phase_ > 1) phase_ -= 1;
    setRotation(phase_ * 360);
  }

 private:
  float phase_ = 0;
};

// Counts what a drawing pass would hand to the GPU.
class CountingRenderer : public Renderer {
 public:
  void drawQuad(const Quad&) override { ++quads; }
  void pushClip(const Rect&) override {}
  void popClip() override {}
  long quads = 0;
};

// A node that draws one quad, to give the walk some work.
class Box : public Node {
 public:
  static Box* create() { return makeNode<Box>(); }
  void draw(Renderer& r, const Affine& toWorld) override {
    Quad q;
    q.size = getContentSize();
    q.toWorld = toWorld;
    r.drawQuad(q);
  }
};

void buildTree(Scene* scene) {
  constexpr int kNodes = 2000, kActions = 500, kUpdates = 200, kPerLayer = 49;
  int made = 1;  // the scene
  int actions = 0, updates = 0;
  Node* layer = nullptr;
  while (made < kNodes) {
    if (!layer || static_cast<int>(layer->getChildren().size()) == kPerLayer) {
      layer = Node::create();
      scene->addChild(layer, made % 3);
      ++made;
      continue;
    }
    Node* n;
    if (updates < kUpdates && made % 9 == 0) {
      n = Ticker::create();
      n->scheduleUpdateWithPriority(made % 3 - 1);
      ++updates;
    } else {
      n = Box::create();
    }
    n->setContentSize({40, 40});
    n->setPosition(static_cast<float>(made % 1536), static_cast<float>(made % 2048));
    layer->addChild(n, made % 5 - 2);
    ++made;
    if (actions < kActions && made % 3 == 0) {
      n->runAction(RepeatForever::create(Sequence::create(
          EaseBackOut::create(ScaleTo::create(0.4f, 1.2f)), MoveBy::create(0.3f, Vec2(10, 0)),
          ScaleTo::create(0.2f, 1.0f), MoveBy::create(0.3f, Vec2(-10, 0)), DelayTime::create(0.1f))));
      ++actions;
    }
  }
}

void runFrames(benchmark::State& state, CountingRenderer* renderer) {
  Director& d = Director::shared();
  d.setRenderer(renderer);
  d.runWithScene(Scene::create());
  double now = 0;
  d.runFrame(now);
  buildTree(d.getRunningScene());
  // Let every container grow to its working size first.
  for (int i = 0; i < 120; ++i) d.runFrame(now += 1.0 / 60);

  if (renderer) renderer->quads = 0;
  long before = bench::allocationCount();
  for (auto _ : state) d.runFrame(now += 1.0 / 60);
  long allocs = bench::allocationCount() - before;

  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  if (renderer)
    state.counters["quads_per_frame"] =
        benchmark::Counter(static_cast<double>(renderer->quads), benchmark::Counter::kAvgIterations);
  d.setRenderer(nullptr);
  d.end();
}

void BM_HeadlessFrame(benchmark::State& state) { runFrames(state, nullptr); }
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithDrawWalk(benchmark::State& state) {
  CountingRenderer r;
  runFrames(state, &r);
}
BENCHMARK(BM_FrameWithDrawWalk)->Unit(benchmark::kMicrosecond);

#ifdef GUSHMORE_BENCH_OFFSCREEN
// The draw walk of the same scene on both renderers headless, side by side: each iteration draws the
// frame and reads it back; the texture cache's decoded pixels held afterwards are reported too.
void drawWalk(benchmark::State& state, bool gl) {
  Director& d = Director::shared();
  d.runWithScene(Scene::create());
  double now = 0;
  d.runFrame(now);
  buildTree(d.getRunningScene());
  std::vector<uint8_t> rgb;
  constexpr int kW = 384, kH = 512;
  auto draw = [&] {
    return gl ? engine::renderOffscreenGl(d.getRunningScene(), kW, kH, rgb)
              : engine::renderOffscreenSoftware(d.getRunningScene(), kW, kH, rgb);
  };
  if (!draw()) {
    state.SkipWithError("no renderer");
    d.end();
    return;
  }
  for (auto _ : state) draw();
  state.counters["texture_pixel_bytes"] = double(engine::TextureCache::shared().pixelBytesHeld());
  d.end();
}
void BM_DrawWalkGl(benchmark::State& state) { drawWalk(state, true); }
void BM_DrawWalkSoftware(benchmark::State& state) { drawWalk(state, false); }
BENCHMARK(BM_DrawWalkGl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWalkSoftware)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
