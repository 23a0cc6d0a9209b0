#pragma once
// One question of the quiz bank with the player's answer statistics (kept on the device only), and
// the rules of a quiz over the bank: which ten questions it asks, how the answers are laid out,
// what each answer and help does, and what the player takes home. The quiz screen drives a
// QuizRound frame by frame and shows what each step reports; the round touches no node.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/UserStore.h"

class QuizQuestion : public engine::Node {
 public:
  static constexpr int kMaxAnswers = 4;

  static QuizQuestion* create() { return engine::makeNode<QuizQuestion>(); }
  bool init() override;
  const char* typeName() const override { return "QuizQuestion"; }

  // Answer 0 is the correct one; an empty answer does not exist.
  void Setup(int id, const std::string& question, const std::string& answer0, const std::string& answer1,
             const std::string& answer2, const std::string& answer3);
  // 2 when answer 2 is empty (whatever answer 3 holds), 3 when only answer 3 is, else 4.
  int GetAnswerOptionCount() const;
  // Some quiz ended on it or went through it.
  bool IsUsed() const;
  // It was answered at least once, right or wrong (quits and time-outs do not count).
  bool IsAnswered() const;
  // More right answers than wrong ones.
  bool IsPositiveBalance() const;

  void OnAnswerCorrect();
  void OnAnswerWrong();
  void OnQuit();
  void OnTimeOut();

  // The four counters from the local stored settings (0 when a key is missing).
  void LoadState();
  // Writes all four counters, only when one changed since the last save.
  void SaveState();

  int GetId() const { return id; }
  const std::string& GetQuestionText() const { return questionText; }
  // An empty text for an index outside 0 to 3.
  const std::string& GetAnswer(int index) const;
  int GetAnswerCorrectCount() const { return answerCorrectCount; }
  int GetAnswerWrongCount() const { return answerWrongCount; }
  int GetQuitCount() const { return quitCount; }
  int GetTimeOutCount() const { return timeOutCount; }
  bool IsDirty() const { return isDirty; }

 private:
  int id = 0;
  std::string questionText;
  std::string answers[kMaxAnswers];
  int answerCorrectCount = 0;
  int answerWrongCount = 0;
  int quitCount = 0;
  int timeOutCount = 0;
  bool isDirty = false;
  // "QuizQuestion%i_AnswerCorrectCount" and the other three, named by Setup.
  UserStoreKey counterKeys_[4] = {
      UserStoreKey("QuizQuestion0_AnswerCorrectCount"), UserStoreKey("QuizQuestion0_AnswerWrongCount"),
      UserStoreKey("QuizQuestion0_QuitCount"), UserStoreKey("QuizQuestion0_TimeOutCount")};
};

// The source of the quiz's draws: lrand48() in the game, a script in tests.
using QuizRandom = long (*)();

// The pools a quiz draws from, in order of preference: never seen; only quit or timed out;
// answered without more right than wrong answers; mastered.
enum class QuizPool { Unused = 0, NotAnswered = 1, NotPositive = 2, Mastered = 3 };
QuizPool QuizPoolOf(const QuizQuestion& question);
// `count` different questions, each drawn from the first pool that still holds one. Fewer when
// the bank is smaller; questions are not owned.
std::vector<QuizQuestion*> PickQuizQuestions(const std::vector<QuizQuestion*>& bank, int count,
                                             QuizRandom random);

enum class QuizPhase {
  Presenting = 0,
  Answering = 1,
  TimedOut = 2,
  AnsweredRight = 3,
  AnsweredWrong = 4,
  Ended = 5
};
enum class AnswerButtonState { Open = 0, Removed = 1, Wrong = 2 };

// What a tap on an answer button did.
enum class QuizAnswerResult {
  Ignored,    // not while answering
  StruckOut,  // an answer already greyed or answered wrong: "notenoughcash"
  Correct,    // the question is won
  TryAgain,   // wrong, but Double Dip lets the player answer once more
  WrongEnds,  // wrong: the quiz will end after the blinking
};

// What one frame of the round changed, for the screen to show and play.
struct QuizStep {
  bool answeringStarted = false;  // the answers are open: show the helps and maybe the quit item
  bool timedOut = false;          // the time ran out on this frame
  bool milestoneShown = false;    // "Guaranteed " with 25 comes up
  bool nextQuestion = false;      // the next question was laid out
  bool finished = false;          // the tenth question was answered right
  bool ended = false;             // EndQuiz ran; the prize is in quizCash
  bool blinkToggled = false;      // the correct answer's button changed colour (green on odd counts)
  int logCorrectAnswers = -1;     // the app event's number of right answers, when one is due
};

// One quiz of ten questions. Members are named as the quiz screen's state.
struct QuizRound {
  static constexpr int kQuestionsPerQuiz = 10;
  static constexpr float kSecondsPerQuestion = 30;
  static constexpr int kCashPerAnswer = 5;
  static constexpr int kMilestoneQuestion = 5;
  static constexpr int kMilestoneCash = 25;
  static constexpr float kTickTockSecondsLeft = 10;
  // The answers' entrance: the last button starts 0.15 s late and scales in over 0.3 s.
  static constexpr float kPresentingTime = 0.15f + 0.3f;
  static constexpr float kTimedOutPause = 2.0f;
  static constexpr float kAnsweredRightPause = 2.0f;
  static constexpr float kMilestonePause = 3.0f;
  static constexpr float kMilestoneShowAt = 1.0f;
  static constexpr float kBlinkInterval = 0.4f;
  static constexpr int kBlinkCount = 6;

  QuizPhase phase = QuizPhase::Ended;
  float phaseTimer = 0;
  int quizCash = 0;
  float timeLeft = 0;
  int questionNumber = 0;
  std::vector<QuizQuestion*> pickedQuestions;
  int answerOrder[QuizQuestion::kMaxAnswers] = {0, 1, 2, 3};
  AnswerButtonState answerButtonStates[QuizQuestion::kMaxAnswers] = {};
  int blinkCount = 0;
  float blinkTimer = 0;
  bool quitRequested = false;
  bool fiftyFiftyUsedForQuestion = false;
  bool doubleDipActive = false;
  bool cashCollected = false;
  // Each help once per quiz.
  bool fiftyFiftyAvailable = false;
  bool doubleDipAvailable = false;
  bool milestoneShown = false;
  // All ten questions were answered right.
  bool completed = false;

  // Picks the questions and shows the first one.
  void StartQuiz(const std::vector<QuizQuestion*>& bank, QuizRandom random);
  // The next question, its answers in a fresh random order on the buttons.
  void ShowNextQuizQuestion(QuizRandom random);
  QuizQuestion* CurrentQuestion() const;
  int AnswerCount() const;
  // The button (0 to 3) that shows the correct answer, -1 when none is up.
  int CorrectButton() const;

  QuizAnswerResult SelectAnswerOption(int button);
  // Grey out wrong answers until one of four, or one of three, or none of two is left. False
  // (and nothing changes) when not answering or when Double Dip is on for this question.
  bool Use5050Help(QuizRandom random);
  // One wrong answer on this question does not end the quiz. False when not answering or when
  // 50/50 was used on this question.
  bool UseDoubleDipHelp();
  // Quit and take the cash won so far; only while answering.
  bool Quit();
  // Runs the pauses, the clock and the blinking; at the end of a pause the next question or the
  // end of the quiz.
  QuizStep Update(float dt, QuizRandom random);

  // The phase moves to Ended and quizCash becomes the prize.
  void EndQuiz();
  // The prize of a quiz that ended on question `number` (1 to 10) with `cashWon` won:
  // after a quit the cash won; after ten right answers the 50 won; after a wrong answer or a
  // time-out nothing up to question 5 and the guaranteed 25 from question 6 to 10.
  static int Prize(bool quit, bool allRight, int number, int cashWon);
  // The quit item offers the cash won: from the second question on, while answering.
  bool CanQuit() const { return phase == QuizPhase::Answering && quizCash > 0; }
};
