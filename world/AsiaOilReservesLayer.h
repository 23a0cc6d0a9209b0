#pragma once
// Asia's oil reserves: its regions over its map (the continent screens' family).
#include "world/ContinentOilReservesLayer.h"

class AsiaOilReservesLayer : public ContinentOilReservesLayer {
 public:
  static AsiaOilReservesLayer* create() { return engine::makeNode<AsiaOilReservesLayer>(); }
  AsiaOilReservesLayer();
  const char* typeName() const override { return "AsiaOilReservesLayer"; }
};
