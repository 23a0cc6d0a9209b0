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

GAME_SCREEN_CLASS(PlayWithFriendsLayer, OverlayLayer, "PLAY WITH FRIENDS")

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
