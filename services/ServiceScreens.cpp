#include "services/ServiceScreens.h"

#include "game/GameManager.h"

void RegisterServiceScreens() {
  GameManager::RegisterScreen(28, [] { return PlayWithFriendsLayer::create(); });
  GameManager::RegisterScreen(29, [] { return GiftFromFriendLayer::create(); });
  GameManager::RegisterScreen(30, [] { return AskForGiftFromFriendLayer::create(); });
  GameManager::RegisterScreen(31, [] { return StockholderInviteLayer::create(); });
  GameManager::RegisterScreen(32, [] { return FriendInvestsInStocksLayer::create(); });
}
