// The quiz screen and the exchange tip as a player meets them: the enter button and its countdown,
// a quiz from the first question to its end and the ticket, the tick-tock, and the one-time tip.
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/ExchangeNotificationLayer.h"
#include "events/QuizLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Each test opens the quiz screen with a chosen number of tickets and plays it through its own
// buttons, found by tag. The helpers wait out the pauses between questions, so a test reads as the
// player's choices followed by what the screen, the tickets, the cash and the sounds show. The
// other timed popups are pushed far ahead and the quiz may not open by itself, so that nothing
// else covers the screen.
class QuizLayerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
    Main()->NextFreeGiftTime = Now() + 1e6;
    Main()->NextFreeSpinAndWinTime = Now() + 1e6;
    Main()->setCrisisOccurrenceTime(Now() + 1e6);
    Main()->setAllowQuizToShow(false);
    Menus()->HideOverlayMenu(false);
  }
  QuizLayer* OpenWithTickets(int tickets) {
    Main()->setQuizTicketsCount(tickets);
    // A time of 0 means that no countdown runs, which is the state while a ticket is held. Without
    // a ticket the free one is put an hour ahead. Both values are set before the screen opens, so
    // that it comes up in the matching state.
    Main()->NextFreeQuizTicketTime = tickets > 0 ? 0 : Now() + 3600;
    return Open<QuizLayer>(38);
  }
  void Run(float seconds) {
    // A started sixtieth of a second still runs a whole frame, so the wait is never shorter than
    // asked for.
    for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
  }
  static MyMenuItem* Item(QuizLayer* quiz, int tag) {
    // Looks at the screen's direct children alone and gives null when the tag is missing or
    // belongs to something other than a menu item.
    return dynamic_cast<MyMenuItem*>(quiz->getChildByTag(tag));
  }
  // The first node with the tag anywhere under the screen (the head's items sit in its menu).
  static engine::Node* Find(engine::Node* parent, int tag) {
    // A child is compared before its own children are searched, and the first match ends the
    // search. Null means that the tag is nowhere below the parent.
    for (engine::Node* child : parent->getChildren()) {
      if (child->getTag() == tag) return child;
      if (engine::Node* found = Find(child, tag)) return found;
    }
    return nullptr;
  }
  static bool Shown(QuizLayer* quiz, int tag) {
    // A node that does not exist counts as not shown. Just the node's own visibility is read, not
    // that of its parents.
    engine::Node* node = Find(quiz, tag);
    return node && node->isVisible();
  }
  void AnswerRight(QuizLayer* quiz) {
    // The half second lets the question and its answers come up before the press. The wait
    // afterwards carries the quiz past the result, which takes a second longer on question 5.
    Run(0.5f);
    Press(quiz, QuizLayer::kTagAnswer0 + quiz->GetCorrectAnswerButton());
    Run(quiz->GetRound().questionNumber == 5 ? 3.05f : 2.05f);
  }
  // Button 0 is wrong unless it holds the correct answer, and then button 1 must be wrong.
  int WrongButton(QuizLayer* quiz) const { return quiz->GetCorrectAnswerButton() == 0 ? 1 : 0; }
};

TEST_F(QuizLayerTest, WithoutATicketEnterCountsDownToTheFreeOne) {
  QuizLayer* quiz = OpenWithTickets(0);
  MyMenuItem* enter = Item(quiz, QuizLayer::kTagEnter);
  ASSERT_NE(enter, nullptr);
  EXPECT_FALSE(enter->isEnabled());
  EXPECT_EQ(enter->GetLabelText(), "Free Ticket In:");
  Frame();
  const std::string countdown = enter->GetLabel2Text();
  EXPECT_FALSE(countdown.empty());
  // A lone space is not empty but would still look like a missing countdown, so it is ruled out
  // separately.
  EXPECT_NE(countdown, " ");
  Press(quiz, QuizLayer::kTagEnter);
  EXPECT_EQ(quiz->GetState(), QuizLayer::QuizScreenState::Main) << "no ticket, no quiz";
  // The loop hands out the free ticket while the screen is up.
  Main()->NextFreeQuizTicketTime = Now() - 1;
  // One frame is enough for the overdue ticket to be handed out and for the open screen to enable
  // its button.
  Frame();
  EXPECT_TRUE(enter->isEnabled());
  EXPECT_EQ(enter->GetLabelText(), "Enter Quiz");
}

TEST_F(QuizLayerTest, AWrongFirstAnswerEndsWithoutPrizeAndBackUsesTheTicket) {
  QuizLayer* quiz = OpenWithTickets(1);
  Press(quiz, QuizLayer::kTagEnter);
  ASSERT_EQ(quiz->GetState(), QuizLayer::QuizScreenState::Quiz);
  EXPECT_EQ(Main()->getQuizTicketsCount(), 1) << "taken only at the end";
  EXPECT_FALSE(Shown(quiz, FullscreenLayer::kTagBack)) << "no leaving a running quiz";
  Run(0.5f);
  EXPECT_FALSE(Shown(quiz, QuizLayer::kTagQuit)) << "nothing won on question 1";
  EXPECT_TRUE(Shown(quiz, QuizLayer::kTagFiftyFifty));
  // The question is kept before the answer is given, so that its own wrong count can be read
  // whatever the round does next.
  QuizQuestion* question = quiz->GetRound().CurrentQuestion();
  Press(quiz, QuizLayer::kTagAnswer0 + WrongButton(quiz));
  EXPECT_EQ(question->GetAnswerWrongCount(), 1);
  Run(2.5f);
  EXPECT_EQ(quiz->GetRound().phase, QuizPhase::Ended);
  EXPECT_TRUE(Shown(quiz, QuizLayer::kTagBackToMain));
  EXPECT_FALSE(Shown(quiz, QuizLayer::kTagCollect));
  EXPECT_EQ(Played("quiz_end_nocash"), 1);
  Press(quiz, QuizLayer::kTagBackToMain);
  EXPECT_EQ(quiz->GetState(), QuizLayer::QuizScreenState::Main);
  EXPECT_EQ(Main()->getQuizTicketsCount(), 0);
  // The last ticket has just been used, so the wait for a free one starts now: 43200 seconds, or
  // twelve hours.
  EXPECT_DOUBLE_EQ(Main()->NextFreeQuizTicketTime, Now() + 43200);
  EXPECT_TRUE(Shown(quiz, FullscreenLayer::kTagBack));
}

TEST_F(QuizLayerTest, QuitOnTheSecondQuestionCollectsFive) {
  QuizLayer* quiz = OpenWithTickets(2);
  const int cash = Main()->Cash;
  Press(quiz, QuizLayer::kTagEnter);
  // One right answer brings the second question, where there is something to lose and the quit
  // button therefore appears.
  AnswerRight(quiz);
  Run(0.5f);
  ASSERT_TRUE(Shown(quiz, QuizLayer::kTagQuit));
  EXPECT_EQ(Item(quiz, QuizLayer::kTagQuit)->GetLabelText(), "Quit and take 5");
  Press(quiz, QuizLayer::kTagQuit);
  EXPECT_TRUE(Shown(quiz, QuizLayer::kTagCollect));
  Press(quiz, QuizLayer::kTagCollect);
  // The prize lands within about half a second of the press. Cash and ticket change together at
  // that moment, not when the button is pressed.
  Run(0.55f);
  EXPECT_EQ(Main()->Cash, cash + 5);
  EXPECT_EQ(Main()->getQuizTicketsCount(), 1) << "used with the prize's arrival";
  EXPECT_EQ(Played("cash_add"), 1);
  Run(1.05f);
  EXPECT_EQ(quiz->GetState(), QuizLayer::QuizScreenState::Main);
  // The return to the main state must not take a second ticket: 2 at the start, 1 after the prize,
  // and still 1 here.
  EXPECT_EQ(Main()->getQuizTicketsCount(), 1) << "one ticket per quiz";
  EXPECT_DOUBLE_EQ(Main()->NextFreeQuizTicketTime, 0) << "no countdown while a ticket is held";
}

TEST_F(QuizLayerTest, TickTockFromTenSecondsLeftUntilTheAnswer) {
  QuizLayer* quiz = OpenWithTickets(1);
  Press(quiz, QuizLayer::kTagEnter);
  // The ticking has not started 19.5 seconds after entering and has started once at 20.7 seconds,
  // which places its start between the two.
  Run(0.5f + 19.0f);
  EXPECT_EQ(Played("quiz_ticktock"), 0);
  Run(1.2f);
  EXPECT_EQ(Played("quiz_ticktock"), 1);
  // Other sounds may have been stopped on the way here, so the stops are counted before and after
  // the answer, and the answer must add exactly one.
  const size_t stopsBefore = std::count_if(audio.calls.begin(), audio.calls.end(),
                                           [](const auto& call) { return call.op == "stop"; });
  Press(quiz, QuizLayer::kTagAnswer0 + quiz->GetCorrectAnswerButton());
  const size_t stopsAfter = std::count_if(audio.calls.begin(), audio.calls.end(),
                                          [](const auto& call) { return call.op == "stop"; });
  EXPECT_EQ(stopsAfter, stopsBefore + 1);
}

TEST_F(QuizLayerTest, ExchangeTipShowsOnceAndLeadsToTheBank) {
  Main()->setExchangeOilForCashNotificationDone(false);
  // Owning exactly the price is enough for the tip; no surplus is needed.
  Main()->Oil.Set(Main()->GetExchangeOilForCashPrice());
  Main()->OnOilChanged(false, 1);
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 39);
  EXPECT_TRUE(Main()->getExchangeOilForCashNotificationDone());
  EXPECT_EQ(Played("can_collect"), 1);
  Press(Screen<ExchangeNotificationLayer>(39), ExchangeNotificationLayer::kTagGoToExchange);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);
  Menus()->HideOverlayMenu(false);
  // The oil still covers the price, so it is the flag set by the first showing that keeps the tip
  // away this time.
  Main()->OnOilChanged(false, 1);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1) << "once per game";
}

}  // namespace

namespace {

// Every answer of the bank fits its button and every question the space above the answers, as the
// screen lays them out.
TEST_F(QuizLayerTest, EveryTextOfTheBankFitsItsPlace) {
  QuizLayer* quiz = OpenWithTickets(1);
  Press(quiz, QuizLayer::kTagEnter);
  Run(0.5f);
  // The first answer button is the measure for all answers: its size gives their room and its top
  // edge the lower limit for the question.
  auto* button = dynamic_cast<engine::Sprite*>(quiz->getChildByTag(QuizLayer::kTagAnswer0));
  ASSERT_NE(button, nullptr);
  const engine::Size room = button->getContentSize();
  engine::Label* answer = nullptr;
  engine::Label* question = nullptr;
  for (const auto& child : quiz->getChildren()) {
    auto* label = dynamic_cast<engine::Label*>(child);
    if (!label || !label->isVisible()) continue;
    // The labels carry no tag here, so the answer is recognised by sharing the first button's
    // height on the screen and the question by its text. Hidden labels are skipped, since they
    // could match by chance.
    if (label->getPosition().y == button->getPosition().y) answer = label;
    if (label->getString() == quiz->GetRound().CurrentQuestion()->GetQuestionText()) question = label;
  }
  ASSERT_NE(answer, nullptr);
  ASSERT_NE(question, nullptr);
  // The question's bottom stays above the first button, its top under the counter line.
  const float questionRoom = 2 * (question->getPosition().y - (button->getPosition().y + room.height / 2));
  for (QuizQuestion* q : Main()->GetQuizQuestions()) {
    SCOPED_TRACE(q->GetQuestionText());
    question->setString(q->GetQuestionText());
    // The size is multiplied by the label's scale because what counts is the size as drawn,
    // including any shrinking applied to long texts.
    EXPECT_LE(question->getContentSize().height * question->getScaleY(), questionRoom);
    for (int i = 0; i < q->GetAnswerOptionCount(); ++i) {
      answer->setString(q->GetAnswer(i));
      // The answer must leave 100 units of the button's width free in total, while its height may
      // fill the button.
      EXPECT_LE(answer->getContentSize().width * answer->getScaleX(), room.width - 100) << q->GetAnswer(i);
      EXPECT_LE(answer->getContentSize().height * answer->getScaleY(), room.height) << q->GetAnswer(i);
    }
  }
}

}  // namespace
