#pragma once
// The short texts of oil amounts and prices. "Cash" forms read the last two digits as hundredths;
// "BigNumber" forms read the digits as a whole number. Each form has an out-parameter overload
// that reuses the caller's string, so a counter redrawn every frame allocates nothing once warm.
#include <string>

#include "game/BigNumber.h"

void FormatCashTextSimple(const BigNumber& amount, bool noDecimals, std::string& out);
void FormatCashTextWithPostfix(const BigNumber& amount, int& index, bool noDecimals, std::string& out);
void FormatCashTextShortWithPostfix(const BigNumber& amount, std::string& out);
void FormatBigNumberTextSimple(const BigNumber& number, std::string& out);
void FormatBigNumberTextWithPostfix(const BigNumber& number, int& index, std::string& out);
// "K", "M", "B", "T", "aa".."zz", "AA".."ZZ", the -illion names, "centillion"; "" outside 0..102.
const char* GetPostfixAsText(int index);

std::string FormatCashTextSimple(const BigNumber& amount, bool noDecimals);
std::string FormatCashTextWithPostfix(const BigNumber& amount, int& index, bool noDecimals);
std::string FormatCashTextShortWithPostfix(const BigNumber& amount);
std::string FormatBigNumberTextSimple(const BigNumber& number);
std::string FormatBigNumberTextWithPostfix(const BigNumber& number, int& index);
