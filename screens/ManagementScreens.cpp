/*
 * Fills the game manager's screen table at start-up: the shared frame services first, then the
 * screens, three of them directly with a create function and the others through their own Register
 * function. No screen is built here; the lambdas are only stored.
 */
#include "screens/ManagementScreens.h"

#include "game/GameManager.h"
#include "screens/BadgesLayer.h"
#include "screens/ClassroomLayer.h"
#include "screens/CloudSaveLayer.h"
#include "screens/InvestorsLayer.h"
#include "screens/InvestorsUnlockRewardLayer.h"
#include "screens/MilestoneReachedLayer.h"
#include "screens/MoreGamesLayer.h"
#include "screens/PleaseWaitLayer.h"
#include "screens/RateGameLayer.h"
#include "screens/ScreenFrameServices.h"
#include "screens/SettingsLayer.h"
#include "screens/StatsLayer.h"
#include "screens/WorkplaceLayer.h"

void RegisterManagementScreens() {
  InstallScreenFrameServices();
  // The id and the class differ in name: the Navigator menu is BridgeLayer.
  GameManager::RegisterScreen(MenuLayerId::Navigator, [] { return BridgeLayer::create(); });
  RegisterWorkplaceLayer();
  RegisterBadgesLayer();
  RegisterSettingsLayer();
  RegisterMilestoneReachedLayer();
  GameManager::RegisterScreen(MenuLayerId::Managers, [] { return ManagersLayer::create(); });
  RegisterInvestorsLayer();
  RegisterCloudSaveLayer();
  RegisterClassroomLayer();
  RegisterStatsLayer();
  GameManager::RegisterScreen(MenuLayerId::Bank, [] { return BankLayer::create(); });
  RegisterMoreGamesLayer();
  RegisterInvestorsUnlockRewardLayer();
  RegisterPleaseWaitLayer();
  RegisterRateGameLayer();
}
