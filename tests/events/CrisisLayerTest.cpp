// The business crisis: its texts for both kinds, the three ways out and what each leaves behind.
#include "engine/Label.h"
#include "events/CrisisLayer.h"
#include "tests/events/RewardScreensFixture.h"

namespace {

// Each test opens the crisis through OpenCrisis, takes one of its ways out, and then checks the
// state left in Main() and Menus() with ExpectResolved or ExpectPending.
class CrisisLayerTest : public RewardScreensTest {
 protected:
  // The type, id and damage go into Main() before the layer opens, since Open is given only the
  // overlay id, 36.
  CrisisLayer* OpenCrisis(int type, int id, int damage) {
    Main()->setCrisisType(type);
    Main()->setCrisisId(id);
    Main()->setCrisisDamageAmount(damage);
    return Open<CrisisLayer>(36);
  }
  // Resolved: cleared and the next one eight hours ahead.
  void ExpectResolved() {
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
    EXPECT_EQ(Main()->getCrisisType(), 0);
    EXPECT_EQ(Main()->getCrisisId(), -1);
    // 28800 s is 8 * 3600. The comparison allows only for rounding, so Now() must not advance
    // between the resolving step and this check.
    EXPECT_DOUBLE_EQ(Main()->getCrisisOccurrenceTime(), Now() + 28800);
  }
  void ExpectPending(int type) {
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 36);
    EXPECT_EQ(Main()->getCrisisType(), type);
    EXPECT_DOUBLE_EQ(Main()->getCrisisOccurrenceTime(), Now() + 1e6);
  }
};

TEST_F(CrisisLayerTest, TextsByKindIdAndDamage) {
  const struct {
    int type, id, damage;
    const char* title;
    const char* consequence;
  } rows[] = {
      {2, 4, 4, "WORLD ECONOMY CRISIS!", "Lose 1/5 of your oil!"},
      {2, 8, 1, "POLITICS!", "Lose 1/2 of your oil!"},
      {1, 0, 0, "FIRE!", "Lose all oil produced by oil derrick!"},
      {1, 4, 2, "MALWARE!", "Lose 1/3 of oil produced in headquarters!"},
      {1, 13, 4, "BUG IN THE AI!", "Lose 1/5 of oil produced by the robot!"},
      // Any type but the company-wide one reads as a platform's.
      {3, 12, 3, "PROTEST!", "Lose 1/4 of oil produced by alines!"},
  };
  // A damage of n costs 1/(n + 1): 4 gives "1/5", 1 gives "1/2", and 0 for a platform gives "all".
  // Each overlay is hidden before the next row opens its own.
  for (const auto& row : rows) {
    CrisisLayer* crisis = OpenCrisis(row.type, row.id, row.damage);
    ASSERT_TRUE(crisis);
    EXPECT_EQ(crisis->GetTitleLabel()->getString(), row.title);
    EXPECT_EQ(crisis->GetConsequenceLabel()->getString(), row.consequence);
    Menus()->HideOverlayMenu(false);
  }
  EXPECT_EQ(CrisisLayer::GetDescriptionText(2, 6),
            "A drastic drop in oil prices caused big damage to our production.");
  EXPECT_EQ(CrisisLayer::GetTitleText(1, 14), "");
  // Damage 0 has a text for type 1 (the FIRE! row) but none for type 2.
  EXPECT_EQ(CrisisLayer::GetConsequenceText(2, 0, 0), "");
  EXPECT_GE(Played("crisis"), 6);
}

TEST_F(CrisisLayerTest, AcceptTakesTheLossOfItsKind) {
  Main()->Oil.Set(1000);
  CrisisLayer* crisis = OpenCrisis(2, 3, 4);
  // No back item: the crisis is only left through its choices.
  EXPECT_FALSE(crisis->GetBackMenuItem()->isVisible());
  Press(crisis, CrisisLayer::kTagAccept);
  // Damage 4 takes a fifth: 1000 - 200 = 800.
  EXPECT_EQ(Main()->Oil.ToU64(), 800u);
  ExpectResolved();
  EXPECT_EQ(Played("crisis_end"), 1);
}

TEST_F(CrisisLayerTest, SkipForCashNeedsFive) {
  // One short of the price: the press must bring up the dialog and take nothing.
  Main()->Cash = 4;
  CrisisLayer* crisis = OpenCrisis(1, 2, 0);
  Press(crisis, CrisisLayer::kTagSkipForCash);
  EXPECT_TRUE(crisis->IsNotEnoughCashDialogVisible());
  EXPECT_EQ(Main()->Cash, 4);
  ExpectPending(1);
  crisis->HideNotEnoughCashDialog();
  for (int i = 0; i < 60; ++i) Frame();
  Main()->Cash = 5;
  Press(crisis, CrisisLayer::kTagSkipForCash);
  EXPECT_EQ(Main()->Cash, 0);
  ExpectResolved();
}

TEST_F(CrisisLayerTest, OnlyItsOwnWatchedVideoSkipsIt) {
  ReadyVideoAds* ads = InstallVideoAds();
  CrisisLayer* crisis = OpenCrisis(2, 1, 2);
  // An outcome of a video it did not ask for changes nothing.
  crisis->OnVideoAdVideoCompleted(false);
  // The same two calls resolve the crisis at the end of this test; only the missing press before
  // them makes the difference here.
  crisis->OnVideoAdDidHide();
  ExpectPending(2);
  Press(crisis, CrisisLayer::kTagSkipByVideo);
  EXPECT_EQ(ads->shown, 1);
  // With true the video does not count, and that request is used up: the button is pressed again
  // before the next outcome.
  crisis->OnVideoAdVideoCompleted(true);
  crisis->OnVideoAdDidHide();
  ExpectPending(2);
  Press(crisis, CrisisLayer::kTagSkipByVideo);
  crisis->OnVideoAdVideoCompleted(false);
  // Checked before the hide call, so the completion itself must record the time.
  EXPECT_DOUBLE_EQ(Main()->getVideoAdWatchedLastTime(), Now());
  crisis->OnVideoAdDidHide();
  ExpectResolved();
}

}  // namespace
