// The frame loop: order of the steps, dt rules, pause and stop, scene switches, drawing, window metrics.
#include "engine/Director.h"

#include <cmath>

#include "CoreFixture.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ScreenCapture.h"
#include "engine/Window.h"

using namespace engine;
using coretest::LogNode;

namespace {

using Log = std::vector<std::string>;

// A scene that logs its enter and leave hooks.
class LogScene : public Scene {
 public:
  // Name and log are set after construction, because makeNode is called without arguments. A scene
  // made any other way would have a null log, which its hooks use unchecked.
  static LogScene* make(std::string name, Log* log) {
    auto* s = makeNode<LogScene>();
    s->name_ = std::move(name);
    s->log_ = log;
    return s;
  }
  // Logs after the base class has done its part, so an entry means that the scene has fully
  // entered. onExit keeps the same order.
  void onEnter() override {
    Scene::onEnter();
    log_->push_back(name_ + " enter");
  }
  void onExit() override {
    Scene::onExit();
    log_->push_back(name_ + " exit");
  }
  // Runs only for a scene that has called scheduleUpdate.
  void update(float) override {
    log_->push_back(name_ + " update");
    if (hook) hook();
  }
  std::function<void()> hook;

 private:
  std::string name_;
  Log* log_ = nullptr;
};

class DirectorTest : public coretest::CoreTest {
 protected:
  Director& director = Director::shared();
  // Must outlive the scenes: the base TearDown ends the director, and a scene still running then
  // writes its exit here. As a member the log is still there at that point.
  Log log;
};

TEST_F(DirectorTest, SceneSwitchHappensInTheFrameAfterTheUpdates) {
  auto* loading = LogScene::make("loading", &log);
  director.runWithScene(loading);
  EXPECT_EQ(director.getRunningScene(), nullptr) << "switches at the next frame";
  director.runFrame(1.0);
  ASSERT_EQ(director.getRunningScene(), loading);
  EXPECT_TRUE(loading->isRunning());

  auto* next = LogScene::make("next", &log);
  loading->scheduleUpdate();
  // Asks for the switch in the middle of the updates. The log below shows that the scene finishes
  // its update first and exits afterwards.
  loading->hook = [&] { director.replaceScene(next); };
  log.clear();
  director.runFrame(1.1);
  EXPECT_EQ(log, Log({"loading update", "loading exit", "next enter"}));
  EXPECT_EQ(director.getRunningScene(), next);
  // Nobody else kept the loading scene: it went with the switch, and its update with it.
  log.clear();
  // The new scene never scheduled an update, so any entry here would come from the old one.
  director.runFrame(1.2);
  EXPECT_TRUE(log.empty());
}

TEST_F(DirectorTest, FrameRunsActionsThenUpdatesThenTheMainQueue) {
  auto* n = new LogNode("update", &log);
  n->scheduleUpdate();
  n->runAction(CallFunc::create([&] { log.push_back("action"); }));
  MainQueue::shared().post([&] { log.push_back("queue"); });
  // The very first frame has a dt of 0, which is enough for a call action, since it has no
  // duration to wait for.
  director.runFrame(0);
  EXPECT_EQ(log, Log({"action", "update", "queue"}));
  n->release();
}

TEST_F(DirectorTest, DeltaIsZeroOnTheFirstFrameAndAfterStartOrResume) {
  auto* n = new LogNode("n", &log);  // never in a tree: it ticks all the same
  n->scheduleUpdate();
  struct Step {
    // Both the label in failure messages and the command that the loop carries out before the
    // frame; "first" and "next" carry out none.
    const char* what;
    double now;
    float dt;  // -1: no update ran
  };
  // The gaps are large on purpose. Start at 100 comes 89 s after the stop and must still give 0,
  // and resume at 102 gives 0 and not the 1 s since the paused frame.
  const Step steps[] = {
      {"first", 10.0, 0},      {"next", 10.5, 0.5f}, {"stop", 11.0, -1},   {"start", 100.0, 0},
      {"next", 100.25, 0.25f}, {"pause", 101.0, -1}, {"resume", 102.0, 0}, {"next", 102.5, 0.5f},
  };
  for (const Step& s : steps) {
    std::string what = s.what;
    if (what == "stop") director.stopAnimation();
    if (what == "start") director.startAnimation();
    if (what == "pause") director.pause();
    if (what == "resume") director.resume();
    int before = n->updates;
    unsigned long frames = director.frameCount();
    director.runFrame(s.now);
    if (s.dt < 0) {
      EXPECT_EQ(n->updates, before) << what;
    } else {
      EXPECT_EQ(n->updates, before + 1) << what;
      EXPECT_FLOAT_EQ(n->lastDt, s.dt) << what;
    }
    // A paused frame still counts as a frame, a stopped one doesn't.
    EXPECT_EQ(director.frameCount(), frames + (what == "stop" ? 0 : 1)) << what;
  }
  n->release();
}

TEST_F(DirectorTest, PausedFramesDrainTheQueueButStepNothing) {
  auto* n = new LogNode("update", &log);
  n->scheduleUpdate();
  n->setScale(1);
  n->runAction(ScaleTo::create(1, 0.0f));
  director.runFrame(0);
  director.pause();
  MainQueue::shared().post([&] { log.push_back("queue"); });
  log.clear();
  director.runFrame(0.5);
  director.runFrame(1.5);
  // One entry after two frames: the posted function ran once and was taken off the queue, and no
  // update was logged.
  EXPECT_EQ(log, Log({"queue"}));
  EXPECT_EQ(n->getScale(), 1.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1);
  n->release();
}

TEST_F(DirectorTest, FinishedActionIsGoneForTheUpdatesOfTheSameFrame) {
  auto* n = new LogNode("n", &log);
  n->scheduleUpdate();
  int runningSeen = -1;
  // The hook runs during the scheduler's part of the frame, after the actions were stepped, so it
  // sees 1 while the scale runs and 0 in the frame that ends it.
  n->hook = [&] { runningSeen = n->getNumberOfRunningActions(); };
  n->runAction(ScaleTo::create(0.5f, 0.0f));
  director.runFrame(0);
  EXPECT_EQ(runningSeen, 1);
  director.runFrame(0.5);
  EXPECT_EQ(runningSeen, 0);
  EXPECT_EQ(n->getScale(), 0.0f);
  n->release();
}

TEST_F(DirectorTest, ReleasePoolFreesCreatedNodesNobodyKeptAtFrameEnd) {
  director.runWithScene(Scene::create());
  director.runFrame(0);
  bool lostGone = false, keptGone = false;
  // As create() leaves them: one reference, owed to the pool.
  auto* lost = new coretest::WatchedNode(&lostGone);
  auto* kept = new coretest::WatchedNode(&keptGone);
  lost->autorelease();
  kept->autorelease();
  director.getRunningScene()->addChild(kept);
  ASSERT_NE(lost, nullptr);
  // autorelease() only hands the reference to the pool; nothing is freed until the pool drains.
  EXPECT_FALSE(lostGone);
  // The drain takes one reference from both nodes. That was the last one for the first node, while
  // the scene still holds the second.
  director.runFrame(0.1);
  EXPECT_TRUE(lostGone);
  EXPECT_FALSE(keptGone);
  director.end();
  EXPECT_TRUE(keptGone) << "end() lets the scene go";
}

TEST_F(DirectorTest, EndTearsDownScenesUpdatesAndActions) {
  auto* s = LogScene::make("s", &log);
  director.runWithScene(s);
  director.runFrame(0);
  // Belongs to no scene, so the teardown of the tree can't reach it. end() has to clear the
  // scheduler and the action manager themselves.
  auto* detached = new LogNode("detached", &log);
  detached->scheduleUpdate();
  detached->runAction(DelayTime::create(10));
  log.clear();
  director.end();
  EXPECT_EQ(log, Log({"s exit"}));
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_EQ(Scheduler::shared().count(), 0);
  EXPECT_EQ(ActionManager::shared().numberOfRunningActions(), 0);
  EXPECT_EQ(director.frameCount(), 0u);
  // The test's own reference is still valid after end(), which drops registrations and not nodes
  // that others own.
  detached->release();
}

// --- drawing ---

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(Log* log) : log_(log) {}
  void drawQuad(const Quad& q) override {
    log_->push_back("quad");
    last = q;
  }
  void pushClip(const Rect& r) override {
    log_->push_back("clip");
    clip = r;
  }
  void popClip() override { log_->push_back("unclip"); }
  Quad last;
  Rect clip;

 private:
  Log* log_;
};

class DrawNode : public Node {
 public:
  DrawNode(std::string name, Log* log, bool clips = false)
      : name_(std::move(name)), log_(log), clips_(clips) {}
  void draw(Renderer&, const Affine& toWorld) override {
    log_->push_back(name_);
    world = toWorld;
  }
  bool clipsChildren() const override { return clips_; }
  // A fixed rectangle that is easy to recognise, so the test can tell that the renderer was given
  // this node's clip.
  Rect clipRectInWorld() const override { return {1, 2, 3, 4}; }
  Affine world;

 private:
  std::string name_;
  Log* log_;
  bool clips_;
};

TEST_F(DirectorTest, DrawWalkOrderHiddenSubtreesClipsAndTransforms) {
  RecordingRenderer renderer(&log);
  director.setRenderer(&renderer);
  auto* scene = Scene::create();
  director.runWithScene(scene);
  // The parent takes its own reference, so the one from new is given back at once. The returned
  // pointer stays valid as long as the node is in the tree.
  auto add = [&](Node* parent, DrawNode* n, int z) {
    parent->addChild(n, z);
    n->release();
    return n;
  };
  auto* root = add(scene, new DrawNode("root", &log), 0);
  root->setPosition(100, 0);
  auto* front = add(root, new DrawNode("front", &log), 1);
  front->setPosition(10, 20);
  add(root, new DrawNode("back", &log), -1);
  add(root, new DrawNode("middle", &log), 0);
  auto* hidden = add(root, new DrawNode("hidden", &log), 2);
  add(hidden, new DrawNode("under hidden", &log), 0);
  // Hiding a node must also keep its child from being drawn, though the child itself is visible.
  hidden->setVisible(false);
  auto* clip = add(scene, new DrawNode("clipper", &log, true), 5);
  add(clip, new DrawNode("clipped", &log), 0);

  bool captured = false;
  director.requestCapture([&] {
    log.push_back("capture");
    captured = true;
  });
  director.runFrame(0);
  // Children with a negative z come before their parent's own drawing, the others after it in z
  // order, whatever the order of adding: "front" was added first. The clip is set before the
  // clipping node itself draws and undone after its children. The capture follows the whole walk.
  EXPECT_EQ(log, Log({"back", "root", "middle", "front", "clip", "clipper", "clipped", "unclip", "capture"}));
  EXPECT_TRUE(captured);
  // Parent and child positions add up: 100 + 10 = 110 and 0 + 20 = 20.
  EXPECT_FLOAT_EQ(front->world.tx, 110);
  EXPECT_FLOAT_EQ(front->world.ty, 20);
  EXPECT_EQ(renderer.clip, Rect(1, 2, 3, 4));

  log.clear();
  director.runFrame(0.1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "capture"), 0) << "a capture runs once";
  // The renderer is a local variable, so the director has to let go of it before the test returns
  // and TearDown runs.
  director.setRenderer(nullptr);
}

// A button's own children (its labels) draw above whichever of its images shows: normal, pressed
// or disabled.
TEST_F(DirectorTest, ButtonLabelsDrawAboveEveryImage) {
  RecordingRenderer renderer(&log);
  director.setRenderer(&renderer);
  auto* scene = Scene::create();
  director.runWithScene(scene);
  auto* button = Button::create(new DrawNode("normal", &log), new DrawNode("pressed", &log),
                                new DrawNode("disabled", &log));
  for (Node* image : {button->getNormalImage(), button->getPressedImage(), button->getDisabledImage()})
    image->release();
  scene->addChild(button, 0);
  auto* label = new DrawNode("label", &log);
  button->addChild(label, 1);
  label->release();
  struct Case {
    const char* state;
    void (*apply)(Button*);
    const char* shown;
  } cases[] = {{"normal", [](Button*) {}, "normal"},
               {"pressed", [](Button* b) { b->selected(); }, "pressed"},
               {"disabled", [](Button* b) { b->setEnabled(false); }, "disabled"}};
  for (const Case& c : cases) {
    // Undoes the state of the case before, so that the cases don't depend on their order.
    button->setEnabled(true);
    button->unselected();
    c.apply(button);
    log.clear();
    director.runFrame(0);
    // The comparison covers the whole log, so it also proves that the other two images weren't
    // drawn.
    EXPECT_EQ(log, Log({c.shown, "label"})) << c.state;
  }
  director.setRenderer(nullptr);
}

// The engine's screen capture: the picture is taken after this frame's drawing, and its completion
// comes through the main queue in the next frame; without a capture function, or with a name that
// leaves the writable folder, the completion says it failed.
TEST_F(DirectorTest, ScreenCaptureTakesThePictureAfterDrawingAndAnswersNextFrame) {
  RecordingRenderer renderer(&log);
  director.setRenderer(&renderer);
  auto* scene = Scene::create();
  director.runWithScene(scene);
  auto* drawn = new DrawNode("scene", &log);
  scene->addChild(drawn, 0);
  drawn->release();
  // Enters the scene and draws it once, so the log cleared below holds just the frame with the
  // capture.
  director.runFrame(0);
  log.clear();

  std::vector<std::pair<bool, std::string>> done;
  auto record = [&](bool ok, const std::string& path) { done.emplace_back(ok, path); };
  setScreenCaptureFunction([&](const std::string& path) {
    log.push_back("capture " + path);
    return true;
  });
  captureScreen("screenshot.png", record);
  captureScreen("../outside.png", record);
  director.runFrame(0.1);
  const std::string path = Files::shared().writablePathFor("screenshot.png");
  // One capture for two requests: the name that leaves the folder is refused before the capture
  // function is called.
  EXPECT_EQ(log, Log({"scene", "capture " + path}));
  EXPECT_TRUE(done.empty()) << "the completion waits for the next frame";
  director.runFrame(0.2);
  // Answers come in the order of the requests. The refused one has an empty path, since no path
  // was made for it.
  EXPECT_EQ(done, (std::vector<std::pair<bool, std::string>>{{true, path}, {false, ""}}));

  done.clear();
  setScreenCaptureFunction(nullptr);
  EXPECT_FALSE(canCaptureScreen());
  captureScreen("screenshot.png", record);
  director.runFrame(0.3);
  director.runFrame(0.4);
  // Here the name was valid and only the capture failed, so the path is reported together with
  // false.
  EXPECT_EQ(done, (std::vector<std::pair<bool, std::string>>{{false, path}}));
  director.setRenderer(nullptr);
}

// --- window metrics ---

struct WindowCase {
  // The visible height is frameH * 1536 / frameW, for example 1136 * 1536 / 640 = 2726.4.
  float frameW, frameH, visibleH;
};

class WindowMetrics : public ::testing::TestWithParam<WindowCase> {
 protected:
  // The window is shared by the whole process, so the size is put back for the tests that follow.
  void TearDown() override { Window::shared().setFrameSize({768, 1024}); }
};

TEST_P(WindowMetrics, FixedWidthDesignSpace) {
  const WindowCase& c = GetParam();
  Window& w = Window::shared();
  w.setFrameSize({c.frameW, c.frameH});
  EXPECT_EQ(w.visibleSize().width, 1536);
  EXPECT_NEAR(w.visibleSize().height, c.visibleH, 0.01);
  // The design size and the content scale stay the same for every frame size; only the visible
  // height follows the window's shape.
  EXPECT_EQ(w.designResolution(), Size(1536, 2048));
  EXPECT_EQ(w.contentScaleFactor(), 0.5f);
  // Window pixels have their origin top-left.
  Vec2 topLeft = w.pixelToDesign({0, 0});
  Vec2 bottomRight = w.pixelToDesign({c.frameW, c.frameH});
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, c.visibleH, 0.01);
  EXPECT_NEAR(bottomRight.x, 1536, 1e-3);
  EXPECT_NEAR(bottomRight.y, 0, 1e-3);
  // A quarter of the way down from the top is three quarters up in design space, where y grows
  // upwards, and 1536 / 4 = 384 across.
  Vec2 mid = w.pixelToDesign({c.frameW / 4, c.frameH / 4});
  EXPECT_NEAR(mid.x, 384, 1e-3);
  EXPECT_NEAR(mid.y, c.visibleH * 3 / 4, 0.01);
  Vec2 back = w.designToPixel(mid);
  EXPECT_NEAR(back.x, c.frameW / 4, 1e-3);
  EXPECT_NEAR(back.y, c.frameH / 4, 1e-3);
  auto* scene = Scene::create();
  // The scene takes its size from the window when it is created, so it has to be made after
  // setFrameSize.
  EXPECT_EQ(scene->getContentSize(), w.visibleSize());
  EXPECT_EQ(scene->getAnchorPoint(), Vec2(0, 0));
  // This fixture doesn't derive from CoreTest and runs no frame, so the scene is freed here.
  ReleasePool::shared().drain();
}

// The first two windows have the same shape at different pixel counts and must give the same
// height; the other two are narrower and show more.
INSTANTIATE_TEST_SUITE_P(Frames, WindowMetrics,
                         ::testing::Values(WindowCase{768, 1024, 2048}, WindowCase{1536, 2048, 2048},
                                           WindowCase{1080, 1920, 2730.6667f},
                                           WindowCase{640, 1136, 2726.4f}));

}  // namespace
