// The investors screen: its table, the cooldowns of a hire for a while, the filter and the page it
// opens on, buying, the hire by a video the screen started, the store gate of investors 54 and 55,
// the lock before the science lab, the wrap-around swipe; and the investors-unlocked popup.
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "game/ProgressionTables.h"
#include "screens/InvestorsLayer.h"
#include "screens/InvestorsUnlockRewardLayer.h"
#include "screens/ScreenSupport.h"
#include "tests/events/RewardScreensFixture.h"

namespace {

// The functions called here are static or free, so the table is read without starting a game.
TEST(InvestorTable, FirstMiddleAndLastRowsAndTheEnds) {
  const struct {
    int investor, price;
    double hireSeconds;
    const char* desc;
    float anchorX;
    const char* picture;
  } rows[] = {
      {0, 30, 1680, "oil production x2", 0.4f, "investor001.png"},
      {2, 30, 30, "level-up prices -10%", 0.5f, "investor003.png"},  // level-up price: 30 s
      {28, 105, 1230, "oil production x7", 0.5f, "investor029.png"},
      {53, 100, 1260, "oil stacks +50 minutes more capacity", 0.44f, "investor054.png"},
      {56, 150, 960, "production x5, speed x5, prices -25%", 0.47f, "investor057.png"},
  };
  // Investors are numbered from 0 but their pictures from 1, so investor 28 has investor029.png.
  for (const auto& row : rows) {
    EXPECT_EQ(InvestorsLayer::GetInvestorPriceInCash(row.investor), row.price) << row.investor;
    EXPECT_DOUBLE_EQ(progression::InvestorTemporaryHireTimeDuration(row.investor), row.hireSeconds)
        << row.investor;
    EXPECT_EQ(InvestorsLayer::GetInvestorDesc(row.investor), row.desc);
    EXPECT_FLOAT_EQ(InvestorsLayer::GetInvestorAnchorX(row.investor), row.anchorX) << row.investor;
    EXPECT_EQ(InvestorsLayer::GetInvestorSpriteName(row.investor), row.picture);
  }
  EXPECT_EQ(InvestorsLayer::GetInvestorName(54, false), "Mrs. Mirabosk");
  EXPECT_EQ(InvestorsLayer::GetInvestorName(55, true), "MR. MIRABOSK");
  EXPECT_EQ(InvestorsLayer::GetInvestorName(56, false), "Zombie from Tolvane");
  // The loop stops before the three investors checked by name above. Investor 56 could not join
  // it: "Zombie from Tolvane" has 19 characters, one over the limit of 18.
  for (int i = 0; i < 54; ++i) {
    const std::string name = InvestorsLayer::GetInvestorName(i, false);
    EXPECT_GE(name.size(), 9u) << name;
    EXPECT_LE(name.size(), 18u) << name;
    // Comparing with the earlier names alone is enough to cover each pair once.
    for (int j = 0; j < i; ++j) EXPECT_NE(name, InvestorsLayer::GetInvestorName(j, false));
  }
  // Valid investors run from 0 to 56, so these are the nearest values outside at either end. Each
  // lookup answers with a fixed fallback instead of failing.
  for (int outside : {-1, 57}) {
    EXPECT_EQ(InvestorsLayer::GetInvestorPriceInCash(outside), -1);
    EXPECT_EQ(InvestorsLayer::GetInvestorName(outside, false), "Name");
    EXPECT_EQ(InvestorsLayer::GetInvestorDesc(outside), "Description");
    EXPECT_FLOAT_EQ(InvestorsLayer::GetInvestorAnchorX(outside), 0.5f);
  }
  EXPECT_STREQ(InvestorsLayer::GetShowTypeName(4), "Can Temp. Hire");
  // One past the last filter gives an empty string, not a null pointer.
  EXPECT_STREQ(InvestorsLayer::GetShowTypeName(5), "");
}

// A company whose science lab stands, with no timed popup coming.
class InvestorsLayerTest : public RewardScreensTest {
 protected:
  // The base set-up has to come first, because the lab is raised on a platform of the game it has
  // started.
  void SetUp() override {
    RewardScreensTest::SetUp();
    BuildScienceLab();
  }
  // Sets the level on the live platform, without building or saving, which is why Relaunch has to
  // do it again after the restart.
  void BuildScienceLab() { platforms_[ToInt(PlatformKind::ScienceLab)]->level = 1; }
  // The game ended and started again on its save.
  void Relaunch() {
    // The frames after the restart let the new game get going before its state is changed.
    // Pointers taken from Main() or Investors() before this call should be fetched again
    // afterwards.
    Restart();
    for (int i = 0; i < 3; ++i) Frame();
    BuildScienceLab();
    // A million seconds is more than eleven days, further ahead than the tests here move the
    // clock, so no gift, spin or crisis comes due in the middle of one.
    Main()->NextFreeGiftTime = Now() + 1e6;
    Main()->NextFreeSpinAndWinTime = Now() + 1e6;
    Main()->setCrisisOccurrenceTime(Now() + 1e6);
    // Clears whatever the start-up may have opened, so that the next Open begins from no overlay.
    Menus()->HideOverlayMenu(false);
  }
  InvestorsLayer* Investors() { return Screen<InvestorsLayer>(ToInt(MenuLayerId::Investors)); }
  // The wish must be set before the screen is shown, since the show reads it to choose the filter
  // and page and then resets it to -1. Passing -1 asks for nobody in particular.
  InvestorsLayer* OpenOn(int investor) {
    Investors()->investorToShow = investor;
    return Open<InvestorsLayer>(ToInt(MenuLayerId::Investors));
  }
  // Steps of a sixtieth of a second, so 60 frames are one second of play.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0f / 60);
  }
  // The clock moved on by that many seconds from now, as a long absence does.
  void Later(double seconds) { engine::Clock::shared().setFixed(Now() + seconds); }
  // A null node counts as not shown, so a false result means either hidden or never created.
  static bool Shown(const engine::Node* node) { return node && node->isVisible(); }
};

// Investor 0 is the one hired and has to wait two days, 172800 s. Investor 3 was not hired and
// waits just the hour, 3600 s, that follows a hire of anyone.
TEST_F(InvestorsLayerTest, CooldownsEndJustAfterAnHourAndAfterTwoDays) {
  MainLayer* main = Main();
  const double start = Now();
  main->TemporaryHireInvestor(0);
  const struct {
    double after;
    int investor;
    bool can;
    double left;
  } cases[] = {
      {3599, 3, false, 1},   {3600, 3, false, 0},   {3601, 3, true, -1},        {172799, 0, false, 1},
      {172800, 0, false, 0}, {172801, 0, true, -1}, {172799, 3, true, -169199},  // the hour after any hire is
                                                                                 // long over
  };
  // The time left is the wait minus the time since the hire, so investor 3 after 172799 s gives
  // 3600 - 172799 = -169199. At exactly 0 the hire is still refused; it needs a negative value.
  for (const auto& c : cases) {
    // Counted from the saved start and not from Now(), which this very call moves. Each row
    // therefore stands alone, even the last, which steps back in time.
    engine::Clock::shared().setFixed(start + c.after);
    EXPECT_EQ(main->CanTemporaryHireInvestor(c.investor), c.can) << c.after << " " << c.investor;
    EXPECT_DOUBLE_EQ(main->GetInvestorTemporaryHireAvailableTimeLeft(c.investor), c.left) << c.after;
  }
}

TEST_F(InvestorsLayerTest, FilterCyclesAndTheAskedInvestorIsAlwaysListed) {
  MainLayer* main = Main();
  // With no cash nobody is affordable, which makes "Can Purchase" the empty list of the cycle
  // below.
  main->Cash = 0;
  main->SetInvestorPurchased(4, true);
  InvestorsLayer* screen = OpenOn(-1);
  EXPECT_FALSE(screen->IsLockedDialogVisible());
  EXPECT_EQ(screen->GetListedInvestors().size(), 57u);
  EXPECT_EQ(screen->GetCurrentPage(), 1);
  EXPECT_EQ(screen->GetShowTypeItem()->GetLabel2Text(), "All");
  const struct {
    const char* name;
    size_t count;
  } cycle[] = {
      {"Purchased", 1}, {"Not Purchased", 56}, {"Can Purchase", 0}, {"Can Temp. Hire", 56}, {"All", 57}};
  // One of the 57 is bought, so 1 is purchased and 56 are not. The same 56 can be hired for a
  // while, as no cooldown is running and the investors behind the store gate are listed too. The
  // fifth press comes round to "All".
  for (const auto& step : cycle) {
    Press(screen, InvestorsLayer::kTagShowType);
    EXPECT_EQ(screen->GetShowTypeItem()->GetLabel2Text(), step.name);
    EXPECT_EQ(screen->GetListedInvestors().size(), step.count) << step.name;
    if (step.count == 0) {
      // An empty list: page 0, no band, name or description, nothing to buy.
      EXPECT_EQ(screen->GetCurrentPage(), 0);
      // With no page there is no investor either, so callers must expect -1 and not use it as an
      // index.
      EXPECT_EQ(screen->GetCurrentInvestor(), -1);
      EXPECT_FALSE(Shown(screen->GetCharacterBand()));
      EXPECT_FALSE(Shown(screen->GetNameLabel()));
      EXPECT_FALSE(Shown(screen->GetBuyItem()));
    }
  }
  EXPECT_EQ(main->InvestorsShowType, 0);

  // Asked for investor 6 while "Purchased" shows: the saved filter becomes "Not Purchased".
  main->SetInvestorsShowType(InvestorsShowPurchased);
  // The screen has to be hidden first, because the wish and the filter are settled when it is
  // shown.
  Menus()->HideOverlayMenu(false);
  screen = OpenOn(6);
  EXPECT_EQ(main->InvestorsShowType, InvestorsShowNotPurchased);
  EXPECT_EQ(screen->GetCurrentInvestor(), 6);
  EXPECT_EQ(screen->GetNameLabel()->getString(), InvestorsLayer::GetInvestorName(6, true));
  // The wish is used up by the show, so a later plain opening does not jump back to investor 6.
  EXPECT_EQ(screen->investorToShow, -1);
  // And a bought one under "Can Purchase": "Purchased".
  main->SetInvestorsShowType(InvestorsShowCanPurchase);
  Menus()->HideOverlayMenu(false);
  screen = OpenOn(4);
  // Investor 4 is already bought and so missing from "Can Purchase"; the filter moves to one that
  // lists it.
  EXPECT_EQ(main->InvestorsShowType, InvestorsShowPurchased);
  EXPECT_EQ(screen->GetListedInvestors(), std::vector<int>{4});
  EXPECT_TRUE(Shown(screen->GetHiredLabel()));
  // Pictures only for the pages within two of the current one.
  main->SetInvestorsShowType(InvestorsShowAll);
  Menus()->HideOverlayMenu(false);
  screen = OpenOn(30);
  // Pages count from 1 and follow the filtered list. Under "All" investor 30 is on page 31; under
  // another filter the two numbers need not differ by one.
  ASSERT_EQ(screen->GetCurrentPage(), 31);
  // Here p counts from 0, so the current page is p = 30 and its neighbours reach from 28 to 32:
  // five pictures in all.
  for (int p = 0; p < 57; ++p) EXPECT_EQ(screen->GetPagePicture(p) != nullptr, p >= 28 && p <= 32) << p;
  EXPECT_FLOAT_EQ(screen->GetPagePicture(30)->getAnchorPoint().x, InvestorsLayer::GetInvestorAnchorX(30));
}

TEST_F(InvestorsLayerTest, BuyingTakesThePriceSavesAndEndsAHireForAWhile) {
  MainLayer* main = Main();
  // One cash short of the price, to reach the refusal at its boundary.
  main->Cash = 59;
  InvestorsLayer* screen = OpenOn(9);  // 60 cash
  ASSERT_EQ(screen->GetCurrentInvestor(), 9);
  EXPECT_TRUE(Shown(screen->GetBuyItem()));
  EXPECT_EQ(screen->GetBuyItem()->GetLabelText(), "60");
  EXPECT_FLOAT_EQ(screen->GetBuyItem()->getPositionX(), engine::Window::shared().visibleSize().width - 360);
  Press(screen, HireCharacterLayer::kTagBuy);
  EXPECT_TRUE(screen->IsNotEnoughCashDialogVisible());
  EXPECT_FALSE(main->IsInvestorPurchased(9));
  Press(screen, FullscreenLayer::kTagCashDialogBack);
  // Gives the dialog about 0.4 s to go away before the buy button is pressed again.
  Frames(25);
  main->Cash = 61;
  Press(screen, HireCharacterLayer::kTagBuy);
  EXPECT_TRUE(main->IsInvestorPurchased(9));
  EXPECT_EQ(main->Cash, 1);
  // Read from the store straight after the press: the purchase itself saves, with no save
  // requested by the test.
  EXPECT_EQ(store.Get("Cash", -1), 1);
  // The save key counts investors from 1 in three digits, so investor 9 is stored under 010.
  EXPECT_TRUE(store.Get("InvestorPurchased010", false));
  EXPECT_EQ(Played("buy"), 1);
  EXPECT_TRUE(Shown(screen->GetHiredLabel()));
  EXPECT_FALSE(Shown(screen->GetBuyItem()));
  Press(screen, HireCharacterLayer::kTagBuy);  // not bought twice
  EXPECT_EQ(main->Cash, 1);

  // A hired-for-a-while investor keeps its price on the card; buying it ends the hire.
  main->TemporaryHireInvestor(12);
  main->Cash = 100;
  // Page 13 is investor 12, as the filter still lists everyone.
  screen->SetSwipeCurrentPage(13, false);
  EXPECT_TRUE(Shown(screen->GetHiredTimeBadge()));
  EXPECT_TRUE(Shown(screen->GetBuyItem()));
  EXPECT_EQ(screen->GetBuyItem()->GetLabelText(), "75");
  Press(screen, HireCharacterLayer::kTagBuy);
  EXPECT_TRUE(main->IsInvestorPurchased(12));
  // An index of -1 means that nobody is hired for a while.
  EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), -1);
  EXPECT_FALSE(Shown(screen->GetHiredTimeBadge()));

  // After a restart the bought investor shows as hired.
  Relaunch();
  // The screen is fetched again and Main() is asked anew, because both earlier pointers belong to
  // the game before the restart.
  screen = OpenOn(9);
  EXPECT_TRUE(Main()->IsInvestorPurchased(9));
  EXPECT_TRUE(Shown(screen->GetHiredLabel()));
  EXPECT_FALSE(Shown(screen->GetBuyItem()));
}

// Two callbacks work together: the completed one tells whether the video was skipped (true) or
// watched (false), and the hide that follows makes the hire. The hide pays only if this screen
// started the video and it was watched, and it uses that claim up.
TEST_F(InvestorsLayerTest, OnlyAWatchedVideoOfThisScreenHiresAndTheCooldownsShow) {
  ReadyVideoAds* ads = InstallVideoAds();
  MainLayer* main = Main();
  InvestorsLayer* screen = OpenOn(2);
  MyMenuItem* video = screen->GetVideoHireItem();
  ASSERT_TRUE(Shown(video));
  EXPECT_TRUE(video->isEnabled());
  EXPECT_EQ(video->GetLabelText(), "Hire for limited time!");
  EXPECT_EQ(video->GetLabel2Text(), "WATCH VIDEO AD");
  EXPECT_TRUE(Shown(screen->GetOrLabel()));
  // A hide of a video another screen started pays nothing.
  screen->OnVideoAdVideoCompleted(false);
  screen->OnVideoAdDidHide();
  EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), -1);
  // Skipped: nobody.
  Press(screen, InvestorsLayer::kTagVideoHire);
  // Counts the videos started, so it shows that the press got through even though nobody is hired
  // afterwards.
  EXPECT_EQ(ads->shown, 1);
  screen->OnVideoAdVideoCompleted(true);
  screen->OnVideoAdDidHide();
  EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), -1);
  // Watched: investor 2, for 30 s; a second hide pays nothing more.
  Press(screen, InvestorsLayer::kTagVideoHire);
  screen->OnVideoAdVideoCompleted(false);
  screen->OnVideoAdDidHide();
  screen->OnVideoAdDidHide();
  EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), 2);
  // The 30 s are investor 2's row in the table, much shorter than the others checked there.
  EXPECT_FLOAT_EQ(main->getInvestorTemporaryHiredDurationTimer(), 30);
  // The hire is in the store at once, so it would outlast a restart.
  EXPECT_EQ(store.Get("InvestorTemporaryHiredIndex", -1), 2);
  EXPECT_EQ(Played("temp_hired"), 1);
  EXPECT_TRUE(Shown(screen->GetHiredTimeBadge()));
  EXPECT_TRUE(Shown(screen->GetHiredForLabel()));
  EXPECT_FALSE(Shown(video));
  EXPECT_TRUE(Shown(screen->GetTempHiredItem()));
  // The countdown label is refreshed by frames, so it needs some before it is compared.
  Frames(2);
  char left[32];
  screens::FormatCountdown(main->GetInvestorTemporaryHireTimeLeft(2), left);
  EXPECT_EQ(screen->GetHiredTimeLabel()->getString(), left);
  // Rules out a match in which both texts merely show a finished countdown.
  EXPECT_NE(screen->GetHiredTimeLabel()->getString(), "00:00");

  // Every other investor: "Can hire in:" with the hour's countdown, and no video.
  screen->SetSwipeCurrentPage(1, false);
  Frames(1);
  EXPECT_TRUE(Shown(video));
  // The button stays visible while disabled, because it carries the countdown to the next possible
  // hire.
  EXPECT_FALSE(video->isEnabled());
  EXPECT_EQ(video->GetLabelText(), "Can hire in:");
  EXPECT_FALSE(video->GetLabel2Text().empty());
  Press(screen, InvestorsLayer::kTagVideoHire);
  // Still the two videos from before: a press during the cooldown starts none.
  EXPECT_EQ(ads->shown, 2);

  // The hire ends after its 30 s: the shortcut shrinks away, the card is refreshed.
  screen->SetSwipeCurrentPage(3, false);
  // 31 s of frames against a hire of 30 s, so the end falls inside the run and the screen handles
  // it while open.
  Frames(31 * 60);
  EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), -1);
  EXPECT_FALSE(Shown(screen->GetHiredTimeBadge()));
  EXPECT_FALSE(Shown(screen->GetTempHiredItem()));
  // An hour later others may be hired again; investor 2 itself only after two days.
  Later(3600);
  Frames(1);
  // About 3631 s have passed since the hire. That is over the hour that binds the others, but far
  // short of the 172800 s that bind investor 2, whose page is still showing.
  EXPECT_EQ(video->GetLabelText(), "Can hire in:");
  screen->SetSwipeCurrentPage(1, false);
  Frames(1);
  EXPECT_TRUE(video->isEnabled());
  EXPECT_EQ(video->GetLabel2Text(), "WATCH VIDEO AD");
}

TEST_F(InvestorsLayerTest, TheShortcutSelectsTheInvestorHiredForAWhile) {
  MainLayer* main = Main();
  main->TemporaryHireInvestor(40);
  main->SetInvestorsShowType(InvestorsShowCanPurchase);
  // No cash under "Can Purchase" leaves the list empty, so the shortcut cannot simply turn to a
  // page and has to change the filter as well.
  main->Cash = 0;
  InvestorsLayer* screen = OpenOn(-1);
  EXPECT_TRUE(screen->GetListedInvestors().empty());
  ASSERT_TRUE(Shown(screen->GetTempHiredItem()));
  Press(screen, InvestorsLayer::kTagTempHired);
  EXPECT_EQ(screen->GetCurrentInvestor(), 40);
  // Being hired for a while is not being bought, so investor 40 is found under "Not Purchased".
  EXPECT_EQ(main->InvestorsShowType, InvestorsShowNotPurchased);
  EXPECT_TRUE(Shown(screen->GetHiredForLabel()));
}

TEST_F(InvestorsLayerTest, TheMiraboskInvestorsWaitForALookAtTheStorePage) {
  ReadyVideoAds* ads = InstallVideoAds();
  MainLayer* main = Main();
  // Enough cash for either investor, so a refusal below comes from the gate and not from the
  // price.
  main->Cash = 1000;
  InvestorsLayer* screen = OpenOn(54);
  EXPECT_TRUE(Shown(screen->GetWhoIsThisItem()));
  EXPECT_FALSE(Shown(screen->GetBuyItem()));
  EXPECT_FALSE(Shown(screen->GetCashIcon()));
  EXPECT_FALSE(Shown(screen->GetVideoHireItem()));
  // Neither buys nor hires before the look.
  Press(screen, HireCharacterLayer::kTagBuy);
  Press(screen, InvestorsLayer::kTagVideoHire);
  EXPECT_FALSE(main->IsInvestorPurchased(54));
  EXPECT_EQ(ads->shown, 0);
  // "Who is this?" opens the promoted game's store page and waits for the player to come back.
  Press(screen, InvestorsLayer::kTagWhoIsThis);
  EXPECT_FALSE(Shown(screen->GetWhoIsThisItem()));
  // The label between the two buttons is borrowed for the waiting text, which is why it is visible
  // while both buttons are hidden.
  EXPECT_EQ(screen->GetOrLabel()->getString(), "...PLEASE WAIT...");
  EXPECT_TRUE(Shown(screen->GetOrLabel()));
  EXPECT_FALSE(screen->IsStoreVisited());
  // The game's return to the foreground stands for the store page closing.
  GameManager::Instance()->OnApplicationEnterBackground();
  // The return has to follow the press on "Who is this?": it is the return that marks the store as
  // visited and brings the buttons in on the open screen.
  GameManager::Instance()->OnApplicationEnterForeground();
  // Video and buy show now, for 55 too; 56 never waited.
  EXPECT_TRUE(screen->IsStoreVisited());
  EXPECT_FALSE(Shown(screen->GetWhoIsThisItem()));
  EXPECT_TRUE(Shown(screen->GetVideoHireItem()));
  EXPECT_TRUE(Shown(screen->GetBuyItem()));
  Press(screen, HireCharacterLayer::kTagBuy);
  EXPECT_TRUE(main->IsInvestorPurchased(54));
  // Page 56 is investor 55. One visit opens the gate for both, so no second look is needed here.
  screen->SetSwipeCurrentPage(56, false);
  EXPECT_EQ(screen->GetCurrentInvestor(), 55);
  EXPECT_TRUE(Shown(screen->GetBuyItem()));
  // The look is forgotten with the run; the bought one stays unlocked.
  Relaunch();
  screen = OpenOn(55);
  EXPECT_FALSE(screen->IsStoreVisited());
  EXPECT_TRUE(Shown(screen->GetWhoIsThisItem()));
  // A purchase unlocks that investor for good, while the visit is held for the run alone; hence 54
  // is open and 55 waits again.
  EXPECT_TRUE(screen->IsMiraboskInvestorUnlocked(54));
  screen->SetSwipeCurrentPage(57, false);
  EXPECT_EQ(screen->GetCurrentInvestor(), 56);
  EXPECT_FALSE(Shown(screen->GetWhoIsThisItem()));
  EXPECT_TRUE(Shown(screen->GetBuyItem()));
}

TEST_F(InvestorsLayerTest, ASwipeBackFromTheFirstWrapsToTheLastWithItsPictures) {
  InvestorsLayer* screen = OpenOn(0);
  // A second for the opening to settle before the finger goes down.
  Frames(60);
  ASSERT_EQ(screen->GetCurrentInvestor(), 0);
  const engine::Size size = engine::Window::shared().visibleSize();
  const engine::Vec2 from{size.width / 2, size.height / 2};
  auto& touches = engine::TouchDispatcher::shared();
  touches.touchesBegan(1, from);
  Frame();
  // The finger moves in seven steps with a frame after each, so the screen follows a drag and not
  // a single jump. Multiples of 100 are exact in a float, so the step at 700 is included.
  for (float dx = 100; dx <= 700; dx += 100) {
    touches.touchesMoved(1, {from.x + dx, from.y});
    Frame();
  }
  touches.touchesEnded(1, {from.x + 700, from.y});
  // The page is already the last one when the finger lifts, before the movement has run out; the
  // check after 120 more frames shows that it stays there.
  EXPECT_EQ(screen->GetCurrentInvestor(), 56);
  EXPECT_NE(screen->GetPagePicture(56), nullptr);
  // Investor 54 is the farthest neighbour that still gets a picture, two pages before the last, so
  // the pictures have followed the wrap.
  EXPECT_NE(screen->GetPagePicture(54), nullptr);
  Frames(120);
  EXPECT_EQ(screen->GetCurrentInvestor(), 56);
  EXPECT_EQ(screen->GetNameLabel()->getString(), "ZOMBIE FROM TOLVANE");
}

// Before the science lab: the locked notice at every show, pages with names only.
class LockedInvestorsTest : public ScreensTest {
 protected:
  // Unlike the fixture above, this one leaves the science lab unbuilt, and that is what keeps the
  // screen locked.
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
};

// Videos are ready and there is cash to spend, so the hidden buttons and the ignored presses are
// due to the lock alone.
TEST_F(LockedInvestorsTest, ShowOnlyNamesUnderTheNoticeAtEveryShow) {
  InstallVideoAds();
  Main()->Cash = 1000;
  auto* screen = Open<InvestorsLayer>(ToInt(MenuLayerId::Investors));
  EXPECT_TRUE(screen->IsLockedDialogVisible());
  EXPECT_TRUE(screen->GetNameLabel()->isVisible());
  EXPECT_FALSE(screen->GetBuyItem()->isVisible());
  EXPECT_FALSE(screen->GetVideoHireItem()->isVisible());
  Press(screen, InvestorsLayer::kTagShowType);
  // The filter stays at "All": the press is ignored under the notice.
  EXPECT_EQ(Main()->InvestorsShowType, 0);
  Press(screen, HireCharacterLayer::kTagBuy);
  EXPECT_FALSE(Main()->IsInvestorPurchased(0));
  Press(screen, FullscreenLayer::kTagLockedClose);
  for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
  // Closing the notice does not count as having seen it for good. The pointer from the first
  // opening is used again, as the same layer is shown a second time.
  Open<InvestorsLayer>(ToInt(MenuLayerId::Investors));
  EXPECT_TRUE(screen->IsLockedDialogVisible());
}

TEST_F(LockedInvestorsTest, TheUnlockPopupPaysTenAtEachShowAndItsLineSettlesCentred) {
  Main()->Cash = 5;
  auto* popup = Open<InvestorsUnlockRewardLayer>(ToInt(MenuLayerId::InvestorsUnlockReward));
  // The ten are paid by the opening itself, before any button is pressed: 5 + 10 = 15.
  EXPECT_EQ(Main()->Cash, 15);
  EXPECT_EQ(popup->GetRewardAmountLabel()->getString(), "10 ");
  // The line starts beyond the left edge and slides in, so its final place can be measured only
  // after the frames below.
  EXPECT_LT(popup->GetRewardTextLabel()->getPositionX(), 0);
  for (int i = 0; i < 100; ++i) Frame(1.0f / 60);
  // The text's position is taken as its left edge and the icon's as its centre, so half the icon's
  // width is added to reach the right end of the line. The middle of the two must lie within one
  // unit of the screen's middle.
  const float left = popup->GetRewardTextLabel()->getPositionX();
  const float right =
      popup->GetRewardCashIcon()->getPositionX() + popup->GetRewardCashIcon()->getContentSize().width / 2;
  EXPECT_NEAR((left + right) / 2, engine::Window::shared().visibleSize().width / 2, 1);
  EXPECT_EQ(Played("can_collect"), 1);
  EXPECT_EQ(Played("event_new_feature"), 1);
  Press(popup, FullscreenLayer::kTagBack);
  Open<InvestorsUnlockRewardLayer>(ToInt(MenuLayerId::InvestorsUnlockReward));
  // The second opening pays again, 15 + 10 = 25, so the popup keeps no record of its own; whoever
  // shows it decides how often it pays.
  EXPECT_EQ(Main()->Cash, 25);
  Press(popup, InvestorsUnlockRewardLayer::kTagShowInvestors);
  // The button leads on to the investors screen, which takes the popup's place as the current
  // overlay.
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(MenuLayerId::Investors));
}

}  // namespace
