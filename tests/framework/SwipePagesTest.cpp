// Screens: tagged children as buttons, and the swipe pages with fling, snap and wrap-around.
#include <gtest/gtest.h>

#include <cmath>

#include "FrameworkFixture.h"
#include "engine/ClipNode.h"
#include "framework/MenuLayer.h"

namespace {

// The width of one page in points. Page n rests with the container at -(n - 1) * kWidth, so page 2
// stands at -1536 and page 3 at -3072.
constexpr float kWidth = 1536;
constexpr float kDt = 1.0f / 60;

// Records what the layer reports, so that the tests can check the order and number of hook calls.
// The two page hooks still call MenuLayer, because the layer's own handling belongs to what is
// tested; the tap, button and back hooks only record.
class PagesLayer : public MenuLayer {
 public:
  static PagesLayer* create() { return engine::makeNode<PagesLayer>(); }
  void OnPageChanged(bool jumped) override {
    MenuLayer::OnPageChanged(jumped);
    changes.push_back(jumped);
  }
  void OnPageScrollEnded() override {
    MenuLayer::OnPageScrollEnded();
    ++scrollEnds;
  }
  void HandleOnTouchEndedWithoutPagesSwipe(engine::Touch*) override { ++taps; }
  void MenuCallback(engine::Node* sender) override { pressed.push_back(sender->getTag()); }
  void OnBack() override { ++backs; }

  // One entry per page change, holding the jumped flag: false when the pages moved to a neighbour,
  // true when they wrapped around from one end to the other.
  std::vector<bool> changes;
  std::vector<int> pressed;
  int scrollEnds = 0;
  int taps = 0;
  int backs = 0;
};

// Gives each test a shown layer with three pages, standing on page 1. Time passes only when a test
// calls update, so drag times and fling speeds are the same on every run.
class SwipePagesTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    layer = PagesLayer::create();
    // The fixture holds its own reference for the length of the test. TearDown gives it back
    // before the base fixture is torn down.
    layer->retain();
    layer->EnableSwipePages(3, kWidth, 0);
    layer->OnShow();
  }
  void TearDown() override {
    layer->release();
    FrameworkTest::TearDown();
  }

  float X() const { return layer->GetPagesContainer()->getPositionX(); }
  void Updates(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) layer->update(dt);
  }
  // Runs updates until the pages stand still.
  void Settle() {
    // At 1/60 s a step, 2000 steps are about 33 seconds, which keeps a page that never stops from
    // hanging the run. Both conditions are needed: the position can stay equal for one step while
    // a fling is still under way.
    for (int i = 0; i < 2000; ++i) {
      float before = X();
      layer->update(kDt);
      if (X() == before && layer->GetFlingVelocity() == 0) return;
    }
    ADD_FAILURE() << "the pages never settled";
  }
  bool Begin(float x, float y = 1000) {
    touch = engine::Touch{};
    // All three points start equal, so a fresh touch carries no movement from the one before it.
    touch.location = touch.previous = touch.start = {x, y};
    return layer->onTouchBegan(&touch);
  }
  void MoveTo(float x, float y = 1000) {
    // The old location must be saved before it is overwritten; otherwise every move would have a
    // length of zero.
    touch.previous = touch.location;
    touch.location = {x, y};
    layer->onTouchMoved(&touch);
  }
  void End() { layer->onTouchEnded(&touch); }

  PagesLayer* layer = nullptr;
  engine::Touch touch;
};

TEST_F(SwipePagesTest, ADragAndQuickReleaseFlingsToTheNextPage) {
  layer->SetSwipeCurrentPage(2, false);
  EXPECT_EQ(X(), -kWidth);
  // Drops what choosing the page reported, so that the list below holds the fling's change alone.
  layer->changes.clear();

  ASSERT_TRUE(Begin(1000));
  // Six steps let 0.1 s of touch time pass, because the speed of the fling depends on how long the
  // finger was down.
  Updates(6);
  MoveTo(700);
  MoveTo(400);  // 600 points to the left
  End();
  EXPECT_LT(layer->GetFlingVelocity(), 0);
  Settle();
  EXPECT_EQ(layer->GetCurrentPage(), 3);
  EXPECT_EQ(X(), -2 * kWidth);
  EXPECT_EQ(layer->changes, (std::vector<bool>{false}));
  EXPECT_GE(layer->scrollEnds, 1);
  EXPECT_EQ(layer->taps, 0);
}

TEST_F(SwipePagesTest, ASmallMoveIsATap) {
  ASSERT_TRUE(Begin(800));
  Updates(3);
  MoveTo(820);  // 20 points
  End();
  EXPECT_EQ(layer->taps, 1);
  EXPECT_EQ(layer->GetFlingVelocity(), 0);
  Settle();
  EXPECT_EQ(layer->GetCurrentPage(), 1);
  EXPECT_EQ(X(), 0);
}

TEST_F(SwipePagesTest, ARestBeforeLiftingSlowsTheFling) {
  auto fling = [&](int restFrames) {
    // Showing the layer again returns it to page 1 at position 0, so the measurements share one
    // starting point.
    layer->OnShow();
    Begin(1000);
    Updates(12);  // 0.2 s of dragging
    MoveTo(500);
    Updates(restFrames);
    End();
    return layer->GetFlingVelocity();
  };
  float full = fling(0);
  // One page width per second plus 1000 times the dragged share of a page: 500 / 1536 * 1000 is
  // about 325.5, so the speed is about -1861.5, negative because the drag went left.
  EXPECT_NEAR(full, -(kWidth + 500 / kWidth * 1000), 0.01);
  float half = fling(12);  // rests 0.2 s of a 0.4 s touch
  EXPECT_NEAR(half / full, 0.5, 1e-3);
  // The finger moves for 0.2 s of a 10.2 s touch, which leaves about 2 % of the full speed: some
  // 36.5 points per second, inside the bound of 46.08.
  float almostNone = fling(600);  // rests almost the whole touch
  EXPECT_GT(almostNone, -0.03f * kWidth);
  layer->update(kDt);
  EXPECT_EQ(layer->GetFlingVelocity(), 0);  // too slow to fly: the page snaps by position
  Settle();
  EXPECT_EQ(layer->GetCurrentPage(), 1);
  EXPECT_EQ(X(), 0);
}

TEST_F(SwipePagesTest, WithoutWrapTheFirstPageStopsAThirdBeyondTheOriginAndSnapsBack) {
  Begin(300);
  // The finger goes 1000 points to the right, but the container is held at 1536 / 3 = 512.
  MoveTo(1300);
  EXPECT_EQ(X(), kWidth / 3);
  EXPECT_FALSE(layer->IsSwipingPage());  // the drag ended at the bound
  MoveTo(1400);                          // further moves of that finger do nothing
  EXPECT_EQ(X(), kWidth / 3);
  End();
  Settle();
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(layer->GetCurrentPage(), 1);
  EXPECT_TRUE(layer->changes.empty());
}

TEST_F(SwipePagesTest, WithWrapDraggingRightPastTheFirstPageShowsTheLast) {
  layer->SetWrapAroundPages(true);
  Begin(100);
  // The finger travels 1586 points, more than a whole page, so the drag passes the left bound and
  // the layer changes to page 3 while the finger is still down.
  MoveTo(100 + kWidth + 50);
  EXPECT_EQ(layer->GetCurrentPage(), 3);
  EXPECT_EQ(layer->changes, (std::vector<bool>{true}));
  // Page 3 rests at -3072 and is entered 512 points further left, at -3584, from where it slides
  // into place.
  EXPECT_EQ(X(), -(2 * kWidth + kWidth / 3));  // entered from a third of a page to its left
  End();
  Settle();
  EXPECT_EQ(X(), -2 * kWidth);
  EXPECT_EQ(layer->GetCurrentPage(), 3);
}

TEST_F(SwipePagesTest, WithWrapAFlingOffTheLastPageLandsOnTheFirst) {
  layer->SetWrapAroundPages(true);
  layer->SetSwipeCurrentPage(3, false);
  layer->changes.clear();
  Begin(1400);
  Updates(2);
  // A move of 1526 points takes the container from -3072 to -4598, just short of the bound at
  // -4608. The wrap therefore comes from the fling after the release and not from the drag.
  MoveTo(1400 - kWidth + 10);  // within the bounds: a whole page of overshoot at this end
  End();
  Settle();
  EXPECT_EQ(layer->GetCurrentPage(), 1);
  EXPECT_EQ(X(), 0);
  ASSERT_FALSE(layer->changes.empty());
  EXPECT_TRUE(layer->changes.back());
}

TEST_F(SwipePagesTest, AnOffsetPageSlidesInAtOnePagePerSecond) {
  layer->SetSwipeCurrentPage(2, true);
  // The page starts 512 points to the right of its resting place, at -1024. The 0.1 s step below
  // moves it 153.6 points, to -1177.6.
  EXPECT_EQ(X(), -kWidth + kWidth / 3);
  layer->update(0.1f);
  EXPECT_FLOAT_EQ(X(), -kWidth + kWidth / 3 - kWidth * 0.1f);
  Settle();
  EXPECT_EQ(X(), -kWidth);
  EXPECT_EQ(layer->GetCurrentPage(), 2);
  EXPECT_GE(layer->scrollEnds, 1);
}

TEST_F(SwipePagesTest, ShowingAgainOpensOnTheFirstPage) {
  layer->SetSwipeCurrentPage(3, false);
  layer->OnHide();
  EXPECT_FALSE(layer->isUpdateScheduled());
  layer->OnShow();
  EXPECT_EQ(layer->GetCurrentPage(), 1);
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(layer->isUpdateScheduled());
}

TEST_F(SwipePagesTest, HiddenLayersAndSecondFingersAreNotClaimed) {
  ASSERT_TRUE(Begin(500));
  engine::Touch second;
  second.location = second.start = {900, 900};
  // The first finger is still down, so a second one is refused and cannot disturb the running
  // drag.
  EXPECT_FALSE(layer->onTouchBegan(&second));
  End();
  layer->OnHide();
  EXPECT_FALSE(Begin(500));
}

TEST_F(SwipePagesTest, TheBackKeyCallsOnBack) {
  // Of these three events only the press of the back key counts: another key and the release must
  // leave the counter at one.
  layer->onKeyPressed(MenuLayer::kBackKeyCode);
  layer->onKeyPressed(7);
  layer->onKeyReleased(MenuLayer::kBackKeyCode);
  EXPECT_EQ(layer->backs, 1);
}

// --- tagged children as buttons ---

engine::Node* Button(engine::Node* parent, int tag, engine::Vec2 position, engine::Size size) {
  engine::Node* node = engine::Node::create();
  node->setContentSize(size);
  // With the anchor in the centre, the position is the middle of the button: 200 points wide at x
  // = 500 covers 400 to 600.
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(position);
  parent->addChild(node, 0, tag);
  return node;
}

TEST_F(SwipePagesTest, StopAtFirstTouchedChildStopsAtTheFirstHitAndClaims) {
  // The touch at (500, 500) lies in all three nodes, since the second covers x from 450 to 650.
  // Only tag 10 is reported, and no swipe begins because the button took the touch.
  Button(layer, 10, {500, 500}, {200, 200});
  Button(layer, 11, {550, 500}, {200, 200});
  Button(layer, engine::Node::kNoTag, {500, 500}, {200, 200});
  EXPECT_TRUE(Begin(500, 500));
  EXPECT_EQ(layer->pressed, (std::vector<int>{10}));
  EXPECT_FALSE(layer->IsSwipingPage());
}

TEST_F(SwipePagesTest, WithoutStopAtFirstTouchedChildEveryHitIsCalledAndTheSwipeStarts) {
  layer->stopAtFirstTouchedChild = false;
  Button(layer, 10, {500, 500}, {200, 200});
  Button(layer, 11, {550, 500}, {200, 200});
  // This button lies under the touch as well, but a hidden one must not be called.
  Button(layer, 12, {550, 500}, {200, 200})->setVisible(false);
  EXPECT_TRUE(Begin(500, 500));
  EXPECT_EQ(layer->pressed, (std::vector<int>{10, 11}));
  EXPECT_TRUE(layer->IsSwipingPage());
}

TEST_F(SwipePagesTest, ButtonsInsideClipNodesAreFound) {
  engine::ClipNode* clip = engine::ClipNode::create(engine::Rect(0, 0, kWidth, 2048));
  layer->addChild(clip);
  Button(clip, 20, {100, 100}, {50, 50});
  EXPECT_TRUE(Begin(125, 125));  // the top right corner counts
  EXPECT_EQ(layer->pressed, (std::vector<int>{20}));
  layer->pressed.clear();
  // The finger has to be lifted first, or the next Begin would be refused as a second touch.
  End();
  EXPECT_TRUE(Begin(126, 100));  // just outside: the swipe takes it
  EXPECT_TRUE(layer->pressed.empty());
}

TEST_F(FrameworkTest, HitTestsUseOneParentLevelAndInclusiveEdges) {
  engine::Node* parent = engine::Node::create();
  parent->setPosition({100, 50});
  // The parent maps the child's centre to 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70 and doubles its
  // size, so the box runs from (110, 50) to (130, 90), edges included.
  parent->setScale(2);
  engine::Node* child = engine::Node::create();
  child->setContentSize({10, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition({10, 10});
  parent->addChild(child);
  // Own space: a 10x20 box centred at (10, 10).
  EXPECT_TRUE(GameManagerBase::IsPointInNode({15, 20}, child, true, false));
  EXPECT_FALSE(GameManagerBase::IsPointInNode({15.01f, 20}, child, true, false));
  // Through the parent: 20x40 centred at (120, 70).
  EXPECT_TRUE(GameManagerBase::IsPointInNode({130, 90}, child, true, true));
  EXPECT_TRUE(GameManagerBase::IsPointInNode({110, 50}, child, true, true));
  EXPECT_FALSE(GameManagerBase::IsPointInNode({131, 90}, child, true, true));
  child->setVisible(false);
  // The third argument asks for visibility: a hidden node is missed with true and hit with false.
  EXPECT_FALSE(GameManagerBase::IsPointInNode({10, 10}, child, true, false));
  EXPECT_TRUE(GameManagerBase::IsPointInNode({10, 10}, child, false, false));
  EXPECT_FALSE(GameManagerBase::IsPointInMenuItem({10, 10}, child));
  parent->addChild(engine::Node::create());  // keeps the tree alive until the pool drains
}

}  // namespace
