#include "services/PlayWithFriendsLayer.h"

#include "game/GameManager.h"

namespace {

constexpr int kFriendSlotZOrder = 62;

}  // namespace

bool PlayWithFriendsLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("PLAY WITH FRIENDS");
  for (FriendProfilePicture*& slot : slots_) {
    slot = FriendProfilePicture::create();
    if (!slot) return false;
    addChild(slot, kFriendSlotZOrder);
  }
  return true;
}

FriendProfilePicture* PlayWithFriendsLayer::GetFriendSlot(int index) const {
  return index >= 0 && index < kFriendSlotCount ? slots_[index] : nullptr;
}

void RegisterPlayWithFriendsLayer() {
  GameManager::RegisterScreen(MenuLayerId::PlayWithFriends, [] { return PlayWithFriendsLayer::create(); });
}
