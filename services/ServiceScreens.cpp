#include "services/ServiceScreens.h"

#include "services/AskForGiftFromFriendLayer.h"
#include "services/FriendInvestsInStocksLayer.h"
#include "services/GiftFromFriendLayer.h"
#include "services/PlayWithFriendsLayer.h"
#include "services/StockholderInviteLayer.h"

void RegisterServiceScreens() {
  RegisterPlayWithFriendsLayer();
  RegisterGiftFromFriendLayer();
  RegisterAskForGiftFromFriendLayer();
  RegisterStockholderInviteLayer();
  RegisterFriendInvestsInStocksLayer();
}
