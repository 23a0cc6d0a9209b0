#pragma once
// The management screens: the hubs, badges, settings, the hire screens, the classroom, cloud save,
// statistics, the bank and the small popups. Register puts their create functions in the game
// manager's table under their menu ids.
#include <string>

#include "screens/FullscreenLayer.h"

class HireCharacterLayer : public OverlayLayer {
 public:
  const char* typeName() const override { return "HireCharacterLayer"; }
};

GAME_SCREEN_CLASS(BridgeLayer, OverlayLayer)
GAME_SCREEN_CLASS(WorkplaceLayer, OverlayLayer)
GAME_SCREEN_CLASS(BadgesLayer, OverlayLayer)
// Its reset confirmation starts a new company.
class SettingsLayer : public OverlayLayer {
 public:
  static constexpr int kTagResetConfirm = 34;
  static constexpr int kTagResetCancel = 35;
  static SettingsLayer* create() { return engine::makeNode<SettingsLayer>(); }
  const char* typeName() const override { return "SettingsLayer"; }
  void MenuCallback(engine::Node* sender) override;
};
GAME_SCREEN_CLASS(MilestoneReachedLayer, NotificationLayer)
class ManagersLayer : public HireCharacterLayer {
 public:
  static ManagersLayer* create() { return engine::makeNode<ManagersLayer>(); }
  const char* typeName() const override { return "ManagersLayer"; }
  // Cash for the manager at `index` (0 to 8) of a platform; 0 past the ninth.
  static int GetCharacterPriceInCash(int index) { return index >= 0 && index <= 8 ? 20 + 5 * index : 0; }
};
GAME_SCREEN_CLASS(InvestorsLayer, HireCharacterLayer)
// Saves the game to the cloud store and loads it back, where the build has one.
class CloudSaveLayer : public OverlayLayer {
 public:
  static constexpr int kTagSave = 30;
  static constexpr int kTagLoad = 31;
  static CloudSaveLayer* create() { return engine::makeNode<CloudSaveLayer>(); }
  const char* typeName() const override { return "CloudSaveLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  // What the screen last told the player ("" before any save or load).
  const std::string& GetLastMessage() const { return lastMessage_; }

 private:
  std::string lastMessage_;
};
GAME_SCREEN_CLASS(ClassroomLayer, OverlayLayer)
GAME_SCREEN_CLASS(StatsLayer, OverlayLayer)
GAME_SCREEN_CLASS(BankLayer, OverlayLayer)
GAME_SCREEN_CLASS(MoreGamesLayer, OverlayLayer)
GAME_SCREEN_CLASS(InvestorsUnlockRewardLayer, NotificationLayer)
GAME_SCREEN_CLASS(PleaseWaitLayer, FullscreenLayer)
GAME_SCREEN_CLASS(RateGameLayer, FullscreenLayer)

void RegisterManagementScreens();
