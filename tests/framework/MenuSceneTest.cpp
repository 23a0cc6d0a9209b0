// The screen registry: full menus, overlays and the hooks they get, in order.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/GameScene.h"

namespace {

// Two full menus (0 and 1) and two overlays (4 and 14) write "id:hook" into one common log, so a
// test can compare the order of calls across screens.
class MenuSceneTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    scene = MenuScene::create();
    // The test's own reference keeps the scene alive, as the director does not run it here.
    // TearDown gives it back.
    scene->retain();
    for (auto [id, overlay] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {4, true}, {14, true}})
      scene->AddMenuLayer(RecordingLayer::create(&log, id), id, overlay);
  }
  void TearDown() override {
    // The layers were given a pointer to log, so the scene is let go while that member still
    // exists.
    scene->release();
    FrameworkTest::TearDown();
  }
  MenuScene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(MenuSceneTest, RegisteredScreensStartHiddenUnderTheirIds) {
  for (int id : {0, 1, 4, 14}) {
    MenuLayer* layer = scene->GetMenuLayer(id);
    ASSERT_NE(layer, nullptr) << id;
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getTag(), id);
    // Overlays lie one level above the full menus, so they are drawn over them.
    EXPECT_EQ(layer->getLocalZOrder(), id >= 4 ? 1 : 0);
  }
  EXPECT_EQ(scene->GetMenuLayer(-1), nullptr);
  EXPECT_EQ(scene->GetMenuLayer(12), nullptr);
  EXPECT_EQ(scene->GetCurrentFullMenuId(), -1);
  EXPECT_EQ(scene->GetCurrentOverlayMenuId(), -1);
}

TEST_F(MenuSceneTest, ShowingAnotherOverlayHidesTheFirstAndTellsBoth) {
  scene->ShowMenu(0);
  scene->ShowMenu(4);
  // The overlay gets its own OnShow before the full menu hears of it.
  EXPECT_EQ(log, (std::vector<std::string>{"0:OnShow", "4:OnShow", "0:OnOverlayMenuShow(4)"}));
  log.clear();
  scene->ShowMenu(14);
  // The outgoing overlay is hidden and told first, then the full menu, and only then is the new
  // one shown. The id passed is that of the outgoing overlay, 4, not 14.
  EXPECT_EQ(log, (std::vector<std::string>{"4:OnHide", "4:OnOverlayMenuHideAndShowOther(4)",
                                           "0:OnOverlayMenuHideAndShowOther(4)", "14:OnShow"}));
  EXPECT_EQ(scene->GetCurrentOverlayMenuId(), 14);
  EXPECT_FALSE(scene->GetMenuLayer(4)->isVisible());
  EXPECT_TRUE(scene->GetMenuLayer(14)->isVisible());
}

TEST_F(MenuSceneTest, ShowingTheCurrentOverlayAgainHidesAndShowsIt) {
  scene->ShowMenu(0);
  scene->ShowMenu(4);
  log.clear();
  // The current overlay gets no early return: it passes through the same steps as a change to
  // another one.
  scene->ShowMenu(4);
  EXPECT_EQ(log, (std::vector<std::string>{"4:OnHide", "4:OnOverlayMenuHideAndShowOther(4)",
                                           "0:OnOverlayMenuHideAndShowOther(4)", "4:OnShow"}));
}

TEST_F(MenuSceneTest, HideOverlayTellsTheFullMenuUnlessSilent) {
  scene->ShowMenu(0);
  scene->ShowMenu(4);
  log.clear();
  scene->HideOverlayMenu(false);
  // A plain hide uses OnOverlayMenuHide, and only the full menu gets it. The hook for a change of
  // overlay is not called.
  EXPECT_EQ(log, (std::vector<std::string>{"4:OnHide", "0:OnOverlayMenuHide(4)"}));
  EXPECT_FALSE(scene->IsOverlayMenuVisible(-1));

  scene->ShowMenu(14);
  log.clear();
  scene->HideOverlayMenu(true);
  EXPECT_EQ(log, (std::vector<std::string>{"14:OnHide"}));
  log.clear();
  scene->HideOverlayMenu(false);  // nothing is shown
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuSceneTest, OverlayVisibilityQueries) {
  EXPECT_FALSE(scene->IsOverlayMenuVisible(-1));
  scene->ShowMenu(0);
  // -1 asks for any overlay at all; a visible full menu does not count.
  EXPECT_FALSE(scene->IsOverlayMenuVisible(-1));
  scene->ShowMenu(14);
  EXPECT_TRUE(scene->IsOverlayMenuVisible(-1));
  EXPECT_TRUE(scene->IsOverlayMenuVisible(14));
  EXPECT_FALSE(scene->IsOverlayMenuVisible(4));
  EXPECT_EQ(scene->GetVisibleOverlayMenu(), scene->GetMenuLayer(14));
  scene->HideOverlayMenu(true);
  EXPECT_EQ(scene->GetVisibleOverlayMenu(), nullptr);
}

TEST_F(MenuSceneTest, AFullMenuChangeLeavesTheOverlayShown) {
  scene->ShowMenu(0);
  scene->ShowMenu(4);
  log.clear();
  // The full menu and the overlay are tracked separately, so replacing one neither hides the other
  // nor calls its hooks.
  scene->ShowMenu(1);
  EXPECT_EQ(log, (std::vector<std::string>{"0:OnHide", "1:OnShow"}));
  EXPECT_EQ(scene->GetCurrentFullMenuId(), 1);
  EXPECT_EQ(scene->GetCurrentOverlayMenuId(), 4);
  EXPECT_TRUE(scene->GetMenuLayer(4)->isVisible());
}

TEST_F(MenuSceneTest, AnOverlayBeforeAnyFullMenuCallsNoFullMenuHook) {
  scene->ShowMenu(4);
  scene->ShowMenu(14);
  // Not silent, yet with no current full menu there is nobody to tell, so the log ends with the
  // overlay's own OnHide.
  scene->HideOverlayMenu(false);
  EXPECT_EQ(log, (std::vector<std::string>{"4:OnShow", "4:OnHide", "4:OnOverlayMenuHideAndShowOther(4)",
                                           "14:OnShow", "14:OnHide"}));
}

TEST_F(MenuSceneTest, UnknownIdsChangeNothing) {
  scene->ShowMenu(0);
  log.clear();
  scene->ShowMenu(-1);
  scene->ShowMenu(12);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene->GetCurrentFullMenuId(), 0);
}

TEST_F(MenuSceneTest, RunningTheSceneShowsTheDefaultMenuAndHidingForgetsBoth) {
  scene->SetDefaultMenuId(0);
  // -1 stands for the default menu set above; a real id, as in the second run below, takes its
  // place.
  scene->OnSceneRun(-1);
  EXPECT_EQ(scene->GetCurrentFullMenuId(), 0);
  scene->ShowMenu(4);
  log.clear();
  scene->OnHide();
  // The full menu is hidden before the overlay, and no overlay hook is called, unlike in
  // HideOverlayMenu.
  EXPECT_EQ(log, (std::vector<std::string>{"0:OnHide", "4:OnHide"}));
  EXPECT_EQ(scene->GetCurrentFullMenuId(), -1);
  EXPECT_EQ(scene->GetCurrentOverlayMenuId(), -1);
  scene->OnSceneRun(1);
  EXPECT_EQ(scene->GetCurrentFullMenuId(), 1);
}

TEST_F(MenuSceneTest, BackgroundReachesOnlyTheVisibleScreens) {
  scene->ShowMenu(0);
  scene->ShowMenu(4);
  log.clear();
  scene->OnApplicationEnterBackground();
  scene->OnApplicationEnterForeground();
  EXPECT_EQ(log, (std::vector<std::string>{"0:Background", "4:Background", "0:Foreground", "4:Foreground"}));
}

TEST_F(MenuSceneTest, EventsForAllReachHiddenScreensToo) {
  // These layers are plain children and not registered menus, so the events must travel through
  // the scene's children. OnVideoAdLoaded reaches both, while OnVideoAdDidHide skips the invisible
  // one.
  struct Counting : CommonLayer {
    int loaded = 0, hidden = 0;
    void OnVideoAdLoaded() override { ++loaded; }
    void OnVideoAdDidHide() override { ++hidden; }
  };
  Counting* shown = engine::makeNode<Counting>();
  Counting* invisible = engine::makeNode<Counting>();
  invisible->setVisible(false);
  scene->addChild(shown);
  scene->addChild(invisible);
  scene->OnVideoAdLoaded();
  scene->OnVideoAdDidHide();
  EXPECT_EQ(shown->loaded + invisible->loaded, 2);
  EXPECT_EQ(shown->hidden, 1);
  EXPECT_EQ(invisible->hidden, 0);
}

TEST_F(MenuSceneTest, TheBackgroundLayerFollowsTheScene) {
  CommonLayer* background = CommonLayer::create();
  scene->AddBackgroundLayer(background, -1);
  EXPECT_FALSE(background->isVisible());
  scene->OnSceneRun(-1);
  EXPECT_TRUE(background->isVisible());
  scene->OnHide();
  EXPECT_FALSE(background->isVisible());
  // Removal takes away the parent's reference, which may be the last. This one keeps the layer
  // valid for the getParent check.
  engine::RefPtr<CommonLayer> keep = background;
  scene->RemoveBackgroundLayer();
  EXPECT_EQ(background->getParent(), nullptr);
  EXPECT_EQ(scene->GetBackgroundLayer(), nullptr);
}

TEST_F(FrameworkTest, RunSceneWithIdSwitchesScenesAndIgnoresMissingOnes) {
  TestGameManager* manager = Manager();
  manager->MakeMenuScene();
  manager->RunSceneWithId(2, -1);  // no game scene: nothing happens
  // The director changes scenes during a frame, so the running scene is checked only after one has
  // passed.
  Frame();
  EXPECT_EQ(engine::Director::shared().getRunningScene(), nullptr);

  manager->RunSceneWithId(1, -1);
  Frame();
  EXPECT_TRUE(manager->IsSceneRunning(1));
  EXPECT_FALSE(manager->IsSceneRunning(0));
  EXPECT_FALSE(manager->IsSceneRunning(7));
  EXPECT_EQ(manager->GetMenuScene()->GetCurrentFullMenuId(), 0);

  GameScene* game = GameScene::create();
  manager->SetGameScene(game);
  manager->log.clear();
  manager->RunSceneWithId(2, -1);
  // No frame has run since the request, so the old scene is hidden at once and not when the
  // director switches.
  EXPECT_EQ(manager->log, (std::vector<std::string>{"0:OnHide"}));  // the menu scene was told first
  EXPECT_EQ(manager->GetMenuScene()->GetCurrentFullMenuId(), -1);
  Frame();
  EXPECT_TRUE(manager->IsSceneRunning(2));
}

TEST_F(FrameworkTest, SceneFirstRunHookRunsOnce) {
  struct CountingManager : TestGameManager {
    int firstRuns = 0;
    void OnSceneFirstRun(CommonScene*) override { ++firstRuns; }
  };
  // The current manager is destroyed before the counting one is made, so that the two never exist
  // side by side.
  GameManagerBase::DestroyInstance();
  auto* manager = new CountingManager();
  manager->MakeMenuScene();
  manager->RunSceneWithId(1, -1);
  Frame();
  manager->SetGameScene(GameScene::create());
  manager->RunSceneWithId(2, -1);
  Frame();
  // The third run returns to a scene that has run before, so it must not raise the count: three
  // runs, two first runs.
  manager->RunSceneWithId(1, -1);
  Frame();
  EXPECT_EQ(manager->firstRuns, 2);  // the menu scene once, the game scene once
}

}  // namespace
