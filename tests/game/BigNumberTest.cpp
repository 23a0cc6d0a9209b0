/*
 * Pins down the exact results of BigNumber, a whole number that never goes below zero and stops at
 * a fixed count of decimal digits. Values mostly enter as decimal text through Dec and are
 * compared as text again, so amounts wider than 64 bits can be checked digit by digit. The tests
 * lean on parsing and printing being right, which the first one checks by itself. The others cover
 * the two limits, rounding down, refused divisions and the change of method in DivBySeconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/BigNumber.h"

namespace {

// A string that fails to parse is reported with its text but does not stop the test, which goes on
// with the default value.
BigNumber Dec(const char* s) {
  BigNumber b;
  EXPECT_TRUE(b.SetFromDecimal(s)) << s;
  return b;
}

TEST(BigNumber, StrictDecimalParseRejectsAnythingButDigits) {
  // The last entry is a full-width digit one: it looks like a digit, but its UTF-8 bytes are not
  // in '0' to '9'.
  for (const char* bad : {"", "-5", "12a", " 12", "12 ", "+1", "1e5", "0x10", "１"}) {
    BigNumber b(7);
    EXPECT_FALSE(b.SetFromDecimal(bad)) << '"' << bad << '"';
    EXPECT_EQ(b.ToString(), "7") << "a failed parse keeps the value";
  }
  EXPECT_EQ(Dec("000123").ToString(), "123");
  EXPECT_EQ(Dec("0").ToString(), "0");
  std::string big(400, '9');
  EXPECT_EQ(Dec(big.c_str()).ToString(), big);
}

// Every amount stops at the ceiling (the largest number of kMaxBigNumberDigits digits) as the
// counters stop at theirs: growing past it, and text past it, give the ceiling itself.
TEST(BigNumber, AmountsStopAtTheCeiling) {
  const std::string nines(kMaxBigNumberDigits, '9');
  const BigNumber ceiling = Dec(nines.c_str());
  EXPECT_EQ(BigNumber::Ceiling(), ceiling);
  struct Case {
    const char* name;
    void (*grow)(BigNumber&);
  };
  // Each operation starts from the ceiling. The two SetPow rows replace the value instead: 10 to
  // the power kMaxBigNumberDigits has one digit too many, the smallest amount past the limit,
  // while the exponent of a thousand million would be hopeless to compute in full before cutting
  // it down.
  const Case cases[] = {
      {"Add", [](BigNumber& b) { b.Add(uint64_t{1}); }},
      {"Add big", [](BigNumber& b) { b.Add(BigNumber::Ceiling()); }},
      {"Mul", [](BigNumber& b) { b.Mul(uint64_t{3}); }},
      {"Mul big", [](BigNumber& b) { b.Mul(BigNumber::Ceiling()); }},
      {"AddPercent", [](BigNumber& b) { b.AddPercent(50); }},
      {"MulDiv", [](BigNumber& b) { b.MulDiv(7, 2); }},
      {"SetPow", [](BigNumber& b) { b.SetPow(10, 1000000000); }},
      {"SetPow just past", [](BigNumber& b) { b.SetPow(10, kMaxBigNumberDigits); }},
      {"text", [](BigNumber& b) { EXPECT_TRUE(b.SetFromDecimal(std::string(3 << 20, '7'))); }},
  };
  for (const Case& c : cases) {
    BigNumber b = ceiling;
    c.grow(b);
    EXPECT_EQ(b, ceiling) << c.name;
    EXPECT_EQ(b.DecimalDigits(), kMaxBigNumberDigits) << c.name;
  }
  // Below the ceiling nothing changes; leading zeros are not digits of the amount.
  BigNumber below;
  // The smallest amount with the full count of digits, so it must keep its value and not be taken
  // for the ceiling.
  below.SetPow(10, kMaxBigNumberDigits - 1);
  EXPECT_EQ(below.DecimalDigits(), kMaxBigNumberDigits);
  EXPECT_EQ(Dec((std::string(5000, '0') + "42").c_str()).ToString(), "42");
  EXPECT_EQ(Dec(("1" + std::string(kMaxBigNumberDigits - 1, '0')).c_str()).DecimalDigits(),
            kMaxBigNumberDigits);
}

TEST(BigNumber, DecimalDigitsIsExact) {
  struct Case {
    const char* v;
    size_t digits;
  } cases[] = {
      {"0", 1}, {"9", 1}, {"10", 2}, {"99", 2}, {"100", 3}, {"999999999999", 12}, {"1000000000000", 13}};
  for (auto& c : cases) EXPECT_EQ(Dec(c.v).DecimalDigits(), c.digits) << c.v;
}

TEST(BigNumber, SubtractionStopsAtZero) {
  BigNumber a(5);
  // False says that the amount was too small to pay the whole; the value is still changed, to
  // zero. Taking exactly what is there, as with 10 minus 10 below, counts as success.
  EXPECT_FALSE(a.Sub(BigNumber(uint64_t{1} << 32)));
  EXPECT_TRUE(a.IsZero());
  BigNumber b(10);
  EXPECT_TRUE(b.Sub(uint64_t{10}));
  EXPECT_TRUE(b.IsZero());
}

TEST(BigNumber, PercentagesFloorEachStep) {
  BigNumber x(1070);
  x.AddPercent(15);  // 1070 + 160
  EXPECT_EQ(x.ToString(), "1230");
  x.Discount(10);  // floor(1230 * 90 / 100)
  EXPECT_EQ(x.ToString(), "1107");
  // A discount above 100 percent gives zero, not a negative factor.
  x.Discount(150);
  EXPECT_TRUE(x.IsZero());
  BigNumber y(999);
  y.MulDiv(1, 7);
  EXPECT_EQ(y.ToString(), "142");
}

// The result jumps at the threshold: one more in the dividend turns 2863311530 into 4294967296,
// since 1.5 then counts as 1. In the same way 2.9 counts as 2, which halves 8589934592.
TEST(BigNumber, DivisionBySecondsJumpsAtTwoToThe32) {
  struct Case {
    const char* x;
    double t;
    const char* want;
  } cases[] = {
      {"4294967295", 1.5, "2863311530"},  // below 2^32: double division
      {"4294967296", 1.5, "4294967296"},  // from 2^32: divided by trunc(t) = 1
      {"8589934592", 2.9, "4294967296"},
      {"300", 2.5, "120"},
      {"300", 0, "300"},  // guarded
      {"300", -1, "300"},
  };
  for (auto& c : cases) {
    BigNumber b = Dec(c.x);
    b.DivBySeconds(c.t);
    EXPECT_EQ(b.ToString(), c.want) << c.x << " / " << c.t;
  }
}

TEST(BigNumber, DivisionByZeroIsRefused) {
  BigNumber b(42);
  EXPECT_FALSE(b.Div(uint64_t{0}));
  EXPECT_FALSE(b.Div(BigNumber()));
  EXPECT_EQ(b.ToString(), "42");
}

TEST(BigNumber, ArithmeticAndCompare) {
  BigNumber a = Dec("18446744073709551615");  // 2^64 - 1
  a.Add(uint64_t{1});
  EXPECT_EQ(a.ToString(), "18446744073709551616");
  EXPECT_FALSE(a.FitsU64());
  EXPECT_EQ(a.ToU64(), UINT64_MAX);
  // The operand is the number itself, so Mul must not overwrite digits it has yet to read: 2^64
  // squared is 2^128.
  a.Mul(a);
  EXPECT_EQ(a.ToString(), "340282366920938463463374607431768211456");
  a.Div(Dec("18446744073709551616"));
  EXPECT_EQ(a.Compare(Dec("18446744073709551616")), 0);
  EXPECT_LT(BigNumber(3), BigNumber(4));
  BigNumber p;
  p.SetPow(1000, 3);
  EXPECT_EQ(p.ToString(), "1000000000");
  EXPECT_EQ(Dec("123456789").Mod(1000), 789u);
}

}  // namespace
