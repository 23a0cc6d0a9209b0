#pragma once
// The quiz screen. Its main state shows the tickets, the rules, "Enter Quiz" (or the countdown to
// the free ticket) and "Submit Question". Its quiz state runs one QuizRound of ten timed
// questions: answer buttons, the clock and time bar, the cash won, the helps 50/50 and Double Dip,
// quitting with the cash won, the milestone after five right answers, and at the end the prize,
// collected with a flight to the cash counter. The ticket is used when the prize has arrived (or
// on Back after a quiz without prize); the player leaves a running quiz only through its end.
#include <string>

#include "framework/MyMenuItem.h"
#include "game/QuizQuestion.h"
#include "game/ShownScreens.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class ParticleEmitter;
class Sprite;
}  // namespace engine

class QuizLayer : public OverlayLayer, public FreeTicketReadyListener {
 public:
  enum Tag : int {
    kTagBackToMain = 2,
    kTagSubmitQuestion = 21,
    kTagEnter = 23,
    kTagCollect = 45,
    kTagAnswer0 = 170,  // to 173, one per answer button
    kTagFiftyFifty = 174,
    kTagDoubleDip = 175,
    kTagQuit = 176,
  };
  enum class QuizScreenState { Main = 0, Quiz = 1 };

  static QuizLayer* create() { return engine::makeNode<QuizLayer>(); }
  ~QuizLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "QuizLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  // The back item of the main state leads to the navigator.
  void OnBack() override;
  void OnFreeTicketReady() override;

  QuizScreenState GetState() const { return screenState; }
  const QuizRound& GetRound() const { return round; }
  // The answer button (0 to 3) that shows the correct answer, -1 while none is up.
  int GetCorrectAnswerButton() const;
  bool IsEnterEnabled() const;

 private:
  void CreateQuizItems();
  MyMenuItem* MakeItem(const char* normal, const char* selected, const char* disabled, int tag,
                       const std::string& text);
  void SetState(QuizScreenState state);
  void CreateMainStateWidgets();
  void CreateQuizStateWidgets();
  void SetVisibleMainState(bool visible);
  void SetVisibleQuizState(bool visible);

  void StartQuiz();
  void ShowNextQuizQuestion();
  void SelectAnswerOption(int button);
  void Use5050Help();
  void UseDoubleDipHelp();
  void QuitQuiz();
  void EndQuiz();
  void CollectCash(MyMenuItem* item);
  void UseTicket();
  void UpdateQuiz(float dt);
  void UpdatePrizeFlight(float dt);

  void UpdateQuizTimeLeft();
  void UpdateQuizCash(bool pulse);
  void UpdateQuizQuestionCounter();
  void UpdateQuizQuitMenuItem();
  void ShowQuitQuizMenuItem(bool show);
  void ShowHelpItems(bool show);
  void UpdateEnterQuizMenuItem();
  void UpdateEnterCountdown();
  void PaintAnswerButtons();
  void StopTickTockSound();
  void FBLogAppEvent(int correctAnswers);
  void ShowGuaranteedCashInfo();
  void PlaceQuitCashIcon();
  void RemoveCashFlightEffects();

  QuizScreenState screenState = QuizScreenState::Main;
  QuizRound round;
  int tickTockAudioId = -1;
  MyMenuItem* collectItem = nullptr;
  engine::ParticleEmitter* cashFlightEffects[2] = {};
  bool ticketUsed = false;

  // Head.
  engine::Label* descriptionLabel = nullptr;
  engine::Sprite* headBackground = nullptr;
  // Main state.
  bool mainStateCreated = false;
  engine::Label* ticketsCaption = nullptr;
  engine::Sprite* ticketsBadge = nullptr;
  engine::Label* ticketsCountLabel = nullptr;
  engine::Label* rulesLabel = nullptr;
  // Quiz state.
  bool quizStateCreated = false;
  engine::Sprite* timeBarBackground = nullptr;
  engine::Sprite* timeBar = nullptr;
  engine::Sprite* cashIcon = nullptr;
  engine::Label* cashLabel = nullptr;
  engine::Label* questionCounterLabel = nullptr;
  engine::Sprite* clockIcon = nullptr;
  engine::Label* timeLabel = nullptr;
  engine::Label* questionLabel = nullptr;
  engine::Sprite* answerButtons[QuizQuestion::kMaxAnswers] = {};
  engine::Label* answerLabels[QuizQuestion::kMaxAnswers] = {};
  engine::Node* guaranteedLine = nullptr;
  engine::Label* guaranteedCaption = nullptr;
  engine::Label* guaranteedAmount = nullptr;
  engine::Sprite* guaranteedIcon = nullptr;
  engine::Label* messageLabel = nullptr;
  engine::Sprite* quitCashIcon = nullptr;
  // Menu items.
  MyMenuItem* enterItem = nullptr;
  MyMenuItem* submitItem = nullptr;
  MyMenuItem* fiftyFiftyItem = nullptr;
  MyMenuItem* doubleDipItem = nullptr;
  MyMenuItem* quitItem = nullptr;
  MyMenuItem* backItem = nullptr;
};

void RegisterQuizLayer();
