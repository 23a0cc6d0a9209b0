#pragma once
// An invitation into a friend's stock market; for now it opens with its title and closes.
#include "services/FBRequestLayer.h"

GAME_SCREEN_CLASS(StockholderInviteLayer, FBRequestLayer, "INVEST IN A FRIEND")

void RegisterStockholderInviteLayer();
