// Touch claiming, fall-through, order over the tree, hidden subtrees and changes during a dispatch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Node.h"
#include "engine/Touch.h"

using engine::Node;
using engine::RefPtr;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchListener;
using engine::Vec2;

namespace {

class TouchDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TouchDispatcher::shared().reset();
    root_ = Node::create();
    root_->onEnter();
  }
  void TearDown() override {
    TouchDispatcher::shared().reset();
    root_->onExit();
    engine::ReleasePool::shared().drain();  // what a frame's end would do
  }

  Node* child(Node* parent, int z, const std::string& name) {
    Node* n = Node::create();
    parent->addChild(n, z);
    names_[n] = name;
    return n;
  }

  // A listener that logs "name:event" and claims when claim is true.
  TouchListener* listen(Node* node, const std::string& name, bool claim) {
    TouchListener* l = TouchListener::create(node);
    l->onTouchBegan = [this, name, claim](Touch* t) {
      log_.push_back(name + ":began" + std::to_string(t->id));
      return claim;
    };
    l->onTouchMoved = [this, name](Touch* t) { log_.push_back(name + ":moved" + std::to_string(t->id)); };
    l->onTouchEnded = [this, name](Touch* t) { log_.push_back(name + ":ended" + std::to_string(t->id)); };
    l->onTouchCancelled = [this, name](Touch* t) {
      log_.push_back(name + ":cancelled" + std::to_string(t->id));
    };
    TouchDispatcher::shared().addListener(l);
    return l;
  }

  std::vector<std::string> order() {
    std::vector<std::string> out;
    for (TouchListener* l : TouchDispatcher::shared().offerOrder()) out.push_back(names_[l->node()]);
    return out;
  }

  TouchDispatcher& d() { return TouchDispatcher::shared(); }

  RefPtr<Node> root_;
  std::map<Node*, std::string> names_;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatchTest, ClaimedTouchGoesOnlyToItsClaimant) {
  Node* low = child(root_.get(), 0, "low");
  Node* high = child(root_.get(), 1, "high");
  listen(low, "low", true);
  listen(high, "high", true);
  d().touchesBegan(1, {10, 10});
  d().touchesMoved(1, {12, 10});
  d().touchesEnded(1, {14, 10});
  EXPECT_EQ(log_, (Log{"high:began1", "high:moved1", "high:ended1"}));
  EXPECT_FALSE(d().isTouchDown(1));
}

TEST_F(TouchDispatchTest, UnclaimedTouchFallsThroughAndNobodyGetsAnOrphan) {
  Node* low = child(root_.get(), 0, "low");
  Node* high = child(root_.get(), 1, "high");
  listen(low, "low", true);
  listen(high, "high", false);
  d().touchesBegan(1, {0, 0});
  d().touchesEnded(1, {0, 0});
  EXPECT_EQ(log_, (Log{"high:began1", "low:began1", "low:ended1"}));

  log_.clear();
  TouchDispatcher::shared().reset();
  listen(high, "high", false);
  d().touchesBegan(2, {0, 0});
  d().touchesMoved(2, {1, 0});
  d().touchesEnded(2, {1, 0});
  EXPECT_EQ(log_, (Log{"high:began2"}));
}

TEST_F(TouchDispatchTest, OrderIsReverseDrawOrderOverTheWholeTree) {
  // Draw order: a.neg, a, a.b, (hidden h, h.x), c, c.d ; z < 0 children draw before their parent.
  Node* a = child(root_.get(), 0, "a");
  Node* aNeg = child(a, -1, "a.neg");
  Node* aB = child(a, 0, "a.b");
  Node* h = child(root_.get(), 0, "h");
  Node* hX = child(h, 0, "h.x");
  Node* c = child(root_.get(), 5, "c");
  Node* cD = child(c, 0, "c.d");
  Node* top = child(root_.get(), 0, "top");  // same z as a and h, arrived later: drawn after them
  for (Node* n : {a, aNeg, aB, hX, c, cD, top}) listen(n, names_[n], false);
  EXPECT_EQ(order(), (Log{"c.d", "c", "top", "h.x", "a.b", "a", "a.neg"}));

  h->setVisible(false);
  EXPECT_EQ(order(), (Log{"c.d", "c", "top", "a.b", "a", "a.neg"}));
  c->setVisible(false);
  a->setVisible(false);
  EXPECT_EQ(order(), (Log{"top"}));

  // Reordering moves the listener with its node.
  a->setVisible(true);
  root_->reorderChild(a, 9);
  EXPECT_EQ(order(), (Log{"a.b", "a", "a.neg", "top"}));
}

TEST_F(TouchDispatchTest, HiddenOrDetachedNodesAreNotOfferedButFinishWhatTheyClaimed) {
  Node* screen = child(root_.get(), 0, "screen");
  Node* button = child(screen, 0, "button");
  RefPtr<Node> detached = Node::create();
  listen(button, "button", true);
  listen(detached.get(), "detached", true);

  screen->setVisible(false);
  d().touchesBegan(1, {0, 0});
  EXPECT_EQ(log_, Log{});
  d().touchesEnded(1, {0, 0});

  screen->setVisible(true);
  d().touchesBegan(2, {0, 0});
  screen->setVisible(false);  // hidden while held: the end still arrives
  d().touchesEnded(2, {0, 0});
  EXPECT_EQ(log_, (Log{"button:began2", "button:ended2"}));
}

TEST_F(TouchDispatchTest, ListenerAddedDuringDispatchWaitsForTheNextTouch) {
  Node* low = child(root_.get(), 0, "low");
  Node* high = child(root_.get(), 1, "high");
  TouchListener* l = listen(low, "low", false);
  bool added = false;
  l->onTouchBegan = [&](Touch*) {
    log_.push_back("low:began");
    if (!added) listen(high, "high", true);  // on top of low: would be first if it counted now
    added = true;
    return false;
  };
  d().touchesBegan(1, {0, 0});
  d().touchesEnded(1, {0, 0});
  EXPECT_EQ(log_, (Log{"low:began"}));
  d().touchesBegan(2, {0, 0});
  EXPECT_EQ(log_, (Log{"low:began", "high:began2"}));
}

TEST_F(TouchDispatchTest, ListenerRemovedDuringDispatchGetsNothingMore) {
  Node* low = child(root_.get(), 0, "low");
  Node* mid = child(root_.get(), 1, "mid");
  Node* high = child(root_.get(), 2, "high");
  RefPtr<TouchListener> lowL = listen(low, "low", true);
  RefPtr<TouchListener> midL = listen(mid, "mid", true);
  TouchListener* highL = listen(high, "high", false);
  // The top listener removes the one below it (and itself) while the touch is being offered.
  highL->onTouchBegan = [&](Touch*) {
    log_.push_back("high:began");
    d().removeListener(midL.get());
    d().removeListener(highL);
    return false;
  };
  d().touchesBegan(1, {0, 0});
  d().touchesEnded(1, {0, 0});
  EXPECT_EQ(log_, (Log{"high:began", "low:began1", "low:ended1"}));
  EXPECT_FALSE(d().hasListener(midL.get()));

  // A claimant removed while holding the touch hears nothing of its end.
  log_.clear();
  d().touchesBegan(2, {0, 0});
  d().removeListener(lowL.get());
  d().touchesMoved(2, {1, 1});
  d().touchesEnded(2, {1, 1});
  EXPECT_EQ(log_, (Log{"low:began2"}));
  EXPECT_EQ(d().listenerCount(), 0u);
}

TEST_F(TouchDispatchTest, TouchIdsAreIndependentAndKeepTheirHistory) {
  Node* left = child(root_.get(), 0, "left");
  Node* right = child(root_.get(), 1, "right");
  std::vector<Touch> seen;
  const Touch* firstSeen = nullptr;
  TouchListener* l = listen(left, "left", true);
  l->onTouchBegan = [&](Touch* t) {
    firstSeen = t;
    return true;
  };
  l->onTouchEnded = [&](Touch* t) {
    EXPECT_EQ(t, firstSeen);  // the same object from began to ended
    seen.push_back(*t);
  };
  TouchListener* r = listen(right, "right", true);
  r->onTouchBegan = [&](Touch* t) { return t->id == 7; };  // right takes touch 7 only

  d().touchesBegan(7, {1, 1});
  d().touchesBegan(3, {10, 20});
  d().touchesMoved(3, {11, 21});
  d().touchesMoved(7, {2, 2});
  d().touchesEnded(3, {12, 22});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].id, 3);
  EXPECT_EQ(seen[0].start, Vec2(10, 20));
  EXPECT_EQ(seen[0].previous, Vec2(11, 21));
  EXPECT_EQ(seen[0].location, Vec2(12, 22));
  EXPECT_TRUE(d().isTouchDown(7));
  EXPECT_EQ(d().claimant(7), r);

  // A second began on a held id cancels the first; cancelAll cancels the rest.
  log_.clear();
  r->onTouchCancelled = [this](Touch* t) { log_.push_back("right:cancelled" + std::to_string(t->id)); };
  d().touchesBegan(7, {5, 5});
  EXPECT_EQ(log_, (Log{"right:cancelled7"}));
  d().cancelAll();
  EXPECT_EQ(log_, (Log{"right:cancelled7", "right:cancelled7"}));
  EXPECT_FALSE(d().isTouchDown(7));
}

// The wheel goes down the same order as a new touch until a listener takes it; what is drawn over
// the game may take touches and the wheel before any listener.
TEST_F(TouchDispatchTest, TheWheelFallsThroughToTheFirstTakerAndAnInterceptorComesFirst) {
  Node* low = child(root_.get(), 0, "low");
  Node* high = child(root_.get(), 1, "high");
  for (auto [node, name, takes] : {std::tuple{low, "low", true}, std::tuple{high, "high", false}}) {
    TouchListener* l = listen(node, name, true);
    l->onWheel = [this, name = std::string(name), takes = takes](Vec2, float dx, float dy) {
      log_.push_back(name + ":wheel" + std::to_string(int(dx)) + "," + std::to_string(int(dy)));
      return takes;
    };
  }
  d().wheel({10, 10}, 0, 2);
  EXPECT_EQ(log_, (Log{"high:wheel0,2", "low:wheel0,2"}));
  log_.clear();
  Log over;
  d().setInterceptor([&](TouchDispatcher::Phase phase, Vec2) {
    over.push_back(std::to_string(int(phase)));
    return true;
  });
  d().wheel({10, 10}, 1, 0);
  d().touchesBegan(3, {10, 10});
  d().touchesMoved(3, {11, 10});
  d().touchesEnded(3, {12, 10});
  d().setInterceptor(nullptr);
  EXPECT_EQ(log_, Log{});
  using P = TouchDispatcher::Phase;
  EXPECT_EQ(over, (Log{std::to_string(int(P::Wheel)), std::to_string(int(P::Began)),
                       std::to_string(int(P::Moved)), std::to_string(int(P::Ended))}));
  EXPECT_FALSE(d().isTouchDown(3));
}

}  // namespace
