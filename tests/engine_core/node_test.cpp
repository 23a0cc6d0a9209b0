// The node tree: child order, enter/exit propagation and transforms.
#include <cmath>

#include "CoreFixture.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class NodeTest : public coretest::CoreTest {};

std::vector<int> tags(const Node* n) {
  std::vector<int> out;
  for (const Node* c : n->getChildren()) out.push_back(c->getTag());
  return out;
}

TEST_F(NodeTest, ChildrenStaySortedByZThenArrival) {
  auto* parent = Node::create();
  // Tags give the arrival order. z -1 holds 1 and 4, z 0 holds 0, 2 and 5, and z 2 holds 3, so
  // equal z values must keep that order.
  const int zs[] = {0, -1, 0, 2, -1, 0};
  for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), zs[i], i);
  EXPECT_EQ(tags(parent), std::vector<int>({1, 4, 0, 2, 5, 3}));
  parent->reorderChild(parent->getChildByTag(0), 0);  // moves behind its equals
  EXPECT_EQ(tags(parent), std::vector<int>({1, 4, 2, 5, 0, 3}));
  EXPECT_EQ(parent->getChildByTag(5)->getParent(), parent);
  EXPECT_EQ(parent->getChildByTag(42), nullptr);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
  auto* scene = Scene::create();
  Director::shared().runWithScene(scene);
  auto* branch = Node::create();
  auto* leaf = Node::create();
  branch->addChild(leaf);
  EXPECT_FALSE(leaf->isRunning());
  scene->addChild(branch);
  EXPECT_FALSE(leaf->isRunning()) << "the scene itself is not running before the frame";
  // The frame starts the waiting scene, and its enter call travels through branch down to leaf. A
  // node added under a running parent, like late below, enters at once.
  Director::shared().runFrame(0);
  EXPECT_TRUE(leaf->isRunning());
  auto* late = Node::create();
  branch->addChild(late);
  EXPECT_TRUE(late->isRunning());
  // Removal drops the parent's reference, so the test holds its own while it reads the flags.
  branch->retain();
  branch->removeFromParent();
  EXPECT_FALSE(branch->isRunning());
  EXPECT_FALSE(leaf->isRunning());
  branch->release();
}

TEST_F(NodeTest, RemovingAChildFromItsOwnExitHookIsSafe) {
  struct SelfRemoving : Node {
    void onExit() override {
      // The base call comes first, so the child has already exited when it is removed. The scene's
      // own removal must then carry on after a hook that changed the tree.
      Node::onExit();
      removeAllChildren();
    }
  };
  auto* scene = Scene::create();
  Director::shared().runWithScene(scene);
  Director::shared().runFrame(0);
  auto* n = new SelfRemoving();
  n->addChild(Node::create());
  scene->addChild(n);
  n->release();
  scene->removeAllChildren();
  EXPECT_TRUE(scene->getChildren().empty());
}

// Points of a 100x50 node under its parent's transform, for anchors, scales and clockwise rotation.
struct TransformCase {
  const char* name;
  Vec2 position, anchor;
  float sx, sy, rotation;
  Vec2 local, parent;
};

class NodeTransforms : public coretest::CoreTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransforms, MapPointsAndBack) {
  const TransformCase& c = GetParam();
  auto* root = Node::create();
  // The root is only shifted, so world coordinates are the parent ones plus (1000, 2000).
  root->setPosition(1000, 2000);
  auto* n = Node::create();
  root->addChild(n);
  n->setContentSize({100, 50});
  n->setAnchorPoint(c.anchor);
  n->setPosition(c.position);
  n->setScale(c.sx, c.sy);
  n->setRotation(c.rotation);
  Vec2 p = n->nodeToParent().apply(c.local);
  EXPECT_NEAR(p.x, c.parent.x, 1e-3);
  EXPECT_NEAR(p.y, c.parent.y, 1e-3);
  Vec2 w = n->convertToWorldSpace(c.local);
  EXPECT_NEAR(w.x, c.parent.x + 1000, 1e-3);
  EXPECT_NEAR(w.y, c.parent.y + 2000, 1e-3);
  Vec2 back = n->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, c.local.x, 1e-3);
  EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// The anchor lands on the position and stays fixed under scale and rotation. In ScaleAboutAnchor
// it is (50, 25), so local (100, 50) lies (50, 25) away and scales by 2 and 3 to (100, 75). The
// half turn in RotationAboutAnchor sends the same offset to (-50, -25).
const TransformCase kTransforms[] = {
    {"AnchorAtOrigin", {10, 20}, {0, 0}, 1, 1, 0, {0, 0}, {10, 20}},
    {"AnchorCentre", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {-40, -5}},
    {"ScaleAboutAnchor", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, {100, 50}, {100, 75}},
    {"ClockwiseQuarterTurn", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
    {"RotationAboutAnchor", {0, 0}, {0.5f, 0.5f}, 1, 1, 180, {100, 50}, {-50, -25}},
    {"NegativeIsCounterClockwise", {5, 5}, {0, 0}, 1, 1, -90, {10, 0}, {5, 15}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodeTransforms, ::testing::ValuesIn(kTransforms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, BoundingBoxIsAxisAlignedInParentSpace) {
  auto* n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(200, 100);
  n->setScale(2, 1);
  // The width is 100 * 2 = 200, half of it left of x 200, so minX is 100; minY is 100 - 25 = 75.
  // The quarter turn below swaps width and height.
  Rect b = n->boundingBox();
  EXPECT_NEAR(b.minX(), 100, 1e-3);
  EXPECT_NEAR(b.minY(), 75, 1e-3);
  EXPECT_NEAR(b.size.width, 200, 1e-3);
  EXPECT_NEAR(b.size.height, 50, 1e-3);
  n->setRotation(90);
  b = n->boundingBox();
  EXPECT_NEAR(b.size.width, 50, 1e-3);
  EXPECT_NEAR(b.size.height, 200, 1e-3);
}

TEST_F(NodeTest, ReleasePoolDrainsWhatDestructorsAutorelease) {
  bool innerGone = false;
  struct Outer : Node {
    bool* flag;
    explicit Outer(bool* f) : flag(f) {}
    ~Outer() override { (new coretest::WatchedNode(flag))->autorelease(); }
  };
  (new Outer(&innerGone))->autorelease();
  // A single drain must also take what destructors add while it runs, or the inner node would stay
  // in the pool.
  ReleasePool::shared().drain();
  EXPECT_TRUE(innerGone);
  EXPECT_EQ(ReleasePool::shared().size(), 0u);
}

}  // namespace
