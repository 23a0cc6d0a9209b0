/*
 * Checks how amounts become the text a player reads. The cash functions take hundredths, the
 * BigNumber ones whole units, and both cut digits off without rounding up. The short form carries
 * its postfix in the text, while the longer forms return an index that GetPostfixAsText turns into
 * a name. The index counts groups of three digits in the whole part, which ties the tables of the
 * different tests together.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/BigNumberText.h"

namespace {

BigNumber Dec(const std::string& s) {
  BigNumber b;
  EXPECT_TRUE(b.SetFromDecimal(s)) << s;
  return b;
}

// Builds the power as text, so the expected values do not depend on the arithmetic of BigNumber.
std::string Pow10(int n) { return "1" + std::string(n, '0'); }

TEST(BigNumberText, ShortWithPostfix) {
  struct Case {
    std::string hundredths, text;
  } cases[] = {
      {"0", "0"},  // "0.00" trimmed
      {"5", "0.05"},        {"50", "0.5"},        {"100", "1"},           {"705", "7.05"},
      {"1050", "10.5"},     {"1230", "12.3"},     {"12345", "123"},       {"10000", "100"},
      {"123456", "1.23K"},  {"100000", "1K"},     {"101000", "1.01K"},    {"110000", "1.1K"},
      {"1000000", "10K"},   {"12345678", "123K"}, {"123456789", "1.23M"}, {Pow10(17), "1aa"},
      {"99999999", "999K"}, {Pow10(8), "1M"},
  };
  for (auto& c : cases) EXPECT_EQ(FormatCashTextShortWithPostfix(Dec(c.hundredths)), c.text) << c.hundredths;
}

TEST(BigNumberText, ShortFormNeverShowsMoreThanFourCharactersOrATrailingDot) {
  // Runs past 308 digits, where the last postfix name ends, so the unnamed amounts have to stay
  // short as well.
  for (int digits = 1; digits <= 320; ++digits) {
    for (char lead : {'1', '9'}) {
      std::string s(digits, '0');
      s[0] = lead;
      if (digits > 1) s[1] = '5';
      std::string text = FormatCashTextShortWithPostfix(Dec(s));
      // The number ends at the first character that is neither digit nor dot. Without a postfix
      // the search gives npos, and substr then takes the whole text.
      size_t body = text.find_first_not_of("0123456789.");
      std::string head = text.substr(0, body);
      EXPECT_LE(head.size(), 4u) << s;
      EXPECT_NE(head.back(), '.') << s;
    }
  }
}

TEST(BigNumberText, CashSimple) {
  struct Case {
    std::string v;
    bool noDecimals;
    std::string text;
  } cases[] = {{"0", false, "0.00"},          {"0", true, "0"},
               {"5", false, "0.05"},          {"50", false, "0.50"},
               {"100000", false, "1,000.00"}, {"123456", false, "1,234.56"},
               {"123456", true, "1,234"},     {"12345678901", false, "123,456,789.01"}};
  for (auto& c : cases) EXPECT_EQ(FormatCashTextSimple(Dec(c.v), c.noDecimals), c.text) << c.v;
}

// Below a million the text keeps all its digits with separators, though the index is already 2
// from a thousand on. From a million on it is cut to three decimals and loses trailing zeros:
// 1.23456789 gives 1.234.
TEST(BigNumberText, CashWithPostfixAndIndex) {
  struct Case {
    std::string v;
    bool noDecimals;
    std::string text;
    int index;
  } cases[] = {
      {"99999999", false, "999,999.99", 2},  // one hundredth below a million barrels
      {"100000000", false, "1", 3},          // a million barrels
      {"120000000", false, "1.2", 3},       {"123456789", false, "1.234", 3},
      {"123400000000", false, "1.234", 4},  {"123400000000", true, "1", 4},
      {"12345", false, "123.45", 1},        {"123456", false, "1,234.56", 2},
  };
  for (auto& c : cases) {
    // Starts at a value no case expects, so an index left unwritten fails.
    int index = -1;
    EXPECT_EQ(FormatCashTextWithPostfix(Dec(c.v), index, c.noDecimals), c.text) << c.v;
    EXPECT_EQ(index, c.index) << c.v;
  }
}

TEST(BigNumberText, WholeNumbers) {
  EXPECT_EQ(FormatBigNumberTextSimple(Dec("12")), "12");
  EXPECT_EQ(FormatBigNumberTextSimple(Dec("123")), "123");
  EXPECT_EQ(FormatBigNumberTextSimple(Dec("1234567")), "1,234,567");
  int index = 0;
  EXPECT_EQ(FormatBigNumberTextWithPostfix(Dec("1234567"), index), "1.234");
  EXPECT_EQ(index, 3);
  EXPECT_EQ(FormatBigNumberTextWithPostfix(Dec("123456"), index), "123,456");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(FormatBigNumberTextWithPostfix(Dec("999"), index), "999");
  EXPECT_EQ(index, 1);
}

// The double letters fill two runs of 26: 6 to 31 in small letters, 32 to 57 in capitals. An index
// outside the table gives an empty text, not null, which EXPECT_STREQ tells apart.
TEST(BigNumberText, PostfixTable) {
  struct Case {
    int index;
    const char* text;
  } cases[] = {{0, "zero"},
               {1, "hundred"},
               {2, "K"},
               {3, "M"},
               {4, "B"},
               {5, "T"},
               {6, "aa"},
               {31, "zz"},
               {32, "AA"},
               {57, "ZZ"},
               {58, "sexquinquagintillion"},
               {101, "novemnonagintillion"},
               {102, "centillion"},
               {103, ""},
               {-1, ""}};
  for (auto& c : cases) EXPECT_STREQ(GetPostfixAsText(c.index), c.text) << c.index;
}

TEST(BigNumberText, LargestNamesAndBeyond) {
  // Index 102 covers whole parts of 304 to 306 digits.
  EXPECT_EQ(FormatCashTextShortWithPostfix(Dec(Pow10(305))), "1centillion");
  EXPECT_EQ(FormatCashTextShortWithPostfix(Dec(Pow10(308))), "1");   // index 103: no postfix
  // A whole part of 599 digits is a leading group of two, the 10, before 199 full groups.
  EXPECT_EQ(FormatCashTextShortWithPostfix(Dec(Pow10(600))), "10");  // far beyond: no postfix, still short
}

}  // namespace
