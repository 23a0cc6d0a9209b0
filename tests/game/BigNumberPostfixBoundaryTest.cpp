// Where one postfix hands over to the next, in the short form and in the counter's form.
#include <gtest/gtest.h>

#include <string>

#include "game/BigNumberText.h"

namespace {

BigNumber Pow10(int n) {
  BigNumber b;
  b.SetPow(10, static_cast<unsigned long>(n));
  return b;
}

// One hundredth less than 10^n hundredths: the largest amount before the boundary.
BigNumber JustBelow(int n) {
  BigNumber b = Pow10(n);
  b.Sub(uint64_t{1});
  return b;
}

TEST(BigNumberPostfixBoundary, ShortForm) {
  struct Case {
    int power;  // the boundary, in hundredths
    const char *below, *at;
  } cases[] = {
      {5, "999", "1K"},  // a thousand barrels
      {8, "999K", "1M"},
      {11, "999M", "1B"},
      {14, "999B", "1T"},
      {17, "999T", "1aa"},
      {20, "999aa", "1bb"},
      {95, "999zz", "1AA"},
      {170, "999YY", "1ZZ"},
      {173, "999ZZ", "1sexquinquagintillion"},
      {305, "999novemnonagintillion", "1centillion"},
      {308, "999centillion", "1"},  // nothing is named beyond
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCashTextShortWithPostfix(JustBelow(c.power)), c.below) << c.power;
    EXPECT_EQ(FormatCashTextShortWithPostfix(Pow10(c.power)), c.at) << c.power;
  }
}

TEST(BigNumberPostfixBoundary, CounterForm) {
  struct Case {
    int power;
    const char* below;
    int belowIndex;
    const char* at;
    int atIndex;
  } cases[] = {
      {5, "999.99", 1, "1,000.00", 2}, {8, "999,999.99", 2, "1", 3},    {11, "999.999", 3, "1", 4},
      {173, "999.999", 57, "1", 58},   {305, "999.999", 101, "1", 102},
  };
  for (const Case& c : cases) {
    int index = 0;
    EXPECT_EQ(FormatCashTextWithPostfix(JustBelow(c.power), index, false), c.below) << c.power;
    EXPECT_EQ(index, c.belowIndex) << c.power;
    EXPECT_EQ(FormatCashTextWithPostfix(Pow10(c.power), index, false), c.at) << c.power;
    EXPECT_EQ(index, c.atIndex) << c.power;
    EXPECT_EQ(GetPostfixAsText(index), std::string(GetPostfixAsText(c.atIndex))) << c.power;
  }
}

}  // namespace
