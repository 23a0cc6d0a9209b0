// The main screen's hints in a launched game: the tapping hand and the ready-to-build popup.
#include <cmath>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"

namespace {

class HintsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
  }
  float H() const { return engine::Window::shared().visibleSize().height; }
  bool Played(const std::string& sound) const {
    for (const auto& call : audio.calls)
      if (call.op == "play" && call.path.rfind(sound, 0) == 0) return true;
    return false;
  }
};

TEST_F(HintsTest, ANewCompanyIsShownTheOilThenTheBuildButtonAndTheHandStopsAfterSevenTaps) {
  MainLayer& m = *Main();
  ASSERT_NE(m.tapHand, nullptr);
  EXPECT_TRUE(m.IsTapOilHandVisible());
  EXPECT_FLOAT_EQ(m.tapHand->getPositionX(), 1100);
  EXPECT_FLOAT_EQ(m.tapHand->getPositionY(), H() / 2 - 180);
  EXPECT_FLOAT_EQ(m.tapHand->getRotation(), 0);
  // Enough oil for the first build: the hand points at the button, turned.
  m.Oil.Set(1000);
  m.ShowTapOilHand();
  auto* derrick = dynamic_cast<PlatformLayer*>(m.GetPlatformLayer(0));
  ASSERT_NE(derrick, nullptr);
  EXPECT_FLOAT_EQ(m.tapHand->getPositionX(), 768 + 340);
  EXPECT_FLOAT_EQ(m.tapHand->getRotation(), -25);
  EXPECT_NEAR(m.tapHand->getPositionY(),
              derrick->GetLevelUpMenuItemPosition().y - 0.65f * m.tapHand->getContentSize().height, 0.01);
  EXPECT_FLOAT_EQ(m.tapRing->getPositionX(), m.tapHand->getPositionX() - 146);
  // The tutorial done, the hand taps seven times and goes.
  m.setTapOilTutorialDone(true);
  for (int i = 0; i < 60 * 12 && m.IsTapOilHandVisible(); ++i) Frame();
  EXPECT_FALSE(m.IsTapOilHandVisible());
  EXPECT_EQ(m.tapHandTaps, 7);
  EXPECT_FALSE(m.tapRing->isVisible());
}

TEST_F(HintsTest, TheReadyToBuildPopupOpensWithTheNameAndClosesOnArrival) {
  MainLayer& m = *Main();
  auto* offshore = dynamic_cast<PlatformLayer*>(m.GetPlatformLayer(1));
  ASSERT_NE(offshore, nullptr);
  offshore->Unlock();
  m.UpdateAvailablePlatformPages();
  m.swipeInfoPending = true;
  m.swipeInfoTargetKind = 1;
  Frame();
  ASSERT_TRUE(m.IsSwipeInfoVisible());
  EXPECT_FALSE(m.swipeInfoPending);
  EXPECT_EQ(m.swipeInfoName->getString(), offshore->GetName(true));
  EXPECT_EQ(m.swipeInfoTitle->getString(), "READY TO BUILD!");
  EXPECT_TRUE(Played("platform_readytobuild"));
  // The hand swipes from the right to the left and comes back.
  const float start = m.swipeInfoHand->getPositionX();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_LT(m.swipeInfoHand->getPositionX(), start);
  m.SetSwipeCurrentPage(2, false);
  m.OnPageChanged(false);
  EXPECT_FALSE(m.IsSwipeInfoVisible());
  EXPECT_TRUE(m.swipeInfoSuppressed);
  EXPECT_EQ(m.swipeInfoTargetKind, -1);
}

}  // namespace
