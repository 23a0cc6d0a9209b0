// The checks every loaded value goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/SaveCheck.h"

namespace {

// Past the ceiling a number is the ceiling, not the fallback: the amount was earned.
TEST(SaveCheck, BigNumberTextIsDigitsOnlyElseTheFallback) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A sign, space, letter or exponent makes the whole text invalid, so "12a" gives the fallback
  // "100" and not 12. One digit over the limit gives kMaxBigNumberDigits nines, and "007" is
  // accepted but loses its leading zeros.
  const Case cases[] = {
      {"0", "0"},      {"12345678901234567890123", "12345678901234567890123"},
      {"12a", "100"},  {"-5", "100"},
      {"", "100"},     {" 7", "100"},
      {"1e9", "100"},  {"+3", "100"},
      {"0x10", "100"}, {std::string(kMaxBigNumberDigits + 1, '9'), std::string(kMaxBigNumberDigits, '9')},
      {"007", "7"}};
  for (const Case& c : cases) {
    BigNumber n;
    LoadBigNumberText(c.text, "100", n);
    // Only the first 20 characters go into the failure message, because one case is longer than
    // the digit limit.
    EXPECT_EQ(n.ToString(), c.expected) << c.text.substr(0, 20);
  }
}

TEST(SaveCheck, TimesMustBeFiniteAndNotNegative) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(CheckedTime(12.5, 0.0), 12.5);
  // Zero is a valid time: it must come back as 0.0 and not as the fallback 3.0.
  EXPECT_EQ(CheckedTime(0.0, 3.0), 0.0);
  EXPECT_EQ(CheckedTime(-0.5, 3.0), 3.0);
  EXPECT_EQ(CheckedTime(std::nan(""), 3.0), 3.0);
  EXPECT_EQ(CheckedTime(inf, 3.0), 3.0);
  EXPECT_EQ(CheckedTime(-inf, 3.0), 3.0);
  EXPECT_EQ(CheckedTime(std::nanf(""), 600.0f), 600.0f);
  EXPECT_EQ(CheckedTime(-1.0f, 600.0f), 600.0f);
}

TEST(SaveCheck, SocialIds) {
  for (const char* good : {"100000000000001", "a", "req_1-B", "ZZZZ"})
    EXPECT_TRUE(IsValidSocialId(good)) << good;
  for (const char* bad : {"", "../etc", "1 2", "a/b", "id\n", "%s", "\xc3\xa9"})
    EXPECT_FALSE(IsValidSocialId(bad)) << bad;
  // 64 characters is the longest id accepted, and 65 the first length refused.
  EXPECT_TRUE(IsValidSocialId(std::string(64, '7')));
  EXPECT_FALSE(IsValidSocialId(std::string(65, '7')));
}

}  // namespace
