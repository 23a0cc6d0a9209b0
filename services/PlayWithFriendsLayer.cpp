#include "services/PlayWithFriendsLayer.h"

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"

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
  // The introduction, armed by a platform's first construction.
  PopupRow row{MenuLayerId::PlayWithFriends, PopupStep::PlayWithFriendsIntroduction};
  row.savedFlag = &MainLayer::setPlayWithFriendsIntroductionDone;
  row.savedFlagValue = true;
  row.countdown = PopupCountdown::OpenWhenRunOut;
  row.lock = true;
  row.sound = "event_new_feature";
  RegisterPopup(row);
}
