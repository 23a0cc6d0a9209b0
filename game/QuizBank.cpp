#include "game/QuizBank.h"

#include "engine/Files.h"

namespace {

constexpr size_t kFields = 5;

}  // namespace

bool ParseQuizBank(std::string_view text, std::vector<QuizBankRow>& rows, std::string& error) {
  rows.clear();
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string_view fields[kFields];
    size_t count = 0;
    for (size_t start = 0;; ++count) {
      const size_t tab = line.find('\t', start);
      if (count < kFields)
        fields[count] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    ++count;
    const char* wrong = nullptr;
    if (count != kFields)
      wrong = "wants five tab-separated fields";
    else if (fields[0].empty() || fields[1].empty() || fields[2].empty())
      wrong = "wants a question and at least two answers";
    else if (fields[3].empty() && !fields[4].empty())
      wrong = "has a fourth answer without a third";
    if (wrong) {
      error = std::string(kQuizBankFile) + " line " + std::to_string(lineNumber) + ": " + wrong;
      return false;
    }
    QuizBankRow& row = rows.emplace_back();
    row.question = fields[0];
    for (size_t i = 0; i < 4; ++i) row.answers[i] = fields[i + 1];
  }
  return true;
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
