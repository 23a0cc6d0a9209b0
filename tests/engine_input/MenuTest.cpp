// Menus: select on touch-down, re-target on move, act on release, and the cases that refuse a touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Touch.h"

using engine::Button;
using engine::Menu;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchListener;
using engine::Vec2;

namespace {

Node* image(float w, float h) {
  Node* n = Node::create();
  n->setContentSize(Size(w, h));
  return n;
}

class MenuTest : public ::testing::Test {
 protected:
  // The dispatcher outlives each test, so leftovers are cleared before the new tree is built. The
  // scene is entered by hand because nothing here runs it.
  void SetUp() override {
    TouchDispatcher::shared().reset();
    scene_ = Node::create();
    scene_->onEnter();
    screen_ = Node::create();
    scene_->addChild(screen_, 0, 5);
    menu_ = Menu::create();
    screen_->addChild(menu_, 10);
    // Two 100x50 items centred at (200,100) and (200,300).
    a_ = addItem("a", {200, 100});
    b_ = addItem("b", {200, 300});
  }
  void TearDown() override {
    scene_->onExit();
    TouchDispatcher::shared().reset();
    engine::ReleasePool::shared().drain();  // what a frame's end would do
  }

  // The callback copies name, because it runs after the caller's string may be gone. With all
  // three images 100x50, an item at (200,100) covers x 150 to 250 and y 75 to 125.
  Button* addItem(const std::string& name, Vec2 at) {
    Button* item = Button::create(image(100, 50), image(100, 50), image(100, 50),
                                  [this, name](Button*) { log_.push_back(name); });
    item->setPosition(at);
    menu_->addChild(item);
    return item;
  }

  TouchDispatcher& d() { return TouchDispatcher::shared(); }

  // Only the scene is held here. The raw pointers below rely on the tree to keep their nodes
  // alive, so a test that detaches the screen must hold it or stop using them.
  RefPtr<Node> scene_;
  Node* screen_ = nullptr;
  Menu* menu_ = nullptr;
  Button* a_ = nullptr;
  Button* b_ = nullptr;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(MenuTest, ItemActsOnReleaseOnlyAndShowsItsPressedImageWhileHeld) {
  d().touchesBegan(1, {160, 80});
  EXPECT_TRUE(a_->isSelected());
  EXPECT_TRUE(a_->getPressedImage()->isVisible());
  EXPECT_FALSE(a_->getNormalImage()->isVisible());
  EXPECT_EQ(log_, Log{});
  d().touchesEnded(1, {249, 124});  // still inside (edges inclusive)
  EXPECT_EQ(log_, Log{"a"});
  EXPECT_FALSE(a_->isSelected());
  EXPECT_TRUE(a_->getNormalImage()->isVisible());
  EXPECT_FALSE(menu_->isTracking());
}

TEST_F(MenuTest, MovesReTargetAndOnlyTheItemUnderTheEndActs) {
  d().touchesBegan(1, {200, 100});
  d().touchesMoved(1, {200, 300});
  EXPECT_FALSE(a_->isSelected());
  EXPECT_TRUE(b_->isSelected());
  d().touchesMoved(1, {200, 200});  // between the items
  EXPECT_EQ(menu_->selectedItem(), nullptr);
  EXPECT_FALSE(b_->isSelected());
  d().touchesEnded(1, {200, 200});
  EXPECT_EQ(log_, Log{});

  // Held on b, released outside without a move in between: nothing.
  d().touchesBegan(2, {200, 300});
  // The release point itself counts: b is still selected from the touch-down, so acting on the
  // selection alone would log "b".
  d().touchesEnded(2, {600, 600});
  EXPECT_EQ(log_, Log{});
  EXPECT_FALSE(b_->isSelected());

  // Cancel lets go without acting.
  d().touchesBegan(3, {200, 300});
  d().touchesCancelled(3, {200, 300});
  EXPECT_FALSE(b_->isSelected());
  EXPECT_EQ(log_, Log{});
}

struct RefusalCase {
  const char* name;
  // A plain function pointer takes only lambdas without captures, so a case gets the objects it
  // changes as arguments.
  void (*arrange)(Menu* menu, Node* screen, Button* a);
};

class MenuRefusalTest : public MenuTest, public ::testing::WithParamInterface<RefusalCase> {};

// In every case the touch on item a is not claimed, and so reaches the listener underneath.
TEST_P(MenuRefusalTest, TouchFallsThroughToTheListenerBelow) {
  Node* under = Node::create();
  scene_->addChild(under, -1);
  int below = 0;
  TouchListener* l = TouchListener::create(under);
  l->onTouchBegan = [&below](Touch*) {
    ++below;
    return true;
  };
  d().addListener(l);
  GetParam().arrange(menu_, screen_, a_);
  d().touchesBegan(1, {200, 100});
  d().touchesEnded(1, {200, 100});
  // Without this count, an empty log would also fit a menu that claimed the touch and did nothing.
  EXPECT_EQ(below, 1);
  EXPECT_EQ(log_, Log{});
  EXPECT_FALSE(a_->isSelected());
}

// The case names end up in the test names, so they must be unique and use only letters, digits or
// underscores. A scale of 0 gives a transform with no inverse, so a point cannot be mapped back
// into the item.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRefusalTest,
    ::testing::Values(RefusalCase{"DisabledMenu", [](Menu* m, Node*, Button*) { m->setEnabled(false); }},
                      RefusalCase{"HiddenMenu", [](Menu* m, Node*, Button*) { m->setVisible(false); }},
                      RefusalCase{"HiddenScreen", [](Menu*, Node* s, Button*) { s->setVisible(false); }},
                      RefusalCase{"DisabledItem", [](Menu*, Node*, Button* a) { a->setEnabled(false); }},
                      RefusalCase{"HiddenItem", [](Menu*, Node*, Button* a) { a->setVisible(false); }},
                      RefusalCase{"ItemScaledToNothing", [](Menu*, Node*, Button* a) { a->setScale(0); }},
                      RefusalCase{"MissedEveryItem",
                                  [](Menu*, Node*, Button* a) { a->setPosition(Vec2(900, 900)); }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, SecondFingerIsNotClaimedWhileTheMenuTracksOne) {
  d().touchesBegan(1, {200, 100});
  d().touchesBegan(2, {200, 300});
  EXPECT_EQ(d().claimant(2), nullptr);
  EXPECT_FALSE(b_->isSelected());
  // Finger 2 lifts over b first. This must neither run b nor end the tracking of finger 1, which
  // still has to act on a.
  d().touchesEnded(2, {200, 300});
  d().touchesEnded(1, {200, 100});
  EXPECT_EQ(log_, Log{"a"});
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageAndDoesNotAct) {
  a_->setEnabled(false);
  EXPECT_TRUE(a_->getDisabledImage()->isVisible());
  EXPECT_FALSE(a_->getNormalImage()->isVisible());
  // Called directly, without the menu, so the refusal must come from the button.
  a_->activate();
  EXPECT_EQ(log_, Log{});
  a_->setEnabled(true);
  EXPECT_TRUE(a_->getNormalImage()->isVisible());
}

TEST_F(MenuTest, HitTestFollowsTheFullTransformOfTheParents) {
  // The screen moves, scales and turns: (200,100) in menu space lands elsewhere in the world.
  screen_->setPosition(Vec2(1000, 0));
  screen_->setRotation(90);  // clockwise
  screen_->setScale(2);
  // (50,25) is the middle of the 100x50 item. With y up and the turn about the screen's origin,
  // (200,100) doubles to (400,200), turns to (200,-400) and ends at (1200,-400).
  Vec2 centre = a_->convertToWorldSpace(Vec2(50, 25));
  EXPECT_EQ(menu_->itemForPoint(Vec2(200, 100)), nullptr);
  EXPECT_EQ(menu_->itemForPoint(centre), a_);
  // A point just past the item's top edge in its own space, i.e. (50, 52) locally.
  EXPECT_EQ(menu_->itemForPoint(a_->convertToWorldSpace(Vec2(50, 52))), nullptr);
  d().touchesBegan(1, centre);
  d().touchesEnded(1, centre);
  EXPECT_EQ(log_, Log{"a"});
}

TEST_F(MenuTest, CallbackMayRemoveTheWholeScreen) {
  // b is read after its screen has left the tree, so the button must outlive its own callback.
  // Afterwards the raw pointers may dangle, hence the final checks use only log_ and the
  // dispatcher.
  a_->setCallback([this](Button* b) {
    log_.push_back("closing");
    screen_->removeFromParent();  // releases menu and items while the menu is handling the touch
    EXPECT_FALSE(b->isSelected());
  });
  d().touchesBegan(1, {200, 100});
  d().touchesEnded(1, {200, 100});
  EXPECT_EQ(log_, Log{"closing"});
  EXPECT_EQ(d().listenerCount(), 0u);
}

TEST_F(MenuTest, LeavingTheSceneWhileHeldLetsGoOfTheItem) {
  d().touchesBegan(1, {200, 100});
  // Removal drops the parent's reference. This one keeps the screen, and with it the menu and
  // items, alive for the checks and for the return to the scene.
  RefPtr<Node> keep(screen_);
  screen_->removeFromParent();
  EXPECT_FALSE(a_->isSelected());
  EXPECT_FALSE(menu_->isTracking());
  d().touchesEnded(1, {200, 100});
  EXPECT_EQ(log_, Log{});
  // Back in the scene it takes touches again.
  scene_->addChild(screen_);
  d().touchesBegan(2, {200, 100});
  d().touchesEnded(2, {200, 100});
  EXPECT_EQ(log_, Log{"a"});
}

TEST_F(MenuTest, ReplacingTheNormalImageResizesTheButton) {
  a_->setNormalImage(image(40, 30));
  EXPECT_EQ(a_->getContentSize(), Size(40, 30));
  // A fourth child would mean the old image was left behind.
  EXPECT_EQ(a_->getChildren().size(), 3u);
  EXPECT_EQ(menu_->itemForPoint(Vec2(200, 100)), a_);  // centre (180+20, 85+15)
  // Inside the old area, which began at x 150, but left of the new one, which begins at x 180.
  EXPECT_EQ(menu_->itemForPoint(Vec2(160, 80)), nullptr);
}

}  // namespace
