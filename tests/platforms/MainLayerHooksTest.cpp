// The main screen hears of the platforms and the town in a launched game: a finished construction
// unlocks the next kind (the late kinds only with their town building) and adds its page, the
// tap-oil hand gives way to the collect-oil tip, the one jackhammer loop, packages and store pages,
// and the head's alert groups count the full stacks and the platforms that need a rebuild.
#include <functional>
#include <map>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/MenuScene.h"
#include "game/Task.h"
#include "game/TaskTable.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"

namespace {

class MainLayerHooksTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
    Frame();
  }
  PlatformLayer* Platform(int kind) { return dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(kind)); }
  // The platform of `kind` and every one before it stand; `kind` has just been built.
  void FinishConstruction(int kind) {
    for (int k = 0; k < kind; ++k) {
      Platform(k)->NumOfItems = 1;
      Platform(k)->SetState(Working);
    }
    Platform(kind)->SetState(UnderConstruction);
    Platform(kind)->OnConstructionDone();
  }
  bool Played(const std::string& sound) {
    for (const auto& call : audio.calls)
      if (call.op == "play" && call.path.find(sound) != std::string::npos) return true;
    return false;
  }
  float Middle() { return engine::Window::shared().visibleSize().width / 2; }
};

TEST_F(MainLayerHooksTest, AConstructionUnlocksTheNextKindAndItsPage) {
  struct Case {
    int kind;
    bool unlocksNext;
    float ratePrompt;
  } cases[] = {{0, true, 0}, {2, true, 0}, {3, true, 7}, {8, true, 7}, {9, false, 0}, {12, false, 0}};
  for (const Case& c : cases) {
    Main()->Reset();
    Main()->ArmPopupCountdown(MenuLayerId::RateGame, 0);
    audio.calls.clear();
    FinishConstruction(c.kind);
    EXPECT_EQ(Platform(c.kind + 1)->State, c.unlocksNext ? ReadyToBuild : Locked) << c.kind;
    EXPECT_EQ(Main()->GetPopupCountdown(MenuLayerId::RateGame), c.ratePrompt) << c.kind;
    // The built kinds, the next when unlocked, and one locked page after them.
    EXPECT_EQ(Main()->GetPageCount(), c.kind + 1 + (c.unlocksNext ? 2 : 1)) << c.kind;
    EXPECT_TRUE(Played("platform_build_done")) << c.kind;
  }
}

TEST_F(MainLayerHooksTest, TheLastKindUnlocksNothingAndTheCatchUpPlaysNoSound) {
  FinishConstruction(12);
  int pages = Main()->GetPageCount();
  audio.calls.clear();
  Main()->inDeltaState = true;
  Platform(13)->SetState(UnderConstruction);
  Platform(13)->OnConstructionDone();
  Main()->inDeltaState = false;
  EXPECT_EQ(Main()->GetPageCount(), pages);
  EXPECT_FALSE(Played("platform_build_done"));
}

TEST_F(MainLayerHooksTest, TheTownUnlocksALateKindOnceTheKindBeforeStands) {
  // Before the science lab stands the town's building only takes the message away.
  Main()->OnMonstersUnlocked();
  EXPECT_EQ(Platform(10)->State, Locked);
  FinishConstruction(9);
  EXPECT_EQ(Platform(10)->State, Locked);
  int pages = Main()->GetPageCount();
  Main()->OnMonstersUnlocked();
  EXPECT_EQ(Platform(10)->State, ReadyToBuild);
  EXPECT_EQ(Main()->GetPageCount(), pages + 1);
  // Another kind's building leaves this one alone.
  Main()->OnZombiesUnlocked();
  EXPECT_EQ(Platform(11)->State, Locked);
}

TEST_F(MainLayerHooksTest, AlertGroupsCountFullStacksAndRebuildsSideBySide) {
  MainLayer& m = *Main();
  const float u = sharedGameManager()->GetScaleUnitFactor();
  for (int kind : {0, 1, 2}) FinishConstruction(kind);
  for (int kind : {0, 1}) {
    Platform(kind)->OilOnStack.Set(Platform(kind)->GetOilStackCapacity());
    Platform(kind)->OnOilStackChanged();
  }
  ASSERT_NE(m.GetHead().capacityFullButton, nullptr);
  EXPECT_TRUE(m.GetHead().capacityFullButton->isVisible());
  EXPECT_EQ(m.GetHead().capacityFullCountLabel->getString(), "2");
  EXPECT_EQ(m.GetHead().capacityFullButton->getPositionX(), Middle());
  EXPECT_FALSE(m.GetHead().rebuildButton->isVisible());

  Platform(2)->SetState(NeedsRebuild);
  EXPECT_TRUE(m.GetHead().rebuildButton->isVisible());
  EXPECT_EQ(m.GetHead().rebuildCountLabel->getString(), "1");
  EXPECT_EQ(m.GetHead().capacityFullButton->getPositionX(), Middle() - 110 * u);
  EXPECT_EQ(m.GetHead().rebuildButton->getPositionX(), Middle() + 110 * u);
  EXPECT_EQ(m.GetHead().rebuildCountLabel->getPositionX(), Middle() + 110 * u);

  // The rebuild button takes the player to the platform that needs it.
  m.MenuCallback(m.GetHead().rebuildButton);
  EXPECT_EQ(m.GetCurrentPage(), 3);

  // Collected stacks: the capacity group shrinks away and the rebuild group moves to the middle.
  for (int kind : {0, 1}) Platform(kind)->CollectOilStack();
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FALSE(m.GetHead().capacityFullButton->isVisible());
  EXPECT_FALSE(m.GetHead().capacityFullCountLabel->isVisible());
  EXPECT_EQ(m.GetHead().rebuildButton->getPositionX(), Middle());
}

// The platforms' events reach their tasks through the main layer: what each event adds to which task.
TEST_F(MainLayerHooksTest, PlatformEventsAdvanceTheirTasks) {
  MainLayer& m = *Main();
  auto progress = [&] {
    std::map<int, int> all;
    for (int id = 0; id < kTaskCount; ++id) all[id] = m.GetTask(id)->GetProgressCount();
    return all;
  };
  // The level tasks of a kind, each set to the platform's level.
  auto levelTasks = [](int kind, int level) {
    std::map<int, int> tasks;
    for (int offset : {5, 21, 33, 48, 63, 87, 107, 126, 178, 204}) tasks[kind + offset] = level;
    return tasks;
  };
  engine::Node button;
  button.setTag(PlatformLayer::kTagMainButton);
  struct Event {
    const char* name;
    std::function<void()> prepare, happen;
    std::map<int, int> gained;  // task -> progress gained
  };
  auto none = [] {};
  // A working platform of a kind at a level, its level tasks already there.
  auto standing = [&](int kind, int level) {
    Platform(kind)->NumOfItems = level;
    Platform(kind)->SetState(Working);
    for (const auto& [id, value] : levelTasks(kind, level)) m.UpdateTask(id, value);
  };
  std::map<int, int> firstDerrick = levelTasks(0, 1);
  firstDerrick[0] = 1;
  std::map<int, int> refinery = levelTasks(3, 1);
  refinery[0] = 3;                                  // 1 before, set to the kind + 1
  std::map<int, int> milestone = levelTasks(3, 1);  // from 24 to 25
  for (int id : {17, 60, 106, 123, 138, 175, 193}) milestone[id] = 1;
  for (int id : {43, 101, 124, 170, 174, 196}) milestone[id] = 1;  // the milestone's cash, paid on closing
  const Event events[] = {
      {"the first derrick built", none, [&] { FinishConstruction(0); }, firstDerrick},
      {"the refinery built (the fourth kind)", none, [&] { FinishConstruction(3); }, refinery},
      {"a level-up of the refinery", none, [&] { Platform(3)->LevelUp(true); }, levelTasks(3, 1)},
      {"a level-up of the robot platform: no level tasks",
       [&] { standing(13, 1); },
       [&] { Platform(13)->LevelUp(true); },
       {}},
      {"a milestone reached", [&] { standing(3, 24); },
       [&] {
         Platform(3)->LevelUp(true);
         GameManager::Instance()->GetMenuScene()->HideOverlayMenu(false);
       },
       milestone},
      {"a rebuild paid for",
       [&] {
         standing(2, 5);
         Platform(2)->SetState(NeedsRebuild);
         m.Oil.SetPow(10, 30);
       },
       [&] { Platform(2)->MenuCallback(&button); },
       {{46, 1}, {62, 1}}},
  };
  for (const Event& e : events) {
    e.prepare();
    const std::map<int, int> before = progress();
    e.happen();
    const std::map<int, int> after = progress();
    std::map<int, int> gained;
    for (const auto& [id, p] : after)
      if (p != before.at(id)) gained[id] = p - before.at(id);
    EXPECT_EQ(gained, e.gained) << e.name;
  }
}

// A rewarded video's outcome reaches the main screen's pages: the page that asked for it finishes
// its construction for a video watched to the end, and nothing for a skipped one.
TEST_F(MainLayerHooksTest, APageFinishesItsConstructionForAWatchedVideo) {
  GameManager* gm = GameManager::Instance();
  PlatformLayer* derrick = Platform(0);
  derrick->SetState(UnderConstruction);
  derrick->TMinusUnderConstruction = 600;
  derrick->VideoAdPurpose = 0;
  gm->OnVideoAdVideoCompleted(true);
  gm->OnVideoAdDidHide();
  EXPECT_FLOAT_EQ(derrick->TMinusUnderConstruction, 600);
  EXPECT_EQ(derrick->VideoAdPurpose, -1);
  derrick->VideoAdPurpose = 0;
  gm->OnVideoAdVideoCompleted(false);
  gm->OnVideoAdDidHide();
  EXPECT_FLOAT_EQ(derrick->TMinusUnderConstruction, 0);
  EXPECT_EQ(Main()->getVideoAdWatchedLastTime(), Now());
  // A second end of the same video pays nothing more: the page forgot what it asked for.
  derrick->TMinusUnderConstruction = 600;
  gm->OnVideoAdDidHide();
  EXPECT_FLOAT_EQ(derrick->TMinusUnderConstruction, 600);
}

TEST_F(MainLayerHooksTest, TheTapOilHandGivesWayToTheCollectTipAndReturnsOnce) {
  MainLayer& m = *Main();
  // A new company: the hand shows where to tap.
  ASSERT_TRUE(m.IsTapOilHandVisible());
  PlatformLayer* derrick = Platform(0);
  derrick->NumOfItems = 1;
  derrick->SetState(Working);
  m.setTapOilTutorialDone(false);
  derrick->ShowCollectOilTip();
  EXPECT_FALSE(m.IsTapOilHandVisible());
  // The tip goes: the hand comes back once and the tutorial is done.
  derrick->HideCollectOilTip();
  EXPECT_TRUE(m.IsTapOilHandVisible());
  EXPECT_TRUE(m.getTapOilTutorialDone());
  m.HideTapOilHand();
  derrick->ShowCollectOilTip();
  derrick->HideCollectOilTip();
  EXPECT_FALSE(m.IsTapOilHandVisible());
  // Not while the platform does not work.
  m.setTapOilTutorialDone(false);
  derrick->SetState(NeedsRebuild);
  derrick->ShowCollectOilTip();
  derrick->HideCollectOilTip();
  EXPECT_FALSE(m.IsTapOilHandVisible());
  EXPECT_FALSE(m.getTapOilTutorialDone());
}

TEST_F(MainLayerHooksTest, TheHandTapsUntilTheTutorialIsDoneThenSevenTimesMore) {
  MainLayer& m = *Main();
  ASSERT_TRUE(m.IsTapOilHandVisible());
  // A new company's hand goes on tapping: each tap shows the ring shrinking under the finger.
  bool ringSeen = false;
  for (int i = 0; i < 60 * 15; ++i) {
    Frame();
    ringSeen = ringSeen || (m.GetHints().ring && m.GetHints().ring->isVisible());
  }
  EXPECT_TRUE(ringSeen);
  EXPECT_TRUE(m.IsTapOilHandVisible());
  EXPECT_GT(m.GetHints().GetHandTaps(), 7);
  // Shown again once the tutorial is done, it taps seven times and goes.
  m.setTapOilTutorialDone(true);
  m.ShowTapOilHand();
  for (int i = 0; i < 60 * 8; ++i) Frame();
  EXPECT_TRUE(m.IsTapOilHandVisible());
  EXPECT_LT(m.GetHints().GetHandTaps(), 7);
  for (int i = 0; i < 60 * 4; ++i) Frame();
  EXPECT_FALSE(m.IsTapOilHandVisible());
  EXPECT_FALSE(m.GetHints().ring->isVisible());
  EXPECT_EQ(m.GetHints().GetHandTaps(), 7);
}

TEST_F(MainLayerHooksTest, OnceTheOilPaysTheFirstBuildTheHandPointsAtItsButton) {
  MainLayer& m = *Main();
  const float u = sharedGameManager()->GetScaleUnitFactor();
  ASSERT_TRUE(m.IsTapOilHandVisible());
  EXPECT_EQ(m.GetHints().hand->getRotation(), 0);
  EXPECT_EQ(m.GetHints().hand->getPositionX(), 1100 * u);
  m.Oil.Set(Platform(0)->BuildPrice);
  m.OnOilChanged(true, 1);
  EXPECT_EQ(m.GetHints().hand->getRotation(), -25);
  EXPECT_EQ(m.GetHints().hand->getPositionX(), Middle() + 340 * u);
  EXPECT_FLOAT_EQ(m.GetHints().hand->getPositionY(), Platform(0)->GetLevelUpMenuItemPosition().y -
                                                         0.65f * m.GetHints().hand->getContentSize().height);
  EXPECT_FLOAT_EQ(m.GetHints().ring->getPositionX(), m.GetHints().hand->getPositionX() - 146 * u);
}

TEST_F(MainLayerHooksTest, TheFirstDerrickBuiltTakesTheHandAway) {
  ASSERT_TRUE(Main()->IsTapOilHandVisible());
  FinishConstruction(0);
  EXPECT_FALSE(Main()->IsTapOilHandVisible());
  // A reset brings the new company's hand back.
  Main()->Reset();
  Main()->OnReset();
  EXPECT_TRUE(Main()->IsTapOilHandVisible());
}

TEST_F(MainLayerHooksTest, CollectingUnderTheTipStampsTheMainLayersTipTime) {
  PlatformLayer* derrick = Platform(0);
  derrick->NumOfItems = 1;
  derrick->SetState(Working);
  derrick->OilOnStack.Set(100);
  derrick->ShowCollectOilTip();
  Frame();
  engine::Touch touch;
  touch.id = 3;
  const engine::Node* stack = derrick->GetPage().stack;
  ASSERT_NE(stack, nullptr);
  touch.location = touch.previous = touch.start =
      stack->convertToWorldSpace({stack->getContentSize().width / 2, stack->getContentSize().height / 2});
  derrick->HandleTouchesForSwipePages(&touch);
  EXPECT_FALSE(derrick->IsCollectOilTipVisible());
  EXPECT_EQ(Main()->GetLastCollectOilTipTime(), Now());
}

TEST_F(MainLayerHooksTest, TheTownAndAConstructionShareOneJackhammerLoop) {
  auto loops = [&] {
    int n = 0;
    for (const auto& call : audio.calls)
      if (call.op == "play" && call.path.find("jackhammer") != std::string::npos) ++n;
    return n;
  };
  audio.calls.clear();
  Main()->TownBuildStart(600);
  EXPECT_EQ(loops(), 1);
  EXPECT_NE(Main()->GetJackhammerSoundId(), -1);
  EXPECT_EQ(Main()->getTownBuildingBuildDoneTime(), Now() + 600);
  Main()->TownBuildStart(600);
  Platform(0)->SetState(UnderConstruction);
  Main()->OnConstructionStart(Platform(0));
  EXPECT_EQ(loops(), 1);
  // The construction on the current page ends it.
  Platform(0)->OnConstructionDone();
  EXPECT_EQ(Main()->GetJackhammerSoundId(), -1);
}

TEST_F(MainLayerHooksTest, PackagesAndStorePages) {
  Main()->setPackageLastTime(Now());
  Main()->OnPackageLeftTheScreen();
  EXPECT_EQ(Main()->getPackageLastTime(), 0);
  // Back from a store page the please-wait screen goes.
  MenuScene* menus = GameManager::Instance()->GetMenuScene();
  menus->ShowMenu(MenuLayerId::PleaseWait);
  ASSERT_TRUE(menus->IsOverlayMenuVisible(MenuLayerId::PleaseWait));
  GameManager::Instance()->OnAppStoreClosed(true);
  EXPECT_FALSE(menus->IsOverlayMenuVisible(MenuLayerId::PleaseWait));
  Main()->OnAppStoreClosed();
  EXPECT_FALSE(menus->IsAnyOverlayMenuVisible());
}

}  // namespace
