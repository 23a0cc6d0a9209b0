// The shipped quiz bank: its size, mix, texts and characters, and the loader's answers to
// malformed files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/BitmapFont.h"
#include "engine/Files.h"
#include "game/MainLayer.h"
#include "game/QuizBank.h"
#include "tests/game/QuizBankSupport.h"

namespace {

// The third answer is tested before the fourth, so a row whose third is empty counts as 2 whatever
// the fourth holds. Callers can loop from 0 to the count because answers fill the fields from the
// front; "a", "b", "c", "" gives 3 and the loop stops before the empty one.
int AnswerCount(const QuizBankRow& row) {
  if (row.answers[2].empty()) return 2;
  return row.answers[3].empty() ? 3 : 4;
}

// Length in characters, not bytes.
size_t Characters(const std::string& text) { return engine::decodeUtf8(text).size(); }

// The totals depend on each other: 282 + 33 + 48 is 363 rows, and the 21 true and 27 false ones
// make up the 48 with two answers. Adding or removing a row means changing the matching totals
// along with kQuizQuestionCount.
TEST(QuizBank, HoldsTheMixOfQuestions) {
  const auto& rows = ShippedQuizBank();
  ASSERT_EQ(rows.size(), static_cast<size_t>(kQuizQuestionCount));
  std::map<int, int> byCount;
  int trueRight = 0, falseRight = 0, series = 0, seriesCapital = 0, cantKnow = 0;
  for (const QuizBankRow& row : rows) {
    const int n = AnswerCount(row);
    ++byCount[n];
    if (n == 2) {
      SCOPED_TRACE(row.question);
      EXPECT_TRUE((row.answers[0] == "true" && row.answers[1] == "false") ||
                  (row.answers[0] == "false" && row.answers[1] == "true"));
      // The right answer is stored first, so answers[0] alone tells which way a true/false
      // question goes. The comparison adds 1 or 0.
      trueRight += row.answers[0] == "true";
      falseRight += row.answers[0] == "false";
    }
    // A search limited to position 0 is a prefix test; the phrase further into a question does not
    // make it part of the series.
    if (row.question.rfind("In petroleum industry processes, ", 0) == 0) {
      ++series;
      EXPECT_EQ(n, 3) << row.question;
      std::set<std::string> words;
      for (int i = 0; i < 3; ++i) {
        std::string word = row.answers[i];
        // One row spells the word with a capital. It is counted and then lowered, so the set below
        // can be compared with a single spelling. The set also catches a repeated word, since it
        // would then hold two entries instead of three.
        if (word == "Upstream") ++seriesCapital, word = "upstream";
        words.insert(word);
      }
      EXPECT_EQ(words, (std::set<std::string>{"upstream", "midstream", "downstream"})) << row.question;
    }
    if (row.answers[0] == "we can't know yet.") {
      ++cantKnow;
      EXPECT_EQ(row.answers[1], "true");
      EXPECT_EQ(row.answers[2], "false");
      EXPECT_TRUE(row.answers[3].empty());
    }
  }
  EXPECT_EQ(byCount[4], 282);
  EXPECT_EQ(byCount[3], 33);
  EXPECT_EQ(byCount[2], 48);
  EXPECT_EQ(trueRight, 21);
  EXPECT_EQ(falseRight, 27);
  EXPECT_EQ(series, 23);
  EXPECT_EQ(seriesCapital, 1);
  EXPECT_EQ(cantKnow, 1);
}

TEST(QuizBank, EveryQuestionOnceButCrackingTwice) {
  std::map<std::string, int> seen;
  for (const QuizBankRow& row : ShippedQuizBank()) ++seen[row.question];
  for (const auto& [question, times] : seen)
    EXPECT_EQ(times, question == "What is cracking?" ? 2 : 1) << question;
  // The loop above only sees questions that exist, so it would pass if this one were gone.
  // Together the two checks demand exactly two rows.
  EXPECT_EQ(seen.count("What is cracking?"), 1u);
}

TEST(QuizBank, LengthsAndDistinctAnswers) {
  for (const QuizBankRow& row : ShippedQuizBank()) {
    SCOPED_TRACE(row.question);
    // The limits count decoded characters: a curly apostrophe is 1 here, though it takes three
    // bytes in UTF-8.
    EXPECT_GE(Characters(row.question), 12u);
    EXPECT_LE(Characters(row.question), 275u);
    std::set<std::string> answers;
    for (int i = 0; i < AnswerCount(row); ++i) {
      EXPECT_GE(Characters(row.answers[i]), 1u);
      EXPECT_LE(Characters(row.answers[i]), 116u);
      // insert() reports false when the text is already in the set. The comparison is exact, so
      // answers differing only in case count as distinct.
      EXPECT_TRUE(answers.insert(row.answers[i]).second) << "answer twice: " << row.answers[i];
      // Tabs separate the fields and line ends close the row, so one of these inside an answer
      // means the loader cut the line in the wrong place.
      EXPECT_EQ(row.answers[i].find_first_of("\t\r\n"), std::string::npos);
    }
  }
}

// The fields run question, right answer, then the other answers, with "" where a row has fewer
// than four. Samples with four, three and two answers are all present.
TEST(QuizBank, HoldsTheSampleRowsVerbatim) {
  const std::vector<std::vector<std::string>> samples = {
      {"What is crude oil distillation?", "a process in which oil is separated into its different components",
       "a way to turn crude oil into moonshine", "a harsh way of treating oil",
       "I don't know, but it sounds impolite to me"},
      {"What is cracking?", "longer chain fractions are broken into shorter chain fractions",
       "shorter chain fractions are built up into longer chain fractions",
       "the petrol fraction is removed from the rest of the crude oil",
       "the crude oil is separated into fractions by heating"},
      {"What happened to oil prices from 1920 to 1926 as car ownership increased?", "they decreased",
       "they stayed about the same", "they increased", ""},
      {"In petroleum industry processes, packaging lubricants is", "downstream", "upstream", "midstream", ""},
      {"Natural gas is odorless.", "true", "false", "", ""},
      {"Natural gas was formed by evaporating sea water.", "false", "true", "", ""},
  };
  for (const auto& sample : samples) {
    // Matches are gathered over the whole bank, because "What is cracking?" stands there twice and
    // just one of its rows has to equal the sample.
    bool found = false;
    for (const QuizBankRow& row : ShippedQuizBank())
      found |= row.question == sample[0] && row.answers[0] == sample[1] && row.answers[1] == sample[2] &&
               row.answers[2] == sample[3] && row.answers[3] == sample[4];
    EXPECT_TRUE(found) << sample[0];
  }
}

TEST(QuizBank, EveryCharacterDecodesAndHasAGlyphInTheGameFonts) {
  int apostrophes = 0, dashes = 0;
  std::string all;
  for (const QuizBankRow& row : ShippedQuizBank()) {
    all += row.question;
    for (const std::string& answer : row.answers) all += answer;
  }
  const std::u32string codes = engine::decodeUtf8(all);
  for (const char* name : {"font_small.fnt", "font_big.fnt"}) {
    std::string text;
    ASSERT_TRUE(engine::Files::shared().readText(std::string("graphics/") + name, text)) << name;
    const auto font = engine::BitmapFont::parse(text, name);
    ASSERT_TRUE(font);
    // The set drops repeats and sorts by code point, so the message gives the number of distinct
    // characters lacking and the lowest of them.
    std::set<char32_t> missing;
    for (char32_t c : codes)
      if (!font->glyph(c)) missing.insert(c);
    EXPECT_TRUE(missing.empty()) << name << " lacks " << missing.size() << " characters, the first U+"
                                 << std::hex << static_cast<unsigned>(missing.empty() ? 0 : *missing.begin());
  }
  for (char32_t c : codes) {
    EXPECT_NE(c, U'\uFFFD') << "a byte that is not UTF-8";
    apostrophes += c == U'\u2019';
    dashes += c == U'\u2014';
  }
  // At least one curly apostrophe and one long dash must come through, which shows that text
  // beyond ASCII survives the loading. How many there are is left open.
  EXPECT_GT(apostrophes, 0);
  EXPECT_GT(dashes, 0);
}

// An empty error stands for success. Empty trailing answers still need their tabs: "Q?\ta\tb" has
// three fields and is refused, and so is a line with a fifth tab, which makes six.
TEST(QuizBank, LoaderNamesTheFirstBadLine) {
  const struct {
    const char* text;
    size_t rows;
    const char* error;
  } cases[] = {
      {"# comment\nQ one?\ta\tb\t\t\n\nQ two?\ta\tb\tc\td\r\n", 2, ""},
      {"Q?\ta\tb\t\t\nQ?\ta\tb\n", 1, "quiz_questions.tsv line 2: wants five tab-separated fields"},
      {"Q?\ta\tb\t\t\t\n", 0, "quiz_questions.tsv line 1: wants five tab-separated fields"},
      {"\ta\tb\t\t\n", 0, "quiz_questions.tsv line 1: wants a question and at least two answers"},
      {"Q?\ta\t\tc\t\n", 0, "quiz_questions.tsv line 1: wants a question and at least two answers"},
      {"Q?\ta\tb\t\td\n", 0, "quiz_questions.tsv line 1: has a fourth answer without a third"},
  };
  for (const auto& c : cases) {
    std::vector<QuizBankRow> rows;
    std::string error;
    EXPECT_EQ(ParseQuizBank(c.text, rows, error), *c.error == 0) << c.text;
    EXPECT_EQ(rows.size(), c.rows) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
