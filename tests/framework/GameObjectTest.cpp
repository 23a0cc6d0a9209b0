// The game object's life cycle and steps, and the pools that recycle objects.
#include <gtest/gtest.h>

#include <set>

#include "FrameworkFixture.h"
#include "engine/Sprite.h"
#include "framework/GameObject.h"
#include "framework/GameObjectPool.h"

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
  std::vector<float> steps;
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

}  // namespace
