#include "services/FBRequestLayer.h"

#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"

void FBRequestLayer::OnShow() {
  NotificationLayer::OnShow();
  const FacebookGameRequestDetails* first = FacebookManager::Instance()->GetPendingGameRequest(0);
  hasRequest_ = first != nullptr;
  senderId_ = first ? first->senderId : std::string();
}

void FBRequestLayer::DeleteShownRequest() {
  if (!hasRequest_) return;
  hasRequest_ = false;
  if (MainLayer* main = GameManager::GetMainLayer()) main->FBDeletePendingGameRequest();
}

void FBRequestLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this || !IsMenuUnlocked() || !CanHide()) return;
  DeleteShownRequest();
  NotificationLayer::OnBack();
}
