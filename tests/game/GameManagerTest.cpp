// The game manager: the menu scene with every screen under its menu id, opening and closing each,
// the one-time Init, the scene switch before Init, and the share-result relay.
#include <map>
#include <set>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "events/EventScreens.h"
#include "framework/LoadingScene.h"
#include "game/Task.h"
#include "screens/FullscreenLayer.h"
#include "screens/ScreenFrameServices.h"

namespace {

class GameManagerTest : public GameTest {};

// A screen that writes down the share results it hears.
class ShareListeningScreen : public OverlayLayer {
 public:
  static ShareListeningScreen* create() { return engine::makeNode<ShareListeningScreen>(); }
  // Codes are kept in the order they arrive, so comparing the whole list also catches a result
  // that is passed on twice.
  void OnSocialShareDone(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

// Uses both the child count and the set of tags: a screen under a wrong or repeated id would slip
// past either check alone.
TEST_F(GameManagerTest, MenuSceneHoldsEveryScreenUnderItsId) {
  GameManager* gm = Launch();
  MenuScene* menus = gm->GetMenuScene();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->getChildren().size(), 39u);
  std::set<int> ids;
  for (engine::Node* child : menus->getChildren()) {
    ids.insert(child->getTag());
    ASSERT_NE(dynamic_cast<MenuLayer*>(child), nullptr);
    if (child->getTag() == 0) {
      EXPECT_EQ(child->getLocalZOrder(), 0);
      EXPECT_STREQ(child->typeName(), "MainLayer");
    } else {
      // Each screen sits one step above the main layer and stays hidden until ShowMenu brings it
      // up.
      EXPECT_EQ(child->getLocalZOrder(), 1) << child->getTag();
      EXPECT_FALSE(child->isVisible()) << child->getTag();
      EXPECT_NE(dynamic_cast<FullscreenLayer*>(child), nullptr) << child->getTag();
    }
  }
  // Ids 0 to 41 are 42 values; 12, 19 and 37 have no screen, which leaves the 39 children counted
  // above.
  for (int id = 0; id <= 41; ++id) EXPECT_EQ(ids.count(id), id == 12 || id == 19 || id == 37 ? 0u : 1u) << id;
  EXPECT_STREQ(menus->GetMenuLayer(26)->typeName(), "TownLayer");
  EXPECT_STREQ(menus->GetMenuLayer(11)->typeName(), "SouthAmericaOilReservesLayer");
  EXPECT_EQ(menus->GetCurrentFullMenuId(), 0);
  EXPECT_TRUE(Main()->isVisible());
}

TEST_F(GameManagerTest, EveryOverlayOpensAndClosesWithTheBackKey) {
  GameManager* gm = Launch();
  MenuScene* menus = gm->GetMenuScene();
  // Screens whose back returns to the hub that opened them.
  const std::map<int, int> backTo = {{2, 1},  {23, 2}, {38, 1}, {6, 5},  {7, 5},  {8, 5},
                                     {9, 5},  {10, 5}, {11, 5}, {26, 1}, {20, 1}, {5, 2},
                                     {21, 2}, {4, 1},  {27, 1}, {3, 2},  {22, 2}};
  // Each screen is opened from a state with no overlay, closed by its own back key, and then
  // checked against the map. An id missing from the map must leave no overlay (-1); id 6, for
  // example, must lead back to 5.
  for (int id : GameManager::kScreenOrder) {
    menus->ShowMenu(id);
    MenuLayer* screen = menus->GetMenuLayer(id);
    ASSERT_NE(screen, nullptr) << id;
    EXPECT_TRUE(screen->isVisible()) << id;
    EXPECT_EQ(menus->GetCurrentOverlayMenuId(), id);
    EXPECT_TRUE(static_cast<FullscreenLayer*>(screen)->isTouchEventListenerRegistered()) << id;
    Frame();
    screen->onKeyPressed(MenuLayer::kBackKeyCode);
    // A popup that plays its way out (the free gift) closes within a second.
    for (int i = 0; i < 60 && screen->isVisible(); ++i) Frame(1.0f / 60);
    EXPECT_FALSE(screen->isVisible()) << id;
    const auto back = backTo.find(id);
    EXPECT_EQ(menus->GetCurrentOverlayMenuId(), back == backTo.end() ? -1 : back->second) << id;
    // Going back may have opened a hub, so it is closed here; otherwise the next screen would
    // start with an overlay already up.
    menus->HideOverlayMenu(false);
  }
  // Asking for an id that has no screen must leave the scene without an overlay.
  for (int missing : {12, 19, 37}) {
    menus->ShowMenu(missing);
    EXPECT_EQ(menus->GetCurrentOverlayMenuId(), -1);
  }
}

TEST_F(GameManagerTest, LockedScreenIgnoresTheBackKeyUntilTheLockRunsOut) {
  GameManager* gm = Launch();
  MenuScene* menus = gm->GetMenuScene();
  menus->ShowMenu(36);
  auto* crisis = static_cast<FullscreenLayer*>(menus->GetMenuLayer(36));
  // The lock is set by hand, so the check does not depend on how the screen was opened.
  crisis->menuLockTimer = 2.0f;
  crisis->OnBack();
  EXPECT_EQ(menus->GetCurrentOverlayMenuId(), 36);
  // 130 frames of 1/60 second make about 2.17 seconds, a little more than the lock of 2.
  for (int i = 0; i < 130; ++i) Frame();
  crisis->OnBack();
  EXPECT_EQ(menus->GetCurrentOverlayMenuId(), -1);
}

TEST_F(GameManagerTest, ScreenOpenedByTheGameIgnoresItsButtonsForTwoSeconds) {
  GameManager* gm = Launch();
  for (int i = 0; i < 3; ++i) Frame();
  // A pending company-wide crisis whose time has come opens the crisis screen by itself.
  Main()->setCrisisType(2);
  Main()->setCrisisId(3);
  Main()->setCrisisDamageAmount(2);
  // One second in the past, so the crisis is already due when the next frame runs.
  Main()->setCrisisOccurrenceTime(Now() - 1);
  Frame();
  MenuScene* menus = gm->GetMenuScene();
  ASSERT_EQ(menus->GetCurrentOverlayMenuId(), 36);
  auto* crisis = static_cast<FullscreenLayer*>(menus->GetMenuLayer(36));
  // Slightly below 2 seconds, because the frame that opened the screen may already have taken its
  // own time off the lock.
  EXPECT_GT(crisis->menuLockTimer, 1.9f);
  EXPECT_FALSE(crisis->CanHandleMenuEvents());
}

// Takes two sources of a reward in turn, an oil reserve and a task. Each must switch the answer on
// when it is earned and off again once it is collected.
TEST_F(GameManagerTest, NavigatorAsksTheRewardChecks) {
  GameManager* gm = Launch();
  ScreenFrameServices services;
  MenuLayer* navigator = gm->GetMenuScene()->GetMenuLayer(1);
  EXPECT_FALSE(services.NavigatorHasReward(navigator));
  Main()->setControlOilReservesAsiaEastDone(true);
  EXPECT_TRUE(services.NavigatorHasReward(navigator));
  Main()->setCollectRewardForAsiaEastDone(true);
  EXPECT_FALSE(services.NavigatorHasReward(navigator));
  // One step is enough for this task to have a reward waiting.
  Main()->GetTask(1)->IncrementProgress(1);
  EXPECT_TRUE(services.NavigatorHasReward(navigator));
  Main()->TaskCollectReward(1);
  EXPECT_FALSE(services.NavigatorHasReward(navigator));
}

TEST_F(GameManagerTest, SecondInitChangesNothing) {
  GameManager* gm = Launch();
  MainLayer* main = Main();
  // An amount that no launch on an empty store would give, so a second load or a rebuilt main
  // layer would show up as a different value.
  main->Cash = 42;
  EXPECT_TRUE(gm->Init());
  EXPECT_EQ(Main(), main);
  EXPECT_EQ(Main()->Cash, 42);
  EXPECT_EQ(gm->GetMenuScene()->getChildren().size(), 39u);
}

TEST_F(GameManagerTest, MenuSceneBeforeInitKeepsTheLoadingScene) {
  // The steps are done by hand because Launch() calls Init itself, and this case needs the state
  // between PreInit and Init.
  auto* gm = GameManager::Instance();
  gm->SetKeyValueStore(&store);
  gm->PreInit();
  gm->RunSceneWithId(1, -1);  // no menu scene yet: nothing changes
  Frame();
  EXPECT_EQ(engine::Director::shared().getRunningScene(), gm->GetLoadingScene());
  EXPECT_EQ(gm->GetMenuScene(), nullptr);
  // The loading scene's second frame runs Init and switches to the menu scene.
  Frame();
  Frame();
  EXPECT_TRUE(gm->IsInitDone());
  EXPECT_EQ(engine::Director::shared().getRunningScene(), gm->GetMenuScene());
  EXPECT_EQ(gm->GetMenuScene()->GetCurrentFullMenuId(), 0);
}

TEST_F(GameManagerTest, MissingScreenFactoryLeavesItsIdEmpty) {
  // Must come before Launch, which builds the menu scene from the factories registered by then.
  GameManager::RegisterScreen(24, nullptr);
  GameManager* gm = Launch();
  EXPECT_EQ(gm->GetMenuScene()->GetMenuLayer(24), nullptr);
  EXPECT_EQ(gm->GetMenuScene()->getChildren().size(), 38u);
  // The replacement was made through a static call, not on this game, so the real factories are
  // put back here.
  RegisterAllScreens();
}

// One share report with the code that the screens should hear for it.
struct ShareCase {
  int state;
  int platform;
  bool loggedIn;
  const char* error;
  int code;  // -1: no result passed on
};

class ShareResultTest : public GameTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareResultTest, PassesTheResultCodeToEveryScreen) {
  const ShareCase c = GetParam();
  // The listener takes the place of screen 22 and has to be registered before Launch creates the
  // screens.
  GameManager::RegisterScreen(22, [] { return ShareListeningScreen::create(); });
  GameManager* gm = Launch();
  auto* screen = static_cast<ShareListeningScreen*>(gm->GetMenuScene()->GetMenuLayer(22));
  // The login answer comes from the fake host; it decides between codes 3 and 4 when the error is
  // the one about the missing app.
  fakeHost.setResult("isLoggedIn", c.loggedIn);
  gm->SetShareInProgress(true);
  Main()->OnExternalTaskBegin(true);  // as a screen's share does
  gm->onShareState({c.state, c.error, c.platform});
  // A report that yields a code also ends the external task; with -1 both the task and the share
  // go on.
  EXPECT_EQ(Main()->externalTaskRunning, c.code < 0);
  if (c.code < 0) {
    EXPECT_TRUE(screen->codes.empty());
  } else {
    EXPECT_EQ(screen->codes, std::vector<int>{c.code});
  }
  EXPECT_EQ(gm->IsShareInProgress(), c.code < 0);
  // Only code 3 opens a screen, number 28; the other results leave no overlay.
  EXPECT_EQ(gm->GetMenuScene()->GetCurrentOverlayMenuId(), c.code == 3 ? 28 : -1);
  RegisterAllScreens();
}

// States 3, 5 and 8 map straight to a code. State 4 gives 2, except on platform 2 with the
// missing-app text, where it gives 3 when logged in and 4 when not. States 7 and 6 pass nothing
// on.
INSTANTIATE_TEST_SUITE_P(States, ShareResultTest,
                         ::testing::Values(ShareCase{3, 1, false, "", 0}, ShareCase{5, 1, false, "", 1},
                                           ShareCase{8, 2, true, "", 1}, ShareCase{4, 1, true, "", 2},
                                           ShareCase{4, 2, false, "FB Dialog share need fb app", 4},
                                           ShareCase{4, 2, true, "FB Dialog share need fb app", 3},
                                           ShareCase{4, 2, true, "other", 2}, ShareCase{7, 5, true, "", -1},
                                           ShareCase{6, 1, true, "", -1}));

TEST_F(GameManagerTest, ShareResultsWithoutAShareInProgressAreIgnored) {
  GameManager* gm = Launch();
  gm->onShareState({3, "", 1});
  gm->OnNativeFacebookShareResult(true, "");
  EXPECT_FALSE(gm->IsShareInProgress());
  gm->SetShareInProgress(true);
  gm->onShareState({7, "", 4});
  // The platform is remembered even from a state that does not end the share.
  EXPECT_EQ(gm->GetSharePlatform(), 4);
  EXPECT_TRUE(gm->IsShareInProgress());
  // This second way in ends a share as well, without a report from the sharing kit.
  gm->OnNativeFacebookShareResult(true, "");
  EXPECT_FALSE(gm->IsShareInProgress());
}

// Each kind of ad has to pair its show with its close; a missing end would leave the main layer
// believing that an external task still runs.
TEST_F(GameManagerTest, AdsOnTheScreenAreExternalTasks) {
  GameManager* gm = Launch();
  gm->OnVideoAdDidShow();
  EXPECT_TRUE(Main()->externalTaskRunning);
  gm->OnVideoAdDidHide();
  EXPECT_FALSE(Main()->externalTaskRunning);
  gm->OnInterstitialAdShow();
  EXPECT_TRUE(Main()->externalTaskRunning);
  gm->OnInterstitialAdClosed();
  EXPECT_FALSE(Main()->externalTaskRunning);
}

TEST_F(GameManagerTest, ListensToTheKitsSharing) {
  GameManager* gm = Launch();
  gm->SetShareInProgress(true);
  // Sent through the kit, not by calling onShareState, so it passes only if the launch made the
  // game manager a listener.
  fakeKit.emitShareState({3, "", 1});
  EXPECT_FALSE(gm->IsShareInProgress());
}

TEST_F(GameManagerTest, StopMusicWithoutMusicOnlyResetsTheId) {
  GameManager* gm = Launch();
  // No music has been started, so there is no playing sound to stop and the id must simply be the
  // invalid one.
  gm->StopMusic();
  EXPECT_EQ(gm->GetMusicAudioId(), GameManagerBase::GetInvalidAudioId());
  EXPECT_EQ(gm->GetContentDeltaY(), 0.0f);
}

}  // namespace
