#pragma once
// What the main layer's per-frame update asks of the screens: the lock of a screen the game opened
// by itself, the navigator's attention mark and the stock markets' steps. The head's extras keep
// their default until a folder answers them: a folder that needs more derives from this class and
// installs its own.
#include "game/FrameServices.h"

class ScreenFrameServices : public FrameServices {
 public:
  void LockMenu(MenuLayer* screen, float seconds) override;
  bool NavigatorHasReward(MenuLayer* navigator) override;
  void UpdateStockMarket(StockMarket* market, float dt) override;
};

// Installs one for the main layer (done with the management screens' registration).
void InstallScreenFrameServices();
