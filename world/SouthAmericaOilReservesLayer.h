#pragma once
// South America's oil reserves: its regions over its map (the continent screens' family).
#include "world/ContinentOilReservesLayer.h"

class SouthAmericaOilReservesLayer : public ContinentOilReservesLayer {
 public:
  static SouthAmericaOilReservesLayer* create() { return engine::makeNode<SouthAmericaOilReservesLayer>(); }
  SouthAmericaOilReservesLayer();
  const char* typeName() const override { return "SouthAmericaOilReservesLayer"; }
};
