// The town's levels ending their constructions, the stock markets stepping and the screen's cards.
#include <cstdlib>

#include "game/StockMarket.h"
#include "game/Task.h"
#include "platforms/MainLayerPlatformHost.h"
#include "tests/screens/ScreensFixture.h"
#include "world/TownLayer.h"
#include "world/WorldScreens.h"

namespace {

class WorldTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  TownLayer* Town() { return Screen<TownLayer>(26); }
  // The main loop ends the town's construction on its next frame.
  void FinishConstruction(int level, int building) {
    Town()->SetBuildingState(level, building, int(TownBuildingState::BuildInProgress));
    Main()->setTownBuildingBuildDoneTime(Now() - 1);
    Frame();
  }
};

TEST_F(WorldTest, TownLevelsAndTheirHappiness) {
  EXPECT_EQ(Town()->GetTownLevel(0), nullptr);
  EXPECT_EQ(Town()->GetTownLevel(15), nullptr);
  ASSERT_NE(Town()->GetTownLevel(10), nullptr);
  EXPECT_EQ(Town()->GetTownLevel(10)->GetBuildingsCount(), 2);
  int total = 0;
  for (int level = 1; level <= TownLayer::kLevelCount; ++level)
    for (int b = 1; b <= TownLayer::GetBuildingsCount(level); ++b) Town()->SetBuildingState(level, b, 3);
  for (int level = 1; level <= TownLayer::kLevelCount; ++level)
    total += Town()->GetTownLevel(level)->GetHappinessContribution();
  EXPECT_EQ(total, 100);
  EXPECT_EQ(Town()->GetBuildingsDoneCount(), TownLayer::kBuildingCount);
}

TEST_F(WorldTest, FinishedBuildingReadiesTheNextOneAndTheNextLevel) {
  FinishConstruction(1, 1);
  EXPECT_EQ(Main()->getTownBuildingBuildDoneTime(), 0);
  EXPECT_EQ(Town()->GetBuildingState(1, 1), int(TownBuildingState::Done));
  EXPECT_EQ(Town()->GetBuildingState(1, 2), int(TownBuildingState::ReadyToBuild));
  EXPECT_EQ(Town()->GetBuildingState(2, 1), int(TownBuildingState::Locked));
  FinishConstruction(1, 2);
  FinishConstruction(1, 3);
  EXPECT_EQ(Town()->GetBuildingState(2, 1), int(TownBuildingState::ReadyToBuild));
  EXPECT_EQ(Main()->GetTask(73)->GetProgressCount(), std::min(3, Main()->GetTask(73)->GetTarget()));
  // Level 10 has two buildings: its second readies level 11.
  FinishConstruction(10, 2);
  EXPECT_EQ(Town()->GetBuildingState(11, 1), int(TownBuildingState::ReadyToBuild));
  Main()->SaveState(true, false);
  EXPECT_EQ(store.Get("TownLevel1_Building3State", -1), 3);
  EXPECT_EQ(store.Get("TownLevel11_Building1State", -1), 1);
}

TEST_F(WorldTest, SpecialBuildingsUnlockTheLatePlatforms) {
  const struct {
    int level, building;
    bool (TownLayer::*unlocked)() const;
  } rows[] = {{4, 1, &TownLayer::IsMonstersUnlocked},
              {7, 1, &TownLayer::IsZombiesUnlocked},
              {9, 3, &TownLayer::IsAliensUnlocked},
              {13, 1, &TownLayer::IsRobotUnlocked}};
  for (const auto& row : rows) {
    EXPECT_FALSE((Town()->*row.unlocked)());
    FinishConstruction(row.level, row.building);
    EXPECT_TRUE((Town()->*row.unlocked)()) << row.level;
  }
}

TEST_F(WorldTest, NoConstructionMeansNothingChanges) {
  Main()->setTownBuildingBuildDoneTime(Now() - 1);
  Frame();
  EXPECT_EQ(Town()->GetBuildingsDoneCount(), 0);
  EXPECT_EQ(Town()->GetBuildingState(1, 1), int(TownBuildingState::ReadyToBuild));
}

TEST_F(WorldTest, TownShowStartsTheJackhammerOnlyDuringAConstruction) {
  Menus()->ShowMenu(26);
  EXPECT_EQ(Main()->GetJackhammerSoundId(), -1);
  Menus()->HideOverlayMenu(false);
  Main()->setTownBuildingBuildDoneTime(Now() + 100);
  Menus()->ShowMenu(26);
  EXPECT_NE(Main()->GetJackhammerSoundId(), -1);
  EXPECT_EQ(Played("jackhammer"), 1);
  // Leaving the town stops the loop; coming back starts it again.
  Menus()->HideOverlayMenu(false);
  EXPECT_EQ(Main()->GetJackhammerSoundId(), -1);
  Menus()->ShowMenu(26);
  EXPECT_NE(Main()->GetJackhammerSoundId(), -1);
}

TEST_F(WorldTest, EnteringTheOwnMarketGivesFreeStocksAndShowsTheStrip) {
  auto* screen = Open<StockMarketsLayer>(33);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsEnterPanelShown());
  EXPECT_FALSE(screen->AreFriendsStockMarketsShown());
  Main()->Oil.Set(1000000);  // 10000 barrels
  srand48(7);
  Press(screen, StockMarketsLayer::kTagEnterStockMarket);
  StockMarket* mine = Main()->GetMyStockMarket();
  ASSERT_TRUE(mine->IsActive());
  EXPECT_GE(mine->StockPrice, 20);
  EXPECT_LE(mine->StockPrice, 30);
  EXPECT_EQ(mine->StocksPurchasedPrice, mine->StockPrice);
  EXPECT_EQ(mine->Stocks.ToU64(), static_cast<uint64_t>(10000 * 50 / (mine->StockPrice + 100)));
  EXPECT_EQ(Main()->Oil.ToU64(), 1000000u);  // the oil is not taken
  EXPECT_TRUE(screen->AreFriendsStockMarketsShown());
  EXPECT_FALSE(screen->IsEnterPanelShown());
  EXPECT_EQ(Main()->GetTask(102)->GetProgressCount(), 1);
  // Entered once only.
  const int price = mine->StockPrice;
  Press(screen, StockMarketsLayer::kTagEnterStockMarket);
  EXPECT_EQ(mine->StockPrice, price);
}

TEST_F(WorldTest, ATouchOnTheEnterPanelEntersTheOwnMarket) {
  auto* screen = Open<StockMarketsLayer>(33);
  engine::Node* panel = screen->getChildByTag(StockMarketsLayer::kTagEnterStockMarket);
  ASSERT_NE(panel, nullptr);
  engine::TouchDispatcher::shared().touchesBegan(1, panel->getPosition());
  engine::TouchDispatcher::shared().touchesEnded(1, panel->getPosition());
  EXPECT_TRUE(Main()->GetMyStockMarket()->IsActive());
  EXPECT_FALSE(screen->IsEnterPanelShown());
}

TEST_F(WorldTest, MarketsStepEveryFourSecondsOfFrameTimeInTheMainLoop) {
  StockMarket* mine = Main()->GetMyStockMarket();
  Frame(5);
  EXPECT_EQ(mine->GetPriceHistory().size(), 1u);  // the load's point; closed markets keep still
  EXPECT_EQ(mine->StockPrice, 0);
  mine->EnterStockMarket();
  ASSERT_EQ(mine->GetPriceHistory().size(), 1u);
  Frame(3.9f);
  EXPECT_EQ(mine->GetPriceHistory().size(), 1u);
  Frame(0.2f);
  EXPECT_EQ(mine->GetPriceHistory().size(), 2u);
  for (int i = 0; i < 40; ++i) {
    Frame(4.0f);
    ASSERT_GE(mine->StockPrice, 1);
    ASSERT_LE(mine->StockPrice, 50);
    ASSERT_EQ(mine->GetPriceHistory().back(), mine->StockPrice);
  }
  EXPECT_EQ(mine->GetPriceHistory().size(), StockMarket::kPriceHistoryCount);
  EXPECT_TRUE(mine->Dividends.IsZero());  // the own market earns none
}

TEST(StockMarketModel, FriendsMarketAccruesDividendsOnEachPriceStep) {
  engine::RefPtr<StockMarket> market(StockMarket::create());
  market->Setup(StockMarket::kFriendsMarket, 2);
  EXPECT_EQ(market->GetPrefix(), "FriendsStockMarket2");
  market->EnterStockMarket();
  EXPECT_TRUE(market->Stocks.IsZero());
  market->Update(4.0f);
  EXPECT_TRUE(market->Dividends.IsZero());  // no stocks, no dividends
  market->Stocks.Set(12345);
  market->Update(4.0f);
  const uint64_t first = 12345u * static_cast<uint64_t>(market->StockPrice) / 10000;
  EXPECT_EQ(market->Dividends.ToU64(), first);
  market->Update(1.0f);
  EXPECT_EQ(market->Dividends.ToU64(), first);
  market->ResetState();
  market->Update(10.0f);
  EXPECT_EQ(market->StockPrice, 0);
  market.reset();
  engine::ReleasePool::shared().drain();  // create() hands out an autoreleased market
}

TEST_F(WorldTest, FriendsCardsArePagesBeforeTheInvitationCard) {
  auto* screen = Screen<StockMarketsLayer>(33);
  engine::RefPtr<StockMarket> a(StockMarket::create()), b(StockMarket::create());
  a->Setup(StockMarket::kFriendsMarket, 1);
  b->Setup(StockMarket::kFriendsMarket, 2);
  EXPECT_EQ(screen->GetPageCount(), 1);
  screen->AddStockMarket(a.get());
  screen->AddStockMarket(b.get());
  EXPECT_EQ(screen->GetPageCount(), 3);
  EXPECT_EQ(screen->GetStripMarkets(), (std::vector<StockMarket*>{a.get(), b.get(), nullptr}));
  // Closing and reopening keeps them.
  Menus()->ShowMenu(33);
  Menus()->HideOverlayMenu(false);
  Menus()->ShowMenu(33);
  EXPECT_EQ(screen->GetFriendsMarketCardCount(), 2);
  screen->RemoveFriendsStockMarkets();
  EXPECT_EQ(screen->GetPageCount(), 1);
  EXPECT_EQ(screen->GetStripMarkets(), (std::vector<StockMarket*>{nullptr}));
  EXPECT_EQ(a->GetIndex(), 1);  // the markets themselves are left alone
}

TEST_F(WorldTest, ScienceLabsFirstConstructionOffersTheEnterPanel) {
  auto* screen = Screen<StockMarketsLayer>(33);
  Main()->GetMyStockMarket()->EnterStockMarket();
  screen->OnMyStockMarketLoaded();
  EXPECT_FALSE(screen->IsEnterPanelShown());
  Main()->GetMyStockMarket()->ResetState();
  MainLayerPlatformHost host;
  host.OnFirstConstruction(9);
  EXPECT_TRUE(screen->IsEnterPanelShown());
}

}  // namespace
