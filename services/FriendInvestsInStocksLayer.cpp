#include "services/FriendInvestsInStocksLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"

bool FriendInvestsInStocksLayer::init() {
  if (!FBRequestLayer::init()) return false;
  if (titleLabel) titleLabel->setString("A FRIEND INVESTS");
  return true;
}

void FriendInvestsInStocksLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this) return;
  DeleteFirstRequest();
  FBRequestLayer::OnBack();
}

void RegisterFriendInvestsInStocksLayer() {
  GameManager::RegisterScreen(MenuLayerId::FriendInvestsInStocks,
                              [] { return FriendInvestsInStocksLayer::create(); });
}
