#include "screens/ManagementScreens.h"

#include "game/GameManager.h"

void RegisterManagementScreens() {
  GameManager::RegisterScreen(1, [] { return BridgeLayer::create(); });
  GameManager::RegisterScreen(2, [] { return WorkplaceLayer::create(); });
  GameManager::RegisterScreen(3, [] { return BadgesLayer::create(); });
  GameManager::RegisterScreen(4, [] { return SettingsLayer::create(); });
  GameManager::RegisterScreen(13, [] { return MilestoneReachedLayer::create(); });
  GameManager::RegisterScreen(14, [] { return ManagersLayer::create(); });
  GameManager::RegisterScreen(15, [] { return InvestorsLayer::create(); });
  GameManager::RegisterScreen(20, [] { return CloudSaveLayer::create(); });
  GameManager::RegisterScreen(21, [] { return ClassroomLayer::create(); });
  GameManager::RegisterScreen(22, [] { return StatsLayer::create(); });
  GameManager::RegisterScreen(24, [] { return BankLayer::create(); });
  GameManager::RegisterScreen(27, [] { return MoreGamesLayer::create(); });
  GameManager::RegisterScreen(34, [] { return InvestorsUnlockRewardLayer::create(); });
  GameManager::RegisterScreen(40, [] { return PleaseWaitLayer::create(); });
  GameManager::RegisterScreen(41, [] { return RateGameLayer::create(); });
}
