#pragma once
// What the main screen's accounting asks of a platform page: its stack, its prices and its output,
// and the floating label of a tap. The platforms implement this next to PlatformPart; the main
// layer finds it on the platform it holds (a platform without it counts as level 0 with an empty
// stack).
#include "engine/Geometry.h"
#include "game/BigNumber.h"

class PlatformEconomy {
 public:
  virtual ~PlatformEconomy() = default;
  virtual bool IsOilStackFull() = 0;
  virtual const BigNumber& GetLevelUpPrice() = 0;
  virtual const BigNumber& GetOilProductionPerSec() = 0;
  // The oil waiting on the stack, and a loss taken from it (never below empty).
  virtual BigNumber GetOilOnStack() const { return {}; }
  virtual void ReduceOilOnStack(const BigNumber& /*amount*/) {}
  // The floating text of a counted tap at `location` (main-layer space): oil, or with `cash` the
  // cash paid by a tap level-up, in hundredths.
  virtual void CreateTapOil(engine::Vec2 /*location*/, const BigNumber& /*amount*/, bool /*cash*/) {}
};
