// Welcome back: the time away, the oil, the broken platforms and the Daily Double's video.
#include <memory>
#include <vector>

#include "engine/Label.h"
#include "events/WelcomeBackLayer.h"
#include "game/GameParts.h"
#include "tests/events/RewardScreensFixture.h"

namespace {

// Shows the welcome screen, overlay 25, with a chosen absence, amount of oil and set of platform
// states.
class WelcomeBackLayerTest : public RewardScreensTest {
 protected:
  WelcomeBackLayer* Welcome(double seconds, const char* oil) {
    auto* welcome = Screen<WelcomeBackLayer>(25);
    BigNumber amount;
    amount.SetFromDecimal(oil);
    // The figures are handed over before the menu is shown, so the screen opens with them.
    welcome->SetDeltaTimeAndOil(seconds, amount);
    Menus()->ShowMenu(25);
    return welcome;
  }
  // Platforms beyond the given list become Locked, so nothing is left over from an earlier row.
  void SetStates(const std::vector<int>& states) {
    for (int kind = 0; kind < kPlatformKindCount; ++kind) {
      platforms_[kind]->state = kind < int(states.size()) ? states[kind] : Locked;
    }
  }
};

TEST_F(WelcomeBackLayerTest, TimeAwayAndBrokenPlatformsUpToTheFirstUnbuilt) {
  // In the first row five platforms stand before the locked one, and only the NeedsRebuild one is
  // reported: one under construction adds to the total but not to the broken. In the last row
  // ReadyToBuild ends the count after one platform.
  const struct {
    std::vector<int> states;
    const char* line;
  } rows[] = {
      {{Working, Working, NeedsRebuild, UnderConstruction, Working, Locked},
       "1 of 5 platforms are not working"},
      {{Working, Working, Working, Working, Working, Locked}, nullptr},
      // Beyond the first platform not built nothing counts.
      {{NeedsRebuild, ReadyToBuild, NeedsRebuild, Locked}, "1 of 1 platforms are not working"},
  };
  for (const auto& row : rows) {
    SetStates(row.states);
    WelcomeBackLayer* welcome = Welcome(3725, "123456");
    // 3725 s = 1 * 3600 + 2 * 60 + 5. The units keep their plural form even for one.
    EXPECT_EQ(welcome->GetTimeAwayLabel()->getString(), "0 days, 1 hours, 2 mins, 5 secs");
    EXPECT_EQ(welcome->GetBrokenPlatformsLabel()->isVisible(), row.line != nullptr);
    EXPECT_EQ(welcome->GetRebuildLabel()->isVisible(), row.line != nullptr);
    if (row.line) {
      EXPECT_EQ(welcome->GetBrokenPlatformsLabel()->getString(), row.line);
    }
    Menus()->HideOverlayMenu(false);
  }
}

TEST_F(WelcomeBackLayerTest, TheDailyDoublePaysTheSameOilOnceForAWatchedVideo) {
  ReadyVideoAds* ads = InstallVideoAds();
  // One second more than the 7200 s wait, so the offer is open.
  Main()->LastDailyDoubleTime = Now() - 7201;
  Main()->Oil.Set(1000);
  WelcomeBackLayer* welcome = Welcome(600, "12345");
  ASSERT_TRUE(welcome->GetDailyDoubleItem()->isVisible());
  ASSERT_TRUE(welcome->GetDailyDoubleItem()->isEnabled());
  // A skipped video pays nothing and leaves the offer.
  Press(welcome, WelcomeBackLayer::kTagDailyDouble);
  welcome->OnVideoAdVideoCompleted(true);
  welcome->OnVideoAdDidHide();
  // Still the starting amount: neither showing the screen nor the skipped video has added oil.
  EXPECT_EQ(Main()->Oil.ToString(), "1000");
  EXPECT_TRUE(welcome->GetDailyDoubleItem()->isVisible());
  Press(welcome, WelcomeBackLayer::kTagDailyDouble);
  EXPECT_EQ(ads->shown, 2);
  welcome->OnVideoAdVideoCompleted(false);
  welcome->OnVideoAdDidHide();
  // 1000 plus the 12345 of the time away, paid at the hide after a watched video.
  EXPECT_EQ(Main()->Oil.ToString(), "13345");
  // The payment stamps the current time, from which the next wait is measured.
  EXPECT_DOUBLE_EQ(Main()->LastDailyDoubleTime, Now());
  EXPECT_FALSE(welcome->GetDailyDoubleItem()->isVisible());
  EXPECT_EQ(welcome->GetExtraAmountLabel()->getString(), " " + welcome->GetOilAmountLabel()->getString());
  EXPECT_EQ(Played("dailydouble"), 1);
  // A second hide pays nothing more.
  welcome->OnVideoAdDidHide();
  EXPECT_EQ(Main()->Oil.ToString(), "13345");
  Menus()->HideOverlayMenu(false);
  // Within 7200 s of the last one there is no offer.
  engine::Clock::shared().setFixed(Now() + 7200);
  EXPECT_FALSE(Welcome(600, "12345")->GetDailyDoubleItem()->isVisible());
  Menus()->HideOverlayMenu(false);
  engine::Clock::shared().setFixed(Now() + 1);
  EXPECT_TRUE(Welcome(600, "12345")->GetDailyDoubleItem()->isVisible());
}

}  // namespace
