// The rating prompt: "Rate Game" calls the review service once and closes the prompt in the same
// tap; back closes it without the review service.
#include "screens/RateGameLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class RateGameLayerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
    Menus()->HideOverlayMenu(false);
  }
};

TEST_F(RateGameLayerTest, RateCallsTheReviewServiceOnceAndBackOnlyCloses) {
  auto* prompt = Open<RateGameLayer>(41);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetPromiseLabel()->getString(), "Your workers will love you!");
  Press(prompt, 0);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(fakeKit.count("rate"), 0);
  EXPECT_EQ(Played("btn_back_tap"), 1);
  Open<RateGameLayer>(41);
  Press(prompt, RateGameLayer::kTagRate);
  EXPECT_EQ(fakeKit.count("rate"), 1);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

}  // namespace
