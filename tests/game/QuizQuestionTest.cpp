// The quiz question's counters and their stored keys, the pick of a quiz's ten questions from small
// banks, and the rules of a round: answers, helps, the milestone and the prize.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>

#include "engine/Ref.h"
#include "game/QuizQuestion.h"
#include "tests/game/GameFixture.h"

namespace {

// The draws a test wants, in order; 0 once they run out.
std::deque<long> gDraws;
// The round and the pick take their random source as a function, so the script sits in a global
// queue. Draws a test leaves unused would stay there for the next one, which is why tests assign
// the whole queue before they use it.
long Scripted() {
  if (gDraws.empty()) return 0;
  const long v = gDraws.front();
  gDraws.pop_front();
  return v;
}

// Brace lists fill these in order, so {2, 1, 0, 0} is two right, one wrong, no quit and no
// time-out.
struct Counts {
  int right, wrong, quits, timeOuts;
};

// A bank of questions with the given counters, each with four answers "a0".."a3".
class Bank {
 public:
  // The counters are raised through the same events a round uses, which also marks the question as
  // changed. The id equals the index in the bank, so a list of ids can be read as positions. The
  // retain keeps a question alive when the release pool is drained.
  explicit Bank(const std::vector<Counts>& counts) {
    for (size_t i = 0; i < counts.size(); ++i) {
      QuizQuestion* q = QuizQuestion::create();
      q->retain();
      q->Setup(static_cast<int>(i), "q" + std::to_string(i), "a0", "a1", "a2", "a3");
      for (int n = 0; n < counts[i].right; ++n) q->OnAnswerCorrect();
      for (int n = 0; n < counts[i].wrong; ++n) q->OnAnswerWrong();
      for (int n = 0; n < counts[i].quits; ++n) q->OnQuit();
      for (int n = 0; n < counts[i].timeOuts; ++n) q->OnTimeOut();
      questions.push_back(q);
    }
  }
  explicit Bank(int size) : Bank(std::vector<Counts>(static_cast<size_t>(size), Counts{0, 0, 0, 0})) {}
  // The bank gives up its own references first, then the drain drops those the pool may still
  // hold. The drain empties the whole shared pool, including entries from another bank alive at
  // that moment; those questions survive through their own bank's retain.
  ~Bank() {
    for (QuizQuestion* q : questions) q->release();
    engine::ReleasePool::shared().drain();  // create() handed them out autoreleased
  }
  std::vector<QuizQuestion*> questions;
};

// The order of the pick is kept, so comparing ids also checks which question comes first.
std::vector<int> Ids(const std::vector<QuizQuestion*>& picked) {
  std::vector<int> ids;
  for (const QuizQuestion* q : picked) ids.push_back(q->GetId());
  return ids;
}

// The odd case is an empty third answer with a filled fourth: it counts as 2, not 3, since the
// count stops at the first gap.
TEST(QuizQuestion, AnswerCountTestsTheThirdAnswerFirst) {
  const struct {
    const char* a2;
    const char* a3;
    int count;
  } cases[] = {{"", "", 2}, {"", "d", 2}, {"c", "", 3}, {"c", "d", 4}};
  for (const auto& c : cases) {
    QuizQuestion q;
    q.Setup(0, "q", "a", "b", c.a2, c.a3);
    EXPECT_EQ(q.GetAnswerOptionCount(), c.count) << "'" << c.a2 << "' '" << c.a3 << "'";
  }
}

// Any counter above 0 makes a question used, but only right and wrong answers make it answered.
// The balance is strict: 1 right and 1 wrong is not positive, 2 and 1 is. The pool follows from
// these three answers.
TEST(QuizQuestion, UsedAnsweredAndPositiveBalance) {
  const struct {
    Counts counts;
    bool used, answered, positive;
    QuizPool pool;
  } cases[] = {
      {{0, 0, 0, 0}, false, false, false, QuizPool::Unused},
      {{0, 0, 1, 0}, true, false, false, QuizPool::NotAnswered},
      {{0, 0, 0, 1}, true, false, false, QuizPool::NotAnswered},
      {{1, 1, 0, 0}, true, true, false, QuizPool::NotPositive},
      {{0, 2, 3, 0}, true, true, false, QuizPool::NotPositive},
      {{2, 1, 0, 0}, true, true, true, QuizPool::Mastered},
  };
  for (const auto& c : cases) {
    Bank bank({c.counts});
    const QuizQuestion& q = *bank.questions[0];
    SCOPED_TRACE(testing::Message() << c.counts.right << "/" << c.counts.wrong << "/" << c.counts.quits << "/"
                                    << c.counts.timeOuts);
    EXPECT_EQ(q.IsUsed(), c.used);
    EXPECT_EQ(q.IsAnswered(), c.answered);
    EXPECT_EQ(q.IsPositiveBalance(), c.positive);
    EXPECT_EQ(QuizPoolOf(q), c.pool);
    // Setup leaves a question clean and the first event makes it dirty. Nothing saves in between,
    // so dirty and used agree here.
    EXPECT_EQ(q.IsDirty(), c.used);
  }
}

// --- the pick ---

TEST(QuizPick, TakesTheFirstPoolThatHoldsAQuestion) {
  // 0 and 3 mastered, 1 answered wrong as often as right, 2 only quit, 4 never seen.
  const std::vector<Counts> counts = {{2, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {3, 1, 0, 0}, {0, 0, 0, 0}};
  // The pools are {4}, {2}, {1} and {0, 3}. With the draw 1, 1 % 2 = 1 picks question 3 and leaves
  // 0 for last. If the single-question pools drew as well, that 1 would be spent on question 4 and
  // 0 would come before 3.
  const struct {
    int count;
    std::vector<long> draws;
    std::vector<int> ids;
  } cases[] = {
      // Never seen, then only quit, then not mastered, then the mastered ones by draw.
      // A pool of one takes no draw.
      {5, {1}, {4, 2, 1, 3, 0}},
      {5, {0}, {4, 2, 1, 0, 3}},
      {2, {}, {4, 2}},
      // A bank smaller than the quiz gives every question once.
      {10, {}, {4, 2, 1, 0, 3}},
  };
  for (const auto& c : cases) {
    Bank bank(counts);
    gDraws.assign(c.draws.begin(), c.draws.end());
    EXPECT_EQ(Ids(PickQuizQuestions(bank.questions, c.count, Scripted)), c.ids);
  }
}

TEST(QuizPick, DrawsWithinAPoolByTheRemainder) {
  Bank bank(6);
  // 6 % 6 = 0, then 7 % 5 = 2 of {1..5}, then 1 % 4 = 1 of {1,2,4,5}.
  gDraws = {6, 7, 1};
  // The questions left keep their order after a pick. If the last one were moved into the gap
  // instead, the list after the first pick would be {5, 1, 2, 3, 4} and the second draw would give
  // 2 rather than 3.
  EXPECT_EQ(Ids(PickQuizQuestions(bank.questions, 3, Scripted)), (std::vector<int>{0, 3, 2}));
}

// Questions 1 and 3 were used but never answered, so they share a pool that comes before the
// answered ones. How often a question was missed or timed out does not order it within its pool.
TEST(QuizPick, QuestionsQuitOrTimedOutComeBeforeThoseAnsweredWrong) {
  Bank bank({{0, 1, 0, 0}, {0, 0, 0, 2}, {0, 3, 0, 0}, {0, 0, 1, 0}});
  EXPECT_EQ(Ids(PickQuizQuestions(bank.questions, 2, [] { return 0L; })), (std::vector<int>{1, 3}));
}

// These checks hold for any sequence of draws, so real random numbers can be used: ten picks from
// 363 must be ten different ids, and a bank of 20 mastered questions can give nothing else.
TEST(QuizPick, ANewPlayerDrawsFromTheWholeBankAndAMasterFromTheMastered) {
  Bank fresh(363);
  const auto picked = PickQuizQuestions(fresh.questions, 10, lrand48);
  ASSERT_EQ(picked.size(), 10u);
  const std::vector<int> list = Ids(picked);
  EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), 10u);

  Bank master(std::vector<Counts>(20, Counts{3, 1, 0, 0}));
  for (QuizQuestion* q : PickQuizQuestions(master.questions, 10, lrand48))
    EXPECT_EQ(QuizPoolOf(*q), QuizPool::Mastered);
}

// --- a round ---

class QuizRoundTest : public ::testing::Test {
 protected:
  // Questions 0 to 9 with four answers, question `trueFalse` (if any) with two.
  void Start(int trueFalse = -1) {
    // On a second Start in one test the new bank is built before the old one is destroyed, and the
    // old one's drain then reaches the new questions too. They live on because the new bank has
    // retained them. The round must be started again afterwards, as it still points at the old
    // questions.
    bank = std::make_unique<Bank>(10);
    if (trueFalse >= 0) bank->questions[trueFalse]->Setup(trueFalse, "tf", "true", "false", "", "");
    // In order 0 to 9; every shuffle draws 0, so the answers keep their order on the buttons.
    round.StartQuiz(bank->questions, [] { return 0L; });
  }
  // Flags from all steps are merged, so a test can ask whether something happened at some time in
  // the span. The blink flag is not among them. The small tolerance keeps rounding from adding a
  // step: 0.1 s is 6 steps, not 7.
  QuizStep Run(float seconds) {
    QuizStep all;
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      const QuizStep s = round.Update(kDt, [] { return 0L; });
      all.answeringStarted |= s.answeringStarted;
      all.timedOut |= s.timedOut;
      all.milestoneShown |= s.milestoneShown;
      all.nextQuestion |= s.nextQuestion;
      all.finished |= s.finished;
      all.ended |= s.ended;
      // 0 is a real result, logged when the first question times out, so the test is for a value
      // of at least 0 and the last one logged is kept.
      if (s.logCorrectAnswers >= 0) all.logCorrectAnswers = s.logCorrectAnswers;
    }
    return all;
  }
  // The extra step carries the round past the end of the presentation even if the summed steps
  // fall slightly short.
  void Open() { Run(QuizRound::kPresentingTime + kDt); }
  // Answers the current question right and waits for the next one.
  void AnswerRight() {
    // A failed ASSERT in a helper leaves only the helper, and the calling test goes on.
    Open();
    ASSERT_EQ(round.SelectAnswerOption(round.CorrectButton()), QuizAnswerResult::Correct);
    // The question number is still that of the question just answered, so the fifth gets the 3 s
    // pause and the others 2 s. The extra 0.05 s is about three steps, which leaves the next
    // question still being presented.
    Run(round.questionNumber == QuizRound::kMilestoneQuestion ? 3.05f : 2.05f);
  }
  // Only open buttons qualify, so one that is greyed or already marked wrong is passed over. The
  // result is -1 when none is left, so callers need a wrong answer that is still open.
  int WrongButton(int skip = -1) const {
    for (int g = 0; g < round.AnswerCount(); ++g)
      if (g != round.CorrectButton() && g != skip && round.answerButtonStates[g] == AnswerButtonState::Open)
        return g;
    return -1;
  }

  static constexpr float kDt = 1.0f / 60;
  std::unique_ptr<Bank> bank;
  QuizRound round;
};

// Ten answers at 5 each make 50. One right answer on each question of the bank also shows that the
// quiz went through all ten without a repeat.
TEST_F(QuizRoundTest, TenRightAnswersPayFifty) {
  Start();
  for (int q = 1; q <= 10; ++q) {
    ASSERT_EQ(round.questionNumber, q);
    AnswerRight();
  }
  EXPECT_EQ(round.phase, QuizPhase::Ended);
  EXPECT_TRUE(round.completed);
  EXPECT_EQ(round.quizCash, 50);
  for (QuizQuestion* question : bank->questions) EXPECT_EQ(question->GetAnswerCorrectCount(), 1);
}

enum class End { Quit, Wrong, TimeOut };

// Quitting keeps 5 per right answer: 7 give 35 and 9 give 45. A wrong answer or a time-out falls
// back to the milestone's 25 once five are right, so 9 still pay 25, while 4 pay nothing.
TEST_F(QuizRoundTest, PrizeByHowAndWhereTheQuizEnded) {
  const struct {
    int rightAnswers;  // then the question after them ends the quiz
    End end;
    int prize;
  } cases[] = {
      {7, End::Quit, 35},    {7, End::Wrong, 25}, {4, End::Wrong, 0},  {0, End::TimeOut, 0},
      {5, End::TimeOut, 25}, {1, End::Quit, 5},   {9, End::Wrong, 25}, {9, End::Quit, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rightAnswers << " right, end " << static_cast<int>(c.end));
    Start();
    for (int i = 0; i < c.rightAnswers; ++i) AnswerRight();
    Open();
    // Taken while the question is open, so the counters are read on the one that ends the quiz
    // whatever the round does afterwards.
    QuizQuestion* last = round.CurrentQuestion();
    QuizStep step;
    if (c.end == End::Quit) {
      ASSERT_TRUE(round.Quit());
      EXPECT_EQ(last->GetQuitCount(), 1);
    } else if (c.end == End::Wrong) {
      ASSERT_EQ(round.SelectAnswerOption(WrongButton()), QuizAnswerResult::WrongEnds);
      EXPECT_EQ(last->GetAnswerWrongCount(), 1);
      // Six blinks of 0.4 s take 2.4 s, and the rest is a margin of three steps.
      step = Run(2.45f);
    } else {
      // The whole answering time passes without a tap. The time-out is reported at once, but the
      // counter and the log follow only after the 2 s pause that the second run covers.
      step = Run(30.0f);
      EXPECT_TRUE(step.timedOut);
      EXPECT_EQ(last->GetTimeOutCount(), 0) << "counted only after the pause";
      step = Run(2.05f);
      EXPECT_EQ(last->GetTimeOutCount(), 1);
      EXPECT_EQ(step.logCorrectAnswers, c.rightAnswers);
    }
    EXPECT_EQ(round.phase, QuizPhase::Ended);
    EXPECT_EQ(round.quizCash, c.prize);
  }
}

// Quitting needs both an open question and cash above 0. The last refusal comes while the second
// question is being presented, when the 5 is already won, so the phase alone decides it.
TEST_F(QuizRoundTest, QuitNeedsCashWonAndAnOpenQuestion) {
  Start();
  Open();
  EXPECT_FALSE(round.CanQuit()) << "nothing won on question 1";
  EXPECT_FALSE(round.Quit());
  ASSERT_EQ(round.SelectAnswerOption(round.CorrectButton()), QuizAnswerResult::Correct);
  EXPECT_FALSE(round.Quit()) << "not during the pause";
  Run(2.05f);
  EXPECT_EQ(round.phase, QuizPhase::Presenting);
  EXPECT_FALSE(round.Quit());
  Open();
  EXPECT_TRUE(round.CanQuit());
  EXPECT_EQ(round.quizCash, 5);
}

// The runs add up to 0.95, 1.05, 2.95 and 3.05 s after the answer, so they close in on the
// milestone at 1 s and the next question at 3 s from both sides.
TEST_F(QuizRoundTest, TheMilestoneComesAfterASecondOfTheLongerPause) {
  Start();
  for (int i = 0; i < 4; ++i) AnswerRight();
  Open();
  ASSERT_EQ(round.SelectAnswerOption(round.CorrectButton()), QuizAnswerResult::Correct);
  EXPECT_FALSE(Run(0.95f).milestoneShown);
  EXPECT_TRUE(Run(0.1f).milestoneShown);
  EXPECT_EQ(round.quizCash, 25);
  EXPECT_FALSE(Run(1.9f).nextQuestion);
  EXPECT_TRUE(Run(0.1f).nextQuestion);
  EXPECT_EQ(round.questionNumber, 6);
}

TEST_F(QuizRoundTest, ShuffleDrawsEachButtonFromTheAnswersLeft) {
  Start();
  // Button 0 takes 2 of {0,1,2,3}, button 1 takes 0 of {0,1,3}, button 2 takes 3 of {1,3}.
  gDraws = {2, 3, 1};
  round.ShowNextQuizQuestion(Scripted);
  // The draws work out as 2 % 4 = 2, 3 % 3 = 0 and 1 % 2 = 1, which picks 3 from {1, 3}; answer 1
  // is left for the last button. Answer 0 is the right one and sits on button 1.
  EXPECT_EQ(std::vector<int>(round.answerOrder, round.answerOrder + 4), (std::vector<int>{2, 0, 3, 1}));
  EXPECT_EQ(round.CorrectButton(), 1);
}

// The true/false question is at index 1, so it comes second and the first question still has four
// answers. The removal is random, so the test counts the greyed buttons instead of naming them.
TEST_F(QuizRoundTest, FiftyFiftyLeavesOneWrongAnswerOfFourAndNoneOfTwo) {
  Start(1);
  Open();
  ASSERT_TRUE(round.Use5050Help(lrand48));
  int removed = 0;
  for (int g = 0; g < 4; ++g) removed += round.answerButtonStates[g] == AnswerButtonState::Removed;
  EXPECT_EQ(removed, 2);
  EXPECT_NE(round.answerButtonStates[round.CorrectButton()], AnswerButtonState::Removed);
  // A greyed answer is struck out: the tap changes nothing.
  int greyed = 0;
  while (round.answerButtonStates[greyed] != AnswerButtonState::Removed) ++greyed;
  EXPECT_EQ(round.SelectAnswerOption(greyed), QuizAnswerResult::StruckOut);
  EXPECT_EQ(round.phase, QuizPhase::Answering);
  EXPECT_FALSE(round.UseDoubleDipHelp()) << "not after 50/50 on the same question";
  ASSERT_EQ(round.SelectAnswerOption(round.CorrectButton()), QuizAnswerResult::Correct);
  Run(2.05f);

  // The true/false question: 50/50 greys the wrong answer, once per quiz.
  Open();
  ASSERT_EQ(round.AnswerCount(), 2);
  EXPECT_FALSE(round.Use5050Help(lrand48)) << "used up";
  // Switched on again by hand, as a quiz allows the help once and the two-answer case needs a
  // second use. With buttons 0 and 1, the wrong one is 1 minus the right one.
  round.fiftyFiftyAvailable = true;
  ASSERT_TRUE(round.Use5050Help(lrand48));
  EXPECT_EQ(round.answerButtonStates[1 - round.CorrectButton()], AnswerButtonState::Removed);
  EXPECT_FALSE(round.UseDoubleDipHelp());
}

TEST_F(QuizRoundTest, DoubleDipForgivesOneWrongAnswer) {
  Start();
  Open();
  ASSERT_TRUE(round.UseDoubleDipHelp());
  EXPECT_FALSE(round.Use5050Help(lrand48)) << "not with Double Dip on the same question";
  const int first = WrongButton();
  Run(5.0f);
  // The forgiven answer marks its button and leaves the question open, but it adds nothing to the
  // wrong counter; only the second miss is counted. Five of the 30 seconds are gone by now, and
  // the try does not give them back.
  ASSERT_EQ(round.SelectAnswerOption(first), QuizAnswerResult::TryAgain);
  EXPECT_EQ(round.answerButtonStates[first], AnswerButtonState::Wrong);
  EXPECT_EQ(round.phase, QuizPhase::Answering);
  EXPECT_NEAR(round.timeLeft, 25.0f, 0.05f) << "the clock runs on";
  EXPECT_EQ(round.SelectAnswerOption(first), QuizAnswerResult::StruckOut);
  EXPECT_EQ(round.SelectAnswerOption(WrongButton(first)), QuizAnswerResult::WrongEnds);
  EXPECT_EQ(round.CurrentQuestion()->GetAnswerWrongCount(), 1) << "one wrong answer is counted";
  EXPECT_EQ(round.phase, QuizPhase::AnsweredWrong);
  // The correct answer blinks six times, 0.4 s apart, then the quiz ends.
  int toggles = 0;
  QuizStep step;
  // Stepped by hand because Run does not pass on the blink flag. The limit of 160 steps is about
  // 2.67 s, more than the 2.4 s of blinking, so the loop ends even if the round does not. The last
  // step stays in `step` for the check below.
  for (int i = 0; i < 160 && round.phase != QuizPhase::Ended; ++i) {
    step = round.Update(kDt, lrand48);
    toggles += step.blinkToggled;
  }
  EXPECT_EQ(toggles, QuizRound::kBlinkCount);
  EXPECT_TRUE(step.ended);
  EXPECT_EQ(round.quizCash, 0);
}

// A refused help is not used up: both are turned down during the presentation, yet each works
// later on an open question.
TEST_F(QuizRoundTest, HelpsAreRefusedOutsideAnswering) {
  Start();
  EXPECT_EQ(round.phase, QuizPhase::Presenting);
  EXPECT_FALSE(round.Use5050Help(lrand48));
  EXPECT_FALSE(round.UseDoubleDipHelp());
  EXPECT_EQ(round.SelectAnswerOption(round.CorrectButton()), QuizAnswerResult::Ignored);
  EXPECT_TRUE(Run(QuizRound::kPresentingTime + kDt).answeringStarted);
  // Double Dip on question 1, 50/50 still there for question 2.
  ASSERT_TRUE(round.UseDoubleDipHelp());
  ASSERT_EQ(round.SelectAnswerOption(round.CorrectButton()), QuizAnswerResult::Correct);
  Run(2.05f);
  Open();
  EXPECT_FALSE(round.UseDoubleDipHelp()) << "once per quiz";
  EXPECT_TRUE(round.Use5050Help(lrand48));
}

// --- stored counters ---

class QuizQuestionSaveTest : public GameTest {};

TEST_F(QuizQuestionSaveTest, OnlyAChangedQuestionWrites) {
  Launch();
  MainLayer* main = Main();
  // The stored keys carry the id, so index and id must agree for the key of question 7 to belong
  // to the question fetched with 7.
  for (int i = 0; i < main->GetQuizQuestionCount(); ++i) ASSERT_EQ(main->GetQuizQuestion(i)->GetId(), i);
  main->SaveState(true, false);
  EXPECT_EQ(store.WritesOf("QuizQuestion7_QuitCount"), 0) << "untouched questions have no keys";
  main->GetQuizQuestion(7)->OnQuit();
  main->SaveState(true, false);
  EXPECT_EQ(store.WritesOf("QuizQuestion7_QuitCount"), 1);
  EXPECT_EQ(store.Get("QuizQuestion7_QuitCount", -1), 1);
  EXPECT_EQ(store.WritesOf("QuizQuestion8_QuitCount"), 0);
  main->SaveState(true, false);
  EXPECT_EQ(store.WritesOf("QuizQuestion7_QuitCount"), 1) << "unchanged since the last save";

  // Written straight into the store, past the game, so the restart shows that loading reads the
  // key. Question 7 needs no such help, as its quit was saved above.
  store.values["QuizQuestion9_AnswerCorrectCount"] = 3;
  Restart();
  EXPECT_EQ(Main()->GetQuizQuestion(9)->GetAnswerCorrectCount(), 3);
  EXPECT_EQ(Main()->GetQuizQuestion(9)->GetTimeOutCount(), 0) << "a missing key is 0";
  EXPECT_EQ(Main()->GetQuizQuestion(7)->GetQuitCount(), 1);
}

}  // namespace
