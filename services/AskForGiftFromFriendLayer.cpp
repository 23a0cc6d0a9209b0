#include "services/AskForGiftFromFriendLayer.h"

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "screens/ScreenSupport.h"

bool AskForGiftFromFriendLayer::init() {
  if (!FBRequestLayer::init()) return false;
  AddTitle("A FRIEND ASKS FOR A GIFT");
  AddButton(kTagAccept, screens::Centre(-400), {420, 140});
  return true;
}

void AskForGiftFromFriendLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagAccept && HasRequest()) {
    MainLayer* main = GameManager::GetMainLayer();
    if (!main || !main->CanPlayWithFriendsSendGift(GetSenderId())) {
      screens::Play("disabled");
      return;
    }
    main->SetPlayWithFriendsSentGiftNow(GetSenderId());
    DeleteShownRequest();
    screens::CloseOverlay(this);
    return;
  }
  FBRequestLayer::MenuCallback(sender);
}

void RegisterAskForGiftFromFriendLayer() {
  GameManager::RegisterScreen(MenuLayerId::AskForGiftFromFriend,
                              [] { return AskForGiftFromFriendLayer::create(); });
}
