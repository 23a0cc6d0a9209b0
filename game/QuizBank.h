#pragma once
// The quiz bank as the game ships it: the text file "quiz_questions.tsv" among the assets, one
// question a row of five tab-separated fields (the question, the correct answer, up to three wrong
// answers, empty fields for answers that do not exist), '#' lines as comments. A row's number,
// counted from 0, is the question's id, under which its statistics are saved.
#include <string>
#include <string_view>
#include <vector>

struct QuizBankRow {
  std::string question;
  std::string answers[4];  // answer 0 is the correct one
};

inline constexpr const char* kQuizBankFile = "quiz_questions.tsv";

// The rows of a bank's text. On a malformed row the rows before it are kept and `error` names the
// line and what is wrong; false then.
bool ParseQuizBank(std::string_view text, std::vector<QuizBankRow>& rows, std::string& error);
// The shipped bank through the game's asset search; false with `error` when it is missing or bad.
bool LoadQuizBank(std::vector<QuizBankRow>& rows, std::string& error);
