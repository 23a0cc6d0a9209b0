/*
 * Replaces loaded numbers and times that fail their checks with the caller's defaults.
 */
#include "game/SaveCheck.h"

#include <cmath>

void LoadBigNumberText(const std::string& text, const char* fallback, BigNumber& out) {
  if (out.SetFromDecimal(text)) return;
  out.SetFromDecimal(fallback);
}

// NaN and both infinities give the default; zero is kept.
double CheckedTime(double value, double def) { return std::isfinite(value) && value >= 0 ? value : def; }

float CheckedTime(float value, float def) { return std::isfinite(value) && value >= 0 ? value : def; }
