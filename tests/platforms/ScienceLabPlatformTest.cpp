// The science lab's experiment: the lights blinking once the lab has grown, the fluid bubbling in
// its back-and-forth frames, the wires stretching with the hanging worker, and the lab's sounds
// only on its page.
#include <cmath>
#include <string>

#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platforms/Characters.h"
#include "platforms/ScienceLabPlatformLayer.h"
#include "platforms/Worker.h"
#include "tests/platforms/KindFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ScienceLabPlatformTest : public KindTest<ScienceLabPlatformLayer, 9> {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    if (HasFatalFailure()) return;
    lab = platform;
    ASSERT_NE(lab->GetLab(), nullptr);
  }
  // The number of the fluid frame the top shows, 0 for none.
  int FluidFrame() const {
    for (int i = 1; i <= 5; ++i)
      if (lab->GetFluidTop()->getTexture() ==
          engine::TextureCache::shared().addImage("platform_10_experiment_fluid" + std::to_string(i) +
                                                  ".png"))
        return i;
    return 0;
  }

  ScienceLabPlatformLayer* lab = nullptr;
};

TEST_F(ScienceLabPlatformTest, TheLightsBlinkAfterTheGrowTheFluidBubblesAndTheWorkerBobsOnTheWires) {
  EXPECT_FALSE(lab->GetLab()->isVisible());
  Build();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(lab->GetSquare(i)->isVisible());
    EXPECT_GE(lab->GetSquareTimer(i), 0.5f);
    EXPECT_LT(lab->GetArrowTimer(i), 1.5f);
  }
  // While the lab grows the lights stay on and the wires stay as they are.
  float t = 0;
  while (lab->GetLab()->getNumberOfRunningActions() > 0 && t < 2) {
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(lab->GetSquare(i)->isVisible() && lab->GetArrow(i)->isVisible());
    Frame();
    t += kFrame;
  }
  EXPECT_NEAR(t, 0.5f, 2 * kFrame);
  // Each light then stays 0.5 to 1.5 s in one state.
  float since[8] = {};
  bool was[8];
  for (int i = 0; i < 8; ++i) was[i] = true;
  int toggles = 0;
  std::vector<int> frames;
  float low = 2, high = 0, wiresLow = 2, wiresHigh = 0;
  Worker* worker = lab->GetWorker();
  ASSERT_NE(worker, nullptr);
  engine::Sprite* wires = lab->GetWires();
  for (int f = 0; f < 60 * 6; ++f) {
    Frame();
    for (int i = 0; i < 8; ++i) {
      engine::Sprite* light = i < 4 ? lab->GetSquare(i) : lab->GetArrow(i - 4);
      since[i] += kFrame;
      if (light->isVisible() == was[i]) continue;
      was[i] = light->isVisible();
      if (toggles++ >= 8) {  // the first toggles end the timers of the grow
        low = std::min(low, since[i]);
        high = std::max(high, since[i]);
      }
      since[i] = 0;
    }
    if (frames.empty() || frames.back() != FluidFrame()) frames.push_back(FluidFrame());
    float s = wires->getScaleY();
    wiresLow = std::min(wiresLow, s);
    wiresHigh = std::max(wiresHigh, s);
    ASSERT_NEAR(worker->GetPositionY(),
                std::round(wires->getPositionY() - s * wires->getContentSize().height - 248), 1.0f);
    ASSERT_EQ(worker->GetPose(), 26);
    ASSERT_FALSE(worker->GetBody()->isFlippedX());
  }
  EXPECT_GT(toggles, 16);
  EXPECT_GE(low, 0.5f - 2 * kFrame);
  EXPECT_LE(high, 1.5f + 2 * kFrame);
  // The fluid top runs 1, 2, 3, 4, 5, 4, 3, 2 and again, a frame each 0.2 s.
  ASSERT_GE(frames.size(), 12u);
  const std::vector<int> cycle = {1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4};
  EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 12), cycle);
  // The wires stretch 5 % in a second and contract in the next.
  EXPECT_FLOAT_EQ(wiresLow, 1.0f);
  EXPECT_FLOAT_EQ(wiresHigh, 1.05f);
  // Not working: the hanging worker stays where he was.
  lab->SetState(NeedsRebuild);
  float y = worker->GetPositionY();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(worker->GetPositionY(), y);
  EXPECT_FALSE(lab->GetLab()->isVisible());
}

TEST_F(ScienceLabPlatformTest, TheBubblesAndComputersAreHeardOnlyOnThePageAndWhatFellDueComesOnItsReturn) {
  Build();
  ShowPage(1);
  Mark();
  for (int i = 0; i < 60 * 16; ++i) Frame();
  EXPECT_EQ(Plays("scilab"), 0);
  ShowPage(10);
  Frame();
  EXPECT_EQ(Plays("scilab_bubbles"), 1);
  EXPECT_EQ(Plays("scilab_computer"), 1);
  EXPECT_GE(lab->GetBubbleSoundInterval(), 5);
  EXPECT_LT(lab->GetComputerSoundInterval(), 15);
  Mark();
  for (int i = 0; i < 60 * 31; ++i) Frame();
  EXPECT_GE(Plays("scilab_bubbles"), 2);  // 5 to 15 s apart
  EXPECT_LE(Plays("scilab_bubbles"), 6);
  // A clock set back counts as due.
  Mark();
  engine::Clock::shared().setFixed(Now() - 3600);
  Frame();
  EXPECT_EQ(Plays("scilab_bubbles"), 1);
  EXPECT_EQ(Plays("scilab_computer"), 1);
}

// Every page's sky, ground bands, backdrop and clouds are made once: a second set would stand
// still under the drifting clouds and take draws meant for the kind's own timers.
TEST_F(ScienceLabPlatformTest, EveryPageHoldsOneBackdropAndOneOfEachCloud) {
  for (int kind = 0; kind < 14; ++kind) {
    auto* page = dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(kind));
    ASSERT_NE(page, nullptr) << kind;
    const PlatformSceneryNodes& scenery = page->GetScenery();
    for (engine::Sprite* shared : {scenery.backdrop, scenery.cloudSmall.sprite, scenery.cloudBig.sprite}) {
      ASSERT_NE(shared, nullptr) << kind;
      int copies = 0;
      for (engine::Node* child : page->GetPageParent()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
            sprite && sprite->getTexture() == shared->getTexture())
          ++copies;
      EXPECT_EQ(copies, 1) << "kind " << kind;
    }
  }
}

}  // namespace
