#pragma once
// The statistics; for now it opens with its title and closes.
#include "screens/FullscreenLayer.h"

GAME_SCREEN_CLASS(StatsLayer, OverlayLayer, "STATISTICS")

void RegisterStatsLayer();
