#include "game/SaveCheck.h"

#include <cmath>

void LoadBigNumberText(const std::string& text, const char* fallback, BigNumber& out) {
  if (text.size() <= kMaxBigNumberDigits && out.SetFromDecimal(text)) return;
  out.SetFromDecimal(fallback);
}

double CheckedTime(double value, double def) { return std::isfinite(value) && value >= 0 ? value : def; }

float CheckedTime(float value, float def) { return std::isfinite(value) && value >= 0 ? value : def; }

bool IsValidSocialId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}
