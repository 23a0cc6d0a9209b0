// The settings and more-games screens: rows and items under the finger, the switches and what they
// store, scrolling with its limits and spring, the credits and the reset confirmation, and the
// store page's waiting state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/Touch.h"
#include "game/MainLayer.h"
#include "host/CallLog.h"
#include "host/Links.h"
#include "screens/MoreGamesLayer.h"
#include "screens/ScrollColumn.h"
#include "screens/SettingsLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Shared base of the settings and more-games tests. Touches go straight to the screen's onTouch
// methods rather than through the window, so a test may aim at a point that is not in view. Time
// passes only in the frames a test runs itself.
class ScrollScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
    // Links are collected in `opened`, in the order they were asked for. The handler is set after
    // the launch and holds `this`.
    host::setLinkHandler([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    // The handler goes first because it captures this fixture, which is destroyed after the test.
    // The overlay is then closed while the game behind Menus() is still up, before the base class
    // tears it down.
    host::setLinkHandler(nullptr);
    Menus()->HideOverlayMenu(false);
    ScreensTest::TearDown();
  }
  // A finger down at `at`, moved by (dx, dy) in steps, then lifted; frames of dt between the moves.
  void Drag(MenuLayer* screen, engine::Vec2 at, engine::Vec2 by, int steps = 8, float dt = 0) {
    // With the default dt of 0 no frame runs during the gesture, so the screen sees a move that
    // took no time and starts no fling. Pass a dt to give the drag a speed.
    touch = engine::Touch{};
    touch.location = touch.previous = touch.start = at;
    // A screen that refuses the touch gets no move and no end, as a real touch would behave.
    if (!screen->onTouchBegan(&touch)) return;
    for (int i = 1; i <= steps; ++i) {
      if (dt > 0) Frame(dt);
      touch.previous = touch.location;
      // Each point is worked out from `at` rather than added to the last one, so the final step
      // lands on at + by without piled-up rounding.
      touch.location = at + engine::Vec2{by.x * float(i) / float(steps), by.y * float(i) / float(steps)};
      screen->onTouchMoved(&touch);
    }
    screen->onTouchEnded(&touch);
  }
  // Zero steps skip the loop, and with it the division by `steps`: the screen gets a began and an
  // ended at the same point.
  void Tap(MenuLayer* screen, engine::Vec2 at) { Drag(screen, at, {0, 0}, 0); }
  // A member because the screen is handed its address, and because some tests send the phases
  // themselves.
  engine::Touch touch;
  std::vector<std::string> opened;
};

// --- settings ---

class SettingsScreenTest : public ScrollScreenTest {
 protected:
  void SetUp() override {
    ScrollScreenTest::SetUp();
    settings = Open<SettingsLayer>(4);
    ASSERT_NE(settings, nullptr);
  }
  // The middle of a row in touch coordinates. Rows are 260 high and hang down from the panel's y,
  // so row 3 is 260 * 3 + 130 = 910 below it. The panel's position is read at the call: ask again
  // after a scroll instead of keeping the result.
  engine::Vec2 Row(int row) const {
    const engine::Sprite* panel = settings->GetContentPanel();
    return {panel->getPositionX() + 700, panel->getPositionY() - (260.0f * float(row) + 130)};
  }
  float PanelY() const { return settings->GetContentPanel()->getPositionY(); }
  SettingsLayer* settings = nullptr;
};

TEST_F(SettingsScreenTest, TheTwelveRowsOpenAtTheTopBelowTheHead) {
  EXPECT_FLOAT_EQ(PanelY(), 2048 - 218);
  EXPECT_EQ(settings->GetRowLabel(0)->getString(), "Leaderboard");
  EXPECT_EQ(settings->GetRowLabel(9)->getString(), "Reset game progress");
  EXPECT_EQ(settings->GetRowLabel(11)->getString(), "Credits");
  EXPECT_FLOAT_EQ(settings->GetRowLabel(3)->getPositionY(), 2048 - 218 - 910);
  EXPECT_EQ(settings->GetTitleLabel()->getString(), "SETTINGS");
}

TEST_F(SettingsScreenTest, ATapOnSoundsSwitchesItOffAndAgainOnWithBackKnobAndStore) {
  engine::Sprite* back = settings->GetRowRightItem(SettingsLayer::kRowSounds);
  engine::Sprite* knob = settings->GetSwitchHandle(SettingsLayer::kRowSounds);
  const float onX = knob->getPositionX();
  EXPECT_EQ(back->getColor(), (engine::Color3B{57, 141, 227}));
  Tap(settings, Row(SettingsLayer::kRowSounds));
  EXPECT_FALSE(GameManager::Instance()->IsSoundsOn());
  // The default passed to Get is the opposite of the value expected, here and below, so a switch
  // that stored nothing fails the test.
  EXPECT_FALSE(store.Get("SoundsOn", true));
  EXPECT_EQ(back->getColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_LT(knob->getPositionX(), onX);
  Tap(settings, Row(SettingsLayer::kRowSounds));
  EXPECT_TRUE(GameManager::Instance()->IsSoundsOn());
  EXPECT_TRUE(store.Get("SoundsOn", false));
  EXPECT_EQ(back->getColor(), (engine::Color3B{57, 141, 227}));
  EXPECT_FLOAT_EQ(knob->getPositionX(), onX);
}

TEST_F(SettingsScreenTest, MusicOffStopsTheMusicAndOnStartsIt) {
  auto musicPlaying = [this] {
    return std::any_of(audio.voices.begin(), audio.voices.end(),
                       [](const auto& voice) { return voice.path.find("music") != std::string::npos; });
  };
  // Without music playing at the start, the silence checked after the tap would prove nothing.
  ASSERT_TRUE(musicPlaying());
  Tap(settings, Row(SettingsLayer::kRowMusic));
  EXPECT_FALSE(musicPlaying());
  EXPECT_FALSE(store.Get("MusicOn", true));
  Tap(settings, Row(SettingsLayer::kRowMusic));
  EXPECT_TRUE(musicPlaying());
  EXPECT_TRUE(store.Get("MusicOn", false));
}

// The limit between a tap and a drag lies somewhere from 20 to 30 points; the test pins only these
// two sides of it.
TEST_F(SettingsScreenTest, AMoveOf30RunsNothingAndOneOf20RunsTheRow) {
  Drag(settings, Row(SettingsLayer::kRowSounds), {30, 0});
  EXPECT_TRUE(GameManager::Instance()->IsSoundsOn());
  Drag(settings, Row(SettingsLayer::kRowSounds), {20, 0});
  EXPECT_FALSE(GameManager::Instance()->IsSoundsOn());
  // Sliding onto the next row drops the selection.
  Drag(settings, Row(SettingsLayer::kRowSounds), {0, -150}, 4);
  // Sounds are still off from the drag of 20, so a row run by mistake would show here as sounds
  // on.
  EXPECT_FALSE(GameManager::Instance()->IsSoundsOn());
}

TEST_F(SettingsScreenTest, APullPastTheTopStopsAtTheMarginAndSpringsBack) {
  const float start = settings->GetContentStartY();
  Drag(settings, Row(1), {0, -400});
  EXPECT_FLOAT_EQ(PanelY(), start - 104);       // 0.4 of a row
  EXPECT_EQ(settings->GetScrollVelocity(), 0);  // no time went by: no fling
  Frame(0.1f);
  // The spring covers 52 points in 0.1 s, which is 520 a second, so the whole 104 takes two
  // frames. The frames after that check that it stops at the rest position and does not run past
  // it.
  EXPECT_NEAR(PanelY(), start - 104 + 52, 0.01);
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_FLOAT_EQ(PanelY(), start);
}

// The drag gives 800 / 0.4 = 2000 points a second. Left alone, that fling would run 2000 * 2000 /
// (2 * 1500), about 1333 points, more than the column has left, so it is the margin that ends it
// and not the slowing.
TEST_F(SettingsScreenTest, AFlingSlowsBy1500PerSecondAndStopsDeadAtTheMargin) {
  Drag(settings, Row(1), {0, 800}, 8, 0.05f);  // 800 up in 0.4 s
  const float v = settings->GetScrollVelocity();
  EXPECT_NEAR(v, 2000, 1);
  const float y = PanelY();
  Frame(0.05f);
  // The frame moves the panel by the speed it began with, about 100 points, and the speed then
  // drops by 1500 * 0.05 = 75.
  EXPECT_NEAR(PanelY(), y + v * 0.05f, 0.5f);
  EXPECT_NEAR(settings->GetScrollVelocity(), v - 75, 0.5f);
  // The count of 60 only keeps a fling that never stops from hanging the test.
  for (int i = 0; i < 60 && settings->GetScrollVelocity() > 0; ++i) Frame(0.05f);
  // The panel's y at its lower rest: twelve rows of 260 make 3120, and the extra 50 leaves that
  // much room under the last row. The fling may pass this by the same 104 as at the top, up to
  // 3274.
  const float bottomRest = 12 * 260 + 50;
  EXPECT_FLOAT_EQ(PanelY(), bottomRest + 104);
  EXPECT_EQ(settings->GetScrollVelocity(), 0);
  for (int i = 0; i < 20; ++i) Frame(0.1f);
  EXPECT_FLOAT_EQ(PanelY(), bottomRest);
}

TEST_F(SettingsScreenTest, TheCreditsCloseOnTheFirstTouchWhichSelectsNothing) {
  Drag(settings, Row(9), {0, 1000}, 8);  // scroll the last rows in
  const float y = PanelY();
  Tap(settings, Row(SettingsLayer::kRowCredits));
  EXPECT_TRUE(settings->IsCreditsOpen());
  Tap(settings, Row(SettingsLayer::kRowSounds + 7));
  EXPECT_FALSE(settings->IsCreditsOpen());
  // -1 means no row is selected.
  EXPECT_EQ(settings->GetSelectedRow(), -1);
  EXPECT_FLOAT_EQ(PanelY(), y);
  EXPECT_TRUE(GameManager::Instance()->IsSoundsOn());
}

TEST_F(SettingsScreenTest, ResetAsksFirstNoKeepsEverythingYesClosesThenStartsANewCompany) {
  MainLayer* main = Main();
  main->Cash = 900;
  // Saved first so that the store holds 900 as well; the zero read at the end then has to come
  // from the reset.
  main->SaveState(true, false);
  Drag(settings, Row(5), {0, 1000}, 8);
  Tap(settings, Row(SettingsLayer::kRowReset));
  ASSERT_TRUE(settings->IsResetConfirmationOpen());
  // Touches on the rows under the dim go to the buttons only.
  Tap(settings, Row(SettingsLayer::kRowReset));
  EXPECT_TRUE(settings->IsResetConfirmationOpen());
  // Press calls the screen's menu callback with the button's tag, so the answer does not depend on
  // where the button is drawn.
  Press(settings, SettingsLayer::kTagResetCancel);
  EXPECT_FALSE(settings->IsResetConfirmationOpen());
  EXPECT_EQ(main->Cash, 900);
  // NO closes only the question: the settings stay up as overlay 4, still scrolled, so the reset
  // row can be tapped again.
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 4);
  Tap(settings, Row(SettingsLayer::kRowReset));
  Press(settings, SettingsLayer::kTagResetConfirm);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(main->Cash, 0);
  // Nothing in the test saves after the reset, so the zero shows that the reset stored itself. The
  // default of -1 tells a stored zero from a missing key.
  EXPECT_EQ(store.Get("Cash", -1), 0);
}

TEST_F(SettingsScreenTest, LinkRowsOpenTheirPagesAndTheEmailGoesToSupport) {
  Tap(settings, Row(SettingsLayer::kRowTwitter));
  Tap(settings, Row(SettingsLayer::kRowFacebook));
  Tap(settings, Row(SettingsLayer::kRowWebsite));
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://twitter.example/zelbrook", "https://facebook.example/zelbrook",
                                      "https://www.zelbrook.example/"}));
  // The email goes through the host's sendEmail and not the link handler, so it is looked up in
  // the fake host's calls.
  Tap(settings, Row(SettingsLayer::kRowEmail));
  const host::Call* mail = fakeHost.last("sendEmail");
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->args, (std::vector<host::Arg>{std::string("Gushmore"), std::string(""),
                                                std::string("support@gushmore.example")}));
}

TEST_F(SettingsScreenTest, ReopeningAfterAScrollShowsTheTop) {
  Drag(settings, Row(1), {0, 600}, 8);
  // Makes sure the scroll took effect; otherwise the check after reopening would pass for nothing.
  EXPECT_GT(PanelY(), settings->GetContentStartY());
  Menus()->ShowMenu(1);
  // The layer is fetched again instead of relying on the old pointer after another menu was shown.
  settings = Open<SettingsLayer>(4);
  EXPECT_FLOAT_EQ(PanelY(), settings->GetContentStartY());
}

// --- more games ---

class MoreGamesScreenTest : public ScrollScreenTest {
 protected:
  void SetUp() override {
    ScrollScreenTest::SetUp();
    games = Open<MoreGamesLayer>(27);
    ASSERT_NE(games, nullptr);
  }
  // Read at every call, so it follows the list as it scrolls.
  engine::Vec2 At(int k) const { return games->GetGamePicture(k)->getPosition(); }
  MoreGamesLayer* games = nullptr;
};

TEST_F(MoreGamesScreenTest, AGameOpensItsStorePageAndWaitsForTheReturn) {
  Tap(games, At(3));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=com.zelbrook.drovnik");
  EXPECT_TRUE(games->IsWaiting());
  EXPECT_TRUE(games->GetDimBackground()->isVisible());
  // While waiting no touch scrolls the list.
  const float y = games->GetListY();
  Drag(games, At(5), {0, 300});
  EXPECT_FLOAT_EQ(games->GetListY(), y);
  // The wait ends with the trip to the background and back; the tap on the first game afterwards
  // shows that the list takes touches again.
  GameManager::Instance()->OnApplicationEnterBackground();
  GameManager::Instance()->OnApplicationEnterForeground();
  EXPECT_FALSE(games->IsWaiting());
  EXPECT_FALSE(games->GetDimBackground()->isVisible());
  Tap(games, At(0));
  EXPECT_EQ(opened.back(), "market://details?id=com.zelbrook.tolvane");
}

TEST_F(MoreGamesScreenTest, AStoreWithoutThePageOpensNoWaitingState) {
  fakeHost.setMissing("getAppPackageName");  // a build the host cannot name: no store
  // The game is launched again with the host's answer already changed. The layer from SetUp
  // belongs to the earlier launch, so `games` has to be opened anew before it is used.
  Restart();
  games = Open<MoreGamesLayer>(27);
  Tap(games, games->GetGamePicture(0)->getPosition());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(games->IsWaiting());
}

TEST_F(MoreGamesScreenTest, ADragOrASlideOffAPictureOpensNothingAndRestoresItsSize) {
  Drag(games, At(2), {0, 200});
  EXPECT_TRUE(opened.empty());
  EXPECT_FLOAT_EQ(games->GetGamePicture(2)->getScale(), 1.0f);
  touch = engine::Touch{};
  touch.location = touch.previous = touch.start = At(4);
  // The phases are sent by hand because Drag gives no chance to look at the picture between the
  // press and the lift.
  ASSERT_TRUE(games->onTouchBegan(&touch));
  EXPECT_FLOAT_EQ(games->GetGamePicture(4)->getScale(), 0.95f);
  touch.location = At(4) + engine::Vec2{400, 0};
  games->onTouchMoved(&touch);
  // The size is back as soon as the finger leaves the picture, before it is lifted.
  EXPECT_FLOAT_EQ(games->GetGamePicture(4)->getScale(), 1.0f);
  games->onTouchEnded(&touch);
  EXPECT_TRUE(opened.empty());
}

TEST_F(MoreGamesScreenTest, EachIconRunsItsOwnAction) {
  Drag(games, At(6), {0, 2500}, 10);  // the icons come up
  // Four seconds for the list to spring back from its margin, so that the icons stand still when
  // their positions are read.
  for (int i = 0; i < 40; ++i) Frame(0.1f);
  // The third entry is not compared; it keeps the indexes in step with the icons. The email icon
  // is checked by the host call instead.
  const char* expected[] = {"https://facebook.example/zelbrook", "https://twitter.example/zelbrook",
                            "mailto:", "https://www.zelbrook.example/"};
  for (int i = 0; i < MoreGamesLayer::kIconCount; ++i) {
    // Both records are emptied for each icon, so the counts below belong to one tap.
    opened.clear();
    fakeHost.clear();
    Tap(games, games->GetSocialIcon(i)->getPosition());
    if (i == 2) {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(fakeHost.count("sendEmail"), 1);
    } else {
      ASSERT_EQ(opened.size(), 1u) << i;
      EXPECT_EQ(opened[0], expected[i]);
      EXPECT_EQ(fakeHost.count("sendEmail"), 0);
    }
  }
}

TEST_F(MoreGamesScreenTest, TheListCannotBePulledMoreThan32BelowItsTopAndSpringsBackAt160) {
  const float start = games->GetContentStartY();
  Drag(games, At(0), {0, -300});
  EXPECT_FLOAT_EQ(games->GetListY(), start - 32);
  Frame(0.1f);
  // 160 a second over 0.1 s is 16 points, so the 32 are gone after two frames.
  EXPECT_NEAR(games->GetListY(), start - 16, 0.01);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(games->GetListY(), start);
}

}  // namespace

// --- the scrolled column both screens share ---

// A window taller than the whole column (the settings on a 9:20 phone): the column rests at its
// top instead of springing between its two resting places every frame, and a drag keeps its margin
// on either side.
TEST(ScrollColumnTest, AColumnShorterThanItsWindowRestsAtItsTop) {
  // The bottom rest, 3170, is lower than the top one, 3195, which happens only when the column is
  // shorter than its window. In the settings test above it is the other way round: 1830 and 3170.
  const ScrollColumn::Limits limits{
      .start = 3195, .bottom = 3170, .dragTop = 3274, .margin = 104, .springSpeed = 520};
  ScrollColumn column;
  float y = limits.start;
  EXPECT_FALSE(column.Update(1.0f / 60, limits, y));
  EXPECT_FLOAT_EQ(y, limits.start);
  y = limits.start + 50;  // pushed up, it comes back to the top and stays
  // Coming back 50 points at 520 a second takes about six of these frames; the rest of the half
  // second shows that the column then stays put.
  for (int i = 0; i < 30; ++i) column.Update(1.0f / 60, limits, y);
  EXPECT_FLOAT_EQ(y, limits.start);
  EXPECT_FALSE(column.Update(1.0f / 60, limits, y));

  // Here the top rest, 4000, is above dragTop, 3274. Were dragTop alone the upper bound, a drag
  // would pull the column down from its rest, so the bound expected is start + margin, 4104.
  const ScrollColumn::Limits tall{
      .start = 4000, .bottom = 3170, .dragTop = 3274, .margin = 104, .springSpeed = 520};
  engine::Touch touch;
  touch.start = touch.location = {0, 500};
  // The finger starts at 500 with the column at 4000. Moving to 900 asks for 4400 and is held at
  // 4104; moving to 100 asks for 3600 and is held at 3896.
  column.Track(&touch, tall.start);
  touch.location.y = 900;
  EXPECT_FLOAT_EQ(column.DragTo(touch, tall), tall.start + tall.margin);
  touch.location.y = 100;
  EXPECT_FLOAT_EQ(column.DragTo(touch, tall), tall.start - tall.margin);
}
