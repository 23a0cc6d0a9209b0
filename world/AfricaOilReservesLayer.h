#pragma once
// Africa's oil reserves: its regions over its map (the continent screens' family).
#include "world/ContinentOilReservesLayer.h"

class AfricaOilReservesLayer : public ContinentOilReservesLayer {
 public:
  static AfricaOilReservesLayer* create() { return engine::makeNode<AfricaOilReservesLayer>(); }
  AfricaOilReservesLayer();
  const char* typeName() const override { return "AfricaOilReservesLayer"; }
};
