/*
 * Turns tab-separated text into quiz rows, checking each record before it is stored. LoadQuizBank
 * reads the asset and hands its text to ParseQuizBank, which fills the caller's list. Both clear
 * that list on failure to read or before parsing, so no rows of an earlier bank remain.
 */
#include "game/QuizBank.h"

#include "engine/Files.h"
#include "engine/TabRecords.h"

namespace {

constexpr size_t kFields = 5;

}  // namespace

bool ParseQuizBank(std::string_view text, std::vector<QuizBankRow>& rows, std::string& error) {
  rows.clear();
  return engine::forEachTabRecord(text, [&](int lineNumber, const std::vector<std::string>& fields) {
    const char* wrong = nullptr;
    // The size test comes first because the tests after it index fields 0 to 4.
    if (fields.size() != kFields)
      wrong = "wants five tab-separated fields";
    else if (fields[0].empty() || fields[1].empty() || fields[2].empty())
      wrong = "wants a question and at least two answers";
    else if (fields[3].empty() && !fields[4].empty())
      wrong = "has a fourth answer without a third";
    if (wrong) {
      error = std::string(kQuizBankFile) + " line " + std::to_string(lineNumber) + ": " + wrong;
      return false;
    }
    // Appended only after the checks, so a rejected record leaves no half-filled row.
    QuizBankRow& row = rows.emplace_back();
    row.question = fields[0];
    for (size_t i = 0; i < 4; ++i) row.answers[i] = fields[i + 1];
    return true;
  });
}

bool LoadQuizBank(std::vector<QuizBankRow>& rows, std::string& error) {
  std::string text;
  if (!engine::Files::shared().readText(kQuizBankFile, text)) {
    rows.clear();
    error = std::string(kQuizBankFile) + " cannot be read";
    return false;
  }
  return ParseQuizBank(text, rows, error);
}
