#pragma once
// Europe's oil reserves: its regions over its map (the continent screens' family).
#include "world/ContinentOilReservesLayer.h"

class EuropeOilReservesLayer : public ContinentOilReservesLayer {
 public:
  static EuropeOilReservesLayer* create() { return engine::makeNode<EuropeOilReservesLayer>(); }
  EuropeOilReservesLayer();
  const char* typeName() const override { return "EuropeOilReservesLayer"; }
};
