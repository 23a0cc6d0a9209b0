#pragma once
// The social screens: play with friends and the popups of incoming friend requests. Register puts
// their create functions in the game manager's table.
#include "screens/FullscreenLayer.h"

class FBRequestLayer : public NotificationLayer {
 public:
  const char* typeName() const override { return "FBRequestLayer"; }
};

GAME_SCREEN_CLASS(PlayWithFriendsLayer, OverlayLayer)
GAME_SCREEN_CLASS(GiftFromFriendLayer, FBRequestLayer)
GAME_SCREEN_CLASS(AskForGiftFromFriendLayer, FBRequestLayer)
GAME_SCREEN_CLASS(StockholderInviteLayer, FBRequestLayer)
GAME_SCREEN_CLASS(FriendInvestsInStocksLayer, FBRequestLayer)

void RegisterServiceScreens();
