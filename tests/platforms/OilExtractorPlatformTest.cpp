// The oil extractor's machine: its dial needles sweeping and turning back at their bounds, the pump
// held still while it grows, the oil drop's cycle, the wave display and the sounds on the page.
#include <cmath>

#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "framework/MySprite.h"
#include "platforms/OilExtractorPlatformLayer.h"
#include "tests/platforms/KindFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class OilExtractorPlatformTest : public KindTest<OilExtractorPlatformLayer, 8> {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    if (HasFatalFailure()) return;
    extractor = platform;
    ASSERT_NE(extractor->GetPump(), nullptr);
  }

  OilExtractorPlatformLayer* extractor = nullptr;
};

TEST_F(OilExtractorPlatformTest, TheDialNeedlesSweepAtOnceAndTurnBackExactlyAtTheirBoundsWithANewSpeed) {
  Build();
  const auto& a = extractor->GetDialNeedle(0);
  const auto& b = extractor->GetDialNeedle(1);
  EXPECT_FLOAT_EQ(b.sprite->getRotation(), 180);  // the second needle points the other way
  EXPECT_GE(a.speed, 90);
  EXPECT_LT(a.speed, 180);
  EXPECT_GE(b.speed, 60);
  EXPECT_LT(b.speed, 180);
  float a0 = a.sprite->getRotation(), b0 = b.sprite->getRotation();
  float expectA = a0 + kFrame * a.speed * a.direction;
  Frame();
  // They move while the machine is still growing; the pump's pointer waits for the pump.
  EXPECT_GT(extractor->GetPump()->getNumberOfRunningActions(), 0);
  EXPECT_NEAR(a.sprite->getRotation(), expectA, 1e-3);
  EXPECT_NE(b.sprite->getRotation(), b0);
  EXPECT_FLOAT_EQ(extractor->GetPumpPointer().sprite->getRotation(), 0);
  int clampsA = 0, clampsB = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    float before = a.direction;
    Frame();
    float ra = a.sprite->getRotation(), rb = b.sprite->getRotation();
    ASSERT_GE(ra, -90);
    ASSERT_LE(ra, 90);
    ASSERT_GE(rb, 90);
    ASSERT_LE(rb, 270);
    if (ra == 90 || ra == -90) {
      ++clampsA;
      EXPECT_EQ(a.direction, ra > 0 ? -1 : 1);
      EXPECT_NE(a.direction, before);
      EXPECT_GE(a.speed, 120);  // a turn at a bound draws 120 to 180 degrees a second
      EXPECT_LT(a.speed, 180);
      EXPECT_GE(a.timer, 0.5f);
      EXPECT_LT(a.timer, 1.5f);
    }
    if (rb == 90 || rb == 270) {
      ++clampsB;
      EXPECT_EQ(b.direction, rb > 180 ? -1 : 1);
      EXPECT_GE(b.speed, 60);  // and 60 to 90 for the second needle
      EXPECT_LT(b.speed, 90);
    }
  }
  EXPECT_GT(clampsA, 0);
  EXPECT_GT(clampsB, 0);
  // The pump bobs 6 units about its place and its pointer swings within 90 degrees either side.
  const float base = extractor->GetExtractor()->getPositionY() + 402;
  EXPECT_LE(std::abs(extractor->GetPump()->getPositionY() - base), 6.0f);
  EXPECT_NEAR(extractor->GetPumpPointer().sprite->getPositionY(), extractor->GetPump()->getPositionY() - 18,
              1e-3);
  EXPECT_LE(std::abs(extractor->GetPumpPointer().sprite->getRotation()), 90);
  for (int i = 0; i < 2; ++i) {
    float r = extractor->GetSmallPointer(i)->getRotation();
    EXPECT_TRUE(r == -40 || r == 0 || r == 40) << r;
  }
}

TEST_F(OilExtractorPlatformTest,
       TheOilDropShowsASecondAfterThePumpHasGrownFallsAndComesBackAfterOneAndAHalf) {
  Build();
  engine::Sprite* drop = extractor->GetOilDrop();
  const float extY = extractor->GetExtractor()->getPositionY();
  float t = 0;
  while (extractor->GetPump()->getNumberOfRunningActions() > 0 && t < 2) {
    Frame();
    t += kFrame;
  }
  EXPECT_NEAR(t, 0.5f, 2 * kFrame);  // the pump's grow
  float wait = 0;
  while (!drop->isVisible() && wait < 3) {
    Frame();
    wait += kFrame;
  }
  EXPECT_NEAR(wait, 1.0f, 2 * kFrame);
  EXPECT_FLOAT_EQ(drop->getPositionY(), extY + 220);
  EXPECT_LT(drop->getScale(), 0.2f);
  float swell = 0;
  while (drop->getNumberOfRunningActions() > 0 && swell < 1) {
    Frame();
    swell += kFrame;
  }
  EXPECT_NEAR(swell, 0.2f, 2 * kFrame);
  // It falls from the frame its swell ends, faster and faster: 100 units a second, gaining 400 a
  // second.
  float y0 = drop->getPositionY();
  EXPECT_NEAR(y0, extY + 220 - (100 + 400 * kFrame) * kFrame, 1e-3);
  Frame();
  float y1 = drop->getPositionY();
  EXPECT_NEAR((y0 - y1) - (extY + 220 - y0), 400 * kFrame * kFrame, 1e-3);
  float fall = 0;
  while (drop->isVisible() && fall < 3) {
    Frame();
    fall += kFrame;
  }
  EXPECT_FALSE(drop->isVisible());
  EXPECT_LE(drop->getPositionY(), extY + drop->getContentSize().height);
  float next = 0;
  while (!drop->isVisible() && next < 3) {
    Frame();
    next += kFrame;
  }
  EXPECT_NEAR(next, 1.5f, 2 * kFrame);
}

TEST_F(OilExtractorPlatformTest, TheEngineWavesAndNoisesAreHeardOnlyOnThePage) {
  ShowPage(9);
  // The page is shown but nothing works: the noise timer restarts without a sound.
  Mark();
  for (int i = 0; i < 60 * 11; ++i) Frame();
  EXPECT_EQ(Plays("oil_extractor"), 0);
  EXPECT_EQ(extractor->GetAudioId(), -1);
  Build();
  EXPECT_NE(extractor->GetAudioId(), -1);
  EXPECT_EQ(Plays("oil_extractor_engine"), 1);
  Mark();
  // The display scrolls 73 units to and fro at 200 a second; each return to the start is heard.
  MySprite* display = extractor->GetWaveDisplay();
  EXPECT_FLOAT_EQ(display->getTextureRect().size.width, 156);
  float high = 0;
  for (int i = 0; i < 60 * 3; ++i) {
    Frame();
    high = std::max(high, extractor->GetWaveOffset());
    EXPECT_FLOAT_EQ(display->getTextureRect().origin.x, extractor->GetWaveOffset());
  }
  EXPECT_FLOAT_EQ(high, 73);
  EXPECT_EQ(Plays("oil_extractor_waves"), 4);  // every 0.73 s
  ShowPage(1);
  EXPECT_EQ(extractor->GetAudioId(), -1);
  Mark();
  for (int i = 0; i < 60 * 11; ++i) Frame();
  EXPECT_EQ(Plays("oil_extractor"), 0);
  // Back on the page: the hum again, and a noise that fell due meanwhile comes at once.
  ShowPage(9);
  Frame();
  EXPECT_EQ(Plays("oil_extractor_engine"), 1);
  EXPECT_EQ(Plays("oil_extractor") - Plays("oil_extractor_"), 1);  // one of the five noises
  EXPECT_GE(extractor->GetNoiseInterval(), 5);
  EXPECT_LT(extractor->GetNoiseInterval(), 10);
  // A clock set back counts as due.
  Frame();
  Mark();
  engine::Clock::shared().setFixed(Now() - 3600);
  Frame();
  EXPECT_EQ(Plays("oil_extractor") - Plays("oil_extractor_"), 1);
}

// A new company started on the extractor's page: its hum ends with the work, not at the next page
// change (a platform of level 0 hears of none).
TEST_F(OilExtractorPlatformTest, ANewCompanyStartedOnThePageSilencesTheHum) {
  ShowPage(9);
  Build();
  ASSERT_NE(extractor->GetAudioId(), -1);
  Main()->Reset();
  EXPECT_EQ(extractor->GetAudioId(), -1);
  ShowPage(9);
  EXPECT_EQ(extractor->GetAudioId(), -1);
}

}  // namespace
