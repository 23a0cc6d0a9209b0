#pragma once
// Playing with the social network's friends: twelve places for their pictures.
#include <string>

#include "screens/FullscreenLayer.h"

// One friend's place on the screen: empty until a friend is shown in it.
class FriendProfilePicture : public engine::Node {
 public:
  static FriendProfilePicture* create() { return engine::makeNode<FriendProfilePicture>(); }
  const char* typeName() const override { return "FriendProfilePicture"; }
  int slotNumber = -1;
  std::string friendId;
};

class PlayWithFriendsLayer : public OverlayLayer {
 public:
  static constexpr int kFriendSlotCount = 12;
  static PlayWithFriendsLayer* create() { return engine::makeNode<PlayWithFriendsLayer>(); }
  bool init() override;
  const char* typeName() const override { return "PlayWithFriendsLayer"; }
  // Slot 0 to 11; null for any other.
  FriendProfilePicture* GetFriendSlot(int index) const;

 private:
  FriendProfilePicture* slots_[kFriendSlotCount] = {};
};

void RegisterPlayWithFriendsLayer();
