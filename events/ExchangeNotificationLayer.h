#pragma once
// The tip pointing to the oil-for-cash exchange; for now it opens with its title and closes.
#include "screens/FullscreenLayer.h"

GAME_SCREEN_CLASS(ExchangeNotificationLayer, NotificationLayer, "EXCHANGE OIL FOR CASH")

void RegisterExchangeNotificationLayer();
