#pragma once
// The quiz bank the game ships, read once for the tests that check it or play it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/QuizBank.h"

inline const std::vector<QuizBankRow>& ShippedQuizBank() {
  static const std::vector<QuizBankRow> rows = [] {
    std::vector<QuizBankRow> out;
    std::string error;
    EXPECT_TRUE(LoadQuizBank(out, error)) << error;
    return out;
  }();
  return rows;
}
