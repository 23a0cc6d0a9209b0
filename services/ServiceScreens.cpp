/*
 * Runs the registration function of each of the six service screens, so one call to
 * RegisterServiceScreens makes them all available to the game manager.
 */
#include "services/ServiceScreens.h"

#include "services/AskForGiftFromFriendLayer.h"
#include "services/FriendInvestsInStocksLayer.h"
#include "services/GiftFromFriendLayer.h"
#include "services/PlayWithFriendsLayer.h"
#include "services/StockholderInviteLayer.h"
#include "services/ZBKAdLayer.h"

void RegisterServiceScreens() {
  RegisterZBKAdLayer();
  RegisterPlayWithFriendsLayer();
  RegisterGiftFromFriendLayer();
  RegisterAskForGiftFromFriendLayer();
  RegisterStockholderInviteLayer();
  RegisterFriendInvestsInStocksLayer();
}
