// The main screen's head, its touches and buttons, the oil and cash accounting and the progression
// operations, on the real game manager with stand-in platforms.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/PlatformEconomy.h"
#include "game/Task.h"
#include "tests/game/GameFixture.h"
#include "tests/game/StubPlatformPart.h"

namespace {

// A platform page with the state, level, stack and prices a test gives it.
class FakePlatform : public StubPlatformPart, public PlatformEconomy {
 public:
  // The fake owns its node through the RefPtr, so the raw pointer handed out below stays valid as
  // long as the fake lives.
  FakePlatform() : node_(engine::Node::create()) {}
  engine::Node* GetPlatformNode() override { return node_.get(); }
  bool IsOilStackFull() override { return full; }
  // Returns the member itself, so a price that a test sets later is seen at the next call without
  // telling the main layer.
  const BigNumber& GetLevelUpPrice() override { return price; }
  const BigNumber& GetOilProductionPerSec() override { return perSec; }
  // Writes the label down as text and draws nothing. The amount is in hundredths of a barrel, so
  // one barrel reads "oil 100".
  void CreateTapOil(engine::Vec2, const BigNumber& amount, bool cash) override {
    tapLabels.push_back((cash ? "cash " : "oil ") + amount.ToString());
  }

  bool full = false;
  BigNumber price, perSec;
  std::vector<std::string> tapLabels;

 private:
  engine::RefPtr<engine::Node> node_;
};

class MainScreenTest : public GameTest {
 protected:
  void SetUp() override {
    // Saved before GameTest::SetUp, which saves the paths it finds. By then they are the ones set
    // here, so its own restore would not bring back the paths from before the test.
    savedPaths_ = engine::Files::shared().searchPaths();
    engine::Files::shared().setSearchPaths(
        {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    GameTest::SetUp();
    // Has to be in place before Launch, when the game asks for its platforms. The fixture keeps
    // each fake in platforms_ and the game gets only a raw pointer.
    GameManager::SetPlatformFactory([this](int kind) {
      platforms_[kind] = std::make_unique<FakePlatform>();
      // A new company: the oil derrick is ready to build, every other platform locked.
      platforms_[kind]->state = kind == 0 ? ReadyToBuild : Locked;
      return platforms_[kind].get();
    });
    Launch();
    // The menu scene comes up on the frames after the loading scene.
    for (int i = 0; i < 3; ++i) Frame();
  }
  void TearDown() override {
    // The game is stopped first, while the fakes it points to still exist; they go only with the
    // fixture.
    GameTest::TearDown();
    // The factory captured this fixture, so it must not stay installed after the fixture is gone.
    GameManager::SetPlatformFactory(nullptr);
    engine::Files::shared().setSearchPaths(savedPaths_);
  }

  FakePlatform& P(int kind) { return *platforms_[kind]; }
  // Changes only the fake's fields. A test that depends on the number of pages must call
  // UpdateAvailablePlatformPages afterwards.
  void Build(int kind, int level) {
    P(kind).state = Working;
    P(kind).level = level;
  }
  // A finger down and up in the middle of the screen (below the head), moved by (dx, 0) between.
  void Touch(float dx = 0, engine::Vec2 at = {768, 900}) {
    auto& touches = engine::TouchDispatcher::shared();
    touches.touchesBegan(1, at);
    // A frame runs after each step, so the game sees the press, the move and the lift at different
    // times, as with a real finger.
    Frame();
    if (dx != 0) {
      touches.touchesMoved(1, {at.x + dx, at.y});
      Frame();
    }
    // The lift uses the moved position, so dx is the distance between the press and the release.
    touches.touchesEnded(1, {at.x + dx, at.y});
    Frame();
  }
  void Taps(int n) {
    for (int i = 0; i < n; ++i) Touch();
  }
  // The ".mp3" belongs to the match: without it, "tap_oil" would also count the plays of
  // "tap_oil_givecash".
  int Played(const std::string& sound) {
    return static_cast<int>(std::count_if(audio.calls.begin(), audio.calls.end(), [&](const auto& c) {
      return c.op == "play" && c.path.find(sound + ".mp3") != std::string::npos;
    }));
  }
  engine::Node* Tagged(int tag) { return Main()->getChildByTag(tag); }

  std::unique_ptr<FakePlatform> platforms_[kPlatformKindCount];
  std::vector<std::string> savedPaths_;
};

TEST_F(MainScreenTest, NewCompanyHead) {
  MainLayer* main = Main();
  ASSERT_NE(main->GetHead().bar, nullptr);
  // The derrick is only ready to build, and the locked platform after it gets no page yet.
  EXPECT_EQ(main->GetHead().pagesLabel->getString(), "1/1");
  EXPECT_EQ(main->GetPageCount(), 1);
  EXPECT_EQ(dynamic_cast<engine::Label*>(main->GetHead().stockMarketLabel)->getString(), "--");
  EXPECT_EQ(main->GetHead().friendsCountLabel->getString(), "+0");
  EXPECT_EQ(main->GetHead().tapLevelLabel->getString(), "0");
  for (int tag : {6, 7, 8, 9}) {
    ASSERT_NE(Tagged(tag), nullptr) << tag;
    EXPECT_TRUE(Tagged(tag)->isVisible()) << tag;
  }
  // These are the alert buttons for a full stack and for a rebuild. They exist from the start but
  // stay hidden while no platform needs them.
  for (int tag : {36, 37}) {
    ASSERT_NE(Tagged(tag), nullptr) << tag;
    EXPECT_FALSE(Tagged(tag)->isVisible()) << tag;
  }
  EXPECT_FALSE(main->GetHead().capacityFullCountLabel->isVisible());
  EXPECT_FALSE(main->GetHead().workplaceBadge->isVisible());
  // The side buttons stand 200 points apart under each other; stock markets on the right.
  EXPECT_FLOAT_EQ(Tagged(7)->getPositionY() - Tagged(6)->getPositionY(), 200);
  EXPECT_FLOAT_EQ(Tagged(6)->getPositionY() - Tagged(8)->getPositionY(), 200);
  EXPECT_FLOAT_EQ(Tagged(9)->getPositionY(), Tagged(8)->getPositionY());
  // The counters sit on the head bar's middle line.
  const float middle =
      main->GetHead().bar->getPositionY() - CommonLayer::GetSpriteHalfHeight(main->GetHead().bar);
  EXPECT_FLOAT_EQ(main->GetHead().oilLabel->getPositionY(), middle);
  EXPECT_FLOAT_EQ(main->GetHead().cashLabel->getPositionY(), middle);
  // The bar picture is stretched: its scale times its own width must give exactly the visible
  // width.
  EXPECT_FLOAT_EQ(main->GetHead().bar->getScaleX() * main->GetHead().bar->getContentSize().width,
                  engine::Window::shared().visibleSize().width);
}

TEST_F(MainScreenTest, PageCountFollowsThePlatforms) {
  MainLayer* main = Main();
  Build(0, 1);
  P(1).state = ReadyToBuild;
  // The states were changed directly on the fakes, so the screen has to be told to count its pages
  // again.
  main->UpdateAvailablePlatformPages();
  EXPECT_EQ(main->GetPageCount(), 3);  // two open platforms and the next locked one
  EXPECT_EQ(main->GetHead().pagesLabel->getString(), "1/3");
  for (int kind = 0; kind < kPlatformKindCount; ++kind) Build(kind, 1);
  main->UpdateAvailablePlatformPages();
  EXPECT_EQ(main->GetPageCount(), 14);
}

TEST_F(MainScreenTest, TapsOnANewCompanysFirstPageRaiseOilThenTheTapLevel) {
  MainLayer* main = Main();
  Taps(49);
  // Oil is kept in hundredths of a barrel: 49 taps of 100 make 4900, which is 49 barrels.
  EXPECT_EQ(main->Oil.ToString(), "4900");
  EXPECT_EQ(main->getTapOilCounter(), 49);
  EXPECT_EQ(main->getTapOilLevel(), 0);
  EXPECT_EQ(main->Cash, 0);
  EXPECT_EQ(Played("tap_oil"), 49);
  EXPECT_EQ(P(0).tapLabels.back(), "oil 100");
  // The fiftieth tap fills level 0: the level goes up, the counter returns to 0 and one cash is
  // paid, on top of the usual barrel.
  Touch();
  EXPECT_EQ(main->Oil.ToString(), "5000");
  EXPECT_EQ(main->getTapOilLevel(), 1);
  EXPECT_EQ(main->getTapOilCounter(), 0);
  EXPECT_EQ(main->Cash, 1);
  EXPECT_EQ(main->LifetimeCashEarnings, 1);
  // The label still carries the oil amount; only its kind changes to cash for the tap that raised
  // the level.
  EXPECT_EQ(P(0).tapLabels.back(), "cash 100");
  EXPECT_EQ(Played("tap_oil_givecash"), 1);
  // The marker flies to the tap-level icon; the new level shows when it arrives.
  EXPECT_TRUE(main->GetHead().tapLevelUpIcon->isVisible());
  EXPECT_EQ(main->GetHead().tapLevelLabel->getString(), "0");
  // Sixty frames are one second, long enough for the marker to arrive.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(main->GetHead().tapLevelUpIcon->isVisible());
  EXPECT_EQ(main->GetHead().tapLevelLabel->getString(), "1");
  // No platform built: the tap yield stays at one barrel.
  EXPECT_EQ(main->TapProduceOil.ToString(), "100");
  EXPECT_EQ(main->OilEarningsSinceLastReset.ToString(), "5000");
}

TEST_F(MainScreenTest, TapLevelCashGrowsAtHundredAndTwoHundred) {
  MainLayer* main = Main();
  Build(0, 3);
  main->SetSwipeCurrentPage(1, false);
  struct Case {
    int level, cash;
  } cases[] = {{98, 1}, {99, 2}, {199, 3}};
  // The pay follows the level just reached: 99 gives 1, 100 gives 2 and 200 gives 3, so it steps
  // up exactly on the hundreds.
  for (const Case& c : cases) {
    main->setTapOilLevel(c.level);
    // High enough at each of these levels for the single tap below to raise the level.
    main->setTapOilCounter(999);
    const int before = main->Cash;
    Touch();
    EXPECT_EQ(main->getTapOilLevel(), c.level + 1);
    EXPECT_EQ(main->Cash - before, c.cash) << c.level;
  }
}

TEST_F(MainScreenTest, ADamagedTapLevelOrCounterStillLevelsUp) {
  MainLayer* main = Main();
  main->setTapOilLevel(-1);
  main->setTapOilCounter(5000);
  main->UpdateTapOilProgress();
  // A counter far beyond the need must fill the bar exactly, not draw it wider than the screen.
  EXPECT_FLOAT_EQ(main->GetHead().tapBarFill->getTextureRect().size.width,
                  engine::Window::shared().visibleSize().width);
  Touch();
  // Level -1 counts as 0 here: adding one to the stored value would have ended at 0, not 1.
  EXPECT_EQ(main->getTapOilLevel(), 1);
  EXPECT_EQ(main->getTapOilCounter(), 0);
  EXPECT_EQ(main->Cash, 1);
  EXPECT_FLOAT_EQ(main->GetHead().tapBarFill->getTextureRect().size.width, 0);
  Touch();
  // One tap fills a hundredth of the bar, so level 1 asks for 100 taps where level 0 asked for 50.
  EXPECT_FLOAT_EQ(main->GetHead().tapBarFill->getTextureRect().size.width,
                  engine::Window::shared().visibleSize().width / 100);
}

TEST_F(MainScreenTest, TapYieldIsAHundredthOfTheLeadingPlatformsAverageLevelUpPrice) {
  MainLayer* main = Main();
  Build(0, 10);
  Build(1, 4);
  P(0).price.Set(50000);
  P(1).price.Set(70001);
  P(2).price.Set(99999999);  // level 0: the walk stops here
  // Lies behind the gap at kind 2, so its level must not count, although it is built.
  Build(3, 8);
  main->TapOilLevelUp();
  // (50000 + 70001) / 2 is 60000 after dropping the fraction, and a hundredth of that is 600.
  EXPECT_EQ(main->TapProduceOil.ToString(), "600");
  // The first argument multiplies the average after it was rounded down: 3 * 60000 = 180000, where
  // multiplying first would give 180001.
  EXPECT_EQ(main->GetAverageLevelUpPrice(3, -1).ToString(), "180000");
  // The second argument limits how many platforms are averaged, here to the first one; -1 sets no
  // limit.
  EXPECT_EQ(main->GetAverageLevelUpPrice(1, 1).ToString(), "50000");
  // With the first platform at level 0 the walk ends at once. The average is then zero, and the
  // tap yield falls back to one barrel instead of becoming nothing.
  P(0).level = 0;
  EXPECT_TRUE(main->GetAverageLevelUpPrice(1, -1).IsZero());
  main->TapOilLevelUp();
  EXPECT_EQ(main->TapProduceOil.ToString(), "100");
}

TEST_F(MainScreenTest, TapsThatDoNotCount) {
  MainLayer* main = Main();
  Build(0, 1);
  P(1).state = UnderConstruction;
  main->UpdateAvailablePlatformPages();
  // On the head bar.
  const float headY = main->GetHead().bar->getPositionY() - 20;
  // Twenty points below the bar's position, which is its upper edge, so the finger lands on the
  // bar itself.
  Touch(0, {768, headY});
  EXPECT_TRUE(main->Oil.IsZero());
  // A finger lifted 32 points away flings; 31 still taps.
  Touch(32);
  EXPECT_TRUE(main->Oil.IsZero());
  // One point less than the fling distance, so the release still counts as a tap and gives one
  // barrel.
  Touch(31);
  EXPECT_EQ(main->Oil.ToString(), "100");
  // Under construction.
  main->SetSwipeCurrentPage(2, false);
  Touch();
  EXPECT_EQ(main->Oil.ToString(), "100");
  // Under an open screen.
  main->SetSwipeCurrentPage(1, false);
  // The page is back on the working derrick, which took a tap above, so only the open screen can
  // be what stops this one.
  sharedGameManager()->GetMenuScene()->ShowMenu(1);
  Frame();
  Touch();
  EXPECT_EQ(main->Oil.ToString(), "100");
}

TEST_F(MainScreenTest, HeadButtons) {
  MainLayer* main = Main();
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  struct Case {
    int tag, menu;
  } cases[] = {{6, 1}, {7, 15}, {8, 28}, {9, 33}};
  for (const Case& c : cases) {
    if (!menus->GetMenuLayer(c.menu)) continue;  // that screen's folder is not in this build yet
    // The callback picks the screen by the tag of the node it is given, so no touch at the
    // button's place is needed.
    main->MenuCallback(Tagged(c.tag));
    EXPECT_TRUE(menus->IsOverlayMenuVisible(c.menu)) << c.tag;
    menus->HideOverlayMenu(true);
    Frame();
  }
  EXPECT_EQ(Played("btn_icon_tap"), 4);
}

TEST_F(MainScreenTest, AlertButtonsGoToTheFirstOtherPlatform) {
  MainLayer* main = Main();
  for (int kind = 0; kind < 8; ++kind) Build(kind, 1);
  main->UpdateAvailablePlatformPages();
  engine::Node* fullButton = Tagged(36);
  engine::Node* rebuildButton = Tagged(37);
  // The only full stack is on the current page: no move, the sound still plays.
  main->SetSwipeCurrentPage(3, false);
  // Kinds count from 0 and pages from 1, so kind 2 is the page shown now.
  P(2).full = true;
  main->MenuCallback(fullButton);
  EXPECT_EQ(main->GetCurrentPage(), 3);
  EXPECT_EQ(Played("select_tap"), 1);
  P(6).full = true;
  // The search passes over the full stack on the current page and goes on to kind 6, which is page
  // 7.
  main->MenuCallback(fullButton);
  EXPECT_EQ(main->GetCurrentPage(), 7);
  P(2).state = P(5).state = NeedsRebuild;
  main->SetSwipeCurrentPage(3, false);
  // Works the same way for rebuilds: kind 2 is on the current page, so the move goes to kind 5 on
  // page 6.
  main->MenuCallback(rebuildButton);
  EXPECT_EQ(main->GetCurrentPage(), 6);
  EXPECT_EQ(Played("select_tap"), 3);
}

TEST_F(MainScreenTest, SpendingIsRefusedPastTheBalance) {
  MainLayer* main = Main();
  main->Oil.Set(500);
  // One hundredth more than the balance: the whole purchase is refused, and no part of the oil is
  // taken.
  BigNumber price(501);
  EXPECT_FALSE(main->SubOil(price));
  EXPECT_EQ(main->Oil.ToString(), "500");
  price.Set(500);
  EXPECT_TRUE(main->SubOil(price));
  EXPECT_TRUE(main->Oil.IsZero());
  // Oil that is spent leaves the earned totals alone.
  main->AddOil(300);
  main->SubOil(BigNumber(100));
  EXPECT_EQ(main->Oil.ToString(), "200");
  // Only the 300 from AddOil counts. Neither the spending nor the balance set directly at the
  // start reaches the totals.
  EXPECT_EQ(main->OilEarningsSinceLastReset.ToString(), "300");
  EXPECT_EQ(main->LifetimeOilEarnings.ToString(), "300");
}

TEST_F(MainScreenTest, EarnedCashMovesItsTasks) {
  MainLayer* main = Main();
  main->AddCash(7, true);
  EXPECT_EQ(main->GetTask(43)->GetProgressCount(), 7);
  // Counted between the two calls, so the check below sees only what the second one submits.
  const int scores = fakeKit.count("submitScore");
  // With false, the cash still reaches the balance and both totals, but the task for earned cash
  // does not move.
  main->AddCash(5, false);
  EXPECT_EQ(main->GetTask(43)->GetProgressCount(), 7);
  EXPECT_EQ(main->Cash, 12);
  EXPECT_EQ(main->LifetimeCashEarnings, 12);
  EXPECT_EQ(main->CashEarningsSinceLastReset, 12);
  EXPECT_EQ(fakeKit.count("submitScore"), scores + 1);
  // A damaged save near the top of the range saturates instead of wrapping.
  main->Cash = main->LifetimeCashEarnings = 2147483600;
  main->AddCash(100, true);
  // 2147483600 + 100 is more than a 32-bit int can hold, so both sums stop at its largest value,
  // 2147483647.
  EXPECT_EQ(main->Cash, 2147483647);
  EXPECT_EQ(main->LifetimeCashEarnings, 2147483647);
  EXPECT_GE(fakeKit.count("submitScore"), 2);
}

TEST_F(MainScreenTest, ProducedOilTasksCountTheirOwnGroup) {
  MainLayer* main = Main();
  // Amounts are in hundredths, so two zeros are appended: "1" barrel becomes 100. Text is used so
  // that the large amounts need not pass through an integer type.
  auto addBarrels = [&](const std::string& barrels) {
    BigNumber amount;
    amount.SetFromDecimal(barrels + "00");
    main->AddOil(amount);
  };
  addBarrels("999999");
  EXPECT_EQ(main->GetTask(20)->GetProgressCount(), 0);
  addBarrels("1");  // a million in all: the billion task waits for its group
  EXPECT_EQ(main->GetTask(20)->GetProgressCount(), 0);
  // Brings the total to exactly 1,000,000,000 barrels: 999,999 + 1 + 999,000,000.
  addBarrels("999000000");
  EXPECT_TRUE(main->GetTask(20)->IsAchieved());
  EXPECT_FALSE(main->GetTask(32)->IsAchieved());
  addBarrels("1500000000000000");  // 1.5 quadrillion
  EXPECT_TRUE(main->GetTask(32)->IsAchieved());
  // The same oil also moves task 120 by one step, while task 125 stays where it was.
  EXPECT_EQ(main->GetTask(120)->GetProgressCount(), 1);
  EXPECT_EQ(main->GetTask(125)->GetProgressCount(), 0);
}

TEST_F(MainScreenTest, ExchangeOilForCash) {
  MainLayer* main = Main();
  // One hundredth short of the first price, which is 100000 or 1,000 barrels.
  main->Oil.Set(99999);
  EXPECT_FALSE(main->ExchangeOilForCash());
  EXPECT_EQ(main->Cash, 0);
  // Exactly the first two prices together, 100000 and 10000000, so the second exchange must end at
  // zero.
  main->Oil.Set(10100000);
  EXPECT_TRUE(main->ExchangeOilForCash());
  EXPECT_EQ(main->Cash, 10);
  EXPECT_EQ(main->Oil.ToString(), "10000000");
  EXPECT_EQ(main->getExchangeOilForCashCount(), 1);
  // The text shows the price of the next exchange, not the one just paid: 100K barrels is the
  // 10000000 still held.
  EXPECT_EQ(main->GetExchangeOilForCashPriceStringFormatted(), "100K");
  EXPECT_TRUE(main->ExchangeOilForCash());
  EXPECT_TRUE(main->Oil.IsZero());
  EXPECT_EQ(main->GetExchangeOilForCashPriceStringFormatted(), "1M");
  // Progress stops at the task's target, so the expected count is limited in the same way.
  EXPECT_EQ(main->GetTask(15)->GetProgressCount(), std::min(2, main->GetTask(15)->GetTarget()));
}

TEST_F(MainScreenTest, ExchangeTipOpensOnceWhenAffordable) {
  MainLayer* main = Main();
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus->GetMenuLayer(39)) GTEST_SKIP() << "no exchange notification screen in this build";
  main->AddOil(99999);
  main->OnOilChanged(false, 1);
  EXPECT_FALSE(menus->IsOverlayMenuVisible(39));
  // The last hundredth brings the oil to 100000, the price of the first exchange, and that opens
  // the tip.
  main->AddOil(1);
  main->OnOilChanged(false, 1);
  EXPECT_TRUE(menus->IsOverlayMenuVisible(39));
  EXPECT_TRUE(main->getExchangeOilForCashNotificationDone());
  menus->HideOverlayMenu(true);
  // The oil is still enough, but the done flag must keep the tip from opening again.
  main->OnOilChanged(false, 1);
  EXPECT_FALSE(menus->IsOverlayMenuVisible(39));
}

TEST_F(MainScreenTest, MultipliersFromTheRecord) {
  MainLayer* main = Main();
  // Zero means that there is no multiplier at all, not that production is multiplied by zero; the
  // time of 20 below stays unchanged.
  EXPECT_EQ(main->GetPlatformTotalProductionMultiplier(0), 0u);
  EXPECT_EQ(main->GetPlatformTotalProductionSpeedMultiplier(0), 0u);
  EXPECT_DOUBLE_EQ(main->CalcPlatformTotalProductionSpeed(0, 20), 20);
  EXPECT_EQ(main->GetTotalProductionPercentIncrease(), 0);
  main->SetManagersCount(2, 3);
  EXPECT_EQ(main->GetPlatformTotalProductionMultiplier(2), 3u);
  EXPECT_EQ(main->GetPlatformTotalProductionSpeedMultiplier(2), 3u);
  EXPECT_EQ(main->GetPlatformTotalProductionMultiplier(1), 0u);
  main->setBadges(1);
  main->setControlOilReservesAsiaMiddleEastDone(true);
  // Three managers, a factor of 2 for the badge and 20 for the reserve multiply to 120.
  EXPECT_EQ(main->GetPlatformTotalProductionMultiplier(2), 3u * 2 * 20);
  // Without managers their factor is left out, which gives 40; taking it as zero would wipe out
  // the others.
  EXPECT_EQ(main->GetPlatformTotalProductionMultiplier(99), 2u * 20);  // no managers outside the table
  main->setSkillLevel(3);
  main->invitedFriends = {"1", "2"};
  EXPECT_EQ(main->GetTotalProductionPercentIncrease(), 50);
  // A hire for a while counts only while its timer runs.
  main->TemporaryHireInvestor(1);
  EXPECT_TRUE(main->IsInvestorActive(1));
  EXPECT_EQ(main->GetPlatformTotalProductionSpeedMultiplier(0), 2u);
  // The result is divided by the multiplier, 20 / 2 = 10, so a smaller number means faster
  // production.
  EXPECT_DOUBLE_EQ(main->CalcPlatformTotalProductionSpeed(0, 20), 10);
  main->setInvestorTemporaryHiredDurationTimer(0);
  EXPECT_FALSE(main->IsInvestorActive(1));
  EXPECT_EQ(main->GetPlatformTotalProductionSpeedMultiplier(0), 0u);
}

TEST_F(MainScreenTest, TemporaryHireCooldowns) {
  MainLayer* main = Main();
  EXPECT_TRUE(main->CanTemporaryHireInvestor(0));
  main->TemporaryHireInvestor(0);
  EXPECT_TRUE(main->IsInvestorTemporaryHired(0));
  EXPECT_FLOAT_EQ(main->getInvestorTemporaryHiredDurationTimer(), 1680);
  EXPECT_FALSE(main->CanTemporaryHireInvestor(3));
  // One hire blocks the other investors for an hour (3600 seconds) and the hired one itself for
  // two days (172800).
  EXPECT_DOUBLE_EQ(main->GetInvestorTemporaryHireAvailableTimeLeft(3), 3600);
  EXPECT_DOUBLE_EQ(main->GetInvestorTemporaryHireAvailableTimeLeft(0), 172800);
  // Just past the hour but far from two days, so investor 3 is free again and investor 0 is not.
  engine::Clock::shared().setFixed(Now() + 3601);
  EXPECT_TRUE(main->CanTemporaryHireInvestor(3));
  EXPECT_FALSE(main->CanTemporaryHireInvestor(0));
  // Buying the hired investor ends the hire; it stays active as bought.
  main->PurchaseInvestor(0);
  // An index of -1 means that nobody is hired for a while.
  EXPECT_EQ(main->getInvestorTemporaryHiredIndex(), -1);
  EXPECT_TRUE(main->IsInvestorActive(0));
  // The purchase also clears the time of the temporary hire, so no old cooldown is left behind.
  EXPECT_DOUBLE_EQ(main->GetInvestorTempHiredTimestamp(0), 0);
  main->PurchaseInvestor(57);  // ignored
}

TEST_F(MainScreenTest, BadgesAndSkills) {
  MainLayer* main = Main();
  main->setXP(999);
  EXPECT_FALSE(main->UnlockNextBadge());
  EXPECT_EQ(main->getBadges(), 0);
  // The first badge costs 1000, and the rest is kept: 1500 - 1000 = 500. At 999 nothing was taken.
  main->setXP(1500);
  EXPECT_TRUE(main->UnlockNextBadge());
  EXPECT_EQ(main->getXP(), 500);
  EXPECT_EQ(main->getBadges(), 1);
  main->setBadges(30);
  main->setXP(100000);
  // Thirty badges are the end of the row. The price is then -1, and unlocking must refuse before
  // it touches the XP.
  EXPECT_EQ(main->GetNextBadgeXPWorth(), -1);
  EXPECT_FALSE(main->UnlockNextBadge());
  EXPECT_EQ(main->getXP(), 100000);

  main->setXP(0);
  EXPECT_TRUE(main->SkillCollectReward(2));
  EXPECT_FALSE(main->SkillCollectReward(2));
  EXPECT_FALSE(main->SkillCollectReward(40));
  // Only the first call paid its 300; the repeated one and the one with index 40 added nothing.
  EXPECT_EQ(main->getXP(), 300);
  EXPECT_TRUE(main->LearnNextSkillStart());
  EXPECT_DOUBLE_EQ(main->getSkillLearnDoneTime(), Now() + 180);
  // Takes a fifth off the 180 seconds: 180 - 36 = 144.
  main->ReduceSkillLearnTime();
  EXPECT_DOUBLE_EQ(main->getSkillLearnDoneTime(), Now() + 144);
  main->setSkillLevel(40);
  EXPECT_FALSE(main->LearnNextSkillStart());
}

TEST_F(MainScreenTest, ManagersStopAtNine) {
  MainLayer* main = Main();
  // Three hires more than the limit, and the extra ones must change nothing.
  for (int i = 0; i < 12; ++i) main->HireNextManager(4);
  EXPECT_EQ(main->GetManagersCount(4), 9);
  main->HireNextManager(14);
  // A kind outside the table must not have been counted for another platform.
  EXPECT_EQ(main->GetManagersCount(0), 0);
  // Both arguments count from 0, while the name counts from 1 with two digits: (12, 8) becomes 13
  // and 09.
  EXPECT_EQ(MainLayer::GetManagerSpriteName(0, 0), "01_manager01");
  EXPECT_EQ(MainLayer::GetManagerSpriteName(12, 8), "13_manager09");
}

}  // namespace

namespace {

TEST_F(MainScreenTest, TheManagerGivesTheBigNumberTexts) {
  GameManager* gm = GameManager::Instance();
  BigNumber amount(123456789);
  int index = 0;
  // The cash texts read the number as hundredths, so 123456789 is 1,234,567.89 and shortens to
  // 1.23M.
  EXPECT_EQ(gm->FormatCashTextShortWithPostfix(&amount), "1.23M");
  // Digits are cut off, not rounded: 1.234567 gives 1.234. The call also writes the postfix index,
  // which the next line turns into its text.
  EXPECT_EQ(gm->FormatCashTextWithPostfix(&amount, index, false), "1.234");
  EXPECT_EQ(gm->GetPostfixAsText(index), "M");
  EXPECT_EQ(gm->FormatCashTextSimple(&amount, false), "1,234,567.89");
  // The big number texts take the same value as whole units, without the two decimals.
  EXPECT_EQ(gm->FormatBigNumberTextSimple(&amount), "123,456,789");
  EXPECT_EQ(gm->FormatBigNumberTextWithPostfix(&amount, index), "123.456");
  EXPECT_EQ(index, 3);
}

}  // namespace
