#pragma once
// What the offline catch-up asks of the screens: whether a shown popup may be hidden.
#include "game/MainLayerOffline.h"

class ScreenOfflineServices : public OfflineServices {
 public:
  bool CanHide(MenuLayer* screen) override;
};
