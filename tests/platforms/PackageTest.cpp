// The parachuted package on its own: drift, drop, landing, the 5 s timeout and two crossings.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkFixture.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platforms/Package.h"

namespace {

class PackageTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Manager();
    const auto& paths = engine::Files::shared().searchPaths();
    if (std::find(paths.begin(), paths.end(), "graphics") == paths.end())
      engine::Files::shared().addSearchPath("graphics");
    package = Package::create();
    package->Setup(page.get(), 27, nullptr);
  }
  // Steps of 1/60 s while the package is in the state; false once it has finished.
  bool RunWhile(PackageState state) {
    for (int i = 0; i < 60 * 60 && package->GetState() == state; ++i)
      if (!package->Tick(1.0f / 60)) return false;
    return true;
  }
  // Steps of 1/60 s for the given time; false once the package has finished.
  bool Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
      if (!package->Tick(1.0f / 60)) return false;
    return true;
  }
  engine::RefPtr<engine::Node> page = engine::Node::create();
  engine::RefPtr<Package> package;
};

TEST_F(PackageTest, TapDropsTheBoxWhichLandsAndVanishesWithoutATapAfterFiveSeconds) {
  EXPECT_EQ(package->GetState(), PackageState::Parachuting);
  float startX = package->GetPositionX();
  ASSERT_TRUE(Run(1));
  EXPECT_NEAR(package->GetPositionX() - startX, 100, 2);  // drifts right at 100 a second
  package->OnTouched();
  EXPECT_EQ(package->GetState(), PackageState::Falling);
  EXPECT_EQ(package->GetRotation(), 0);
  package->OnTouched();  // a tap while falling is ignored
  EXPECT_EQ(package->GetState(), PackageState::Falling);
  ASSERT_TRUE(RunWhile(PackageState::Falling));
  EXPECT_EQ(package->GetState(), PackageState::Landed);
  EXPECT_TRUE(Run(4.9f));
  EXPECT_EQ(package->GetState(), PackageState::Landed);
  ASSERT_TRUE(RunWhile(PackageState::Landed));
  EXPECT_EQ(package->GetState(), PackageState::Done);
  EXPECT_NEAR(package->GetStateTime(), 0, 0.02);
  EXPECT_FALSE(Run(1));  // the box fades out and the package ends
}

TEST_F(PackageTest, TapOnTheLandedBoxBurstsItOpen) {
  package->OnTouched();
  ASSERT_TRUE(RunWhile(PackageState::Falling));
  ASSERT_EQ(package->GetState(), PackageState::Landed);
  package->OnTouched();
  EXPECT_EQ(package->GetState(), PackageState::Opening);
  ASSERT_TRUE(RunWhile(PackageState::Opening));
  ASSERT_NE(package->GetRewardLabel(), nullptr);
  EXPECT_EQ(package->GetState(), PackageState::Rewarded);
  EXPECT_TRUE(package->GetRewardLabel()->isVisible());
  EXPECT_EQ(package->GetRewardKind(), 0);  // the first package of a company pays oil
}

TEST_F(PackageTest, NeverTappedItCrossesTwiceThenLeavesOnTheRight) {
  bool turned = false;
  float lastX = package->GetPositionX();
  int frames = 0;
  while (package->Tick(1.0f / 60) && ++frames < 60 * 120) {
    if (package->GetPositionX() < lastX) turned = true;
    lastX = package->GetPositionX();
  }
  EXPECT_TRUE(turned);
  EXPECT_LT(frames, 60 * 120);
  EXPECT_GT(package->GetPositionX(), 768);
}

}  // namespace
