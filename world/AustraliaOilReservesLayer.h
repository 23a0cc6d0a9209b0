#pragma once
// Australia's oil reserves: its regions over its map (the continent screens' family).
#include "world/ContinentOilReservesLayer.h"

class AustraliaOilReservesLayer : public ContinentOilReservesLayer {
 public:
  static AustraliaOilReservesLayer* create() { return engine::makeNode<AustraliaOilReservesLayer>(); }
  AustraliaOilReservesLayer();
  const char* typeName() const override { return "AustraliaOilReservesLayer"; }
};
