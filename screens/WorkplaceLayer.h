#pragma once
// The workplace hub (reserves, tasks, classroom, statistics, badges); for now it opens with its
// title and closes.
#include "screens/FullscreenLayer.h"

GAME_SCREEN_CLASS(WorkplaceLayer, OverlayLayer, "WORKPLACE")

void RegisterWorkplaceLayer();
