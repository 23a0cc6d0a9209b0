#pragma once
// What the offline catch-up asks of the screens: whether a shown popup may be hidden, and the
// welcome-back screen primed with the time away and the oil produced meanwhile.
#include "game/MainLayerOffline.h"

class ScreenOfflineServices : public OfflineServices {
 public:
  bool CanHide(MenuLayer* screen) override;
  void SetWelcomeBack(MenuLayer* screen, double seconds, const BigNumber& oil) override;
};
