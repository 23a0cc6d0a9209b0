// The navigator: where each button leads, the countdowns of the free gift and the video-ad ticket,
// the red dots, the blinking ready buttons and the gear.
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/BridgeLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// These tests open the navigator over a started game, press its items or let frames run, and then
// read labels, images, dots and the current menu id. SetUp starts the game before each test, so
// Main(), Menus() and the clock are ready to be changed. Game values are mostly set before
// opening, because the red dots are worked out at that moment, while the countdowns and the ready
// state follow the game on later frames.
class BridgeLayerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  BridgeLayer* OpenNavigator() { return Open<BridgeLayer>(ToInt(MenuLayerId::Navigator)); }
  // Runs n steps of 1/60 s: 30 make half a second, 62 slightly more than one second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0f / 60);
  }
};

TEST_F(BridgeLayerTest, EveryButtonLeadsToItsScreen) {
  const struct {
    int tag;
    MenuLayerId menu;
  } rows[] = {{BridgeLayer::kTagSettings, MenuLayerId::Settings},
              {BridgeLayer::kTagWorkplace, MenuLayerId::Workplace},
              {BridgeLayer::kTagTown, MenuLayerId::Town},
              {BridgeLayer::kTagBank, MenuLayerId::Bank},
              {BridgeLayer::kTagSpinAndWin, MenuLayerId::SpinAndWin},
              {BridgeLayer::kTagEarnCash, MenuLayerId::VideoAd},
              {BridgeLayer::kTagFreeGift, MenuLayerId::FreeGift},
              {BridgeLayer::kTagQuiz, MenuLayerId::Quiz},
              {BridgeLayer::kTagCloudSave, MenuLayerId::CloudSave}};
  for (const auto& row : rows) {
    // The navigator is opened anew for each row, because the previous press put another menu in
    // its place.
    BridgeLayer* navigator = OpenNavigator();
    Press(navigator, row.tag);
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(row.menu)) << row.tag;
    Menus()->HideOverlayMenu(false);
  }
  // Back closes it; it has no home item.
  BridgeLayer* navigator = OpenNavigator();
  EXPECT_FALSE(navigator->GetHomeMenuItem()->isVisible());
  Press(navigator, FullscreenLayer::kTagBack);
  // -1 means that no overlay menu is open.
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  // The support button writes to the maker.
  navigator = OpenNavigator();
  Press(navigator, BridgeLayer::kTagSupport);
  // Unlike the buttons in the table, this one must leave the navigator as the current menu.
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(MenuLayerId::Navigator));
}

TEST_F(BridgeLayerTest, CountdownsTruncateAndTheGiftTurnsReadyOnTime) {
  Main()->NextFreeGiftTime = Now() + 90.5;
  Main()->VideoAdsTickets = 0;
  // 3725.9 s is 3600 + 2 × 60 + 5.9, so all three units show, and the half second of frames below
  // still leaves more than 3725.
  Main()->VideoAdsAddTicketTimeLeft = 3725.9f;
  BridgeLayer* navigator = OpenNavigator();
  MyMenuItem* gift = navigator->GetItem(BridgeLayer::kTagFreeGift);
  MyMenuItem* earn = navigator->GetItem(BridgeLayer::kTagEarnCash);
  EXPECT_FALSE(gift->isEnabled());
  EXPECT_EQ(gift->GetLabelText(), "Free Gift In:");
  EXPECT_EQ(earn->GetLabelText(), "Earn Cash In:");
  Frames(30);                                  // the entrance ends
  EXPECT_EQ(gift->GetLabel2Text(), "1m 30s");  // 90.5 s, truncated
  EXPECT_EQ(earn->GetLabel2Text(), "1h 2m 5s");
  EXPECT_FLOAT_EQ(gift->GetLabel()->getScale(), 0.8f);

  // A time far ahead (a clock set back) still reads as a bounded time.
  Main()->VideoAdsAddTicketTimeLeft = 1e12f;
  Frames(1);
  // Only a non-empty text is asked for: near 1e12 neighbouring float values lie 65536 apart, so
  // exact seconds have no meaning.
  EXPECT_FALSE(earn->GetLabel2Text().empty());

  // Exactly on time counts as ready.
  engine::Clock::shared().setFixed(Main()->NextFreeGiftTime);
  Frames(1);
  EXPECT_TRUE(gift->isEnabled());
  EXPECT_EQ(gift->GetLabelText(), "Collect Gift");
  EXPECT_EQ(gift->GetLabel2Text(), "");
  // Ready, it blinks orange and blue every half second, but not while held.
  engine::Node* first = gift->getNormalImage();
  int changes = 0;
  // 62 frames last about 1.03 s, enough for about two half-second switches. A switch is seen as a
  // different image node after a frame.
  for (int i = 0; i < 62; ++i) {
    engine::Node* before = gift->getNormalImage();
    Frames(1);
    changes += gift->getNormalImage() != before ? 1 : 0;
  }
  EXPECT_GE(changes, 1);
  EXPECT_LE(changes, 2);
  (void)first;
  // Calling selected() holds the item without activating it, as a full press would. The same 62
  // frames brought at least one switch above, so an unchanged image shows that holding stops the
  // blinking.
  gift->selected();
  engine::Node* held = gift->getNormalImage();
  Frames(62);
  EXPECT_EQ(gift->getNormalImage(), held);
  gift->unselected();
}

TEST_F(BridgeLayerTest, RedDotsShowWhatCanBeCollected) {
  Main()->setSpinAndWinSpinsCount(0);
  Main()->setQuizTicketsCount(12);
  // Oil exactly equal to the exchange price is already enough for the bank's dot, which shows a
  // mark instead of a number.
  Main()->Oil.Set(Main()->GetExchangeOilForCashPrice());
  BridgeLayer* navigator = OpenNavigator();
  EXPECT_FALSE(navigator->GetRedDot(BridgeLayer::kTagSpinAndWin)->isVisible());
  EXPECT_TRUE(navigator->GetRedDot(BridgeLayer::kTagQuiz)->isVisible());
  EXPECT_EQ(navigator->GetRedDotLabel(BridgeLayer::kTagQuiz)->getString(), "12");
  EXPECT_TRUE(navigator->GetRedDot(BridgeLayer::kTagBank)->isVisible());
  EXPECT_EQ(navigator->GetRedDotLabel(BridgeLayer::kTagBank)->getString(), "!");
  EXPECT_FALSE(navigator->GetRedDot(BridgeLayer::kTagWorkplace)->isVisible());
  // 34 points inside the item's top-left corner.
  MyMenuItem* quiz = navigator->GetItem(BridgeLayer::kTagQuiz);
  const engine::Vec2 dot = navigator->GetRedDot(BridgeLayer::kTagQuiz)->getPosition();
  // The item's position is its centre and y grows upwards, so the top-left corner is half a width
  // to the left and half a height up.
  EXPECT_FLOAT_EQ(dot.x, quiz->getPositionX() - quiz->getContentSize().width / 2 + 34);
  EXPECT_FLOAT_EQ(dot.y, quiz->getPositionY() + quiz->getContentSize().height / 2 - 34);

  // Asked again only when the screen opens.
  Main()->setXP(Main()->GetNextBadgeXPWorth());
  Frames(5);
  EXPECT_FALSE(navigator->GetRedDot(BridgeLayer::kTagWorkplace)->isVisible());
  Menus()->HideOverlayMenu(false);
  navigator = OpenNavigator();
  EXPECT_TRUE(navigator->GetRedDot(BridgeLayer::kTagWorkplace)->isVisible());
}

TEST_F(BridgeLayerTest, TheGearPulsesBetweenOneAndAHundredFifteenPercentAndSpins) {
  BridgeLayer* navigator = OpenNavigator();
  // Both start outside the expected range, so the first sampled scale replaces them.
  float lowest = 2, highest = 0;
  for (int i = 0; i < 120; ++i) {
    Frame(1.0f / 60);
    const float s = navigator->GetSettingsGear()->getScale();
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
    EXPECT_GE(navigator->GetSettingsGear()->getRotation(), 0);
    EXPECT_LE(navigator->GetSettingsGear()->getRotation(), 360);
  }
  // The extremes are taken from sampled frames only, so the pulse must land on its end values in
  // some frame, not just come near them.
  EXPECT_FLOAT_EQ(lowest, 1.0f);
  EXPECT_FLOAT_EQ(highest, 1.15f);
}

}  // namespace
