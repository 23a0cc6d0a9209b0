#pragma once
// What every platform kind declares for its production numbers; PlatformKinds.cpp defines them
// from the kinds' table. A kind with its own scenery adds its visuals after this line.
#include "platforms/PlatformLayer.h"

#define GAME_PLATFORM_KIND_PRODUCTION(Class)                   \
  static Class* create() { return engine::makeNode<Class>(); } \
  bool init() override;                                        \
  void SetupPlatformProductionParams() override;               \
  int GetLevelUpPriceIncRatePct(int level) override;           \
  const char* typeName() const override { return #Class; }
