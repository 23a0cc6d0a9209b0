// The milestone popup: its pay with and without the investors, the course from the picture to the
// payment, the cash paid once however the popup is left, the investor it presents and its share.
#include <cstdlib>
#include <vector>

#include "engine/Image.h"
#include "engine/ScreenCapture.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class MilestoneTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The platforms, for their names.
    factory_ = GameManager::GetPlatformFactory();
    RegisterPlatforms();
    Start();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    GameManager::SetPlatformFactory(factory_);
  }
  // The platform host primes the popup and opens it, as a level-up does.
  MilestoneReachedLayer* Show(int kind, int milestone) {
    MainLayerPlatformHost host;
    host.ShowMilestonePopup(kind, milestone);
    return Screen<MilestoneReachedLayer>(13);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) Frame(1.0f / 60);
  }
  GameManager::PlatformFactory factory_;
};

TEST_F(MilestoneTest, PayWithoutInvestorDoubledAndTripled) {
  struct Case {
    int cash;
    bool doubled, tripled;
    int pay;
    const char* text;
  } cases[] = {{1, false, false, 1, "1 "},
               {12, false, false, 12, "12 "},
               {12, true, false, 24, "12x2=24 "},
               {10, false, true, 30, "10x3=30 "},
               {4, true, true, 12, "4x3=12 "}};
  for (const Case& c : cases) {
    EXPECT_EQ(MilestoneReachedLayer::GetMilestonePay(c.cash, c.doubled, c.tripled), c.pay) << c.text;
    EXPECT_EQ(MilestoneReachedLayer::GetCashText(c.cash, c.doubled, c.tripled), c.text);
  }
  const struct {
    int kind, investor;
  } investors[] = {{0, 15}, {9, 24}, {10, 31}, {13, 34}, {14, -1}, {-1, -1}};
  for (const auto& row : investors)
    EXPECT_EQ(MilestoneReachedLayer::GetMilestoneInvestor(row.kind), row.investor);
}

TEST_F(MilestoneTest, TheKindsInvestorDoublesAndInvestor41SometimesTriples) {
  for (int kind : {0, 9, 10, 13}) {
    const int investor = MilestoneReachedLayer::GetMilestoneInvestor(kind);
    Main()->Cash = 0;
    Main()->SetInvestorPurchased(investor, true);
    MilestoneReachedLayer* popup = Show(kind, 1);
    EXPECT_TRUE(popup->IsDoubled()) << kind;
    EXPECT_FALSE(popup->IsTripled()) << kind;
    EXPECT_EQ(popup->GetCashLabel()->getString(), "1x2=2 ") << kind;
    Run(3);
    EXPECT_EQ(Main()->Cash, 2) << kind;
    Menus()->HideOverlayMenu(false);
    Main()->SetInvestorPurchased(investor, false);
  }
  // Investor 41: a draw of 90 or more triples, also over the kind's doubling (3c, not 6c).
  Main()->SetInvestorPurchased(41, true);
  Main()->SetInvestorPurchased(15, true);
  int tripled = 0;
  for (long seed = 1; seed <= 40; ++seed) {
    srand48(seed);
    const bool expectTriple = lrand48() % 100 >= 90;
    srand48(seed);
    Main()->Cash = 0;
    MilestoneReachedLayer* popup = Show(0, 7);
    EXPECT_EQ(popup->IsTripled(), expectTriple) << seed;
    Menus()->HideOverlayMenu(false);
    EXPECT_EQ(Main()->Cash, expectTriple ? 30 : 20) << seed;
    tripled += expectTriple ? 1 : 0;
  }
  EXPECT_GT(tripled, 0);
}

TEST_F(MilestoneTest, PaysWhenTheCashLineHasArrivedAndClosesOnlyThen) {
  Main()->Cash = 100;
  Main()->SaveState(true, false);
  MilestoneReachedLayer* popup = Show(3, 8);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 13);
  EXPECT_EQ(popup->GetState(), MilestoneReachedLayer::kStateIntro);
  EXPECT_EQ(popup->GetLevelLabel()->getString(), "500");
  EXPECT_EQ(popup->GetTitleLabel()->getString(), "OIL REFINERY MILESTONE REACHED");
  EXPECT_FALSE(popup->GetEarnedLabel()->isVisible());
  EXPECT_EQ(Played("milestone_reached"), 1);
  // The back item waits for the payment.
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 13);
  EXPECT_EQ(Main()->Cash, 100);

  Run(1.1f);
  EXPECT_EQ(popup->GetState(), MilestoneReachedLayer::kStateCashArriving);
  EXPECT_TRUE(popup->GetEarnedLabel()->isVisible());
  EXPECT_EQ(Main()->Cash, 100);
  Run(1.1f);
  EXPECT_EQ(popup->GetState(), MilestoneReachedLayer::kStatePaid);
  EXPECT_EQ(Main()->Cash, 112);
  EXPECT_EQ(popup->GetCashLineLabel()->getString(), " 112");
  EXPECT_EQ(Played("cash_add"), 1);
  EXPECT_TRUE(popup->GetShareMenuItem()->isVisible());
  // The line came to rest centred on the window.
  const float left = popup->GetEarnedLabel()->getPositionX();
  const float right = popup->GetCashLabel()->getPositionX() +
                      popup->GetCashLabel()->getContentSize().width * popup->GetCashLabel()->getScaleX() +
                      64;  // the cash icon
  EXPECT_NEAR((left + right) / 2, engine::Window::shared().visibleSize().width / 2, 40);
  Run(1);
  EXPECT_EQ(Main()->Cash, 112);  // frames pay nothing more
  EXPECT_EQ(store.Get("Cash", -1), 100);
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(store.Get("Cash", -1), 112);
}

TEST_F(MilestoneTest, HiddenOrSentAwayBeforeItPaysItStillPaysOnce) {
  Main()->Cash = 0;
  // Hidden by another screen in the intro.
  MilestoneReachedLayer* popup = Show(0, 1);
  Run(0.2f);
  Menus()->ShowMenu(MenuLayerId::Navigator);
  EXPECT_EQ(Main()->Cash, 1);
  EXPECT_EQ(store.Get("Cash", -1), 1);
  Run(3);
  Menus()->HideOverlayMenu(false);
  EXPECT_EQ(Main()->Cash, 1);

  // To the background while the cash line arrives: paid and saved there, not again on return.
  popup = Show(0, 8);
  Run(1.2f);
  ASSERT_EQ(popup->GetState(), MilestoneReachedLayer::kStateCashArriving);
  sharedGameManager()->OnApplicationEnterBackground();
  EXPECT_EQ(Main()->Cash, 13);
  EXPECT_EQ(store.Get("Cash", -1), 13);
  sharedGameManager()->OnApplicationEnterForeground();
  Run(3);
  EXPECT_EQ(popup->GetState(), MilestoneReachedLayer::kStatePaid);
  EXPECT_EQ(Main()->Cash, 13);
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(Main()->Cash, 13);

  // A second milestone over an unpaid first one pays both.
  Show(0, 1);
  Show(0, 2);
  Run(3);
  Menus()->HideOverlayMenu(false);
  EXPECT_EQ(Main()->Cash, 16);
}

TEST_F(MilestoneTest, TheInvestorButtonPresentsTheFirstInvestorNotBought) {
  MilestoneReachedLayer* popup = Show(12, 1);
  Run(3);
  // No science lab yet: no investors to speak of.
  EXPECT_FALSE(popup->GetInvestorMenuItem()->isVisible());
  Menus()->HideOverlayMenu(false);

  static_cast<PlatformLayer*>(Main()->GetPlatformLayer(PlatformKind::ScienceLab))->NumOfItems = 1;
  popup = Show(12, 1);
  Run(3);
  ASSERT_TRUE(popup->GetInvestorMenuItem()->isVisible());
  EXPECT_EQ(MilestoneReachedLayer::GetInvestorToPresent(12), 33);
  Press(popup, MilestoneReachedLayer::kTagInvestor);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 15);
  // The investors screen opens on it (and has used up its investorToShow).
  EXPECT_EQ(Screen<InvestorsLayer>(15)->GetCurrentInvestor(), 33);
  Menus()->HideOverlayMenu(false);

  Main()->SetInvestorPurchased(24, true);
  EXPECT_EQ(MilestoneReachedLayer::GetInvestorToPresent(9), 41);
  Main()->SetInvestorPurchased(41, true);
  EXPECT_EQ(MilestoneReachedLayer::GetInvestorToPresent(9), -1);
  // Doubled and tripled at once: nothing more to offer.
  for (long seed = 1; seed <= 40; ++seed) {
    srand48(seed);
    if (lrand48() % 100 < 90) continue;
    srand48(seed);
    popup = Show(9, 1);
    Run(3);
    ASSERT_TRUE(popup->IsTripled());
    EXPECT_FALSE(popup->GetInvestorMenuItem()->isVisible());
    break;
  }
}

TEST_F(MilestoneTest, TheShareNamesThePlatformAndTheLevel) {
  engine::setScreenCaptureFunction([](const std::string& path) {
    engine::Image image;
    std::vector<uint8_t> pixels(30 * 40 * 3, 90);
    return image.initRaw(30, 40, 3, pixels.data()) && image.savePng(path);
  });
  MilestoneReachedLayer* popup = Show(0, 2);
  Run(3);
  Press(popup, FullscreenLayer::kTagShare);
  for (int i = 0; i < 3; ++i) Frame();
  engine::setScreenCaptureFunction(nullptr);
  const host::Call* call = fakeKit.last("share");
  ASSERT_NE(call, nullptr);
  const std::string name = FullscreenLayer::GetPlatformName(0);
  EXPECT_EQ(std::get<std::string>(call->args[0]),
            "I reached a new " + name + " milestone in Gushmore Now " + name + " is at level 50 #gushmore");
  EXPECT_EQ(std::get<std::string>(call->args[1]), "Gushmore");
}

}  // namespace
