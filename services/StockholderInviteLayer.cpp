#include "services/StockholderInviteLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"

bool StockholderInviteLayer::init() {
  if (!FBRequestLayer::init()) return false;
  if (titleLabel) titleLabel->setString("INVEST IN A FRIEND");
  return true;
}

void StockholderInviteLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this) return;
  DeleteFirstRequest();
  FBRequestLayer::OnBack();
}

void RegisterStockholderInviteLayer() {
  GameManager::RegisterScreen(MenuLayerId::StockholderInvite,
                              [] { return StockholderInviteLayer::create(); });
}
