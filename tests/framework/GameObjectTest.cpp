// The game object's life cycle and steps, and the pools that recycle objects.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FrameworkFixture.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrames.h"
#include "framework/GameObject.h"
#include "framework/GameObjectPool.h"
#include "framework/GameScene.h"
#include "framework/MyAnimate.h"

namespace {

// A pooled object that ends after a set number of ticks and writes down the steps it is given.
class Probe : public GameObject {
 public:
  static Probe* create() { return engine::makeNode<Probe>(); }
  bool Tick(float dt) override {
    steps.push_back(dt);
    GameObject::Tick(dt);
    return ticksLeft < 0 || --ticksLeft > 0;
  }
  void GiveSprite(float w, float h) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize({w, h});
    sprite->setAnchorPoint({0.5f, 0.5f});
    SetBaseSprite(sprite);
  }
  void GiveSprite(engine::Sprite* sprite) { SetBaseSprite(sprite); }
  void OnSpriteRelativePositionUpdated() override { ++spriteOffsetUpdates; }
  std::vector<float> steps;
  int spriteOffsetUpdates = 0;
  int ticksLeft = -1;
};

// A manager whose pool owner is one pool of probes.
class PoolManager : public TestGameManager {
 public:
  void MoveToTrash(GameObject* object) override {
    ++trashCalls;
    pool.Free(static_cast<Probe*>(object));
  }
  GameObjectPool<Probe> pool;
  int trashCalls = 0;
};

class GameObjectTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    GameManagerBase::SetFactory([] { return new PoolManager(); });
    manager = static_cast<PoolManager*>(Manager());
    manager->GenGameObjectUniqueId();  // the manager's very first id is the no-id mark
  }
  Probe* HandOut() {
    Probe* probe = manager->pool.TakeFirstReady();
    probe->Setup(parent.get(), -2);
    manager->pool.AddLive(probe);
    return probe;
  }
  PoolManager* manager = nullptr;
  engine::RefPtr<engine::Node> parent = engine::Node::create();
};

TEST_F(GameObjectTest, TrashedObjectIsHandedOutAgainAfterTheFrameEndsAndKeepsItsId) {
  Probe* first = HandOut();
  int id = first->GetUniqueId();
  EXPECT_FALSE(first->IsFree());
  EXPECT_TRUE(first->isUpdateScheduled());
  first->MoveToTrash();
  first->MoveToTrash();  // a second hand-over is nothing
  EXPECT_EQ(manager->trashCalls, 1);
  EXPECT_TRUE(first->IsFree());
  EXPECT_FALSE(first->isUpdateScheduled());
  EXPECT_EQ(first->GetParentNode(), nullptr);

  // Freed in this frame: not reusable yet, so a second object is made.
  Probe* second = HandOut();
  EXPECT_NE(second, first);
  manager->pool.ReadyAtFrameEnd();
  Probe* again = HandOut();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->GetUniqueId(), id);
  EXPECT_EQ(manager->pool.LiveList().head->value, second);
}

TEST_F(GameObjectTest, LastFreedFirstForCharactersFromTheHeadForTheRest) {
  Probe* a = HandOut();
  Probe* b = HandOut();
  Probe* c = HandOut();
  for (Probe* p : {a, b, c}) p->MoveToTrash();
  EXPECT_EQ(manager->pool.TakeLastFreed(), c);
  manager->pool.ReadyAtFrameEnd();
  EXPECT_EQ(manager->pool.TakeFirstReady(), a);
  for (Probe* p : {a, c}) p->release();  // taken out of the pool by hand
}

TEST_F(GameObjectTest, ABurstOf200StaysBoundedByTheLargestNumberInUse) {
  std::set<Probe*> seen;
  for (int frame = 0; frame < 200; ++frame) {
    // Ten in use at a time, each living one frame.
    std::vector<Probe*> inUse;
    for (int i = 0; i < 10; ++i) inUse.push_back(HandOut());
    for (Probe* p : inUse) {
      seen.insert(p);
      p->MoveToTrash();
    }
    manager->pool.ReadyAtFrameEnd();
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_TRUE(manager->pool.LiveList().IsEmpty());
}

TEST_F(GameObjectTest, TrashingAnObjectThatIsNotLiveLeavesThePoolAlone) {
  Probe* probe = HandOut();
  EXPECT_TRUE(manager->pool.Free(probe));
  EXPECT_FALSE(manager->pool.Free(probe));
  int count = 0;
  for (auto n = manager->pool.FreeList().head; n; n = n->next) ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(GameObjectTest, UpdateClampsTheStepAndTrashesWhenTickEnds) {
  Probe* probe = HandOut();
  probe->ticksLeft = 2;
  probe->update(0.3f);
  ASSERT_EQ(probe->steps.size(), 1u);
  EXPECT_FLOAT_EQ(probe->steps[0], 0.05f);
  EXPECT_FALSE(probe->IsFree());
  probe->update(0.01f);
  EXPECT_TRUE(probe->IsFree());
  EXPECT_EQ(manager->trashCalls, 1);
}

TEST_F(GameObjectTest, RotationIsBroughtIntoAFullTurn) {
  struct Case {
    float start, speed, dt, expected;
  };
  // clang-format off
  const Case cases[] = {
      {350, 30, 1, 20},
      {330, 30, 1, 0},
      {0, -30, 1, 330},
      {10, 1e30f, 1e30f, 10},  // not finite: the angle stays
  };
  // clang-format on
  for (const Case& c : cases) {
    engine::RefPtr<Probe> probe = Probe::create();
    probe->SetRotation(c.start);
    probe->SetRotationSpeed(c.speed);
    probe->GameObject::Tick(c.dt);
    EXPECT_FLOAT_EQ(probe->GetRotation(), c.expected) << c.start << " + " << c.speed;
  }
}

TEST_F(GameObjectTest, LeavingTheScreenOnTheLeftSendsTheObjectToTheTrash) {
  Probe* probe = HandOut();
  probe->GiveSprite(100, 50);
  probe->SetPosition(-49, 10, false);  // right edge still on screen
  probe->update(0.01f);
  EXPECT_FALSE(probe->IsFree());
  probe->SetPosition(-51, 10, true);
  EXPECT_EQ(probe->GetBaseSprite()->getPosition().x, -51);
  probe->update(0.01f);
  EXPECT_TRUE(probe->IsFree());
}

TEST_F(GameObjectTest, TheSentinelPriorityLeavesTheObjectUnscheduled) {
  Probe* probe = manager->pool.TakeLastFreed();
  probe->Setup(parent.get(), GameObject::kNoUpdatePriority);
  EXPECT_FALSE(probe->isUpdateScheduled());
  probe->release();
}

TEST_F(GameObjectTest, TheSpriteOffsetPlacesTheSpriteOnWholePointsAndTellsTheObject) {
  Probe* probe = HandOut();
  probe->GiveSprite(10, 10);
  probe->SetPosition(100.75f, 50.5f, false);
  probe->SetSpriteRelativePosition({3, 4});
  EXPECT_EQ(probe->GetBaseSprite()->getPosition(), engine::Vec2(103, 54));
  probe->SetSpriteRelativePositionX(-2);
  EXPECT_EQ(probe->GetBaseSprite()->getPosition(), engine::Vec2(98, 54));
  probe->SetPosition(100.75f, 50.5f, false);  // the sprite off whole points again
  probe->SetSpriteRelativePositionY(1);
  EXPECT_EQ(probe->GetBaseSprite()->getPosition(), engine::Vec2(98.75f, 51));  // only y moves
  EXPECT_EQ(probe->spriteOffsetUpdates, 3);
  probe->SetPositionX(7, false);
  EXPECT_EQ(probe->GetOldPosition(), engine::Vec2(100.75f, 50.5f));
  EXPECT_FLOAT_EQ(probe->GetOldPositionX(), 100.75f);
  EXPECT_FLOAT_EQ(probe->GetOldPositionY(), 50.5f);
}

TEST_F(GameObjectTest, TheGameLayerOfATagIsTheGameScenesChild) {
  EXPECT_EQ(GameObject::GetGameLayer(3), nullptr);  // no game scene yet
  GameScene* scene = GameScene::create();
  manager->SetGameScene(scene);
  GameLayer* layer = GameLayer::create();
  scene->AddGameLayer(layer, 0, 3);
  scene->addChild(engine::Node::create(), 0, 4);  // a child of the tag that is no layer
  EXPECT_EQ(GameObject::GetGameLayer(3), layer);
  EXPECT_EQ(GameObject::GetGameLayer(4), nullptr);
  EXPECT_EQ(GameObject::GetGameLayer(5), nullptr);
}

// Two halves of a picture as frames of the engine's cache.
class FrameTest : public GameObjectTest {
 protected:
  void SetUp() override {
    GameObjectTest::SetUp();
    engine::RefPtr<engine::Sprite> picture(engine::Sprite::create("ring.png"));  // 120 points square
    left = engine::SpriteFrame::create(picture->getTexture(), {0, 0, 60, 120});
    right = engine::SpriteFrame::create(picture->getTexture(), {60, 0, 60, 120});
    engine::SpriteFrameCache::shared().addSpriteFrame(left.get(), "test_left");
    engine::SpriteFrameCache::shared().addSpriteFrame(right.get(), "test_right");
  }
  void TearDown() override {
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("test_left");
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("test_right");
    GameObjectTest::TearDown();
  }
  engine::RefPtr<engine::SpriteFrame> left, right;
};

TEST_F(FrameTest, AFrameNameIsLookedUpInTheManagersMapOnlyWhileTheMapIsOn) {
  Probe* probe = HandOut();
  probe->GiveSprite(engine::Sprite::createWithSpriteFrame(left.get()));
  EXPECT_FALSE(manager->IsSpriteFrameMapOn());  // off unless switched on
  // Off: the engine's cache answers and the map stays empty.
  EXPECT_TRUE(probe->IsFrameDisplayed("test_left"));
  EXPECT_FALSE(probe->IsFrameDisplayed("test_right"));
  EXPECT_FALSE(probe->IsFrameDisplayed("test_nowhere"));
  EXPECT_EQ(manager->GetSpriteFrameMappedByName("GameObject", "test_left"), nullptr);

  // On: a name found in the cache is entered under the class name, and the map answers first.
  manager->SetSpriteFrameMapOn(true);
  EXPECT_TRUE(probe->IsFrameDisplayed("test_left"));
  EXPECT_EQ(manager->GetSpriteFrameMappedByName("GameObject", "test_left"), left.get());
  manager->MapSpriteFrameByName("GameObject", "test_right", left.get());
  EXPECT_TRUE(probe->IsFrameDisplayed("test_right"));
  EXPECT_FALSE(probe->IsFrameDisplayed("test_nowhere"));
  // A frame the cache lets go stays alive in the map that answers for it.
  {
    engine::RefPtr<engine::Sprite> picture(engine::Sprite::create("ring.png"));
    engine::SpriteFrameCache::shared().addSpriteFrame(
        engine::SpriteFrame::create(picture->getTexture(), {0, 0, 10, 10}), "test_passing");
  }
  EXPECT_FALSE(probe->IsFrameDisplayed("test_passing"));
  engine::SpriteFrameCache::shared().removeSpriteFrameByName("test_passing");
  engine::ReleasePool::shared().drain();  // nothing but the map holds it now
  EXPECT_FALSE(probe->IsFrameDisplayed("test_passing"));
  manager->SetSpriteFrameMapOn(false);
  EXPECT_FALSE(probe->IsFrameDisplayed("test_right"));

  // The frame overloads, and a sprite given or missing.
  EXPECT_TRUE(probe->IsFrameDisplayed(left.get()));
  EXPECT_FALSE(probe->IsFrameDisplayed(right.get()));
  engine::RefPtr<engine::Sprite> other(engine::Sprite::createWithSpriteFrame(right.get()));
  EXPECT_TRUE(probe->IsFrameDisplayed("test_right", other.get()));
  EXPECT_TRUE(GameObject::IsFrameDisplayed(right.get(), other.get()));
  EXPECT_FALSE(GameObject::IsFrameDisplayed(right.get(), nullptr));
  Probe* bare = HandOut();  // no sprite
  EXPECT_FALSE(bare->IsFrameDisplayed("test_left"));
  EXPECT_FALSE(bare->IsFrameDisplayed(left.get()));
}

TEST_F(FrameTest, FrameSizesRadiiAndTheFrameAnimationOfASprite) {
  EXPECT_FLOAT_EQ(GameObject::GetSpriteFrameWidth("test_left"), 60);
  EXPECT_FLOAT_EQ(GameObject::GetSpriteFrameHeight("test_left"), 120);
  EXPECT_FLOAT_EQ(GameObject::GetSpriteFrameWidth("test_nowhere"), 0);
  EXPECT_FLOAT_EQ(GameObject::GetSpriteFrameHeight(nullptr), 0);

  Probe* probe = HandOut();
  probe->GiveSprite(30, 40);
  probe->GetBaseSprite()->setScale(2, 1);
  EXPECT_FLOAT_EQ(probe->GetOuterRadius(), std::sqrt(30.0f * 30 + 20 * 20));
  EXPECT_FLOAT_EQ(probe->GetInnerRadius(), 30);

  // Run alone or repeated forever, the animation is found by its tag.
  engine::Sprite* sprite = probe->GetBaseSprite();
  engine::RefPtr<engine::Animation> frames(engine::Animation::create({left.get(), right.get()}, 0.1f));
  MyAnimate* alone = MyAnimate::create(frames.get());
  alone->setTag(7);
  sprite->runAction(alone);
  MyAnimate* repeated = MyAnimate::create(frames.get());
  engine::RepeatForever* forever = engine::RepeatForever::create(repeated);
  forever->setTag(8);
  sprite->runAction(forever);
  EXPECT_EQ(GameObject::GetSpriteMyAnimate(sprite, 7), alone);
  EXPECT_EQ(GameObject::GetSpriteMyAnimate(sprite, 8), repeated);
  EXPECT_EQ(GameObject::GetSpriteMyAnimate(sprite, 9), nullptr);
  EXPECT_EQ(GameObject::GetSpriteMyAnimate(nullptr, 7), nullptr);
  GameObject::SetSpriteAnimCurrentFrame(sprite, 8, 1, 0);
  EXPECT_EQ(GameObject::GetSpriteAnimCurrentFrame(sprite, 8), 1);
  EXPECT_EQ(GameObject::GetSpriteAnimCurrentFrame(sprite, 9), -1);
  GameObject::SetSpriteAnimCurrentFrame(sprite, 9, 1, 0);  // nothing to set
  sprite->stopAllActions();
}

}  // namespace
