// The bank: the exchange price by count, what one exchange changes, the button that follows the
// oil, and where its back leads.
#include <string>

#include "engine/Label.h"
#include "game/Task.h"
#include "screens/BankLayer.h"
#include "screens/BridgeLayer.h"
#include "screens/ManagersLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class BankLayerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  BankLayer* Bank() { return Screen<BankLayer>(ToInt(MenuLayerId::Bank)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0f / 60);
  }
};

TEST_F(BankLayerTest, ExchangePriceGrowsAThousandfoldFromTheThirdAndStopsAt101) {
  // In hundredths of a barrel: 10^a.
  const struct {
    int count;
    unsigned long exponent;
  } rows[] = {{0, 5}, {1, 7}, {2, 8}, {3, 11}, {101, 8 + 3 * 99}, {150, 8 + 3 * 99}};
  for (const auto& row : rows) {
    Main()->setExchangeOilForCashCount(row.count);
    BigNumber expected;
    expected.SetPow(10, row.exponent);
    EXPECT_EQ(Main()->GetExchangeOilForCashPrice(), expected) << row.count;
  }
}

TEST_F(BankLayerTest, OneExchangePaysTenCashTakesThePriceAndAdvancesItsTasks) {
  const int tasks[] = {15, 31, 58, 103};
  int before[4];
  for (int i = 0; i < 4; ++i) before[i] = Main()->GetTask(tasks[i])->GetProgressCount();
  Main()->Oil.Set(uint64_t{150000});  // 1500 barrels; the first exchange costs 1000
  Main()->Cash = 5;
  auto* bank = Open<BankLayer>(ToInt(MenuLayerId::Bank));
  EXPECT_EQ(bank->GetExchangePriceLabel()->getString(), "1K = ");
  EXPECT_TRUE(bank->GetExchangeMenuItem()->isEnabled());
  Press(bank, BankLayer::kTagExchange);
  EXPECT_EQ(Main()->Cash, 15);
  EXPECT_EQ(Main()->Oil, BigNumber(uint64_t{50000}));
  EXPECT_EQ(Main()->getExchangeOilForCashCount(), 1);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Main()->GetTask(tasks[i])->GetProgressCount(),
              std::min(before[i] + 1, Main()->GetTask(tasks[i])->GetTarget()))
        << tasks[i];
  EXPECT_EQ(Played("cash_add"), 1);
  // The next price shows at once and the 500 barrels left do not cover it.
  EXPECT_EQ(bank->GetExchangePriceLabel()->getString(),
            Main()->GetExchangeOilForCashPriceStringFormatted() + " = ");
  EXPECT_FALSE(bank->GetExchangeMenuItem()->isEnabled());
  EXPECT_FLOAT_EQ(bank->GetHeadCashLabel()->getScale(), 1.4f);  // the cash pops

  // A press on the disabled button changes nothing.
  Press(bank, BankLayer::kTagExchange);
  EXPECT_EQ(Main()->Cash, 15);
  EXPECT_EQ(Main()->getExchangeOilForCashCount(), 1);
  // Oil that reaches the price enables it within a frame; the oil row follows every frame.
  Main()->Oil.Set(Main()->GetExchangeOilForCashPrice());
  Frames(1);
  EXPECT_TRUE(bank->GetExchangeMenuItem()->isEnabled());
  EXPECT_EQ(bank->GetOilLabel()->getString(), "100K");
  // Page 1 of 1 under the head.
  EXPECT_EQ(bank->GetPagesLabel()->getString(), "1/1");
  EXPECT_TRUE(bank->GetPagesLabel()->isVisible());
}

TEST_F(BankLayerTest, BackLeadsWhereTheSenderSaid) {
  const struct {
    int code, menu;
  } rows[] = {{0, -1}, {1, 1}, {2, 14}, {3, 15},  {4, 21},  {5, 36},  {6, 6},
              {7, 7},  {8, 8}, {9, 9},  {10, 10}, {11, 11}, {12, -1}, {-3, -1}};
  for (const auto& row : rows) {
    EXPECT_EQ(BankLayer::GetBackMenuId(row.code), row.menu) << row.code;
    Bank()->SetBankOnBackLayer(row.code);
    Menus()->ShowMenu(ToInt(MenuLayerId::Bank));
    Press(Bank(), FullscreenLayer::kTagBack);
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), row.menu) << row.code;
    Menus()->HideOverlayMenu(false);
  }
  // The home item always goes to the main screen; the code stays for the next back.
  Bank()->SetBankOnBackLayer(BankOnBackManagers);
  Menus()->ShowMenu(ToInt(MenuLayerId::Bank));
  Press(Bank(), FullscreenLayer::kTagHome);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Bank()->GetBankOnBackLayer(), BankOnBackManagers);
}

TEST_F(BankLayerTest, FromTheNavigatorBackReturnsToIt) {
  auto* navigator = Open<BridgeLayer>(ToInt(MenuLayerId::Navigator));
  Bank()->SetBankOnBackLayer(BankOnBackNone);
  Press(navigator, BridgeLayer::kTagBank);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(MenuLayerId::Bank));
  EXPECT_EQ(Bank()->GetBankOnBackLayer(), BankOnBackNavigator);
  Press(Bank(), FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), ToInt(MenuLayerId::Navigator));
}

}  // namespace
