// Drops, tap labels and info labels: where the oil goes, how long they live, and their pools.
#include "PageFixture.h"
#include "platforms/InfoLabel.h"
#include "platforms/OilDrop.h"
#include "platforms/TapOilLabel.h"

TEST_F(PageTest, DropsMeetingAFullStackAreLostWhileCollectedOilAlwaysArrives) {
  PlatformLayer* p = MakeWorking(0, 10);
  BigNumber capacity(p->GetOilStackCapacity());
  // One pass short of full: the next drops overflow, and what does not fit is gone.
  p->OilOnStack.Set(capacity);
  p->OilOnStack.Sub(p->GetProduceOilPerPass());
  p->OilOnStack.Add(1);
  Frames(p, 60 * 10);
  p->FinishOilInFlight();
  EXPECT_EQ(p->OilOnStack.ToString(), capacity.ToString());

  // Collecting: the stack empties at once, the balance grows only when the drop has arrived.
  host.oil.SetZero();
  p->CollectOilStack();
  EXPECT_TRUE(p->OilOnStack.IsZero());
  EXPECT_TRUE(host.oil.IsZero());
  Frames(p, 20);  // a third of a second: still flying
  EXPECT_TRUE(host.oil.IsZero());
  Frames(p, 20);
  EXPECT_EQ(host.oil.ToString(), capacity.ToString());
  // A second collection onto a full balance still arrives in full.
  p->OilOnStack.Set(capacity);
  p->CollectOilStack();
  Frames(p, 40);
  BigNumber twice(capacity);
  twice.Mul(2);
  EXPECT_EQ(host.oil.ToString(), twice.ToString());
}

TEST_F(PageTest, DropNodesComeBackToTheirPoolAndAreReused) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  p->CreateOilDropNode(false, BigNumber(500));
  ASSERT_EQ(page.dropsLive.size(), 1u);
  OilDrop* drop = page.dropsLive[0];
  EXPECT_EQ(drop->GetType(), OilDrop::kFill);
  EXPECT_EQ(drop->GetAmount().ToString(), "500");
  EXPECT_FLOAT_EQ(drop->GetStartPosition().y, p->GetOilStackBase().y + OilDrop::kFallHeight);
  for (int i = 0; i < 120 && !page.dropsLive.empty(); ++i) drop->update(1.0f / 60);
  ASSERT_TRUE(page.dropsLive.empty());
  ASSERT_EQ(page.dropsFree.size(), 1u);
  EXPECT_EQ(drop->getParent(), nullptr);
  EXPECT_FALSE(drop->isUpdateScheduled());
  // Reused: a fresh age, amount, start and position.
  p->CreateOilDropNode(true, BigNumber(7));
  ASSERT_EQ(page.dropsLive.size(), 1u);
  EXPECT_EQ(page.dropsLive[0], drop);
  EXPECT_TRUE(page.dropsFree.empty());
  EXPECT_EQ(drop->GetType(), OilDrop::kCollect);
  EXPECT_EQ(drop->GetAge(), 0);
  EXPECT_EQ(drop->GetAmount().ToString(), "7");
  EXPECT_EQ(drop->getPosition(), drop->GetStartPosition());
  // A collect drop flies in a straight line for 0.5 s.
  for (int i = 0; i < 15; ++i) drop->update(1.0f / 60);
  engine::Vec2 half =
      drop->GetStartPosition() + (drop->GetTargetPosition() - drop->GetStartPosition()) * 0.5f;
  EXPECT_NEAR(drop->getPositionX(), half.x, 0.5f);
  EXPECT_NEAR(drop->getPositionY(), half.y, 0.5f);
  for (int i = 0; i < 16; ++i) drop->update(1.0f / 60);
  EXPECT_TRUE(page.dropsLive.empty());
}

TEST_F(PageTest, TapLabelsRiseAndGoOilQuicklyCashSlowerWithItsIcon) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  struct Case {
    bool cash;
    engine::Color3B colour;
    float minLife, maxLife;
  } cases[] = {{false, {0, 0, 0}, 0.6f, 0.9f}, {true, {3, 99, 38}, 1.1f, 1.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash ? "cash" : "oil");
    p->CreateTapOil({700, 900}, BigNumber(150000), c.cash);
    ASSERT_EQ(page.tapsLive.size(), 1u);
    TapOil* tap = page.tapsLive[0];
    EXPECT_EQ(Text(tap->GetLabel()), "+1.5K");
    EXPECT_EQ(tap->GetLabel()->getColor(), c.colour);
    EXPECT_EQ(tap->GetCashIcon()->isVisible(), c.cash);
    EXPECT_EQ(tap->GetLabel()->getScale(), 0);  // pops in after 0.1 s
    EXPECT_EQ(tap->GetAge(), 0);
    float life = 0;
    float highest = 0;
    while (!page.tapsLive.empty() && life < 5) {
      Run(1.0f / 60);  // the engine's actions and updates
      life += 1.0f / 60;
      highest = std::max(highest, tap->GetLabel()->getPositionY());
    }
    EXPECT_GT(life, c.minLife);
    EXPECT_LT(life, c.maxLife);
    EXPECT_GT(highest, 0);
    EXPECT_EQ(page.tapsFree.back(), tap);
  }
  // The pool gave the same node back both times.
  EXPECT_EQ(page.tapsFree.size(), 1u);
}

TEST_F(PageTest, InfoLabelsRiseAndShrinkAway) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  p->CreateMovableInfoLabel({400, 800}, "HELLO");
  ASSERT_EQ(page.infoLive.size(), 1u);
  MovableInfoLabel* label = page.infoLive[0];
  EXPECT_EQ(label->GetDirection(), engine::Vec2(0, 1));
  float life = 0;
  while (!page.infoLive.empty() && life < 5) {
    Run(1.0f / 60);
    life += 1.0f / 60;
  }
  EXPECT_GT(label->getPositionY(), 800 + 50);
  EXPECT_GT(life, 0.5f);
  EXPECT_LT(life, 0.8f);
  EXPECT_EQ(page.infoFree.size(), 1u);
}

TEST_F(PageTest, PoolsOnlyGrowToWhatIsInTheAirAtOnce) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) p->CreateTapOil({500.0f + 50 * i, 900}, BigNumber(100), false);
    Run(2);
    EXPECT_TRUE(page.tapsLive.empty());
    EXPECT_EQ(page.tapsFree.size(), 3u) << round;
  }
  // Drops that never get a frame: the pool stops at the most the platform flies at once.
  for (int i = 0; i < 100; ++i) p->CreateOilDropNode(false, BigNumber(1));
  EXPECT_EQ(page.dropsLive.size() + page.dropsFree.size(), static_cast<size_t>(PlatformLayer::kMaxOilDrops));
}
