#pragma once
// Checks that every loaded value goes through, so that an edited or damaged save loads as the
// nearest valid game: numbers are only digits, times are finite and not negative.
#include <string>
#include <string_view>

#include "framework/FacebookManager.h"  // IsValidSocialId
#include "game/BigNumber.h"

// Sets out from text when it is a plain decimal number (past the ceiling: the ceiling), else from
// fallback (a valid number).
void LoadBigNumberText(const std::string& text, const char* fallback, BigNumber& out);
// A time or countdown read back: the default when it is not finite or below zero.
double CheckedTime(double value, double def);
float CheckedTime(float value, float def);
