#pragma once
// The modal please-wait screen, shown while a store page or another application has the player.
#include "screens/FullscreenLayer.h"

GAME_SCREEN_CLASS(PleaseWaitLayer, FullscreenLayer, "PLEASE WAIT")

void RegisterPleaseWaitLayer();
