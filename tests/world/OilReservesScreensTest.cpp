// The continent screens (their regions conquered for cash, the reward flying to the XP counter),
// the world map's multipliers and progress, and the world-reserves notice.
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrames.h"
#include "game/OilReservesRegions.h"
#include "game/Task.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/screens/ScreensFixture.h"
#include "world/ContinentOilReservesLayer.h"
#include "world/WorldOilReservesLayer.h"
#include "world/WorldOilReservesUnlockedLayer.h"

namespace {

// Drives the continent, map and notice screens through a running game. A test sets cash or region
// flags, taps a sprite by tag or presses a menu item, steps frames so animations and timers run,
// then reads labels, colours, sounds and game state. Region flags live in the main game object, so
// tests that set them directly do it before opening a screen or show the screen again afterwards.
// Overlays go by number: 5 is the map, 6 to 11 the continents, 35 the notice.
constexpr engine::Color3B kDisabledReward{47, 53, 66};
constexpr engine::Color3B kGreyBlue{140, 163, 187};
constexpr engine::Color3B kWhite{255, 255, 255};

class OilReservesScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    RegisterPlatforms();
    Start();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    // The factory is set on the class, not on a game instance, so it would outlive this test; it
    // is cleared once the base tear-down is done with the game.
    GameManager::SetPlatformFactory(nullptr);
  }
  // A tap on the screen's plain tagged sprite, as the framework hands it over.
  static void Tap(MenuLayer* screen, int tag) {
    for (engine::Node* child : screen->getChildren()) {
      // The cast passes over other node types that share the tag, and a hidden sprite counts as
      // absent.
      if (child->getTag() == tag && dynamic_cast<engine::Sprite*>(child) && child->isVisible()) {
        // Holds a reference across the callback, which may remove the sprite; otherwise the node
        // could be freed while its own tap is being handled.
        engine::RefPtr<engine::Node> keep(child);
        screen->MenuCallback(child);
        return;
      }
    }
    // Non-fatal, so the test runs on, but a tap expected to have no effect cannot pass merely
    // because its sprite was gone.
    ADD_FAILURE() << "no sprite with tag " << tag;
  }
  ContinentOilReservesLayer* Continent(int menu) { return Open<ContinentOilReservesLayer>(menu); }
  bool Controlled(int id) { return IsOilReservesRegionControlledById(*Main(), id); }
  bool Collected(int id) { return IsOilReservesRewardCollectedById(*Main(), id); }
  // Sets the flag directly, without price, sound or task progress. The id must have a row, since
  // its flag is read through the returned pointer.
  void Control(int id) { Main()->SetOilReservesRegionControlled(GetOilReservesRegionRow(id)->flag); }
  void Collect(int id) { Main()->SetOilReservesRegionRewardCollected(GetOilReservesRegionRow(id)->flag); }
};

TEST_F(OilReservesScreensTest, EveryContinentShowsItsRegionsFreeAtFirst) {
  const struct {
    int menu;
    const char* title;
    std::vector<int> regions;
    std::vector<const char*> sheets;
  } continents[] = {
      {6, "AFRICAN OIL RESERVES", {80, 81, 82, 83, 84}, {"worldoil_africa.plist"}},
      {7, "AUSTRALIAN OIL RESERVES", {85, 86, 87, 88, 89}, {"worldoil_australia.plist"}},
      {8, "ASIAN OIL RESERVES", {90, 91, 92, 93, 94, 95}, {"worldoil_asia1.plist", "worldoil_asia2.plist"}},
      {9, "EUROPEAN OIL RESERVES", {96, 97, 98, 99}, {"worldoil_europe.plist"}},
      {10, "NORTH AMERICAN OIL RESERVES", {100, 101, 102, 103, 104}, {"worldoil_northamerica.plist"}},
      {11, "SOUTH AMERICAN OIL RESERVES", {105, 106, 107}, {"worldoil_southamerica.plist"}},
  };
  // Counts the regions visited: 5 + 5 + 6 + 4 + 5 + 3 = 28. The closing comparison with the game's
  // own count fails if a region is added there but not in this table.
  int covered = 0;
  for (const auto& c : continents) {
    auto* screen = Continent(c.menu);
    ASSERT_NE(screen, nullptr) << c.menu;
    EXPECT_EQ(screen->GetTitleLabel()->getString(), c.title);
    EXPECT_EQ(screen->GetBankOnBackLayerToShow(), c.menu);
    for (const char* sheet : c.sheets) EXPECT_TRUE(engine::SpriteFrameCache::shared().isSheetLoaded(sheet));
    for (int id : c.regions) {
      ++covered;
      ASSERT_NE(screen->GetMapPicture(id), nullptr) << id;
      EXPECT_TRUE(screen->GetMapPicture(id)->getColor() == ContinentOilReservesLayer::kFreeTint) << id;
      ASSERT_NE(screen->GetExpandButton(id), nullptr) << id;
      EXPECT_TRUE(screen->GetExpandButton(id)->isVisible());
      EXPECT_EQ(screen->GetExpandButton(id)->getTag(), id);
      // Reward tags are the region id plus 28, so 80 gives 108 and 107 gives 135; they begin right
      // after the last expand tag and cannot collide with one.
      EXPECT_EQ(screen->GetCollectRewardButton(id)->getTag(), id + 28);
      EXPECT_TRUE(screen->GetCollectRewardLabel(id)->getColor() == kDisabledReward) << id;
      EXPECT_EQ(screen->GetNameLabel(id)->getString(), GetOilReservesRegionRow(id)->label);
      EXPECT_TRUE(screen->GetNameLabel(id)->getColor() == kGreyBlue) << id;
    }
    // Nothing of another continent.
    EXPECT_EQ(screen->GetExpandButton(c.regions.front() == 80 ? 85 : 80), nullptr);
    screen->OnBack();
    EXPECT_EQ(Menus()->GetVisibleOverlayMenu(), Screen<FullscreenLayer>(5)) << c.menu;
    for (const char* sheet : c.sheets) EXPECT_FALSE(engine::SpriteFrameCache::shared().isSheetLoaded(sheet));
    // The layer outlives the way back, but its region widgets are dropped, so the lookup yields
    // null.
    EXPECT_EQ(screen->GetExpandButton(c.regions.front()), nullptr);
  }
  EXPECT_EQ(covered, kOilReservesRegionCount);
}

TEST_F(OilReservesScreensTest, ConquerTakesThePriceAndRaisesTheWorldMultiplier) {
  auto* africa = Continent(6);
  // One cash short: the dialog, and nothing changes.
  Main()->Cash = 19;
  Tap(africa, 80);
  EXPECT_TRUE(africa->IsNotEnoughCashDialogVisible());
  EXPECT_FALSE(Controlled(80));
  EXPECT_EQ(Main()->Cash, 19);
  Press(africa, FullscreenLayer::kTagCashDialogBack);
  for (int i = 0; i < 30; ++i) Frame(0.1f);
  ASSERT_FALSE(africa->IsNotEnoughCashDialogVisible());
  // Exactly the price conquers.
  Main()->Cash = 20;
  Tap(africa, 80);
  EXPECT_TRUE(Controlled(80));
  EXPECT_EQ(Main()->Cash, 0);
  // Region 80 contributes 4 and region 83, bought below, contributes 2, giving 6: contributions
  // are added, not multiplied.
  EXPECT_EQ(Main()->GetWorldOilProfitMultiplier(), 4u);
  EXPECT_EQ(Played("expand_business"), 1);
  // In both purchases the task id is the region id plus 59: 80 advances 139, 83 advances 142.
  EXPECT_EQ(Main()->GetTask(139)->GetProgressCount(), 1);
  EXPECT_TRUE(africa->GetCollectRewardLabel(80)->getColor() == engine::Color3B({255, 255, 0}));
  EXPECT_TRUE(africa->GetNameLabel(80)->getColor() == kWhite);
  EXPECT_TRUE(africa->GetMapPicture(80)->getColor() == ContinentOilReservesLayer::kControlledTint);
  EXPECT_TRUE(africa->CanCollectWorldOilReserveReward());
  // A second tap while the button shrinks charges nothing.
  Main()->Cash = 100;
  Tap(africa, 80);
  EXPECT_EQ(Main()->Cash, 100);
  EXPECT_EQ(Played("expand_business"), 1);
  // The repeat tap came before a frame had passed, while the button was still visible; 0.6 s is
  // enough for it to shrink to nothing.
  for (int i = 0; i < 6; ++i) Frame(0.1f);
  EXPECT_EQ(africa->GetExpandButton(80)->getScale(), 0);
  // A second region re-tints both and advances its own task.
  Tap(africa, 83);
  // Region 83 costs 10, half the price of region 80.
  EXPECT_EQ(Main()->Cash, 90);
  EXPECT_EQ(Main()->GetTask(142)->GetProgressCount(), 1);
  EXPECT_EQ(Main()->GetTask(139)->GetProgressCount(), 1);
  EXPECT_EQ(Main()->GetWorldOilProfitMultiplier(), 6u);
}

TEST_F(OilReservesScreensTest, TheRewardPaysItsXPOnceWhenItLands) {
  Control(92);
  Control(90);
  auto* asia = Continent(8);
  // A free region's widget does nothing.
  Tap(asia, 91 + 28);
  EXPECT_FALSE(asia->IsCollecting());
  const int xp = Main()->getXP();
  Tap(asia, 92 + 28);
  EXPECT_TRUE(asia->IsCollecting());
  EXPECT_EQ(Played("collect_reward_tap"), 1);
  // Another reward waits for this flight.
  Tap(asia, 90 + 28);
  // The flight lands between 0.5 and 0.7 s, and XP and the collected flag change at landing, not
  // at the tap.
  Frame(0.5f);
  EXPECT_EQ(Main()->getXP(), xp);
  EXPECT_FALSE(Collected(92));
  Frame(0.2f);
  EXPECT_FALSE(asia->IsCollecting());
  EXPECT_EQ(Main()->getXP(), xp + 2000);
  EXPECT_TRUE(Collected(92));
  // The tap on region 90 during the flight was dropped, not queued, so its reward is still unpaid.
  EXPECT_FALSE(Collected(90));
  EXPECT_EQ(Played("xp_add"), 1);
  Tap(asia, 92 + 28);  // paid already
  Frame(1);
  EXPECT_EQ(Main()->getXP(), xp + 2000);
  // Shown again: the paid region's button and widget are gone, the other's waits.
  asia->OnBack();
  Menus()->ShowMenu(8);
  EXPECT_FALSE(asia->GetExpandButton(92)->isVisible());
  EXPECT_FALSE(asia->GetCollectRewardButton(92)->isVisible());
  EXPECT_TRUE(asia->GetCollectRewardButton(90)->isVisible());
  EXPECT_TRUE(asia->GetMapPicture(92)->getColor() == ContinentOilReservesLayer::kControlledTint);
}

TEST_F(OilReservesScreensTest, LeavingDuringAFlightPaysNothingAndOffersTheRewardAgain) {
  Control(96);
  auto* europe = Continent(9);
  const int xp = Main()->getXP();
  Tap(europe, 96 + 28);
  // At 0.3 s the reward is still in the air; the full second after leaving would let a flight left
  // running land and pay.
  Frame(0.3f);
  europe->OnBack();
  Frame(1);
  EXPECT_EQ(Main()->getXP(), xp);
  EXPECT_FALSE(Collected(96));
  Menus()->ShowMenu(9);
  // The collecting state must be cleared on leaving, or it would go on blocking other rewards.
  EXPECT_FALSE(europe->IsCollecting());
  EXPECT_TRUE(europe->GetCollectRewardButton(96)->isVisible());
  EXPECT_TRUE(europe->GetCollectRewardLabel(96)->getColor() == engine::Color3B({255, 255, 0}));
}

TEST_F(OilReservesScreensTest, TheMapShowsEachContinentsMultiplierAndTheProgress) {
  auto* map = Open<WorldOilReservesLayer>(5);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetPercentLabel()->getString(), "0%");
  EXPECT_EQ(map->GetProgressFill()->getContentSize().width, 0);
  EXPECT_FALSE(map->GetProductionLabel()->isVisible());
  for (int c = 0; c < 6; ++c) EXPECT_EQ(map->GetMultiplierLabel(c)->getString(), "x1");
  // Continents are indexed 0 to 5; the index on either side gives the neutral multiplier 1.
  EXPECT_EQ(WorldOilReservesLayer::GetContinentProfitMultiplier(-1), 1);
  EXPECT_EQ(WorldOilReservesLayer::GetContinentProfitMultiplier(6), 1);

  Control(83);
  Menus()->ShowMenu(5);
  EXPECT_EQ(map->GetMultiplierLabel(0)->getString(), "x2");
  EXPECT_TRUE(map->GetProductionLabel()->isVisible());
  EXPECT_EQ(map->GetProductionLabel()->getString(), "Oil production: x2");
  EXPECT_EQ(map->GetPercentLabel()->getString(), "4%");

  // Percentages round up: 27 of 28 is 96.43 and shows as 97, just as 1 of 28 is 3.57 and shows as
  // 4 above.
  const struct {
    int regions;
    const char* percent;
  } progress[] = {{14, "50%"}, {27, "97%"}, {28, "100%"}};
  for (const auto& p : progress) {
    for (int id = 80; id < 80 + p.regions; ++id) Control(id);
    map->UpdateProgress();
    EXPECT_EQ(map->GetPercentLabel()->getString(), p.percent) << p.regions;
  }
  // 516 is the fill's width at 100 percent.
  EXPECT_FLOAT_EQ(map->GetProgressFill()->getContentSize().width, 516);
  Menus()->ShowMenu(5);
  const char* all[] = {"x28", "x30", "x72", "x18", "x68", "x36"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(map->GetMultiplierLabel(c)->getString(), all[c]);
  // The total is the sum of the continents: 28 + 30 + 72 + 18 + 68 + 36 = 252.
  EXPECT_EQ(map->GetProductionLabel()->getString(), "Oil production: x252");
}

TEST_F(OilReservesScreensTest, TheMapIsLockedUntilTheGeoPlatformIsBuilt) {
  auto* map = Open<WorldOilReservesLayer>(5);
  // Level 0 is what locks the map. The continent sprite can still be found and tapped, but it
  // opens nothing and plays no sound.
  ASSERT_EQ(Main()->PlatformLevel(PlatformKind::Geo), 0);
  EXPECT_TRUE(map->IsLockedDialogVisible());
  Tap(map, WorldOilReservesLayer::kTagAsia);
  EXPECT_EQ(Menus()->GetVisibleOverlayMenu(), map);
  EXPECT_EQ(Played("bubble_tap"), 0);
  // Back leads to the workplace.
  Press(map, FullscreenLayer::kTagLockedClose);
  for (int i = 0; i < 30; ++i) Frame(0.1f);
  map->OnBack();
  EXPECT_EQ(Menus()->GetVisibleOverlayMenu(), Screen<FullscreenLayer>(2));
}

TEST_F(OilReservesScreensTest, ThePopupsOpenTheirContinents) {
  static_cast<PlatformLayer*>(Main()->GetPlatformLayer(PlatformKind::Geo))->NumOfItems = 1;
  for (int tag = 74; tag <= 79; ++tag) {
    // Opened afresh on each pass, because the previous tap replaced the map with a continent.
    auto* map = Open<WorldOilReservesLayer>(5);
    ASSERT_FALSE(map->IsLockedDialogVisible());
    Tap(map, tag);
    // Subtracting 68 turns popup tags 74 to 79 into menus 6 to 11.
    EXPECT_EQ(Menus()->GetVisibleOverlayMenu(), Screen<FullscreenLayer>(tag - 68)) << tag;
  }
  EXPECT_EQ(Played("bubble_tap"), 6);
}

TEST_F(OilReservesScreensTest, TheNoticesButtonWaitsOutTheLockButItsCloseDoesNot) {
  auto* notice = Open<WorldOilReservesUnlockedLayer>(35);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Played("event_new_feature"), 1);
  // Set by hand so the test knows the lock's length: the press right after is ignored, and after
  // 1.0 + 1.1 = 2.1 s the same press works.
  notice->menuLockTimer = 2.0f;
  Press(notice, WorldOilReservesUnlockedLayer::kTagShowWorldMap);
  EXPECT_EQ(Menus()->GetVisibleOverlayMenu(), notice);
  Frame(1.0f);
  Frame(1.1f);
  Press(notice, WorldOilReservesUnlockedLayer::kTagShowWorldMap);
  EXPECT_EQ(Menus()->GetVisibleOverlayMenu(), Screen<FullscreenLayer>(5));
  // Shown again, still locked: the close item leaves.
  Menus()->ShowMenu(35);
  notice->menuLockTimer = 2.0f;
  Press(notice, FullscreenLayer::kTagBack);
  EXPECT_NE(Menus()->GetVisibleOverlayMenu(), notice);
}

TEST_F(OilReservesScreensTest, TheGeoPlatformsFirstConstructionBringsTheNoticeOnce) {
  auto* geo = static_cast<PlatformLayer*>(Main()->GetPlatformLayer(PlatformKind::Geo));
  geo->NumOfItems = 1;
  Main()->OnConstructionDone(geo);
  // It waits while an overlay is up, then 2 s of the main screen.
  Menus()->ShowMenu(2);
  // Five seconds under an overlay exceed the 2 s delay, so the notice would appear here if that
  // time counted.
  for (int i = 0; i < 10; ++i) Frame(0.5f);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 2);
  Menus()->HideOverlayMenu(false);
  Frame(1.0f);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  // Brings the time on the main screen to 2.1 s, just past the delay.
  Frame(1.1f);
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 35);
  EXPECT_TRUE(Main()->getWorldOilReservesIntroductionDone());
  EXPECT_GT(Screen<FullscreenLayer>(35)->menuLockTimer, 0);
  // Never again, whatever is built later.
  Menus()->HideOverlayMenu(false);
  geo->NumOfItems = 1;
  Main()->OnConstructionDone(geo);
  for (int i = 0; i < 10; ++i) {
    Frame(0.5f);
    // Checked after each frame, so a notice that came and went would still be caught.
    EXPECT_NE(Menus()->GetCurrentOverlayMenuId(), 35);
  }
}

}  // namespace
