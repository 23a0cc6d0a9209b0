#include "services/GiftFromFriendLayer.h"

#include "engine/Label.h"
#include "framework/FacebookManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

bool GiftFromFriendLayer::init() {
  if (!FBRequestLayer::init()) return false;
  AddTitle("GIFT FROM A FRIEND");
  AddButton(kTagAccept, screens::Centre(-400), {420, 140});
  return true;
}

void GiftFromFriendLayer::OnShow() {
  FBRequestLayer::OnShow();
  hasRequest_ = FacebookManager::Instance()->GetPendingGameRequestsCount() > 0;
  introduction_ = !MainLayer::IsGiftGameRequest(FacebookManager::Instance()->GetPendingGameRequest(0));
  MainLayer* main = GameManager::GetMainLayer();
  if (introduction_ && main) main->setSendGiftIntroductionDone(true);
  if (engine::Label* title = GetTitleLabel())
    title->setString(introduction_ ? "SEND GIFTS" : "GIFT FROM A FRIEND");
}

void GiftFromFriendLayer::OnBack() {
  // Only a taken gift deletes its request; the introduction has none.
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this || !IsMenuUnlocked() || !CanHide()) return;
  NotificationLayer::OnBack();
}

void GiftFromFriendLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagAccept && !introduction_ && hasRequest_) {
    hasRequest_ = false;
    DeleteFirstRequest();
    screens::Play("cash_add");
    screens::CloseOverlay(this);
    return;
  }
  FBRequestLayer::MenuCallback(sender);
}

void RegisterGiftFromFriendLayer() {
  GameManager::RegisterScreen(MenuLayerId::GiftFromFriend, [] { return GiftFromFriendLayer::create(); });
  // The send-gift introduction: logged in, no request waiting, the petrol station at level 3.
  PopupRow row{MenuLayerId::GiftFromFriend, PopupStep::SendGiftIntroduction};
  row.condition = [](const MainLayer& main) {
    FacebookManager* facebook = FacebookManager::Instance();
    return main.pendingRequestsFetched && facebook->GetPendingGameRequestsCount() == 0 &&
           facebook->IsLoggedIn() && !main.getSendGiftIntroductionDone() &&
           main.PlatformLevel(PlatformKind::PetrolStation) >= 3;
  };
  row.lock = true;
  RegisterPopup(row);
}
