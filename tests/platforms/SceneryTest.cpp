// The shared backdrop: the ground line, the cloud drift and the kind tests.
#include <cmath>
#include <cstdlib>

#include "PageFixture.h"
#include "engine/ClipNode.h"
#include "engine/Window.h"

// Calls the scenery functions directly with chosen frames and clouds, then builds pages and checks
// that their nodes and kind tests agree. On a page, the sky, the ground bands and the clouds'
// homes are all measured from its ground line. UpdateCloudPosition changes the position and
// velocity it is given and draws from the shared lrand48 sequence, so the tests that call it seed
// that sequence first.
TEST(Scenery, GroundLineSinksOnTallerFrames) {
  // The ground lies 440 below the middle, plus 140 for each unit by which height / width exceeds
  // 4/3. For 750 x 1334 the ratio is 1.7787, so it sinks 62.35 more: 1366.08 - 502.35 = 863.73.
  // The first two frames share a ratio and so a ground line, whatever their pixels.
  struct Case {
    engine::Size frame;
    float height;
    float ground;
  } cases[] = {{{768, 1024}, 2048, 1024 - 440},
               {{1536, 2048}, 2048, 1024 - 440},
               {{750, 1334}, 2732.16f, 2732.16f / 2 - (440 + 140 * (1334.0f / 750 - 4.0f / 3))},
               {{1125, 2436}, 3325.44f, 3325.44f / 2 - (440 + 140 * (2436.0f / 1125 - 4.0f / 3))}};
  for (const Case& c : cases) EXPECT_NEAR(scenery::GroundPlatformTopY(c.height, c.frame), c.ground, 1e-3);
}

TEST(Scenery, CloudsNeverLeaveTheirSquareAndKeepTheirSpeed) {
  srand48(7);
  const engine::Vec2 home{400, 1600};
  engine::Vec2 position = home;
  const float speed = 9;
  engine::Vec2 velocity{speed, 0};
  for (int i = 0; i < 100000; ++i) {
    // Steps run from 1/60 to 5/60, so at speed 9 the cloud moves 0.15 to 0.75 at a time. Over all
    // the steps that is about 45000 units inside a square 120 wide, which forces many bounces.
    scenery::UpdateCloudPosition(1.0f / 60 * (1 + i % 5), position, home, velocity, speed);
    ASSERT_LE(std::fabs(position.x - home.x), 60.0f) << i;
    ASSERT_LE(std::fabs(position.y - home.y), 60.0f) << i;
    ASSERT_NEAR(std::hypot(velocity.x, velocity.y), speed, 1e-3) << i;
  }
}

TEST(Scenery, ACloudPastACornerIsClampedOnBothAxesAndKeepsTheVerticalBounce) {
  // The step draws one q; replay it to know the directions the two bounces give.
  srand48(11);
  // lrand48 gives 0 to 2^31 - 1, so the quotient lies in 0 to 1 and q in -0.8 to 0.8. The
  // arithmetic has to match the function's own draw.
  float q = -0.8f + 1.6f * static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
  // The draw above used up the first number; seeding again hands the same one to the function.
  srand48(11);
  const engine::Vec2 home{0, 0};
  engine::Vec2 position{59, 59};
  // A step of 1 would carry the cloud to (65, 67), past 60 on both axes, so one call has to do
  // both bounces.
  engine::Vec2 velocity{6, 8};  // speed 10
  scenery::UpdateCloudPosition(1, position, home, velocity, 10);
  EXPECT_FLOAT_EQ(position.x, 60);
  EXPECT_FLOAT_EQ(position.y, 60);
  // Horizontal bounce first: (-0.6, 0.8), its y replaced by q and rescaled. Then the vertical
  // one flips that y, normalises, replaces x by q and rescales: that direction is kept.
  float len = std::hypot(-0.6f, q);
  // With q = 0.45, len is 0.75 and v1 is (-8, 6); v2 is then (0.45, -0.6), and the final velocity
  // (6, -8), again of length 10.
  engine::Vec2 v1{-0.6f / len * 10, q / len * 10};
  float len1 = std::hypot(v1.x, v1.y);
  engine::Vec2 v2{q, -v1.y / len1};
  float len2 = std::hypot(v2.x, v2.y);
  EXPECT_NEAR(velocity.x, v2.x / len2 * 10, 1e-4);
  EXPECT_NEAR(velocity.y, v2.y / len2 * 10, 1e-4);
  EXPECT_NEAR(std::hypot(velocity.x, velocity.y), 10, 1e-4);
  // Past the other corner it is clamped the same way.
  position = {-70, -70};
  velocity = {-6, -8};
  // With a time step of 0 the cloud does not move, so the clamp must act on where it is and not on
  // a crossing.
  scenery::UpdateCloudPosition(0, position, home, velocity, 10);
  EXPECT_FLOAT_EQ(position.x, -60);
  EXPECT_FLOAT_EQ(position.y, -60);
}

TEST_F(PageTest, EveryKindHasItsSkyGroundAndCloudsInTheClippingNode) {
  for (int kind = 0; kind < 14; ++kind) {
    SCOPED_TRACE(kind);
    PlatformLayer* p = Make(kind);
    const PlatformSceneryNodes& s = p->GetScenery();
    ASSERT_NE(s.sky, nullptr);
    float g = p->GetGroundPlatformTopY();
    EXPECT_EQ(s.sky->getColor(), scenery::SceneryOfKind(kind)->sky);
    EXPECT_FLOAT_EQ(s.sky->getPositionY(), g);
    EXPECT_FLOAT_EQ(s.sky->getContentSize().height, engine::Window::shared().visibleSize().height - g);
    EXPECT_FLOAT_EQ(s.groundPlatform->getContentSize().height, 100);
    EXPECT_FLOAT_EQ(s.groundLayerTop->getPositionY(), g - 100);
    EXPECT_FLOAT_EQ(s.groundLayerBottom->getPositionY(), g - 136);
    EXPECT_FLOAT_EQ(s.groundBase->getPositionY(), g - 184);
    // The base's height equals its own y, which is the distance left from there down to 0.
    EXPECT_FLOAT_EQ(s.groundBase->getContentSize().height, g - 184);
    EXPECT_EQ(s.backdrop->getParent(), p->GetClippingNode());
    EXPECT_EQ(s.backdrop->getLocalZOrder(), 6);
    for (const PlatformSceneryNodes::Cloud* cloud : {&s.cloudSmall, &s.cloudBig}) {
      ASSERT_NE(cloud->sprite, nullptr);
      // The backdrop has z order 6, so clouds are drawn in front of it, except on kind 13, where
      // they pass behind.
      EXPECT_EQ(cloud->sprite->getLocalZOrder(), kind == 13 ? 5 : 7);
      EXPECT_GE(cloud->home.y, g + 1000);
      EXPECT_LT(cloud->home.y, g + 1300);
      EXPECT_GE(cloud->speed, 6);
      EXPECT_LT(cloud->speed, 10);
    }
    // The clouds drift with the page's frames.
    engine::Vec2 before = s.cloudBig.sprite->getPosition();
    Frames(p, 30);
    EXPECT_NE(s.cloudBig.sprite->getPosition(), before);
  }
}

TEST_F(PageTest, KindsTellWhoWorksOnThem) {
  // Kinds 7 and 9 to 12 have crews of their own and no workers, so callers cannot take workers for
  // granted; kind 13 is the one row with two flags, workers and a robot.
  struct Case {
    int kind;
    bool workers, geo, scientist, monsters, zombies, aliens, robot;
  } cases[] = {{0, true, false, false, false, false, false, false},
               {6, true, false, false, false, false, false, false},
               {7, false, true, false, false, false, false, false},
               {8, true, false, false, false, false, false, false},
               {9, false, false, true, false, false, false, false},
               {10, false, false, false, true, false, false, false},
               {11, false, false, false, false, true, false, false},
               {12, false, false, false, false, false, true, false},
               {13, true, false, false, false, false, false, true}};
  for (const Case& c : cases) {
    PlatformLayer* p = Make(c.kind);
    EXPECT_EQ(p->HasWorkers(), c.workers) << c.kind;
    EXPECT_EQ(p->HasGeologistAndGeophysicist(), c.geo) << c.kind;
    EXPECT_EQ(p->HasScientist(), c.scientist) << c.kind;
    EXPECT_EQ(p->HasMonsters(), c.monsters) << c.kind;
    EXPECT_EQ(p->HasZombies(), c.zombies) << c.kind;
    EXPECT_EQ(p->HasAliens(), c.aliens) << c.kind;
    EXPECT_EQ(p->HasRobot(), c.robot) << c.kind;
  }
}
