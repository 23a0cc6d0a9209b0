// The managers screen: prices, names and pictures, the page it opens on, the hire order, the
// not-enough-cash way to the bank and back, and the back after a prize.
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/BankLayer.h"
#include "screens/ManagersLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Managers() returns the screen whether or not it is open, so a test can set it up before the
// first showing. OpenFor() does that set-up and the showing in one go.
class ManagersLayerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  ManagersLayer* Managers() { return Screen<ManagersLayer>(ToInt(MenuLayerId::Managers)); }
  // The platform and the opening mode are handed over before the screen is shown, because the
  // showing picks the page from them. With onNextHire true it opens on the first manager not hired
  // yet, with false on the last one hired.
  ManagersLayer* OpenFor(int kind, bool onNextHire) {
    Managers()->SetManagersForPlatform(kind, onNextHire);
    return Open<ManagersLayer>(ToInt(MenuLayerId::Managers));
  }
  // Runs n frames of a sixtieth of a second, so 60 is one second of animation.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0f / 60);
  }
};

TEST_F(ManagersLayerTest, PricesNamesDescriptionsAndPictures) {
  // Each manager costs 5 more than the one before, from 20 up: 9 x 20 + 5 x (0 + 1 + ... + 8) =
  // 360.
  const int prices[] = {20, 25, 30, 35, 40, 45, 50, 55, 60};
  int total = 0;
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(ManagersLayer::GetManagerPriceInCash(i), prices[i]) << i;
    total += ManagersLayer::GetManagerPriceInCash(i);
  }
  EXPECT_EQ(total, 360);
  // An index outside 0 to 8 costs 0; it is not clamped to the nearest manager.
  for (int i : {-1, 9, 10}) EXPECT_EQ(ManagersLayer::GetManagerPriceInCash(i), 0) << i;

  const struct {
    int kind, index;
    // The last two rows are out of range. Index 9 has no effect text, so only the platform's part
    // with its trailing space is left; kind 14 has no platform and gives the placeholder.
    const char* desc;
  } rows[] = {{0, 0, "oil derrick production speed x3"},
              {1, 1, "offshore platform level-up price -30%"},
              {9, 4, "science lab level-up price -50%"},
              {13, 8, "robot production x9"},
              {7, 9, "geo camp "},
              {14, 0, "Description"}};
  for (const auto& row : rows) EXPECT_EQ(ManagersLayer::GetManagerDesc(row.kind, row.index), row.desc);
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    for (int i = 0; i < 10; ++i) {
      // Index 9 is included although only nine managers can be hired: the names run one further
      // than the prices. The placeholder "Name" would fail here, being short and without a space.
      const std::string name = ManagersLayer::GetManagerName(kind, i, false);
      EXPECT_GE(name.size(), 8u) << kind << " " << i;
      EXPECT_LE(name.size(), 19u) << kind << " " << i;
      EXPECT_NE(name.find(' '), std::string::npos) << name;
    }
  EXPECT_EQ(ManagersLayer::GetManagerName(14, 0, false), "Name");
  // The last argument asks for capitals.
  EXPECT_EQ(ManagersLayer::GetManagerName(0, 0, true), "DALE HODGKINS");
  // Both numbers in a sprite name count from one and have two digits, so kind 12 and index 8 give
  // 13 and 09.
  EXPECT_EQ(MainLayer::GetManagerSpriteName(0, 0), "01_manager01");
  EXPECT_EQ(MainLayer::GetManagerSpriteName(12, 8), "13_manager09");
}

TEST_F(ManagersLayerTest, OpensOnTheNextToHireAndHiresInOrder) {
  // Enough for all nine: 1000 - 360 leaves 640 at the end.
  Main()->Cash = 1000;
  ManagersLayer* screen = OpenFor(5, true);
  // Pages count from one and managers from zero, so page n + 1 shows manager n.
  EXPECT_EQ(screen->GetCurrentPage(), 1);
  EXPECT_TRUE(screen->GetBuyItem()->isVisible());
  EXPECT_EQ(screen->GetBuyItem()->GetLabelText(), "20");
  PlatformPart* platform = Main()->GetPlatformLayer(5);
  // Without a platform object the title is just " MANAGERS", leading space included.
  EXPECT_EQ(screen->GetTitleLabel()->getString(), (platform ? platform->GetName(true) : "") + " MANAGERS");
  // Pictures only within two pages of the current one.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(screen->GetManagerPicture(i) != nullptr, i <= 2) << i;

  // The later pages are locked.
  screen->SetSwipeCurrentPage(4, false);
  EXPECT_FALSE(screen->GetBuyItem()->isVisible());
  EXPECT_TRUE(screen->GetLockRow()->isVisible());
  EXPECT_TRUE(screen->GetCardLockIcon()->isVisible());
  screen->SetSwipeCurrentPage(1, false);

  int cash = 1000;
  for (int n = 0; n < 9; ++n) {
    // The page is set in each round, so the loop does not depend on a hire turning the page
    // itself.
    screen->SetSwipeCurrentPage(n + 1, false);
    // The button showing here proves that the hire before unlocked this page; page 5 had none
    // while nobody was hired.
    ASSERT_TRUE(screen->GetBuyItem()->isVisible()) << n;
    Press(screen, HireCharacterLayer::kTagBuy);
    cash -= ManagersLayer::GetManagerPriceInCash(n);
    EXPECT_EQ(Main()->Cash, cash) << n;
    EXPECT_EQ(Main()->GetManagersCount(5), n + 1);
    EXPECT_TRUE(screen->GetHiredLabel()->isVisible()) << n;
    // The default of -1 tells a count that was never saved from a saved one.
    EXPECT_EQ(store.Get("PlatformManagersCount5", -1), n + 1);  // saved with each hire
  }
  EXPECT_EQ(Played("buy"), 9);
  // No tenth: every page is hired, and a stray press takes nothing.
  Press(screen, HireCharacterLayer::kTagBuy);
  EXPECT_EQ(Main()->GetManagersCount(5), 9);
  EXPECT_EQ(Main()->Cash, cash);
  for (int page = 1; page <= 9; ++page) {
    screen->SetSwipeCurrentPage(page, false);
    EXPECT_TRUE(screen->GetHiredLabel()->isVisible()) << page;
    EXPECT_FALSE(screen->GetBuyItem()->isVisible()) << page;
  }
  // With all nine hired the screen opens where it was left.
  screen->SetSwipeCurrentPage(6, false);
  Menus()->HideOverlayMenu(false);
  // True asks for the next to hire, but nobody is left, so page 6 stays.
  EXPECT_EQ(OpenFor(5, true)->GetCurrentPage(), 6);
}

TEST_F(ManagersLayerTest, APrizeOpensOnTheLastHiredAndBackReturnsToTheWheelOnce) {
  // Sets the count directly, without a hire or a payment. Three hired means the last is manager 2,
  // on page 3.
  Main()->SetManagersCount(2, 3);
  Managers()->SetManagersForPlatform(2, false);
  Managers()->backMenuId = ToInt(MenuLayerId::SpinAndWin);
  Menus()->ShowMenu(ToInt(MenuLayerId::Managers));
  EXPECT_EQ(Managers()->GetCurrentPage(), 3);
  EXPECT_TRUE(Managers()->GetHiredLabel()->isVisible());
  Press(Managers(), FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(MenuLayerId::SpinAndWin));
  // The way back is used up by the first press. Opened again without a new backMenuId, the same
  // button just closes the screen.
  EXPECT_EQ(Managers()->backMenuId, -1);
  OpenFor(2, false);
  Press(Managers(), FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  // None hired and opened on "the last hired": the first page.
  EXPECT_EQ(OpenFor(4, false)->GetCurrentPage(), 1);
}

TEST_F(ManagersLayerTest, WithoutTheCashTheDialogLeadsToTheBankAndBack) {
  // One less than the first manager's price of 20.
  Main()->Cash = 19;
  ManagersLayer* screen = OpenFor(0, true);
  Press(screen, HireCharacterLayer::kTagBuy);
  EXPECT_TRUE(screen->IsNotEnoughCashDialogVisible());
  EXPECT_EQ(Main()->GetManagersCount(0), 0);
  EXPECT_EQ(Main()->Cash, 19);
  Press(screen, FullscreenLayer::kTagCashDialogYes);
  // The bank opens only after the dialog has had its frames to go, here about 0.4 seconds.
  Frames(25);
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(MenuLayerId::Bank));
  auto* bank = Screen<BankLayer>(ToInt(MenuLayerId::Bank));
  // The bank is told where it was opened from, and its back button relies on that.
  EXPECT_EQ(bank->GetBankOnBackLayer(), BankOnBackManagers);
  Press(bank, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(MenuLayerId::Managers));
  EXPECT_FALSE(screen->IsNotEnoughCashDialogVisible());
}

TEST_F(ManagersLayerTest, SwipedPagesGetTheirPicturesAndTheCarouselScalesThem) {
  ManagersLayer* screen = OpenFor(1, true);
  Frames(60);  // the page settles from its third-page offset
  // On page 1 the centred picture is 0 at full size, its neighbour has half the size, and picture
  // 5 is too far away to have been made.
  EXPECT_FLOAT_EQ(screen->GetManagerPicture(0)->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(screen->GetManagerPicture(1)->getScale(), 0.5f);
  EXPECT_EQ(screen->GetManagerPicture(5), nullptr);
  screen->SetSwipeCurrentPage(5, true);  // arrives scrolling, as a swipe does
  Frames(90);
  // Page 5 centres picture 4, so the two-page range reaches picture 6. Picture 8 is four pages off
  // and stays unmade.
  EXPECT_NE(screen->GetManagerPicture(5), nullptr);
  EXPECT_NE(screen->GetManagerPicture(6), nullptr);
  EXPECT_EQ(screen->GetManagerPicture(8), nullptr);
  EXPECT_FLOAT_EQ(screen->GetManagerPicture(4)->getScale(), 1.0f);
  EXPECT_EQ(screen->GetManagerPicture(4)->getLocalZOrder(), 62);
}

}  // namespace
