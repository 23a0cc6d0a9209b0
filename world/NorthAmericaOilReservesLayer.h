#pragma once
// North America's oil reserves: its regions over its map (the continent screens' family).
#include "world/ContinentOilReservesLayer.h"

class NorthAmericaOilReservesLayer : public ContinentOilReservesLayer {
 public:
  static NorthAmericaOilReservesLayer* create() { return engine::makeNode<NorthAmericaOilReservesLayer>(); }
  NorthAmericaOilReservesLayer();
  const char* typeName() const override { return "NorthAmericaOilReservesLayer"; }
};
