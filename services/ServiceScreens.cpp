#include "services/ServiceScreens.h"

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "services/SocialNetworkManager.h"
#include "services/SocialServices.h"

namespace {

engine::Vec2 Centre(float dy = 0) {
  const engine::Size size = engine::Window::shared().visibleSize();
  return {size.width / 2, size.height / 2 + dy};
}

void Close(MenuLayer* screen) {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (menus && menus->GetVisibleOverlayMenu() == screen) menus->HideOverlayMenu(false);
}

}  // namespace

// --- play with friends ---

bool PlayWithFriendsLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("PLAY WITH FRIENDS");
  for (FriendProfilePicture*& slot : slots_) {
    slot = FriendProfilePicture::create();
    if (!slot) return false;
    addChild(slot, 62);
  }
  return true;
}

FriendProfilePicture* PlayWithFriendsLayer::GetFriendSlot(int index) const {
  return index >= 0 && index < kFriendSlotCount ? slots_[index] : nullptr;
}

// --- request popups ---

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

bool GiftFromFriendLayer::init() {
  if (!FBRequestLayer::init()) return false;
  AddTitle("GIFT FROM A FRIEND");
  AddButton(kTagAccept, Centre(-400), {420, 140});
  return true;
}

void GiftFromFriendLayer::OnShow() {
  FBRequestLayer::OnShow();
  introduction_ = social::GetRequestKind(social::FirstPendingRequest()) != social::kGiftRequest;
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
  if (sender->getTag() == kTagAccept && !introduction_ && HasRequest()) {
    DeleteShownRequest();
    sharedGameManager()->PlayAudio("cash_add", false, 1.0f, false);
    Close(this);
    return;
  }
  FBRequestLayer::MenuCallback(sender);
}

bool AskForGiftFromFriendLayer::init() {
  if (!FBRequestLayer::init()) return false;
  AddTitle("A FRIEND ASKS FOR A GIFT");
  AddButton(kTagAccept, Centre(-400), {420, 140});
  return true;
}

void AskForGiftFromFriendLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagAccept && HasRequest()) {
    if (!social::CanSendGift(GetSenderId())) {
      sharedGameManager()->PlayAudio("disabled", false, 1.0f, false);
      return;
    }
    social::SetSentGiftNow(GetSenderId());
    DeleteShownRequest();
    Close(this);
    return;
  }
  FBRequestLayer::MenuCallback(sender);
}

void RegisterServiceScreens() {
  InstallSocialServices();
  GameManager::RegisterScreen(28, [] { return PlayWithFriendsLayer::create(); });
  GameManager::RegisterScreen(29, [] { return GiftFromFriendLayer::create(); });
  GameManager::RegisterScreen(30, [] { return AskForGiftFromFriendLayer::create(); });
  GameManager::RegisterScreen(31, [] { return StockholderInviteLayer::create(); });
  GameManager::RegisterScreen(32, [] { return FriendInvestsInStocksLayer::create(); });
}
