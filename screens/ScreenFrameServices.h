#pragma once
// What the main layer's per-frame update asks of the screens: the lock of a screen the game opened
// by itself, the navigator's attention mark, and the refresh of a shown screen when something it
// shows came due (a learned skill, a finished town building, a free spin or quiz ticket). The
// other questions (social network, packages) keep their defaults until their folders answer them:
// a folder that needs more derives from this class and installs its own.
#include "game/FrameServices.h"

// Screens of the folders above this one that the loop refreshes while they are shown.
class TownBuildDoneListener {
 public:
  virtual ~TownBuildDoneListener() = default;
  virtual void OnBuildDone() = 0;
};

class FreeSpinReadyListener {
 public:
  virtual ~FreeSpinReadyListener() = default;
  virtual void OnFreeSpinReady() = 0;
};

class FreeTicketReadyListener {
 public:
  virtual ~FreeTicketReadyListener() = default;
  virtual void OnFreeTicketReady() = 0;
};

class ScreenFrameServices : public FrameServices {
 public:
  void LockMenu(MenuLayer* screen, float seconds) override;
  bool NavigatorHasReward(MenuLayer* navigator) override;
  void OnSkillLearned(MenuLayer* classroom) override;
  void OnTownBuildDone(MenuLayer* town) override;
  void OnFreeQuizTicketReady(MenuLayer* quiz) override;
  void UpdateStockMarket(StockMarket* market, float dt) override;
};

// Installs one for the main layer (done with the management screens' registration).
void InstallScreenFrameServices();
