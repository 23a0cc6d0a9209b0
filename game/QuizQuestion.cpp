#include "game/QuizQuestion.h"

#include <algorithm>
#include <cstdio>

#include "framework/GameManagerBase.h"

namespace {

const char* const kCounterKeys[4] = {"QuizQuestion%i_AnswerCorrectCount", "QuizQuestion%i_AnswerWrongCount",
                                     "QuizQuestion%i_QuitCount", "QuizQuestion%i_TimeOutCount"};

}  // namespace

void QuizQuestion::Setup(int id, const std::string& question, const std::string& correct,
                         const std::string& wrong1, const std::string& wrong2, const std::string& wrong3) {
  id_ = id;
  question_ = question;
  correct_ = correct;
  wrong_[0] = wrong1;
  wrong_[1] = wrong2;
  wrong_[2] = wrong3;
}

void QuizQuestion::LoadState() {
  GameManagerBase* gm = sharedGameManager();
  int* counters[4] = {&answerCorrectCount_, &answerWrongCount_, &quitCount_, &timeOutCount_};
  char key[80];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(key, sizeof key, kCounterKeys[i], id_);
    *counters[i] = std::max(0, gm->UserStoreGetIntegerForKey(key, 0, false));
  }
  changed_ = false;
}

void QuizQuestion::SaveState() {
  if (!changed_) return;
  GameManagerBase* gm = sharedGameManager();
  const int counters[4] = {answerCorrectCount_, answerWrongCount_, quitCount_, timeOutCount_};
  char key[80];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(key, sizeof key, kCounterKeys[i], id_);
    gm->UserStoreSetIntegerForKey(key, counters[i], false);
  }
  changed_ = false;
}
