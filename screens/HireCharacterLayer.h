#pragma once
// The base of the hire screens (managers, investors): one character shown at a time, bought with
// its buy item.
#include "screens/FullscreenLayer.h"

class HireCharacterLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagBuy = 4 };
  const char* typeName() const override { return "HireCharacterLayer"; }
};
