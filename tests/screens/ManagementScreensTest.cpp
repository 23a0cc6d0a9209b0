// What the management screens do for the main loop and the platforms: reward checks, the
// hires with and without the cash, the bank and its way back, the lock
// after an automatic opening, sharing and its daily reward.
#include <cstdlib>
#include <map>

#include "engine/Touch.h"
#include "game/Task.h"
#include "platforms/MainLayerPlatformHost.h"
#include "screens/HireCharacterLayer.h"
#include "screens/InvestorsLayer.h"
#include "screens/InvestorsUnlockRewardLayer.h"
#include "screens/ManagementScreens.h"
#include "screens/MoreGamesLayer.h"
#include "screens/PleaseWaitLayer.h"
#include "screens/ScreenFrameServices.h"
#include "screens/WorkplaceLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class ManagementScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  FullscreenLayer* Navigator() { return Screen<FullscreenLayer>(1); }
  // A dialog's 0.3 s fade-out and the frame after it.
  void Settle() {
    for (int i = 0; i < 25; ++i) Frame(1.0f / 60);
  }
  bool NavigatorHasReward() { return MainLayer::GetFrameServices()->NavigatorHasReward(Navigator()); }
};

TEST_F(ManagementScreensTest, NavigatorRewardChecks) {
  FullscreenLayer* nav = Navigator();
  ASSERT_NE(nav, nullptr);
  MainLayer* main = Main();
  EXPECT_FALSE(NavigatorHasReward());

  // A badge: exactly its price in experience points, and never past the 30th.
  const int cost = main->GetNextBadgeXPWorth();
  main->setXP(cost - 1);
  EXPECT_FALSE(nav->CanUnlockNextBadge());
  main->setXP(cost);
  EXPECT_TRUE(nav->CanUnlockNextBadge());
  EXPECT_TRUE(NavigatorHasReward());
  main->setBadges(kBadgeCount);
  main->setXP(1000000);
  EXPECT_FALSE(nav->CanUnlockNextBadge());
  main->setXP(0);

  // A learned skill whose reward waits; skills not yet learned do not count.
  main->SetSkillRewardCollected(2, false);
  main->setSkillLevel(2);
  main->SetSkillRewardCollected(0, true);
  main->SetSkillRewardCollected(1, true);
  EXPECT_FALSE(nav->CanCollectSkillReward());
  main->setSkillLevel(3);
  EXPECT_TRUE(nav->CanCollectSkillReward());
  main->SetSkillRewardCollected(2, true);
  EXPECT_FALSE(nav->CanCollectSkillReward());

  // An achieved task until its reward is collected.
  Task* task = main->GetTask(213);
  ASSERT_NE(task, nullptr);
  task->UpdateProgress(task->GetTarget());
  EXPECT_TRUE(nav->CanCollectTaskReward());
  task->CollectReward();
  EXPECT_FALSE(nav->CanCollectTaskReward());

  // A controlled region until its reward is collected.
  main->setControlOilReservesSouthAmericaSouthDone(true);
  EXPECT_TRUE(nav->CanCollectWorldOilReserveReward());
  EXPECT_TRUE(NavigatorHasReward());
  main->setCollectRewardForSouthAmericaSouthDone(true);
  EXPECT_FALSE(nav->CanCollectWorldOilReserveReward());
  EXPECT_FALSE(NavigatorHasReward());
}

TEST_F(ManagementScreensTest, CashDialogYesOpensTheBankWhichReturnsToTheScreen) {
  auto* managers = Open<ManagersLayer>(14);
  managers->SetManagersForPlatform(0, false);
  Main()->Cash = 0;
  Press(managers, HireCharacterLayer::kTagBuy);
  ASSERT_TRUE(managers->IsNotEnoughCashDialogVisible());
  Press(managers, FullscreenLayer::kTagCashDialogYes);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 14);  // the dialog fades first
  Settle();
  auto* bank = Screen<BankLayer>(24);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);
  EXPECT_EQ(bank->GetBankOnBackLayer(), BankOnBackManagers);
  Press(bank, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 14);

  // From a platform the bank's back only closes.
  MainLayerPlatformHost host;
  host.OpenBank();
  EXPECT_EQ(bank->GetBankOnBackLayer(), 0);
  Press(bank, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(ManagementScreensTest, RealTouchesReachTheDialogsButtons) {
  auto* managers = Open<ManagersLayer>(14);
  managers->SetManagersForPlatform(0, false);
  Main()->Cash = 0;
  Press(managers, HireCharacterLayer::kTagBuy);
  ASSERT_TRUE(managers->IsNotEnoughCashDialogVisible());
  Settle();  // popped in
  const engine::Vec2 yes = managers->GetYesMenuItem()->getPosition();
  engine::TouchDispatcher::shared().touchesBegan(1, yes);
  engine::TouchDispatcher::shared().touchesEnded(1, yes);
  Settle();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);
}

TEST_F(ManagementScreensTest, StoreClosedReachesOnlyTheShownScreen) {
  auto* investors = Screen<InvestorsLayer>(15);
  auto* moreGames = Screen<MoreGamesLayer>(27);
  Menus()->ShowMenu(27);
  engine::Touch touch;
  touch.location = touch.previous = touch.start = moreGames->GetGamePicture(0)->getPosition();
  ASSERT_TRUE(moreGames->onTouchBegan(&touch));
  moreGames->onTouchEnded(&touch);
  ASSERT_TRUE(moreGames->IsWaiting());
  GameManager::Instance()->OnAppStoreClosed(true);
  EXPECT_FALSE(moreGames->IsWaiting());
  EXPECT_FALSE(investors->IsStoreVisited());
  Menus()->ShowMenu(15);
  GameManager::Instance()->OnAppStoreClosed(true);
  EXPECT_TRUE(investors->IsStoreVisited());
  // The please-wait screen goes when the store closes.
  Menus()->ShowMenu(40);
  GameManager::Instance()->OnAppStoreClosed(true);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(ManagementScreensTest, PleaseWaitShowsItsTwoLinesAndNothingToTap) {
  auto* wait = Screen<PleaseWaitLayer>(40);
  ASSERT_NE(wait, nullptr);
  Menus()->ShowMenu(40);
  Frame(1.0f / 60);
  ASSERT_NE(wait->GetStoreLabel(), nullptr);
  EXPECT_EQ(wait->GetStoreLabel()->getString(), "Opening App Store");
  EXPECT_EQ(wait->GetWaitLabel()->getString(), "please wait a moment...");
  EXPECT_GT(wait->GetStoreLabel()->getPositionY(), wait->GetWaitLabel()->getPositionY());
  EXPECT_EQ(wait->GetScreenMenu(), nullptr);
  EXPECT_EQ(wait->GetBackMenuItem(), nullptr);
}

TEST_F(ManagementScreensTest, LockedScreenIgnoresItsButtonsUntilTheLockRunsOut) {
  auto* managers = Open<ManagersLayer>(14);
  managers->SetManagersForPlatform(1, false);
  MainLayer::GetFrameServices()->LockMenu(managers, 2.0f);
  Main()->Cash = 100;
  Press(managers, HireCharacterLayer::kTagBuy);
  EXPECT_EQ(Main()->GetManagersCount(1), 0);
  for (int i = 0; i < 100; ++i) Frame(1.0f / 60);  // 1.67 s
  Press(managers, HireCharacterLayer::kTagBuy);
  EXPECT_EQ(Main()->GetManagersCount(1), 0);
  for (int i = 0; i < 25; ++i) Frame(1.0f / 60);
  EXPECT_TRUE(managers->CanHandleMenuEvents());
  Press(managers, HireCharacterLayer::kTagBuy);
  EXPECT_EQ(Main()->GetManagersCount(1), 1);
  Press(managers, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(ManagementScreensTest, InvestorsUnlockedPaysOnShowAndLeadsToTheInvestors) {
  Main()->Cash = 5;
  Main()->ArmPopupCountdown(MenuLayerId::InvestorsUnlockReward, 0.01f);
  Frame(0.1f);
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 34);
  EXPECT_EQ(Main()->Cash, 15);
  auto* popup = Screen<InvestorsUnlockRewardLayer>(34);
  Press(popup, InvestorsUnlockRewardLayer::kTagShowInvestors);  // locked for 2 s
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 34);
  for (int i = 0; i < 130; ++i) Frame(1.0f / 60);
  Press(popup, InvestorsUnlockRewardLayer::kTagShowInvestors);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 15);
  EXPECT_EQ(Main()->Cash, 15);
}

TEST_F(ManagementScreensTest, EveryOverlayOpensAndClosesWithItsBackItem) {
  // Screens whose back returns to the hub that opened them; the world map and the investors stay
  // under their locked notices (the notice's own close leaves them).
  const std::map<int, int> backTo = {{2, 1},  {23, 2},  {38, 1}, {6, 5},  {7, 5},  {8, 5},
                                     {9, 5},  {10, 5},  {11, 5}, {26, 1}, {20, 1}, {5, 5},
                                     {21, 2}, {15, 15}, {4, 1},  {27, 1}, {3, 2},  {22, 2}};
  for (int id : GameManager::kScreenOrder) {
    auto* screen = Open<FullscreenLayer>(id);
    ASSERT_NE(screen, nullptr) << id;
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), id);
    EXPECT_TRUE(screen->isVisible()) << id;
    // The popups' entrances (the video icon's, which holds the back item while it pops in) end.
    for (int i = 0; i < 48; ++i) Frame(1.0f / 60);
    // A popup that pays before it may close (the milestone) gets the time to pay.
    for (int i = 0; i < 180 && !screen->CanHide(); ++i) Frame(1.0f / 60);
    Press(screen, FullscreenLayer::kTagBack);
    // A popup that plays its way out (the free gift) closes within a second.
    for (int i = 0; i < 60 && screen->isVisible(); ++i) Frame(1.0f / 60);
    const auto back = backTo.find(id);
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), back == backTo.end() ? -1 : back->second)
        << id << " " << screen->typeName();
    Menus()->HideOverlayMenu(false);
  }
}

TEST_F(ManagementScreensTest, WorkplaceTilesOpenTheirScreensAndBackReturnsToTheNavigator) {
  const std::pair<int, int> tiles[] = {{69, 5}, {70, 23}, {71, 21}, {72, 22}, {73, 3}};
  for (auto [tag, menu] : tiles) {
    auto* workplace = Open<FullscreenLayer>(2);
    Press(workplace, tag);
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), menu) << tag;
  }
  Press(Open<FullscreenLayer>(2), FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 1);
}

TEST_F(ManagementScreensTest, AWorkplaceTapGoesToTheTileDrawnOnTopUnderTheFinger) {
  auto* workplace = Open<WorkplaceLayer>(2);
  ASSERT_NE(workplace, nullptr);
  for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
  // The tasks bubble lies over the world oil picture's box.
  engine::Sprite* bubble = workplace->GetTileBubble(1);
  ASSERT_NE(bubble, nullptr);
  engine::Touch touch;
  touch.location = {bubble->getPositionX(), bubble->getPositionY() + bubble->getContentSize().height / 2};
  ASSERT_TRUE(GameManagerBase::IsPointInNode(touch.location, workplace->GetTilePicture(0), true, false));
  EXPECT_TRUE(workplace->HandleTouchForChildren(&touch));
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 23);
  EXPECT_EQ(Played("bubble_tap"), 1);
}

TEST_F(ManagementScreensTest, WorkplaceRedDotsShowWhereARewardWaits) {
  auto* workplace = Open<WorkplaceLayer>(2);
  ASSERT_NE(workplace, nullptr);
  for (int tile = 0; tile < WorkplaceLayer::kTileCount; ++tile)
    EXPECT_EQ(workplace->GetRewardDot(tile), nullptr);
  engine::Label* caption = workplace->GetTileCaption(1);
  ASSERT_NE(caption, nullptr);
  const engine::Vec2 at = caption->getPosition();
  Menus()->HideOverlayMenu(false);
  // Every reward waiting: four dots, none on the statistics.
  Main()->SetOilReservesRegionControlled(AfricaNorth);
  Main()->setXP(Main()->GetNextBadgeXPWorth());
  Main()->setSkillLevel(1);
  Main()->GetTask(0)->UpdateProgress(Main()->GetTask(0)->GetTarget());
  workplace = Open<WorkplaceLayer>(2);
  for (int tile : {0, 1, 2, 4}) {
    ASSERT_NE(workplace->GetRewardDot(tile), nullptr) << tile;
    EXPECT_EQ(workplace->GetRewardDot(tile)->getScale(), 0);  // pops in after 0.4 s
  }
  EXPECT_EQ(workplace->GetRewardDot(3), nullptr);
  for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(workplace->GetRewardDot(0)->getScale(), 1.0f);
  // The captions are made once and stay where they were.
  EXPECT_EQ(workplace->GetTileCaption(1), caption);
  EXPECT_EQ(caption->getPosition(), at);
  // A bubble is a way in as its tile is.
  engine::RefPtr<engine::Node> bubble(workplace->GetTileBubble(3));
  workplace->MenuCallback(bubble.get());
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 22);
  EXPECT_EQ(workplace->GetTilePicture(3), nullptr);  // hidden: its pictures went
  EXPECT_EQ(Played("bubble_tap"), 1);
}

}  // namespace
