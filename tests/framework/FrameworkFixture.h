/*
 * Wires a game manager to fakes so that a test can drive the framework frame by frame. SetUp only
 * installs a factory; the manager is made when a test first asks for the instance, so a derived
 * fixture can install another factory before that. PreInit then puts up the loading scene, Init
 * builds the menu scene from the screens list, and the screens write their hooks into the
 * manager's log. Frame moves a hand-kept clock, and TearDown resets the shared objects for the
 * next test.
 */
#pragma once
// A game manager for tests and a fixture that gives each test a clean engine, a fake host and
// plug-in kit, a counting store and a recording audio engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeStore.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"
#include "framework/LoadingScene.h"
#include "framework/MenuLayer.h"
#include "framework/MenuScene.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "plugins/FakeKit.h"
#include "plugins/Kit.h"

// A screen that writes down the hooks it gets, in order ("4:OnShow", "0:OnOverlayMenuShow(14)").
class RecordingLayer : public MenuLayer {
 public:
  // The log is borrowed and must outlive the layer; with a null log the hooks are dropped
  // silently.
  static RecordingLayer* create(std::vector<std::string>* log, int id) {
    RecordingLayer* layer = engine::makeNode<RecordingLayer>();
    if (layer) {
      layer->log_ = log;
      layer->id_ = id;
    }
    return layer;
  }
  void OnShow() override {
    // Showing and hiding still run the base behaviour, before the note; the other hooks replace it
    // and only write.
    MenuLayer::OnShow();
    Note("OnShow");
  }
  void OnHide() override {
    MenuLayer::OnHide();
    Note("OnHide");
  }
  void OnOverlayMenuShow(int id) override { Note("OnOverlayMenuShow(" + std::to_string(id) + ")"); }
  void OnOverlayMenuHide(int id) override { Note("OnOverlayMenuHide(" + std::to_string(id) + ")"); }
  void OnOverlayMenuHideAndShowOther(int id) override {
    Note("OnOverlayMenuHideAndShowOther(" + std::to_string(id) + ")");
  }
  void OnApplicationEnterBackground() override { Note("Background"); }
  void OnApplicationEnterForeground() override { Note("Foreground"); }
  void OnBack() override { Note("OnBack"); }

 private:
  void Note(const std::string& what) {
    if (log_) log_->push_back(std::to_string(id_) + ":" + what);
  }
  std::vector<std::string>* log_ = nullptr;
  int id_ = -1;
};

class TestGameManager : public GameManagerBase {
 public:
  int preInitCalls = 0;
  int initCalls = 0;
  int loadingDoneCalls = 0;
  std::vector<std::string> log;
  // Screens Init registers: id and whether it is an overlay.
  std::vector<std::pair<int, bool>> screens{{0, false}};

  bool PreInit() override {
    ++preInitCalls;
    GameManagerBase::PreInit();
    // The loading scene is stored before RunSceneWithId, which needs it to have something to run.
    SetLoadingScene(LoadingScene::create());
    RunSceneWithId(0, -1);
    return true;
  }
  bool Init() override {
    ++initCalls;
    GameManagerBase::Init();
    MakeMenuScene();
    OnInitDone();
    return true;
  }
  // Builds one recording screen per entry. Id 0 is the default menu, so a test that changes the
  // list should keep an entry with that id.
  void MakeMenuScene() {
    MenuScene* scene = MenuScene::create();
    SetMenuScene(scene);
    scene->SetDefaultMenuId(0);
    for (auto [id, overlay] : screens) scene->AddMenuLayer(RecordingLayer::create(&log, id), id, overlay);
  }
  void OnLoadingSceneDone() override { ++loadingDoneCalls; }
  bool IsGamePaused() override { return false; }

  using GameManagerBase::SetGameScene;
  using GameManagerBase::SetLoadingScene;
  using GameManagerBase::SetMenuScene;
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Window::shared().setFrameSize({768, 1024});
    GameManagerBase::SetFactory([] { return new TestGameManager(); });
  }
  void TearDown() override {
    // The manager goes first, while the fixture's store, audio and fakes are still alive, as
    // members are destroyed only after TearDown. The pool is drained after the manager and
    // director have let go of their nodes.
    GameManagerBase::DestroyInstance();
    GameManagerBase::SetFactory(nullptr);
    engine::TouchDispatcher::shared().reset();
    engine::Director::shared().end();
    engine::ReleasePool::shared().drain();
    AppConfig::Instance()->Reset();
    AdManager::Install(nullptr);
  }

  // The manager, with the fixture's store and audio.
  TestGameManager* Manager() {
    // The cast holds only while the factory makes a TestGameManager or a class derived from it.
    // Each call attaches the fixture's store and audio again, replacing others set in between.
    auto* manager = static_cast<TestGameManager*>(GameManagerBase::Instance());
    manager->SetKeyValueStore(&store);
    manager->SetAudioEngine(&audio);
    return manager;
  }
  void Frame(float dt = 1.0f / 60) {
    now += dt;
    engine::Director::shared().runFrame(now);
  }

  host::FakeHost fakeHost;
  // Declared after the fake it is built from, so it is destroyed before it; the kit below relies
  // on the same order.
  host::ScopedBridge bridge{fakeHost.bridge()};
  plugins::FakeKit fakeKit;
  plugins::ScopedKit kit{fakeKit.parts()};
  FakeStore store;
  engine::RecordingAudio audio;
  double now = 1000;
};
