// The badges screen (prices, titles, the unlock button's states, an unlock and its share offer) and
// the statistics screen (its seven figures, the play time, the viewing and sharing tasks).
#include <string>

#include "engine/Image.h"
#include "engine/ScreenCapture.h"
#include "game/Task.h"
#include "screens/BadgesLayer.h"
#include "screens/StatsLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class BadgesStatsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0f / 60);
  }
  // Captures succeed with a small grey picture.
  static void CaptureWorks() {
    engine::setScreenCaptureFunction([](const std::string& path) {
      engine::Image image;
      std::vector<uint8_t> pixels(static_cast<size_t>(8) * 8 * 3, 90);
      return image.initRaw(8, 8, 3, pixels.data()) && image.savePng(path);
    });
  }
  std::string LastSharedText() {
    const host::Call* call = fakeKit.last("share");
    return call ? std::get<std::string>(call->args[0]) : "";
  }
  int Progress(int task) { return Main()->GetTask(task)->GetProgressCount(); }
  BadgesLayer* OpenBadges(int held, int xp) {
    Menus()->HideOverlayMenu(false);
    Main()->setBadges(held);
    Main()->setXP(xp);
    return Open<BadgesLayer>(3);
  }
};

TEST_F(BadgesStatsTest, BadgePricesAndTitlesOnTheirPages) {
  const struct {
    int number;
    int price;
    const char* title;
    const char* pageTitle;
  } rows[] = {{1, 1000, "Beginner", "BEGINNER"},
              {15, 6600, "Hotshot", "HOTSHOT"},
              {30, 12600, "Super Star", "SUPER STAR"}};
  for (const auto& row : rows) {
    BadgesLayer* badges = OpenBadges(row.number - 1, row.price);
    ASSERT_NE(badges, nullptr);
    EXPECT_EQ(Main()->GetNextBadgeXPWorth(), row.price) << row.number;
    EXPECT_EQ(Main()->GetBadgeName(row.number, false), row.title);
    // The screen opens on the next badge's page, with its title upper-cased and its price.
    EXPECT_EQ(badges->GetCurrentPage(), row.number);
    EXPECT_EQ(badges->GetBadgeTitleLabel(row.number)->getString(), row.pageTitle);
    EXPECT_EQ(badges->GetBadgeNumberLabel(row.number)->getString(), std::to_string(row.number));
    MyMenuItem* unlock = badges->GetUnlockMenuItem();
    EXPECT_TRUE(unlock->isVisible());
    EXPECT_TRUE(unlock->isEnabled()) << "exactly the price is enough";
    EXPECT_EQ(unlock->GetLabelText(), "Unlock badge for");
    EXPECT_EQ(unlock->GetLabel2Text(), std::to_string(row.price));
  }
  EXPECT_EQ(Main()->GetBadgeName(0, false), "rank");
  EXPECT_EQ(Main()->GetBadgeName(31, true), "PHANTOM");
}

TEST_F(BadgesStatsTest, TheFirstBadgeTakesItsXPRaisesProductionAndOffersTheShare) {
  BadgesLayer* badges = OpenBadges(0, 1007);
  EXPECT_EQ(badges->GetCountLabel()->getString(), "0/30");
  EXPECT_EQ(badges->GetProductionLabel()->getString(), "Production: x1");
  EXPECT_FALSE(badges->GetShareMenuItem()->isVisible());
  EXPECT_FALSE(badges->GetNewBadgeLabel()->isVisible());
  const uint64_t before = Main()->GetPlatformTotalProductionMultiplier(0);

  Press(badges, BadgesLayer::kTagUnlock);
  EXPECT_EQ(Main()->getBadges(), 1);
  EXPECT_EQ(Main()->getXP(), 7);
  EXPECT_EQ(Main()->GetBadgeProductionMultiplier(), 2u);
  EXPECT_GT(Main()->GetPlatformTotalProductionMultiplier(0), before);
  EXPECT_EQ(badges->GetCountLabel()->getString(), "1/30");
  EXPECT_EQ(badges->GetProductionLabel()->getString(), "Production: x2");
  EXPECT_EQ(badges->GetHeadXPLabel()->getString(), "7");
  EXPECT_TRUE(badges->GetNewBadgeLabel()->isVisible());
  EXPECT_EQ(badges->GetProductionIncreaseLabel()->getString(), "oil production increased");
  EXPECT_EQ(badges->GetBadgeSprite(1)->getTexture(),
            engine::Sprite::create("badge_earned.png")->getTexture());
  // The page's badge is earned: no button, the share button slides up into its place.
  EXPECT_FALSE(badges->GetUnlockMenuItem()->isVisible());
  EXPECT_FALSE(badges->GetXPIcon()->isVisible());
  EXPECT_TRUE(badges->IsShareOffered(1));
  EXPECT_TRUE(badges->GetShareMenuItem()->isVisible());
  EXPECT_LT(badges->GetShareMenuItem()->getPositionY(), 0);
  Frames(150);
  EXPECT_EQ(badges->GetShareMenuItem()->getPosition(), badges->GetUnlockMenuItem()->getPosition());
  EXPECT_EQ(Progress(19), 1);
  EXPECT_EQ(Progress(190), 1);
  EXPECT_EQ(Played("rankup"), 1);

  // The share names the title as the table writes it.
  CaptureWorks();
  Press(badges, FullscreenLayer::kTagShare);
  Frames(3);
  EXPECT_EQ(LastSharedText(), "I unlocked the Beginner badge in Gushmore! #gushmore");

  // A second press on an earned page buys nothing.
  Main()->setXP(5000);
  Press(badges, BadgesLayer::kTagUnlock);
  EXPECT_EQ(Main()->getBadges(), 1);
  // Reopened: the offer is gone, the next badge's page opens.
  badges = OpenBadges(1, 0);
  EXPECT_FALSE(badges->IsShareOffered(1));
  EXPECT_EQ(badges->GetCurrentPage(), 2);
  EXPECT_FALSE(badges->GetShareMenuItem()->isVisible());
}

TEST_F(BadgesStatsTest, TheUnlockButtonFollowsThePageAndTheXP) {
  // Too little XP: grey, with the grey icon, and a press does nothing.
  BadgesLayer* badges = OpenBadges(2, 1799);
  MyMenuItem* unlock = badges->GetUnlockMenuItem();
  EXPECT_FALSE(unlock->isEnabled());
  EXPECT_EQ(unlock->GetLabel2Text(), "1800");
  EXPECT_EQ(unlock->GetLabel()->getColor(), FullscreenLayer::kGreyBlue);
  EXPECT_EQ(badges->GetXPIcon()->getTexture(), engine::Sprite::create("icon_xp_disabled.png")->getTexture());
  Press(badges, BadgesLayer::kTagUnlock);
  EXPECT_EQ(Main()->getBadges(), 2);
  // XP that arrives while the page is open changes nothing before a page change.
  Main()->setXP(1800);
  Frames(5);
  EXPECT_FALSE(unlock->isEnabled());
  // A later page cannot be bought ahead.
  badges->SetSwipeCurrentPage(5, false);
  EXPECT_TRUE(unlock->isVisible());
  EXPECT_FALSE(unlock->isEnabled());
  EXPECT_EQ(unlock->GetLabelText(), "Unlock previous badge");
  EXPECT_EQ(unlock->GetLabel2Text(), "");
  EXPECT_FALSE(badges->GetXPIcon()->isVisible());
  // An earned page has no button; back on the next one the XP now counts.
  badges->SetSwipeCurrentPage(1, false);
  EXPECT_FALSE(unlock->isVisible());
  badges->SetSwipeCurrentPage(3, false);
  EXPECT_TRUE(unlock->isEnabled());
  EXPECT_EQ(unlock->GetLabel()->getColor(), FullscreenLayer::kWhite);
  EXPECT_EQ(badges->GetXPIcon()->getTexture(), engine::Sprite::create("icon_xp.png")->getTexture());
  // Price and icon centred as one pair under the first line.
  const float w = unlock->GetLabel2Width() + 10 + badges->GetXPIcon()->getContentSize().width * 0.8f;
  EXPECT_FLOAT_EQ(badges->GetXPIcon()->getPositionX(), unlock->getPositionX() + w / 2);

  // All thirty: page 30, no button, 30 of 30 and x31.
  badges = OpenBadges(30, 100000);
  EXPECT_EQ(badges->GetCurrentPage(), 30);
  EXPECT_FALSE(badges->GetUnlockMenuItem()->isVisible());
  EXPECT_EQ(badges->GetCountLabel()->getString(), "30/30");
  EXPECT_EQ(badges->GetProductionLabel()->getString(), "Production: x31");
  EXPECT_FALSE(badges->UnlockNextBadge());
  EXPECT_EQ(Main()->getXP(), 100000);
}

TEST_F(BadgesStatsTest, BackGoesToTheWorkplaceAndHomeCloses) {
  for (int menu : {3, 22}) {
    Press(Open<FullscreenLayer>(menu), FullscreenLayer::kTagBack);
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 2) << menu;
    Press(Open<FullscreenLayer>(menu), FullscreenLayer::kTagHome);
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1) << menu;
  }
}

// A saved company: every figure of the statistics from the store.
TEST_F(BadgesStatsTest, EachStatisticReadsTheSavedGame) {
  store.setString("Oil", "123456789");  // hundredths: 1,234,567.89 barrels
  store.setInt("Cash", 1234567);
  store.setString("LifetimeOilEarnings", "500000000000");
  store.setInt("LifetimeCashEarnings", 987654321);
  store.setInt("PlatformManagersCount0", 9);
  store.setInt("PlatformManagersCount5", 3);
  store.setBool("InvestorPurchased001", true);
  store.setBool("InvestorPurchased057", true);
  store.setString("PlayTimeStartTime", std::to_string(Now() - (86400 + 3600 + 60 + 1)));
  Restart();
  for (int i = 0; i < 3; ++i) Frame();
  auto* stats = Open<StatsLayer>(22);
  ASSERT_NE(stats, nullptr);
  stats->UpdatePlayTimeLabel();
  const char* expected[StatsLayer::kRowCount][2] = {
      {"Oil On Hand", "1.23M"},
      {"Cash On Hand", "1.234.567"},
      {"Lifetime Oil Production", "5B"},
      {"Lifetime Cash Earnings", "987.654.321"},
      {"Managers Hired", "12/126"},
      {"Total Investors", "2/57"},
      {"Play Time", "1 d, 1 h, 1 m, 1 s"},
  };
  for (int row = 0; row < StatsLayer::kRowCount; ++row) {
    EXPECT_EQ(stats->GetRowTitleLabel(row)->getString(), expected[row][0]) << row;
    EXPECT_EQ(stats->GetRowValueLabel(row)->getString(), expected[row][1]) << row;
  }
  // The oil rows' value and icon stand as one group centred under the title.
  for (int row : {StatsLayer::kRowOil, StatsLayer::kRowLifetimeOil}) {
    engine::Label* value = stats->GetRowValueLabel(row);
    engine::Sprite* icon = stats->GetOilIcon(row);
    const float title = stats->GetRowTitleLabel(row)->getPositionX();
    EXPECT_FLOAT_EQ(title - value->getPositionX(), icon->getPositionX() - title) << row;
  }
  EXPECT_EQ(stats->GetOilIcon(StatsLayer::kRowCash), nullptr);
}

TEST_F(BadgesStatsTest, PlayTimeTexts) {
  auto* stats = Open<StatsLayer>(22);
  const struct {
    double seconds;
    const char* text;
  } rows[] = {{0, "0 d, 0 h, 0 m, 0 s"},
              {59.9, "0 d, 0 h, 0 m, 59 s"},
              {86400 + 3600 + 60 + 1, "1 d, 1 h, 1 m, 1 s"},
              {3 * 86400 + 23 * 3600 + 59 * 60 + 59, "3 d, 23 h, 59 m, 59 s"},
              {-5, "0 d, 0 h, 0 m, -5 s"}};  // a start time later than the clock
  for (const auto& row : rows) {
    Main()->setPlayTimeStartTime(Now() - row.seconds);
    stats->UpdatePlayTimeLabel();
    EXPECT_EQ(stats->GetRowValueLabel(StatsLayer::kRowPlayTime)->getString(), row.text) << row.seconds;
  }
  // The clock runs on screen: each frame rewrites it.
  Main()->setPlayTimeStartTime(Now() - 10);
  Frames(61);
  EXPECT_EQ(stats->GetRowValueLabel(StatsLayer::kRowPlayTime)->getString(), "0 d, 0 h, 0 m, 11 s");
}

TEST_F(BadgesStatsTest, NegativeCashReadsWithItsSign) {
  Main()->Cash = -1234;
  Main()->LifetimeCashEarnings = -7;
  auto* stats = Open<StatsLayer>(22);
  EXPECT_EQ(stats->GetRowValueLabel(StatsLayer::kRowCash)->getString(), "-1.234");
  EXPECT_EQ(stats->GetRowValueLabel(StatsLayer::kRowLifetimeCash)->getString(), "-7");
}

TEST_F(BadgesStatsTest, ViewingAndSharingTheStatisticsAdvanceTheirTasks) {
  for (int i = 0; i < 10; ++i) {
    Open<StatsLayer>(22);
    Menus()->HideOverlayMenu(false);
  }
  EXPECT_TRUE(Main()->GetTask(59)->IsAchieved());
  EXPECT_EQ(Progress(18), 0);

  auto* stats = Open<StatsLayer>(22);
  Main()->Cash = 10;
  Main()->LifetimeCashEarnings = 20;
  Main()->LifetimeOilEarnings.SetFromDecimal("150000000");
  CaptureWorks();
  Press(stats, FullscreenLayer::kTagShare);
  Frames(3);
  EXPECT_EQ(LastSharedText(), "I produced 1.5M barrels of oil in Gushmore and earned 20 cash! #gushmore");
  // Cancelled: no credit.
  stats->OnSocialShareDone(1);
  EXPECT_EQ(Progress(18), 0);
  EXPECT_EQ(Progress(117), 0);
  // Shared: each share task once, and the cash rows show the sharing reward.
  stats->OnSocialShareDone(0);
  EXPECT_EQ(Progress(18), 1);
  EXPECT_EQ(Progress(117), 1);
  EXPECT_EQ(Progress(191), 1);
  EXPECT_EQ(stats->GetRowValueLabel(StatsLayer::kRowCash)->getString(), std::to_string(Main()->Cash));
  EXPECT_GT(Main()->Cash, 10);
  EXPECT_EQ(stats->GetRowValueLabel(StatsLayer::kRowLifetimeCash)->getString(),
            std::to_string(Main()->LifetimeCashEarnings));
  // A result while the screen is hidden counts nothing.
  Menus()->HideOverlayMenu(false);
  stats->OnSocialShareDone(0);
  EXPECT_EQ(Progress(18), 1);
  EXPECT_EQ(Progress(59), 10);
}

TEST_F(BadgesStatsTest, TheWorkerBlinksAndTheScreenIsEmptiedOnHide) {
  srand48(1);
  auto* stats = Open<StatsLayer>(22);
  engine::Sprite* eyes = stats->GetWorkerEyes();
  ASSERT_NE(eyes, nullptr);
  const engine::Texture* open = eyes->getTexture();
  Frames(60);  // popped in, eyes open
  EXPECT_FLOAT_EQ(stats->GetWorker()->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(stats->GetHeader(6)->getPositionX(), 440);
  Frames(62);  // the first blink after 2 s
  EXPECT_GE(stats->GetBlinkCountdown(), 1.9f);
  EXPECT_LE(stats->GetBlinkCountdown(), 2.5f);
  EXPECT_NE(eyes->getTexture(), open);
  Frames(12);  // three frames of 0.05 s, then open again
  EXPECT_EQ(eyes->getTexture(), open);
  Menus()->HideOverlayMenu(false);
  EXPECT_EQ(stats->GetWorker(), nullptr);
  EXPECT_EQ(stats->GetHeader(0), nullptr);
  EXPECT_EQ(stats->GetRowValueLabel(StatsLayer::kRowPlayTime), nullptr);
}

}  // namespace
