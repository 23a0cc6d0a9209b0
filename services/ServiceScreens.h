#pragma once
// The social screens: play with friends and the popups of incoming friend requests. Register puts
// their create functions in the game manager's table.
#include "screens/FullscreenLayer.h"

class FBRequestLayer : public NotificationLayer {
 public:
  const char* typeName() const override { return "FBRequestLayer"; }
};

GAME_SCREEN_CLASS(PlayWithFriendsLayer, OverlayLayer, "PLAY WITH FRIENDS")
GAME_SCREEN_CLASS(GiftFromFriendLayer, FBRequestLayer, "GIFT FROM A FRIEND")
GAME_SCREEN_CLASS(AskForGiftFromFriendLayer, FBRequestLayer, "A FRIEND ASKS FOR A GIFT")
GAME_SCREEN_CLASS(StockholderInviteLayer, FBRequestLayer, "INVEST IN A FRIEND")
GAME_SCREEN_CLASS(FriendInvestsInStocksLayer, FBRequestLayer, "A FRIEND INVESTS")

void RegisterServiceScreens();
