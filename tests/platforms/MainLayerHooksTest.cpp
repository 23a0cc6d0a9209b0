// The main screen hears of the platforms and the town in a launched game: a finished construction
// unlocks the next kind (the late kinds only with their town building) and adds its page, and the
// head's alert groups count the full stacks and the platforms that need a rebuild.
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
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
  ASSERT_NE(m.capacityFullButton, nullptr);
  EXPECT_TRUE(m.capacityFullButton->isVisible());
  EXPECT_EQ(m.capacityFullCountLabel->getString(), "2");
  EXPECT_EQ(m.capacityFullButton->getPositionX(), Middle());
  EXPECT_FALSE(m.rebuildButton->isVisible());

  Platform(2)->SetState(NeedsRebuild);
  EXPECT_TRUE(m.rebuildButton->isVisible());
  EXPECT_EQ(m.rebuildCountLabel->getString(), "1");
  EXPECT_EQ(m.capacityFullButton->getPositionX(), Middle() - 110 * u);
  EXPECT_EQ(m.rebuildButton->getPositionX(), Middle() + 110 * u);
  EXPECT_EQ(m.rebuildCountLabel->getPositionX(), Middle() + 110 * u);

  // The rebuild button takes the player to the platform that needs it.
  m.MenuCallback(m.rebuildButton);
  EXPECT_EQ(m.GetCurrentPage(), 3);

  // Collected stacks: the capacity group shrinks away and the rebuild group moves to the middle.
  for (int kind : {0, 1}) Platform(kind)->CollectOilStack();
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FALSE(m.capacityFullButton->isVisible());
  EXPECT_FALSE(m.capacityFullCountLabel->isVisible());
  EXPECT_EQ(m.rebuildButton->getPositionX(), Middle());
}

}  // namespace
