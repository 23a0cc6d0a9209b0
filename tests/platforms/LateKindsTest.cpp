// The four late kinds' pages in a launched game: the monsters' pump and its drops, the zombies'
// piston, the aliens' dials, drops and console bleeps, the robot's clank per cycle, and the engine
// sounds that play only on their pages.
#include <cmath>
#include <utility>

#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "platforms/AliensPlatformLayer.h"
#include "platforms/Characters.h"
#include "platforms/MonstersPlatformLayer.h"
#include "platforms/RobotPlatformLayer.h"
#include "platforms/Worker.h"
#include "platforms/ZombiesPlatformLayer.h"
#include "tests/platforms/PlatformPagesFixture.h"

namespace {

class LateKindsTest : public PlatformPagesTest {
 protected:
  void SetUp() override {
    PlatformPagesTest::SetUp();
    u = scenery::Unit();
  }

  float u = 1;
};

// The engine drone of the three kinds that have one: on at construction end when the page shows,
// off on another page, on again on coming back, never twice at once.
TEST_F(LateKindsTest, EngineSoundsPlayOnlyOnTheirWorkingPage) {
  struct Case {
    int kind;
    const char* sound;
  };
  for (const Case& c : {Case{10, "monsters_engine"}, Case{11, "zombies_engine"}, Case{13, "robot_engine"}}) {
    auto* p = Building<PlatformLayer>(c.kind);
    ASSERT_NE(p, nullptr);
    Show(c.kind + 1);
    EXPECT_EQ(Looping(c.sound), 0) << "under construction, " << c.sound;
    p->OnConstructionDone();
    EXPECT_EQ(Looping(c.sound), 1) << c.sound;
    Show(c.kind);
    EXPECT_EQ(Looping(c.sound), 0) << c.sound;
    Show(c.kind + 1);
    Show(c.kind + 1);
    EXPECT_EQ(Looping(c.sound), 1) << c.sound;
    Show(1);
  }
}

// A new company started on the page of a working late kind: its drone ends with the platform's
// work, not on the next page change (a platform of level 0 hears of none).
TEST_F(LateKindsTest, ANewCompanyStartedOnTheirPageSilencesTheEngines) {
  for (const auto& [kind, sound] :
       {std::pair{10, "monsters_engine"}, std::pair{11, "zombies_engine"}, std::pair{13, "robot_engine"}}) {
    auto* p = Building<PlatformLayer>(kind);
    ASSERT_NE(p, nullptr);
    Show(kind + 1);
    p->OnConstructionDone();
    ASSERT_EQ(Looping(sound), 1) << sound;
    Main()->Reset();
    EXPECT_EQ(Looping(sound), 0) << sound;
    Show(kind + 1);
    EXPECT_EQ(Looping(sound), 0) << sound;
  }
}

TEST_F(LateKindsTest, TheMonstersPumpSqueezesADropAtTheBottomOfEachStrokeThatFallsToTheBase) {
  auto* m = Building<MonstersPlatformLayer>(10);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->GetOilPump(), nullptr);
  EXPECT_FALSE(m->GetOilBase()->isVisible());
  EXPECT_EQ(m->GetMonster(0), nullptr);
  Show(11);
  m->OnConstructionDone();
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(m->GetMonster(i), nullptr);
    EXPECT_EQ(m->GetMonster(i)->GetPlatformKind(), 10);
  }
  EXPECT_FLOAT_EQ(m->GetMonster(0)->GetPositionY(), m->GetGroundPlatformTopY() + 1004 * u);
  Frames(0.6f);  // the grow ends
  Mark();
  const float rest = m->GetGroundPlatformTopY() + 90 * u;
  float lowest = rest, highest = rest;
  int drops = 0;
  bool wasVisible = false;
  for (int f = 0; f < 60 * 3; ++f) {
    Frame();
    const float y = m->GetOilPump()->getPositionY();
    lowest = std::min(lowest, y), highest = std::max(highest, y);
    const bool visible = m->GetOilDrop()->isVisible();
    if (visible && !wasVisible) {
      ++drops;
      EXPECT_FLOAT_EQ(y, rest - 18 * u) << "a drop only at the bottom of the stroke";
      EXPECT_FLOAT_EQ(m->GetOilDrop()->getPositionY(), m->GetGroundPlatformTopY() + 20 * u);
    }
    if (!visible && wasVisible) {
      EXPECT_LE(m->GetOilDrop()->getPositionY(),
                m->GetOilBase()->getPositionY() + m->GetOilDrop()->getContentSize().height);
    }
    wasVisible = visible;
  }
  EXPECT_FLOAT_EQ(lowest, rest - 18 * u);
  EXPECT_FLOAT_EQ(highest, rest + 18 * u);
  // 36 u each way at 100 u a second: a stroke is 0.72 s.
  EXPECT_GE(drops, 4);
  EXPECT_LE(drops, 5);
  EXPECT_EQ(Plays("monsters_oildrop"), drops);
  EXPECT_GE(Plays("monsters_pump"), 4);
  EXPECT_GT(m->GetOilWheel()->getRotation(), 0);
  // Off the page the pump keeps going in silence.
  Show(10);
  Mark();
  Frames(2);
  EXPECT_EQ(Plays("monsters_"), 0);
}

TEST_F(LateKindsTest, TheZombiesPistonRestsAtTheBottomAndClicksAtEachEndWithAZombieRidingTheMachine) {
  auto* z = Building<ZombiesPlatformLayer>(11);
  ASSERT_NE(z, nullptr);
  Show(12);
  z->OnConstructionDone();
  ASSERT_NE(z->GetZombie(0), nullptr);
  ASSERT_NE(z->GetOilParticles(), nullptr);
  ASSERT_NE(z->GetSmoke(), nullptr);
  Frames(0.6f);
  Mark();
  const float bottom = z->GetExtractor()->getPositionY() + 550 * u, top = bottom + 400 * u;
  float rested = 0, longestRest = 0;
  for (int f = 0; f < 60 * 5; ++f) {
    Frame();
    const float p = z->GetPiston()->getPositionY();
    EXPECT_GE(p, bottom);
    EXPECT_LE(p, top);
    rested = p == bottom ? rested + 1.0f / 60 : 0;
    longestRest = std::max(longestRest, rested);
    EXPECT_FLOAT_EQ(z->GetZombie(0)->GetPositionY(), z->GetMainMachine()->getPositionY() + 538 * u);
    EXPECT_NEAR(z->GetExhaust()->getPositionY(), z->GetMainMachine()->getPositionY() + 498 * u,
                4 * u + 1e-3f);
  }
  // Up and down 400 u at 450 u a second, then 0.6 s at rest: about 2.4 s a stroke,
  // two clicks and one move sound each.
  EXPECT_NEAR(longestRest, 0.6f + 1.0f / 60, 0.04f);
  EXPECT_GE(Plays("zombies_extractor_click"), 4);
  EXPECT_LE(Plays("zombies_extractor_click"), 5);
  EXPECT_GE(Plays("zombies_extractor_move"), 2);
  EXPECT_LE(Plays("zombies_extractor_move"), 3);
  Show(11);
  Mark();
  Frames(3);
  EXPECT_EQ(Plays("zombies_"), 0) << "a piston off its page moves silently";
  // Reset stops the smoke and the oil at once.
  z->HidePlatformSpecificStuff(true);
  EXPECT_EQ(z->GetOilParticles(), nullptr);
  EXPECT_EQ(z->GetSmoke(), nullptr);
}

TEST_F(LateKindsTest, TheAliensDialsStayInTheirArcsAndADropFallsIntoTheMachineEveryTwoSeconds) {
  auto* a = Building<AliensPlatformLayer>(12);
  ASSERT_NE(a, nullptr);
  Show(13);
  a->OnConstructionDone();
  EXPECT_FLOAT_EQ(a->GetPointer(0)->getRotation(), -30);
  EXPECT_FLOAT_EQ(a->GetPointer(1)->getRotation(), 360);
  EXPECT_FLOAT_EQ(a->GetPointer(2)->getRotation(), 210);
  EXPECT_GE(a->GetPointerASpeed(), 60);
  EXPECT_LT(a->GetPointerASpeed(), 180);
  ASSERT_NE(a->GetAlien(1), nullptr);
  Frames(0.6f);
  Mark();
  int formed = 0, landed = 0;
  bool wasVisible = false;
  for (int f = 0; f < 60 * 6; ++f) {
    Frame();
    EXPECT_GE(a->GetPointer(0)->getRotation(), -90);
    EXPECT_LE(a->GetPointer(0)->getRotation(), 0);
    EXPECT_GE(a->GetPointer(1)->getRotation(), 270);
    EXPECT_LE(a->GetPointer(1)->getRotation(), 360);
    EXPECT_GE(a->GetPointer(2)->getRotation(), 170);
    EXPECT_LE(a->GetPointer(2)->getRotation(), 230);
    const bool visible = a->GetOilDrop()->isVisible();
    formed += visible && !wasVisible;
    if (!visible && wasVisible) {
      ++landed;
      EXPECT_FLOAT_EQ(a->GetOilDrop()->getPositionY(),
                      a->GetMachine()->getPositionY() + 128 * u + a->GetOilDrop()->getContentSize().height);
    }
    wasVisible = visible;
  }
  EXPECT_EQ(formed, 3);
  EXPECT_EQ(Plays("aliens_oilspawn"), 3);
  EXPECT_EQ(Plays("aliens_oildrop"), landed);
  EXPECT_GE(landed, 2);
  // Every 3 to 6 s a console bleep: one or two in six seconds.
  EXPECT_GE(Plays("aliens_console"), 1);
  EXPECT_LE(Plays("aliens_console"), 2);
}

TEST_F(LateKindsTest, TheAliensConsoleTimerRunsWhileNotWorkingAndAClockSetBackCountsAsDue) {
  auto* a = Building<AliensPlatformLayer>(12);
  ASSERT_NE(a, nullptr);
  Show(13);
  Mark();
  const double before = a->GetConsoleSoundTime();
  Frames(6.1f);
  EXPECT_GT(a->GetConsoleSoundTime(), before) << "the timer restarted";
  EXPECT_GE(a->GetConsoleSoundInterval(), 3);
  EXPECT_LT(a->GetConsoleSoundInterval(), 6);
  EXPECT_EQ(Plays("aliens_console"), 0) << "no bleep under construction";
  a->OnConstructionDone();
  engine::Clock::shared().setFixed(a->GetConsoleSoundTime() - 3600);
  Frame();
  EXPECT_EQ(Plays("aliens_console"), 1);
}

TEST_F(LateKindsTest, TheRobotClanksOncePerCycleOnItsPageAndItsSecondWorkerWalksByItsFeet) {
  auto* r = Building<RobotPlatformLayer>(13);
  ASSERT_NE(r, nullptr);
  Show(14);
  r->OnConstructionDone();
  ASSERT_NE(r->GetExhaustSmoke(true), nullptr);
  ASSERT_NE(r->GetExhaustSmoke(false), nullptr);
  ASSERT_NE(r->GetWorkerA(), nullptr);
  ASSERT_NE(r->GetWorkerB(), nullptr);
  EXPECT_EQ(r->GetTireSmoke(true), nullptr) << "the tyres smoke once the robot works";
  Frames(0.6f);
  ASSERT_NE(r->GetTireSmoke(true), nullptr);
  ASSERT_NE(r->GetTireSmoke(false), nullptr);
  Mark();
  // Five frames of 0.2 s: one clank a second.
  Frames(10);
  EXPECT_GE(Plays("robot_sfx"), 10);
  EXPECT_LE(Plays("robot_sfx"), 11);
  const float ax = r->GetWorkerA()->GetPositionX();
  for (int f = 0; f < 60 * 20; ++f) {
    Frame();
    EXPECT_FLOAT_EQ(r->GetWorkerA()->GetPositionX(), ax);
    EXPECT_GE(r->GetWorkerB()->GetPositionX(), 1000 * u - 1);
    EXPECT_LE(r->GetWorkerB()->GetPositionX(), 1400 * u + 1);
  }
  Show(13);
  Mark();
  Frames(3);
  EXPECT_EQ(Plays("robot_sfx"), 0);
  r->HidePlatformSpecificStuff(true);
  for (bool right : {true, false}) {
    EXPECT_EQ(r->GetExhaustSmoke(right), nullptr);
    EXPECT_EQ(r->GetTireSmoke(right), nullptr);
  }
}

}  // namespace
