#pragma once
// A friend invests in the player's stocks; for now it opens with its title and closes.
#include "services/FBRequestLayer.h"

GAME_SCREEN_CLASS(FriendInvestsInStocksLayer, FBRequestLayer, "A FRIEND INVESTS")

void RegisterFriendInvestsInStocksLayer();
