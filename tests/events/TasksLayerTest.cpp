// The task list: pages and rows for the window, the progress bars and percentages, the reward cell's
// three looks, the page it opens on, and collecting an XP reward once with its flight to the head.
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "events/TasksLayer.h"
#include "game/Task.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Drives the task list, overlay 23. SetUp starts the game and hides any open overlay, so each test
// chooses the tasks' state before it opens the list. The helpers look the screen up again on each
// call, which keeps them usable after the list has been closed and reopened.
class TasksLayerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
    Menus()->HideOverlayMenu(false);
  }
  TasksLayer* List() { return Screen<TasksLayer>(23); }
  TasksLayer* OpenList() { return Open<TasksLayer>(23); }
  // Cells are direct children of the pages container, found by kTagFirstTask plus the task id.
  // Their positions are therefore measured across all pages, not within one.
  engine::Node* Cell(int id) {
    return List()->GetPagesContainer()->getChildByTag(TasksLayer::kTagFirstTask + id);
  }
  engine::Label* Percent(int id) { return List()->GetRow(id).percent; }
  engine::Sprite* Fill(int id) { return List()->GetRow(id).barFill; }
  engine::Label* Collect(int id) { return List()->GetRow(id).collect; }
  engine::Sprite* XPIcon(int id) { return List()->GetRow(id).xpIcon; }
  engine::Node* Done(int id) { return List()->GetRow(id).done; }
  // Hands the cell straight to the menu callback, without a touch, so the cell need not be on the
  // page in view.
  void TapCell(int id) { List()->MenuCallback(Cell(id)); }
  // Uses the task's own target as the progress, so a test needs no knowledge of the individual
  // targets. The reward stays uncollected.
  void Achieve(int id) { Main()->UpdateTask(id, Main()->GetTask(id)->GetTarget()); }
};

TEST_F(TasksLayerTest, PagesFollowTheWindowHeight) {
  // 768x1024 frames give a design height of 2048: seven rows a page.
  EXPECT_EQ(TasksLayer::RowsPerPage(), 7);
  // 214 tasks in sevens fill 30 pages and leave 4 over, hence 31. With nine rows, 23 pages hold
  // 207 and the last 7 need a 24th.
  EXPECT_EQ(TasksLayer::PageCount(), 31);
  engine::Window::shared().setFrameSize({1536, 2730});
  EXPECT_EQ(TasksLayer::RowsPerPage(), 9);
  EXPECT_EQ(TasksLayer::PageCount(), 24);
  // The positions below are worked out for the 2048 height, so the first frame size has to be back
  // before they are read.
  engine::Window::shared().setFrameSize({768, 1024});
  // Task 213 is on the last page, in its fourth row.
  const float W = engine::Window::shared().visibleSize().width;
  // 213 = 30 * 7 + 3: thirty page widths to the right, and three row steps of 244 below the first
  // row.
  EXPECT_FLOAT_EQ(Cell(213)->getPositionX(), 12 + 30 * W + 294 + 860);
  EXPECT_FLOAT_EQ(Cell(213)->getPositionY(), 2048 - 330 - 3 * 244);
  EXPECT_EQ(Cell(0)->getContentSize(), (engine::Size{356, 232}));
}

TEST_F(TasksLayerTest, ProgressBarsAndTheRewardCell) {
  Main()->UpdateTask(75, 1);  // 1 of 3
  Achieve(3);
  Achieve(4);
  // Collected through the game instead of by a tap, so there is no flight to wait for and the list
  // opens with the row already done.
  Main()->TaskCollectReward(4);
  OpenList();
  EXPECT_EQ(Percent(75)->getString(), "33%");
  // The full bar is 204 wide, and one third of it is 68. Only the width follows the progress; the
  // height stays 26.
  EXPECT_EQ(Fill(75)->getContentSize().width, 68);
  EXPECT_EQ(Fill(75)->getContentSize().height, 26);
  EXPECT_EQ(Percent(3)->getString(), "100%");
  EXPECT_EQ(Fill(3)->getContentSize().width, 204);
  EXPECT_EQ(Percent(5)->getString(), "0%");
  EXPECT_EQ(Fill(5)->getContentSize().width, 0);
  // Achieved: green text and the coloured icon; collected: only the done mark; else grey.
  EXPECT_EQ(Collect(3)->getColor(), (engine::Color3B{56, 237, 135}));
  // "icon_xp.png" does not occur inside "icon_xp_disabled.png", so the two searches really tell
  // the icons apart.
  EXPECT_TRUE(XPIcon(3)->describeContent().find("icon_xp.png") != std::string::npos);
  EXPECT_FALSE(Collect(4)->isVisible());
  EXPECT_TRUE(Done(4)->isVisible());
  EXPECT_EQ(Collect(75)->getColor(), (engine::Color3B{89, 95, 104}));
  EXPECT_TRUE(XPIcon(75)->describeContent().find("icon_xp_disabled.png") != std::string::npos);
  EXPECT_FALSE(Done(75)->isVisible());
}

TEST_F(TasksLayerTest, OpensOnThePageOfTheFirstRewardToCollect) {
  OpenList();
  // With no reward waiting, the list opens on its first page.
  EXPECT_EQ(List()->GetCurrentPage(), 1);
  Menus()->HideOverlayMenu(false);
  Achieve(150);
  OpenList();
  // Gives the pages two seconds, at 60 frames a second, to settle before the page is read.
  for (int i = 0; i < 120; ++i) Frame();
  // Task 150 has 21 full pages of seven before it (147 tasks), so it stands on page 22.
  EXPECT_EQ(List()->GetCurrentPage(), 22);
  Menus()->HideOverlayMenu(false);
  Achieve(3);
  OpenList();
  for (int i = 0; i < 120; ++i) Frame();
  // Task 150 still has its reward waiting, but task 3 comes earlier in the list and decides the
  // page.
  EXPECT_EQ(List()->GetCurrentPage(), 1);
}

TEST_F(TasksLayerTest, CollectingPaysOnceAndFliesToTheHead) {
  for (int id : {0, 1, 2, 3, 15, 16, 17, 19, 59, 98, 102, 203}) Achieve(id);
  OpenList();
  engine::Label* count = List()->GetAchievedCountLabel();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->getString(), "12/214");
  // Read after the tasks are achieved, so the sums below hold whatever XP the game has by then.
  const int xp = Main()->getXP();
  TapCell(5);  // not achieved
  EXPECT_FALSE(List()->IsCollectingReward());
  TapCell(0);
  EXPECT_TRUE(List()->IsCollectingReward());
  EXPECT_FALSE(List()->CanHide());
  EXPECT_EQ(Main()->getXP(), xp);  // paid when the flight lands
  EXPECT_FALSE(store.getBool("Task0_RewardCollected", false));
  TapCell(1);                                // another one during the flight: nothing
  // Back is refused while CanHide() is false; otherwise it would close the list and cut the flight
  // short.
  Press(List(), FullscreenLayer::kTagBack);  // the head waits too
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 23);
  EXPECT_EQ(Main()->getXP(), xp);
  EXPECT_EQ(Played("collect_reward_tap"), 1);
  // The flight takes 40 frames of 1/60 s; two more make sure that it has landed.
  for (int i = 0; i < 42; ++i) Frame();  // 2/3 s
  EXPECT_FALSE(List()->IsCollectingReward());
  EXPECT_EQ(Main()->getXP(), xp + 100);  // paid and saved
  EXPECT_TRUE(store.getBool("Task0_RewardCollected", false));
  EXPECT_TRUE(Done(0)->isVisible());
  EXPECT_EQ(Played("xp_add"), 1);
  EXPECT_EQ(count->getString(), "12/214");  // achieved, not collected, are counted
  TapCell(0);                               // collected already
  EXPECT_FALSE(List()->IsCollectingReward());
  EXPECT_EQ(Main()->getXP(), xp + 100);
  // The earlier tap on this cell was dropped, not queued: the XP stood at +100 until now, and only
  // this new tap brings the second 100.
  TapCell(1);
  for (int i = 0; i < 42; ++i) Frame();
  EXPECT_EQ(Main()->getXP(), xp + 200);
}

TEST_F(TasksLayerTest, AFlightCutShortByHidingPaysNothingAndTheRewardIsOfferedAgain) {
  Achieve(0);
  OpenList();
  const int xp = Main()->getXP();
  TapCell(0);
  for (int i = 0; i < 20; ++i) Frame();  // halfway
  // Hiding through the menus directly is not held back by CanHide(), unlike the back button, so it
  // can interrupt a flight.
  Menus()->HideOverlayMenu(false);
  // Longer than the rest of the flight, so a payment still pending after the hide would show up
  // here.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(Main()->getXP(), xp);
  EXPECT_FALSE(Main()->GetTask(0)->IsRewardCollected());
  OpenList();
  EXPECT_FALSE(List()->IsCollectingReward());
  EXPECT_EQ(Collect(0)->getColor(), (engine::Color3B{56, 237, 135}));
  EXPECT_FALSE(Done(0)->isVisible());
  TapCell(0);
  for (int i = 0; i < 42; ++i) Frame();
  // One reward in total: the interrupted flight left nothing behind that pays along with the
  // second one.
  EXPECT_EQ(Main()->getXP(), xp + 100);
}

TEST_F(TasksLayerTest, ATaskAchievedWhileShownRedrawsItsRow) {
  OpenList();
  engine::Label* count = List()->GetAchievedCountLabel();
  EXPECT_EQ(count->getString(), "0/214");
  // Two steps give 40%, so the target is 5. The row is redrawn while the list stays open, and the
  // achieved count does not move for a task that is only under way.
  Main()->IncrementTask(44, 2);
  EXPECT_EQ(Percent(44)->getString(), "40%");
  // A single step completes this task, which changes both the count in the head and the colour of
  // its reward cell.
  Main()->IncrementTask(1, 1);
  EXPECT_EQ(count->getString(), "1/214");
  EXPECT_EQ(Collect(1)->getColor(), (engine::Color3B{56, 237, 135}));
}

TEST_F(TasksLayerTest, TheHeadOfAFullPageScreen) {
  OpenList();
  TasksLayer* list = List();
  EXPECT_EQ(list->GetTitleLabel()->getString(), "TASKS");
  EXPECT_EQ(list->GetDescriptionLabel()->getString(), "Complete tasks and earn experience points (XP)");
  EXPECT_TRUE(list->GetDescriptionLabel()->isVisible());
  // XP, not cash; the head's XP counter is where a collected reward flies.
  EXPECT_FALSE(list->GetHeadCashLabel()->isVisible());
  EXPECT_TRUE(list->GetHeadXPLabel()->isVisible());
  EXPECT_EQ(list->GetHeadXPLabel()->getString(), std::to_string(Main()->getXP()));
  ASSERT_NE(list->GetHeadSprite(), nullptr);
  EXPECT_TRUE(list->GetHeadSprite()->describeContent().find("head_bgline_tasks.png") != std::string::npos);
  // The page labels stand together in the middle of the row below the head.
  engine::Label* text = list->GetPagesTextLabel();
  engine::Label* pages = list->GetPagesLabel();
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->getString(), "Page: ");
  // The total is the page count for seven rows a page, so it depends on the window height.
  EXPECT_EQ(pages->getString(), "1/31");
  const float W = engine::Window::shared().visibleSize().width;
  const float left = text->getPositionX();
  const float right = pages->getPositionX();
  EXPECT_LT(left, W / 2);
  EXPECT_GT(right, W / 2);
  // The two labels are placed as a pair: their x positions lie equally far from the middle, within
  // one unit, even though their texts differ in length.
  EXPECT_NEAR((left + right) / 2, W / 2, 1);
  EXPECT_EQ(list->GetHomeMenuItem()->isVisible(), true);
}

TEST_F(TasksLayerTest, BackGoesToTheWorkplaceAndHomeCloses) {
  OpenList();
  Press(List(), FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 2);
  OpenList();
  Press(List(), FullscreenLayer::kTagHome);
  // -1 means that no overlay is open, whereas back leads to overlay 2.
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

}  // namespace
