#include "services/ServiceScreens.h"

#include "services/AskForGiftFromFriendLayer.h"
#include "services/FriendInvestsInStocksLayer.h"
#include "services/GiftFromFriendLayer.h"
#include "services/PlayWithFriendsLayer.h"
#include "services/SocialServices.h"
#include "services/StockholderInviteLayer.h"

void RegisterServiceScreens() {
  InstallSocialServices();
  RegisterPlayWithFriendsLayer();
  RegisterGiftFromFriendLayer();
  RegisterAskForGiftFromFriendLayer();
  RegisterStockholderInviteLayer();
  RegisterFriendInvestsInStocksLayer();
}
