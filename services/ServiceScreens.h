#pragma once
// The social screens: play with friends and the popups of incoming friend requests. Register puts
// their create functions in the game manager's table and installs the social services.
#include <string>

#include "screens/FullscreenLayer.h"

// A popup of the first pending request: dealing with it deletes the request.
class FBRequestLayer : public NotificationLayer {
 public:
  static constexpr int kTagAccept = 4;
  const char* typeName() const override { return "FBRequestLayer"; }
  void OnShow() override;
  // Back deletes the request it shows, if any.
  void OnBack() override;
  // The sender of the request shown ("" when none was pending on show).
  const std::string& GetSenderId() const { return senderId_; }
  bool HasRequest() const { return hasRequest_; }

 protected:
  void DeleteShownRequest();

 private:
  std::string senderId_;
  bool hasRequest_ = false;
};

// One friend's place on the play-with-friends screen: empty until a friend is shown in it.
class FriendProfilePicture : public engine::Node {
 public:
  static FriendProfilePicture* create() { return engine::makeNode<FriendProfilePicture>(); }
  const char* typeName() const override { return "FriendProfilePicture"; }
  int slotNumber = -1;
  std::string friendId;
};

// Playing with the social network's friends: twelve places for their pictures.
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

// A received gift when a gift request is first, otherwise the send-gift introduction.
class GiftFromFriendLayer : public FBRequestLayer {
 public:
  static GiftFromFriendLayer* create() { return engine::makeNode<GiftFromFriendLayer>(); }
  bool init() override;
  const char* typeName() const override { return "GiftFromFriendLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  bool IsIntroduction() const { return introduction_; }

 private:
  bool introduction_ = false;
};

// A friend asks for a gift: send it (paced once a day per friend) or decline.
class AskForGiftFromFriendLayer : public FBRequestLayer {
 public:
  static AskForGiftFromFriendLayer* create() { return engine::makeNode<AskForGiftFromFriendLayer>(); }
  bool init() override;
  const char* typeName() const override { return "AskForGiftFromFriendLayer"; }
  void MenuCallback(engine::Node* sender) override;
};

GAME_SCREEN_CLASS(StockholderInviteLayer, FBRequestLayer, "INVEST IN A FRIEND")
GAME_SCREEN_CLASS(FriendInvestsInStocksLayer, FBRequestLayer, "A FRIEND INVESTS")

void RegisterServiceScreens();
