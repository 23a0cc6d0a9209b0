#include "services/FBRequestLayer.h"

#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "services/SocialNetworkManager.h"
#include "services/SocialServices.h"

void FBRequestLayer::OnShow() {
  NotificationLayer::OnShow();
  const FacebookGameRequestDetails* first = social::FirstPendingRequest();
  hasRequest_ = first != nullptr;
  senderId_ = first ? first->senderId : std::string();
}

void FBRequestLayer::DeleteShownRequest() {
  if (!hasRequest_) return;
  hasRequest_ = false;
  social::DeleteFirstPendingRequest();
}

void FBRequestLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this || !IsMenuUnlocked() || !CanHide()) return;
  DeleteShownRequest();
  NotificationLayer::OnBack();
}
