/*
 * Keeps per-question answer counts and runs one timed quiz over the bank. The saved counts sort
 * questions into pools, from which StartQuiz draws its list. Each question then moves from
 * Presenting to Answering, and from there to a pause or blinking that Update times before it lays
 * out the next question or ends the quiz. SelectAnswerOption, the helps and Quit act only in the
 * Answering phase, so a tap during a pause changes nothing. Outcomes are written back into the
 * shared question objects, whose SaveState stores them later.
 */
#include "game/QuizQuestion.h"

#include <algorithm>
#include <cstdio>

#include "framework/GameManagerBase.h"
#include "game/Saturating.h"
#include "game/SaveKeys.h"

namespace {

// The counters' keys: "QuizQuestion%i" and one of these.
constexpr const char* kCounterKeyPrefix = "QuizQuestion";
// SaveState and LoadState pair these with the counters by index, so the order here must match the
// arrays in both, or one count would be stored under another's key.
const char* const kCounterKeySuffixes[4] = {"_AnswerCorrectCount", "_AnswerWrongCount", "_QuitCount",
                                            "_TimeOutCount"};

// An index below `size` (at least 1) from one draw: the draw modulo the size once there is a choice.
size_t Draw(QuizRandom random, size_t size) {
  // The unsigned cast keeps a negative draw from giving a negative remainder. A size of 0 or 1
  // gives 0 without calling the source, so a scripted sequence of numbers is not advanced. A draw
  // of 7 with size 3 gives 1.
  return size >= 2 ? static_cast<size_t>(static_cast<unsigned long>(random()) % size) : 0;
}

// A draw that a broken source of numbers could repeat for ever: after this many the first
// fitting button is taken.
constexpr int kMaxRedraws = 256;

}  // namespace

// --- the question ---

bool QuizQuestion::init() {
  if (!engine::Node::init()) return false;
  answerCorrectCount = answerWrongCount = quitCount = timeOutCount = 0;
  isDirty = false;
  return true;
}

// Must run before LoadState or SaveState, since until then the keys are those of question 0. The
// counters are left as they are.
void QuizQuestion::Setup(int questionId, const std::string& question, const std::string& answer0,
                         const std::string& answer1, const std::string& answer2, const std::string& answer3) {
  id = questionId;
  // The counters' keys, named once: every load and save names them again.
  char key[80];
  for (int i = 0; i < 4; ++i) {
    NumberedKey(key, sizeof key, kCounterKeyPrefix, id, kCounterKeySuffixes[i]);
    counterKeys_[i] = key;
  }
  questionText = question;
  answers[0] = answer0;
  answers[1] = answer1;
  answers[2] = answer2;
  answers[3] = answer3;
}

int QuizQuestion::GetAnswerOptionCount() const {
  if (answers[2].empty()) return 2;
  return answers[3].empty() ? 3 : 4;
}

const std::string& QuizQuestion::GetAnswer(int index) const {
  // Static so that the returned reference stays valid after the call.
  static const std::string none;
  return index >= 0 && index < kMaxAnswers ? answers[index] : none;
}

bool QuizQuestion::IsUsed() const {
  return answerCorrectCount > 0 || answerWrongCount > 0 || quitCount > 0 || timeOutCount > 0;
}

bool QuizQuestion::IsAnswered() const { return answerCorrectCount > 0 || answerWrongCount > 0; }

bool QuizQuestion::IsPositiveBalance() const { return answerCorrectCount > answerWrongCount; }

void QuizQuestion::OnAnswerCorrect() {
  answerCorrectCount = SaturatingIncrement(answerCorrectCount);
  isDirty = true;
}

void QuizQuestion::OnAnswerWrong() {
  answerWrongCount = SaturatingIncrement(answerWrongCount);
  isDirty = true;
}

void QuizQuestion::OnQuit() {
  quitCount = SaturatingIncrement(quitCount);
  isDirty = true;
}

void QuizQuestion::OnTimeOut() {
  timeOutCount = SaturatingIncrement(timeOutCount);
  isDirty = true;
}

// Leaves isDirty alone, so a count that was clamped here is written back only once some counter
// changes.
void QuizQuestion::LoadState() {
  GameManagerBase* gm = sharedGameManager();
  int* counters[4] = {&answerCorrectCount, &answerWrongCount, &quitCount, &timeOutCount};
  for (int i = 0; i < 4; ++i) {
    // A count below zero from an edited save counts as none; one past the ceiling as the ceiling.
    *counters[i] = std::clamp(gm->UserStoreGetIntegerForKey(counterKeys_[i], 0, false), 0, kCountCeiling);
  }
}

void QuizQuestion::SaveState() {
  if (!isDirty) return;
  GameManagerBase* gm = sharedGameManager();
  const int counters[4] = {answerCorrectCount, answerWrongCount, quitCount, timeOutCount};
  for (int i = 0; i < 4; ++i) {
    gm->UserStoreSetIntegerForKey(counterKeys_[i], counters[i], false);
  }
  isDirty = false;
}

// --- picking a quiz ---

QuizPool QuizPoolOf(const QuizQuestion& question) {
  if (!question.IsUsed()) return QuizPool::Unused;
  if (!question.IsAnswered()) return QuizPool::NotAnswered;
  if (!question.IsPositiveBalance()) return QuizPool::NotPositive;
  return QuizPool::Mastered;
}

std::vector<QuizQuestion*> PickQuizQuestions(const std::vector<QuizQuestion*>& bank, int count,
                                             QuizRandom random) {
  std::vector<QuizQuestion*> pools[4];
  for (QuizQuestion* question : bank)
    if (question) pools[static_cast<int>(QuizPoolOf(*question))].push_back(question);
  std::vector<QuizQuestion*> picked;
  for (int n = 0; n < count; ++n) {
    // Searched again for each pick, so a later pool is touched only when those before it are
    // empty. With 3 unused and 20 unanswered questions, a count of 10 takes all 3 unused ones and
    // then 7 unanswered.
    auto pool = std::find_if(std::begin(pools), std::end(pools), [](const auto& p) { return !p.empty(); });
    if (pool == std::end(pools)) break;
    const size_t index = Draw(random, pool->size());
    picked.push_back((*pool)[index]);
    // Taking the pick out of its pool is what keeps a quiz from asking it twice.
    pool->erase(pool->begin() + static_cast<std::ptrdiff_t>(index));
  }
  return picked;
}

// --- one quiz ---

void QuizRound::StartQuiz(const std::vector<QuizQuestion*>& bank, QuizRandom random) {
  quitRequested = cashCollected = completed = milestoneShown = false;
  fiftyFiftyAvailable = doubleDipAvailable = true;
  quizCash = 0;
  questionNumber = 0;
  pickedQuestions = PickQuizQuestions(bank, kQuestionsPerQuiz, random);
  // With nothing to ask, the round goes straight to Ended with a prize of 0, and no question is
  // ever current.
  if (pickedQuestions.empty()) {
    EndQuiz();
    return;
  }
  ShowNextQuizQuestion(random);
}

void QuizRound::ShowNextQuizQuestion(QuizRandom random) {
  phase = QuizPhase::Presenting;
  phaseTimer = 0;
  fiftyFiftyUsedForQuestion = doubleDipActive = false;
  timeLeft = kSecondsPerQuestion;
  // Counted from 1 and raised before AnswerCount, which looks up the current question through it.
  questionNumber += 1;
  const int n = AnswerCount();
  int remaining[QuizQuestion::kMaxAnswers];
  for (int i = 0; i < n; ++i) remaining[i] = i;
  for (int g = 0; g < QuizQuestion::kMaxAnswers; ++g) {
    answerButtonStates[g] = AnswerButtonState::Open;
    if (g >= n) {
      answerOrder[g] = g;  // a hidden button; never the correct answer
      continue;
    }
    const int left = n - g;
    const int k = static_cast<int>(Draw(random, static_cast<size_t>(left)));
    answerOrder[g] = remaining[k];
    // Closes the gap left by the taken answer, so each answer lands on one button. From 0, 1, 2, 3
    // a draw of 1 takes answer 1 and leaves 0, 2, 3.
    std::copy(remaining + k + 1, remaining + left, remaining + k);
  }
}

QuizQuestion* QuizRound::CurrentQuestion() const {
  // Before the first question the index is -1, which yields null rather than a read outside the
  // list.
  const int index = questionNumber - 1;
  return index >= 0 && index < static_cast<int>(pickedQuestions.size()) ? pickedQuestions[index] : nullptr;
}

int QuizRound::AnswerCount() const {
  const QuizQuestion* question = CurrentQuestion();
  return question ? question->GetAnswerOptionCount() : 0;
}

int QuizRound::CorrectButton() const {
  for (int g = 0; g < AnswerCount(); ++g)
    if (answerOrder[g] == 0) return g;
  return -1;
}

QuizAnswerResult QuizRound::SelectAnswerOption(int button) {
  QuizQuestion* question = CurrentQuestion();
  const int n = AnswerCount();
  if (phase != QuizPhase::Answering || !question || button < 0 || button >= n)
    return QuizAnswerResult::Ignored;
  // Counted before this tap marks its own button, so it holds only earlier wrong answers.
  const int wrongBefore =
      static_cast<int>(std::count(answerButtonStates, answerButtonStates + n, AnswerButtonState::Wrong));
  QuizAnswerResult result;
  if (answerOrder[button] == 0) {
    question->OnAnswerCorrect();
    phase = QuizPhase::AnsweredRight;
    quizCash += kCashPerAnswer;
    result = QuizAnswerResult::Correct;
  } else if (answerButtonStates[button] != AnswerButtonState::Open) {
    // Returns past the timer reset, leaving phase, clock and counters untouched.
    return QuizAnswerResult::StruckOut;
  } else {
    answerButtonStates[button] = AnswerButtonState::Wrong;
    // Double Dip forgives the first wrong answer only: the second finds wrongBefore at 1 and ends
    // the quiz. After a forgiven one the phase stays Answering and timeLeft keeps running, and the
    // question's wrong count does not rise.
    if (doubleDipActive && wrongBefore == 0) {
      result = QuizAnswerResult::TryAgain;
    } else {
      question->OnAnswerWrong();
      phase = QuizPhase::AnsweredWrong;
      blinkCount = 0;
      blinkTimer = kBlinkInterval;
      result = QuizAnswerResult::WrongEnds;
    }
  }
  phaseTimer = 0;
  return result;
}

bool QuizRound::Use5050Help(QuizRandom random) {
  // The two helps exclude each other within a question through flags that ShowNextQuizQuestion
  // clears, while the availability flags last for the whole quiz.
  if (phase != QuizPhase::Answering || doubleDipActive || !fiftyFiftyAvailable) return false;
  fiftyFiftyUsedForQuestion = true;
  fiftyFiftyAvailable = false;
  const int n = AnswerCount();
  auto removable = [&](int g) {
    return answerOrder[g] != 0 && answerButtonStates[g] == AnswerButtonState::Open;
  };
  // Four answers leave two buttons open, three also leave two, and two leave just the correct one.
  const int removals = n < QuizQuestion::kMaxAnswers ? 1 : 2;
  for (int r = 0; r < removals; ++r) {
    int k = -1;
    for (int tries = 0; tries < kMaxRedraws && k < 0; ++tries) {
      const int draw = static_cast<int>(Draw(random, static_cast<size_t>(n)));
      if (removable(draw)) k = draw;
    }
    for (int g = 0; g < n && k < 0; ++g)
      if (removable(g)) k = g;
    // Marking the button makes the next pass reject it, so two removals strike two different
    // answers.
    if (k >= 0) answerButtonStates[k] = AnswerButtonState::Removed;
  }
  return true;
}

bool QuizRound::UseDoubleDipHelp() {
  if (phase != QuizPhase::Answering || fiftyFiftyUsedForQuestion || !doubleDipAvailable) return false;
  doubleDipActive = true;
  doubleDipAvailable = false;
  return true;
}

bool QuizRound::Quit() {
  if (!CanQuit()) return false;
  // Set before EndQuiz, because Prize reads it. A quit on question 4 pays the 15 won; without the
  // flag it would count as a loss and pay 0.
  quitRequested = true;
  if (QuizQuestion* question = CurrentQuestion()) question->OnQuit();
  EndQuiz();
  return true;
}

QuizStep QuizRound::Update(float dt, QuizRandom random) {
  QuizStep step;
  switch (phase) {
    case QuizPhase::Presenting:
      phaseTimer += dt;
      if (phaseTimer >= kPresentingTime) {
        phase = QuizPhase::Answering;
        phaseTimer = 0;
        step.answeringStarted = true;
      }
      break;
    case QuizPhase::Answering:
      timeLeft -= dt;
      if (timeLeft <= 0) {
        timeLeft = 0;
        phase = QuizPhase::TimedOut;
        phaseTimer = 0;
        step.timedOut = true;
      }
      break;
    case QuizPhase::TimedOut:
      phaseTimer += dt;
      if (phaseTimer >= kTimedOutPause) {
        // The time-out is counted when the pause ends, not when the clock runs out.
        if (QuizQuestion* question = CurrentQuestion()) question->OnTimeOut();
        // Reaching this question took a right answer on each one before it, so a time-out on
        // question 4 reports 3.
        step.logCorrectAnswers = questionNumber - 1;
        EndQuiz();
        step.ended = true;
      }
      break;
    case QuizPhase::AnsweredRight: {
      phaseTimer += dt;
      const bool milestone = questionNumber == kMilestoneQuestion;
      // The flag makes this report come once, though the phase lasts on for further frames until
      // kMilestonePause.
      if (milestone && phaseTimer >= kMilestoneShowAt && !milestoneShown) {
        milestoneShown = true;
        step.milestoneShown = true;
      }
      if (phaseTimer >= (milestone ? kMilestonePause : kAnsweredRightPause)) {
        // Compared with the picked list rather than kQuestionsPerQuiz, so a bank of fewer than ten
        // questions can still be completed.
        if (questionNumber >= static_cast<int>(pickedQuestions.size())) {
          // Must precede EndQuiz, or Prize would cut the winnings to the guaranteed sum.
          completed = true;
          step.logCorrectAnswers = questionNumber;
          step.finished = true;
          EndQuiz();
          step.ended = true;
        } else {
          ShowNextQuizQuestion(random);
          step.nextQuestion = true;
        }
      }
      break;
    }
    case QuizPhase::AnsweredWrong:
      blinkTimer -= dt;
      if (blinkTimer <= 0) {
        blinkCount += 1;
        // Restarted in full, without carrying over the excess, so a long frame toggles at most
        // once. Six toggles of 0.4 s make the blinking last about 2.4 s.
        blinkTimer = kBlinkInterval;
        step.blinkToggled = true;
      }
      if (blinkCount >= kBlinkCount) {
        EndQuiz();
        step.ended = true;
      }
      break;
    case QuizPhase::Ended:
      break;
  }
  return step;
}

void QuizRound::EndQuiz() {
  phase = QuizPhase::Ended;
  // Until here quizCash is the running winnings; from here on it is the prize.
  quizCash = Prize(quitRequested, completed, questionNumber, quizCash);
  phaseTimer = 0;
}

int QuizRound::Prize(bool quit, bool allRight, int number, int cashWon) {
  if (quit || allRight) return cashWon;
  // A wrong answer or a time-out loses what the milestone did not guarantee, on the tenth
  // question too.
  return number > kMilestoneQuestion ? kMilestoneCash : 0;
}
