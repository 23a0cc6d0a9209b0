// The town screen as the player handles it: the column's drag, flick and spring-back, taps that
// reach the levels, the happiness band, and the levels' looks (pictures that come and go with the
// visible band, drifting clouds, the worker, the bonus popups and the building-name labels).
#include <cmath>
#include <string>
#include <tuple>

#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "tests/screens/ScreensFixture.h"
#include "world/BuildingNameLabel.h"
#include "world/TownLayer.h"

namespace {

class TownScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
    town = Open<TownLayer>(26);
    ASSERT_NE(town, nullptr);
    // The popups have grown in.
    for (int i = 0; i < 30; ++i) Frame();
  }
  void TearDown() override {
    Menus()->HideOverlayMenu(false);
    ScreensTest::TearDown();
  }
  TownLevel* Level(int level) { return town->GetTownLevel(level); }
  // The scroll at rest at the bottom: level 14's bottom edge at the inset's height.
  float BottomRest() { return 14 * TownLevel::GetHeight() - town->GetBandY(); }
  // A finger down at (x, y), moved by dy in steps of 8 points over the given seconds, then lifted
  // at once (unless told to rest first).
  void Drag(float x, float y, float dy, float seconds = 0, float restSeconds = 0) {
    touch = engine::Touch{};
    touch.location = touch.previous = touch.start = {x, y};
    ASSERT_TRUE(town->onTouchBegan(&touch));
    const int steps = std::max(1, int(std::fabs(dy) / 8));
    for (int i = 1; i <= steps; ++i) {
      if (seconds > 0) Frame(seconds / float(steps));
      touch.previous = touch.location;
      touch.location = {x, y + dy * float(i) / float(steps)};
      town->onTouchMoved(&touch);
    }
    if (restSeconds > 0) Frame(restSeconds);
    town->onTouchEnded(&touch);
  }
  void Tap(engine::Vec2 at) {
    touch = engine::Touch{};
    touch.location = touch.previous = touch.start = at;
    if (town->onTouchBegan(&touch)) town->onTouchEnded(&touch);
  }
  // A point on the screen inside a level, in the level's own coordinates.
  engine::Vec2 OnLevel(int level, engine::Vec2 at) { return Level(level)->getPosition() + at; }
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  TownLayer* town = nullptr;
  engine::Touch touch;
};

TEST_F(TownScreenTest, OpensAtTheTopWithLevelOneUnderTheBand) {
  EXPECT_EQ(town->GetScroll(), 0);
  EXPECT_FLOAT_EQ(town->GetBandY(), 2048 - 168 - 100);
  EXPECT_FLOAT_EQ(Level(1)->getPositionY() + TownLevel::GetHeight(), town->GetBandY());
  EXPECT_EQ(town->GetTitleLabel()->getString(), "BUILD A TOWN");
  EXPECT_EQ(town->GetHappinessLabel()->getString(), "Happiness: 0% ");
  EXPECT_EQ(town->GetProductionLabel()->getString(), "(oil production x1)");
}

TEST_F(TownScreenTest, DragPastTheTopHoldsAtTheLimitAndSpringsBack) {
  Drag(700, 1000, -400);  // the finger goes down: the column follows it
  EXPECT_FLOAT_EQ(town->GetScroll(), -128);
  EXPECT_EQ(town->GetFlingVelocity(), 0);  // the flick stopped at the limit in its first frame
  Frame(0.1f);
  EXPECT_NEAR(town->GetScroll(), -128 + 86, 0.01);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(town->GetScroll(), 0);
}

TEST_F(TownScreenTest, AFlickCoastsAndSlowsDownThenStopsAtTheBottomLimit) {
  Drag(700, 200, 860, 0.4f);  // 860 points in 0.4 s, lifted at once
  EXPECT_NEAR(town->GetFlingVelocity(), 2150, 1);
  const float before = town->GetScroll();
  Frame(0.1f);
  EXPECT_NEAR(town->GetScroll(), before + 215, 0.5);
  EXPECT_NEAR(town->GetFlingVelocity(), 2000, 1);
  // A rest of 0.4 s before the lift counts in the touch's time and again as the time since the
  // last move: 860 points over 1.2 s.
  Drag(700, 200, 860, 0.4f, 0.4f);
  EXPECT_NEAR(town->GetFlingVelocity(), 860 / 1.2f, 1);
  // A long way down the column: the flick ends at the bottom drag limit and springs back.
  for (int i = 0; i < 40; ++i) {
    Drag(700, 200, 1200, 0.1f);
    Frame(0.05f);
  }
  EXPECT_LE(town->GetScroll(), BottomRest() + 128 + 0.01f);
  Settle(120);
  EXPECT_NEAR(town->GetScroll(), BottomRest(), 0.01);
  EXPECT_EQ(town->GetFlingVelocity(), 0);
}

TEST_F(TownScreenTest, ShortMovesTapTheLevelsButTheBandAndHeadDoNot) {
  Main()->Cash = 100;
  // On the happiness band: neither a scroll nor a tap.
  engine::Touch onBand;
  onBand.location = onBand.start = onBand.previous = {700, town->GetBandY() + 50};
  EXPECT_FALSE(town->onTouchBegan(&onBand));
  // A touch that moves less than 32 points still taps: the buy popup takes the first house.
  const engine::Vec2 popup =
      OnLevel(1, Level(1)->getChildByTag(TownLevel::kTagBuy)->getPosition() + engine::Vec2{0, 150});
  touch = engine::Touch{};
  touch.location = touch.previous = touch.start = popup;
  ASSERT_TRUE(town->onTouchBegan(&touch));
  touch.location = popup + engine::Vec2{0, 20};
  town->onTouchMoved(&touch);
  town->onTouchEnded(&touch);
  EXPECT_EQ(town->GetBuildingState(1, 1), 2);
  EXPECT_EQ(Main()->Cash, 88);
  // The head's cash count follows the purchase at once.
  EXPECT_EQ(town->GetHeadCashLabel()->getString(), " 88");
}

TEST_F(TownScreenTest, ACancelledTouchNeitherTapsNorFlings) {
  Main()->Cash = 100;
  const engine::Vec2 popup =
      OnLevel(1, Level(1)->getChildByTag(TownLevel::kTagBuy)->getPosition() + engine::Vec2{0, 150});
  touch = engine::Touch{};
  touch.location = touch.previous = touch.start = popup;
  ASSERT_TRUE(town->onTouchBegan(&touch));
  town->onTouchCancelled(&touch);
  EXPECT_EQ(town->GetBuildingState(1, 1), 1);
  Drag(700, 200, 300);
  const float scroll = town->GetScroll();
  touch.previous = touch.location;
  touch.location.y += 300;
  ASSERT_TRUE(town->onTouchBegan(&touch));
  town->onTouchMoved(&touch);
  town->onTouchCancelled(&touch);
  EXPECT_EQ(town->GetFlingVelocity(), 0);
  EXPECT_GT(town->GetScroll(), scroll);
}

TEST_F(TownScreenTest, HappinessAndProductionFollowTheFinishedBuildings) {
  town->SetBuildingState(1, 1, 2);
  Main()->setTownBuildingBuildDoneTime(Now() - 1);
  Frame();
  EXPECT_EQ(town->GetHappinessLabel()->getString(), "Happiness: 2% ");
  EXPECT_EQ(town->GetProductionLabel()->getString(), "(oil production x2)");
  const engine::Label* happiness = town->GetHappinessLabel();
  EXPECT_FLOAT_EQ(town->GetProductionLabel()->getPositionX(),
                  happiness->getPositionX() + happiness->getContentSize().width * happiness->getScaleX());
}

TEST_F(TownScreenTest, EveryBuildingDoneReportsUtopiaAndAHundredPercent) {
  for (int level = 1; level <= 14; ++level)
    for (int b = 1; b <= TownLayer::GetBuildingsCount(level); ++b) town->SetBuildingState(level, b, 3);
  town->SetBuildingState(14, 3, 2);
  Main()->setTownBuildingBuildDoneTime(Now() - 1);
  Frame();
  EXPECT_EQ(town->GetHappinessLabel()->getString(), "Happiness: 100% ");
  EXPECT_EQ(town->GetBuildingsDoneCount(), 41);
  EXPECT_EQ(Level(14)->GetReadyToBuildBuildingIndex(), -1);
}

TEST_F(TownScreenTest, PicturesLoadInTheBandOneAtATimeAndGoWhenTheLevelLeaves) {
  for (int b = 1; b <= 3; ++b) town->SetBuildingState(2, b, 3);
  Menus()->HideOverlayMenu(false);
  town = Open<TownLayer>(26);
  // Levels 1 and 2 lie in the band; level 3 lies below the window.
  EXPECT_TRUE(Level(1)->IsOnScreenFlag());
  EXPECT_TRUE(Level(2)->IsOnScreenFlag());
  EXPECT_FALSE(Level(4)->IsOnScreenFlag());
  Settle(10);
  ASSERT_NE(Level(1)->GetBackdrop(), nullptr);
  EXPECT_EQ(Level(1)->GetBuildingSprite(0), nullptr);  // nothing built there
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Level(2)->GetBuildingSprite(i), nullptr) << i;
    EXPECT_EQ(Level(2)->GetBuildingSprite(i)->getTag(), 167 + i);
  }
  EXPECT_EQ(Level(4)->GetBackdrop(), nullptr);
  // Level 2 scrolls out at the top: its pictures go.
  Drag(700, 200, 1900);
  town->update(0);
  Settle(60);
  EXPECT_FALSE(Level(1)->IsOnScreenFlag());
  EXPECT_EQ(Level(1)->GetBackdrop(), nullptr);
  EXPECT_NE(Level(4)->GetBackdrop(), nullptr);
  // A level that leaves the band before its picture arrives ignores it, and asks again on return.
  Menus()->HideOverlayMenu(false);
  town = Open<TownLayer>(26);
  Drag(700, 200, 1900);
  Settle(10);
  EXPECT_EQ(Level(2)->GetBackdrop(), nullptr);
}

TEST_F(TownScreenTest, TappedBuildingsFloatTheirNamesFromAPool) {
  town->SetBuildingState(1, 1, 3);
  Menus()->HideOverlayMenu(false);
  town = Open<TownLayer>(26);
  Settle(10);
  engine::Sprite* house = Level(1)->GetBuildingSprite(0);
  ASSERT_NE(house, nullptr);
  const engine::Vec2 at = OnLevel(1, house->getPosition() + engine::Vec2{0, 60});
  Tap(at);
  Tap(at);
  int live = 0;
  for (auto* n = Level(1)->GetLiveNameLabels().head; n; n = n->next) ++live;
  EXPECT_EQ(live, 2);
  const BuildingNameLabel* label = Level(1)->GetLiveNameLabels().head->value;
  EXPECT_EQ(label->GetTextLabel()->getString(), "SMALL HOUSE");
  const float startY = label->getPositionY();
  Settle(60);
  EXPECT_GT(label->getPositionY(), startY + 20);
  Settle(60);
  EXPECT_TRUE(Level(1)->GetLiveNameLabels().IsEmpty());
  Tap(at);
  const BuildingNameLabel* reused = Level(1)->GetLiveNameLabels().head->value;
  EXPECT_TRUE(reused == label || reused == Level(1)->GetFreeNameLabels().head->value ||
              Level(1)->GetFreeNameLabels().Find(const_cast<BuildingNameLabel*>(label)));
  int free = 0;
  for (auto* n = Level(1)->GetFreeNameLabels().head; n; n = n->next) ++free;
  EXPECT_EQ(free, 1);  // the next tap took one of the two back
}

TEST_F(TownScreenTest, TheWorkerHammersWithSparklesWhileTheHouseIsBuilt) {
  Main()->Cash = 12;
  ASSERT_TRUE(Level(1)->BuyReadyBuilding());
  engine::Sprite* worker = Level(1)->GetJackhammerDude();
  EXPECT_TRUE(worker->isVisible());
  EXPECT_FLOAT_EQ(worker->getPositionX(), 194);
  EXPECT_EQ(Level(1)->GetBuildingIcon(0), nullptr);  // the icon went with the purchase
  Settle(40);
  EXPECT_GT(worker->getNumberOfRunningActions(), 0u);
  ASSERT_NE(Level(1)->GetSparkles(), nullptr);
  EXPECT_EQ(Level(1)->GetSparkles()->getPosition(), worker->getPosition());
  Main()->TownFinishBuildNow();
  Frame();
  EXPECT_FALSE(worker->isVisible());
  EXPECT_EQ(Level(1)->GetSparkles(), nullptr);
  // On the shown town the house stands at once.
  ASSERT_NE(Level(1)->GetBuildingSprite(0), nullptr);
}

TEST_F(TownScreenTest, ASpecialBuildingShowsItsKindUntilItIsReady) {
  ASSERT_NE(Level(4)->GetBonusPlatformPopup(), nullptr);
  EXPECT_TRUE(Level(4)->GetBonusPlatformPopup()->isVisible());
  EXPECT_EQ(Level(4)->GetBonusPlatformLabel()->getString(), "MONSTERS!");
  EXPECT_EQ(Level(9)->GetBonusPlatformLabel()->getString(), "ALIENS!");
  EXPECT_EQ(Level(5)->GetBonusPlatformPopup(), nullptr);
  // Each card shows who its kind brings, standing on the card's deck.
  for (const auto& [level, text, newcomer] : {std::tuple{4, "MONSTERS!", "town_popup_bonus_monsters.png"},
                                              {7, "ZOMBIES!", "town_popup_bonus_zombies.png"},
                                              {9, "ALIENS!", "town_popup_bonus_aliens.png"},
                                              {13, "A ROBOT!", "town_popup_bonus_robot.png"}}) {
    ASSERT_NE(Level(level)->GetBonusPlatformPopup(), nullptr) << text;
    EXPECT_EQ(Level(level)->GetBonusPlatformLabel()->getString(), text);
    const auto& children = Level(level)->GetBonusPlatformPopup()->getChildren();
    ASSERT_EQ(children.size(), 1u) << text;
    EXPECT_EQ(children[0]->describeContent(), newcomer);
  }
  for (int b = 1; b <= 3; ++b) town->SetBuildingState(3, b, 3);
  town->SetBuildingState(3, 3, 2);
  Main()->setTownBuildingBuildDoneTime(Now() - 1);
  Frame();
  EXPECT_EQ(town->GetBuildingState(4, 1), 1);
  EXPECT_FALSE(Level(4)->GetBonusPlatformPopup()->isVisible());
}

TEST_F(TownScreenTest, CloudsWanderInsideTheirSquare) {
  TownLevel* level = Level(1);
  for (int i = 0; i < 600; ++i) Frame(0.25f);
  for (int slot = 0; slot < TownLevel::kMaxClouds; ++slot) {
    const engine::Sprite* cloud = level->GetCloud(slot);
    ASSERT_NE(cloud, nullptr) << slot;
    const engine::Vec2 d = cloud->getPosition() - level->GetCloudHome(slot);
    EXPECT_LE(std::fabs(d.x), 30.001f) << slot;
    EXPECT_LE(std::fabs(d.y), 30.001f) << slot;
  }
  EXPECT_EQ(Level(3)->GetTree(0), nullptr);
  EXPECT_NE(Level(8)->GetTree(1), nullptr);
}

}  // namespace
