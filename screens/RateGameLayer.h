#pragma once
// The rate-the-game prompt; for now it opens with its title and closes.
#include "screens/FullscreenLayer.h"

GAME_SCREEN_CLASS(RateGameLayer, FullscreenLayer, "RATE THE GAME")

void RegisterRateGameLayer();
