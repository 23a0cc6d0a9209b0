/*
 * Pins down the exact text that the static formatters of GameManagerBase write for scores,
 * amounts, money and durations, and the font and name helpers beside them. Most tests walk a table
 * of inputs and expected strings, chosen around the points where the form changes, such as 999 and
 * 1000 or 3599 and 3600 seconds. The formatters write into a buffer of the caller whose length is
 * passed along, so no state is shared between cases. The last test reads name=value lines from a
 * temporary file and takes them apart, then builds indexed names.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "framework/GameManagerBase.h"

namespace {

// Picks the grouping with commas or with dots. The longest possible text, for the largest 64-bit
// value, has 20 digits and 6 separators, so 64 bytes are ample.
std::string Score(uint64_t v, bool comma = false) {
  char buffer[64];
  (comma ? GameManagerBase::FormatScoreText2 : GameManagerBase::FormatScoreText)(v, buffer, sizeof buffer);
  return buffer;
}

TEST(TextFormatTest, ScoreGroupsByThreeFromTheRight) {
  struct Case {
    uint64_t value;
    const char* dots;
    const char* commas;
  } cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1.000", "1,000"},
      {123456, "123.456", "123,456"},
      {1234567, "1.234.567", "1,234,567"},
      {18446744073709551615ull, "18.446.744.073.709.551.615", "18,446,744,073,709,551,615"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Score(c.value), c.dots) << c.value;
    EXPECT_EQ(Score(c.value, true), c.commas) << c.value;
  }
}

TEST(TextFormatTest, SignedScoreKeepsTheMinusSign) {
  // INT64_MIN is the edge to watch: its magnitude does not fit in int64_t, so plain negation would
  // overflow.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {1234567, "1.234.567"},
      {-5, "-5"},
      {-1234567, "-1.234.567"},
      {INT64_MIN, "-9.223.372.036.854.775.808"},
  };
  for (const auto& [value, text] : cases) {
    char buffer[64];
    GameManagerBase::FormatSignedScoreText(value, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, text) << value;
  }
}

TEST(TextFormatTest, ScoreStaysInsideASmallBuffer) {
  char buffer[8] = "xxxxxxx";
  GameManagerBase::FormatScoreText(1234567890, buffer, 6);
  EXPECT_STREQ(buffer, "1.234");
  EXPECT_EQ(buffer[6], 'x');  // nothing beyond the given length
}

TEST(TextFormatTest, NumberWithPostfixCutsAndTrims) {
  // The decimals are digits cut from the rest of the number, with trailing zeros removed. 123456
  // gives 123 and 456, cut to "123.45K"; 1200000 with three decimals gives "1.200", trimmed to
  // "1.2M"; 100000 loses its point as well. As nothing is rounded, 999999999999999 stays at
  // "999.99T".
  struct Case {
    uint64_t value;
    int decimals;
    const char* text;
  } cases[] = {
      {999, 2, "999"},
      {1000, 2, "1K"},
      {1234, 2, "1.23K"},
      {1239, 2, "1.23K"},  // cut, never rounded
      {123456, 2, "123.45K"},
      {100000, 2, "100K"},
      {100000, 1, "100K"},
      {1234567, 2, "1.23M"},
      {1200000, 3, "1.2M"},
      {1234567, 0, "1M"},
      {1000000000, 2, "1B"},
      {999999999999999ull, 2, "999.99T"},
      {1000000000000000ull, 2, "1"},  // 16 digits: no postfix any more
  };
  for (const Case& c : cases) {
    char buffer[64];
    GameManagerBase::FormatNumberTextWithPostfix(c.value, buffer, sizeof buffer, c.decimals);
    EXPECT_STREQ(buffer, c.text) << c.value << " with " << c.decimals;
  }
}

TEST(TextFormatTest, MoneyGroupsTheWholePartAndKeepsTheDecimals) {
  // Unlike the postfix form, this one rounds: .5678 becomes .57 with two decimals and .568 with
  // three. The decimals asked for are held between one and three.
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1234.5678, 2, "1,234.57"},
      {1234.5678, 3, "1,234.568"},
      {1234.5678, 9, "1,234.568"},  // at most three
      {0.5, 0, "0.5"},              // at least one
      {1000000.25, 2, "1,000,000.25"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    GameManagerBase::FormatMoneyText(c.value, buffer, sizeof buffer, c.decimals);
    EXPECT_STREQ(buffer, c.text) << c.value;
  }
}

// One row of the time table, in the argument order of FormatTimeText. The clock flag chooses
// between colons and units. For a clock below one hour, padMinutes turns "1:01" into "01:01" and
// withHours puts "00:" in front.
struct TimeCase {
  int ms;
  bool clock, padMinutes, withHours, shortUnits;
  const char* text;
};

TEST(TextFormatTest, TimeTextTable) {
  // Each band includes its upper end: 60000 ms still reads as seconds and 3600000 ms as 60
  // minutes, while 3600500 ms is already "1h". Parts of a second are cut, and the unit form leaves
  // out parts that are zero, so 120500 ms is "2m". Above an hour the clock pads all its parts even
  // with the flags off: 7384 s = 2 * 3600 + 3 * 60 + 4 gives "02:03:04".
  const TimeCase cases[] = {
      // up to a minute
      {5000, true, false, false, false, "00:05"},
      {5000, true, false, true, false, "00:00:05"},
      {45000, true, false, false, false, "00:45"},
      {60000, true, false, false, false, "00:60"},  // a whole minute still reads as seconds
      {60000, false, false, false, false, "60 seconds"},
      {7999, false, false, false, true, "7s"},
      // up to an hour
      {61000, true, false, false, false, "1:01"},
      {61000, true, true, true, false, "00:01:01"},
      {61000, true, true, false, false, "01:01"},
      {754000, true, true, false, false, "12:34"},
      {754000, true, true, true, false, "00:12:34"},
      {61000, false, false, false, false, "1m 1s"},
      {120500, false, false, false, false, "2m"},
      {3600000, false, false, false, false, "60m"},
      {3600000, true, false, false, false, "60:00"},
      // above an hour
      {3600500, false, false, false, false, "1h"},
      {7384000, true, false, false, false, "02:03:04"},
      {7384000, false, false, false, false, "2h 3m 4s"},
      {7380000, false, false, false, false, "2h 3m"},
      {36000000 + 600000 + 5000, true, false, false, false, "10:10:05"},
  };
  for (const TimeCase& c : cases) {
    char buffer[64];
    GameManagerBase::FormatTimeText(c.ms, buffer, sizeof buffer, c.clock, c.padMinutes, c.withHours,
                                    c.shortUnits);
    EXPECT_STREQ(buffer, c.text) << c.ms << " ms";
  }
}

TEST(TextFormatTest, TimeText2SplitsIntoDaysHoursMinutesSeconds) {
  // 90061 s is 86400 + 3600 + 60 + 1, one of each unit. All four parts are written even when zero,
  // the long units keep their plural form for one, fractions are cut, and a negative time shows up
  // in the seconds.
  struct Case {
    double seconds;
    bool longUnits;
    const char* text;
  } cases[] = {
      {90061, true, "1 days, 1 hours, 1 mins, 1 secs"},
      {90061, false, "1 d, 1 h, 1 m, 1 s"},
      {59.9, false, "0 d, 0 h, 0 m, 59 s"},
      {3599, false, "0 d, 0 h, 59 m, 59 s"},
      {86399, false, "0 d, 23 h, 59 m, 59 s"},
      {-5, false, "0 d, 0 h, 0 m, -5 s"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    GameManagerBase::FormatTimeText2(c.seconds, buffer, sizeof buffer, c.longUnits);
    EXPECT_STREQ(buffer, c.text) << c.seconds;
  }
}

TEST(TextFormatTest, TimeText3ShowsOnlyTheNonZeroParts) {
  // Zero seconds gives an empty text, so a caller that needs something to show must handle that
  // case. 86460 is 86400 + 60: the hours between are left out, not written as zero.
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, ""}, {5, "5s"}, {3600, "1h"}, {90061, "1d 1h 1m 1s"}, {86460, "1d 1m"}};
  for (const auto& c : cases) {
    char buffer[64];
    GameManagerBase::FormatTimeText3(c.seconds, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << c.seconds;
  }
}

TEST(TextFormatTest, HoursAndMinutesRoundTheMinutesUp) {
  // Started minutes count as whole ones, with one minute as the least. Below an hour the result is
  // not carried over, so 3599 s is "60m"; above it, 7199 s is one hour and 60 rounded minutes,
  // which becomes "2h".
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0, "1m"},       {59, "1m"},      {60, "1m"},      {61, "2m"},   {3599, "60m"},    {3600, "1h"},
      {3601, "1h 1m"}, {3660, "1h 1m"}, {3661, "1h 2m"}, {7199, "2h"}, {7140, "1h 59m"}, {9000, "2h 30m"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameManagerBase::FormatTimeTextHM(c.seconds), c.text) << c.seconds;
}

TEST(TextFormatTest, FontsFollowTheLanguage) {
  // English, German and French share the plain font, while Russian, Japanese and Chinese have a
  // suffix of their own. The variant without outline puts that suffix after its own name.
  EXPECT_EQ(GameManagerBase::GetFontNameForLanguage(LanguageType::English), "font.fnt");
  EXPECT_EQ(GameManagerBase::GetFontNameForLanguage(LanguageType::German), "font.fnt");
  EXPECT_EQ(GameManagerBase::GetFontNameForLanguage(LanguageType::Russian), "font_ru.fnt");
  EXPECT_EQ(GameManagerBase::GetFontNameForLanguage(LanguageType::Japanese), "font_jp.fnt");
  EXPECT_EQ(GameManagerBase::GetFontNameForLanguageNoOutline(LanguageType::Chinese), "font_nooutline_cn.fnt");
  EXPECT_EQ(GameManagerBase::GetFontNameForLanguageNoOutline(LanguageType::French), "font_nooutline.fnt");
}

}  // namespace

namespace {

TEST(NameValueTest, LinesNamesAndIndices) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // The carriage return ends a line just as the newline does, and the last line has no end mark at
  // all.
  std::fputs("Level03=12\nName=a=b\rlast", file);
  // A stream must be repositioned between writing and reading.
  std::rewind(file);
  std::string line, name, value;
  ASSERT_TRUE(GameManagerBase::LoadStringLine(file, line));
  EXPECT_EQ(line, "Level03=12");
  GameManagerBase::ExtractVarAndVal(line, name, value);
  EXPECT_EQ(name, "Level03");
  EXPECT_EQ(value, "12");
  int index = -1;
  GameManagerBase::ExtractVarIndex2Digit(name, index);
  EXPECT_EQ(index, 3);
  GameManagerBase::ExtractVarIndex(name, index);
  EXPECT_EQ(index, 3);
  ASSERT_TRUE(GameManagerBase::LoadStringLine(file, line));
  GameManagerBase::ExtractVarAndVal(line, name, value);
  EXPECT_EQ(value, "a=b");  // split at the first "="
  // False means that the file ended, not that nothing was read: the last line is still delivered,
  // so a loop that stops on false must handle it first.
  EXPECT_FALSE(GameManagerBase::LoadStringLine(file, line));
  EXPECT_EQ(line, "last");
  std::fclose(file);

  // Without an equals sign both outputs keep their old content, so a caller that reuses its
  // strings would see the previous pair.
  name = value = "kept";
  GameManagerBase::ExtractVarAndVal("no equals sign", name, value);
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(GameManagerBase::MakeVarAppendIndex("Task", 7), "Task7");
  EXPECT_EQ(GameManagerBase::MakeVarAppendIndex2Digit("Task", 7), "Task07");
  EXPECT_EQ(GameManagerBase::MakeVarAppendIndex2Digit("Task", 42), "Task42");
  EXPECT_EQ(GameManagerBase::MakeVarAppendIndex3Digit("Investor", 7), "Investor007");
  EXPECT_EQ(GameManagerBase::MakeVarAppendIndex3Digit("Investor", 57), "Investor057");
  EXPECT_EQ(GameManagerBase::MakeVarAppendIndex3Digit("Investor", 123), "Investor123");
}

}  // namespace
