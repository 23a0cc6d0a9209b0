#pragma once
// The management screens: the hubs, badges, settings, the hire screens, the classroom, cloud save,
// statistics, the bank and the small popups. Register puts their create functions in the game
// manager's table under their menu ids.
#include "screens/FullscreenLayer.h"

class HireCharacterLayer : public OverlayLayer {
 public:
  const char* typeName() const override { return "HireCharacterLayer"; }
};

GAME_SCREEN_CLASS(BridgeLayer, OverlayLayer)
GAME_SCREEN_CLASS(WorkplaceLayer, OverlayLayer)
GAME_SCREEN_CLASS(BadgesLayer, OverlayLayer)
GAME_SCREEN_CLASS(SettingsLayer, OverlayLayer)
GAME_SCREEN_CLASS(MilestoneReachedLayer, NotificationLayer)
GAME_SCREEN_CLASS(ManagersLayer, HireCharacterLayer)
GAME_SCREEN_CLASS(InvestorsLayer, HireCharacterLayer)
GAME_SCREEN_CLASS(CloudSaveLayer, OverlayLayer)
GAME_SCREEN_CLASS(ClassroomLayer, OverlayLayer)
GAME_SCREEN_CLASS(StatsLayer, OverlayLayer)
GAME_SCREEN_CLASS(BankLayer, OverlayLayer)
GAME_SCREEN_CLASS(MoreGamesLayer, OverlayLayer)
GAME_SCREEN_CLASS(InvestorsUnlockRewardLayer, NotificationLayer)
GAME_SCREEN_CLASS(PleaseWaitLayer, FullscreenLayer)
GAME_SCREEN_CLASS(RateGameLayer, FullscreenLayer)

void RegisterManagementScreens();
