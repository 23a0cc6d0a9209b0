// The main screen's hints in a launched game: the tapping hand and the ready-to-build popup.
#include <cmath>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"

namespace {

// Each test starts from a freshly launched game that has already run one frame, so the hints are
// in place before the first check. The tests set the oil, flags or popup fields directly, let a
// call or further frames act on them, then read back node positions, visibility and sounds.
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
    // Searching backwards from index 0 can match only at the start, so this is a prefix test:
    // "platform_readytobuild" matches whatever extension follows, but not a path with a folder in
    // front.
    for (const auto& call : audio.calls)
      if (call.op == "play" && call.path.rfind(sound, 0) == 0) return true;
    return false;
  }
};

TEST_F(HintsTest, ANewCompanyIsShownTheOilThenTheBuildButtonAndTheHandStopsAfterSevenTaps) {
  MainLayer& m = *Main();
  ASSERT_NE(m.GetHints().hand, nullptr);
  EXPECT_TRUE(m.IsTapOilHandVisible());
  EXPECT_FLOAT_EQ(m.GetHints().hand->getPositionX(), 1100);
  EXPECT_FLOAT_EQ(m.GetHints().hand->getPositionY(), H() / 2 - 180);
  EXPECT_FLOAT_EQ(m.GetHints().hand->getRotation(), 0);
  // Enough oil for the first build: the hand points at the button, turned.
  m.Oil.Set(1000);
  m.ShowTapOilHand();
  auto* derrick = dynamic_cast<PlatformLayer*>(m.GetPlatformLayer(0));
  ASSERT_NE(derrick, nullptr);
  // The hand sits at x = 1108, which puts the ring checked below at 1108 - 146 = 962.
  EXPECT_FLOAT_EQ(m.GetHints().hand->getPositionX(), 768 + 340);
  EXPECT_FLOAT_EQ(m.GetHints().hand->getRotation(), -25);
  EXPECT_NEAR(m.GetHints().hand->getPositionY(),
              derrick->GetLevelUpMenuItemPosition().y - 0.65f * m.GetHints().hand->getContentSize().height,
              0.01);
  EXPECT_FLOAT_EQ(m.GetHints().ring->getPositionX(), m.GetHints().hand->getPositionX() - 146);
  // The tutorial done, the hand taps seven times and goes.
  m.setTapOilTutorialDone(true);
  // The loop ends as soon as the hand hides; the limit of 720 frames, about 12 seconds, keeps a
  // hand that never goes from hanging the test.
  for (int i = 0; i < 60 * 12 && m.IsTapOilHandVisible(); ++i) Frame();
  EXPECT_FALSE(m.IsTapOilHandVisible());
  EXPECT_EQ(m.GetHints().GetHandTaps(), 7);
  EXPECT_FALSE(m.GetHints().ring->isVisible());
}

TEST_F(HintsTest, TheReadyToBuildPopupOpensWithTheNameAndClosesOnArrival) {
  MainLayer& m = *Main();
  auto* offshore = dynamic_cast<PlatformLayer*>(m.GetPlatformLayer(1));
  ASSERT_NE(offshore, nullptr);
  offshore->Unlock();
  m.UpdateAvailablePlatformPages();
  // Arming the popup by hand: the next frame opens it and clears the flag.
  m.GetReadyPopup().pending = true;
  m.GetReadyPopup().targetKind = 1;
  Frame();
  ASSERT_TRUE(m.IsSwipeInfoVisible());
  EXPECT_FALSE(m.GetReadyPopup().pending);
  EXPECT_EQ(m.GetReadyPopup().name->getString(), offshore->GetName(true));
  EXPECT_EQ(m.GetReadyPopup().title->getString(), "READY TO BUILD!");
  EXPECT_TRUE(Played("platform_readytobuild"));
  // The hand swipes from the right to the left and comes back.
  const float start = m.GetReadyPopup().hand->getPositionX();
  for (int i = 0; i < 60; ++i) Frame();
  // This samples the swing once, after about a second, so it depends on the hand still being left
  // of its start then.
  EXPECT_LT(m.GetReadyPopup().hand->getPositionX(), start);
  // Kind 1 lives on page 2, since a platform's page is its kind plus one.
  m.SetSwipeCurrentPage(2, false);
  m.OnPageChanged(false);
  EXPECT_FALSE(m.IsSwipeInfoVisible());
  EXPECT_TRUE(m.GetReadyPopup().suppressed);
  EXPECT_EQ(m.GetReadyPopup().targetKind, -1);
}

}  // namespace
