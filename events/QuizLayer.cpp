/*
 * Runs the quiz screen as two states of one layer: a main state with the ticket count, the rules
 * and the enter button, and a quiz state with the questions, helps and prize. SetState swaps the
 * two by building each state's widgets on first need and then showing or hiding them. The shared
 * `round` object judges answers, keeps the clock and counts the cash, while the layer turns its
 * results and per-frame steps into colours, texts and sounds. A quiz runs from StartQuiz through
 * ShowNextQuizQuestion and UpdateQuiz to EndQuiz, and the ticket is charged once, on collecting
 * the prize or going back without one. The popup row registered at the end delivers free tickets
 * and opens the screen.
 */
#include "events/QuizLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/LocalPushNotificationManager.h"
#include "framework/MenuScene.h"
#include "framework/URLHelper.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"
#include "game/ScreenMetrics.h"
#include "screens/ScreenSupport.h"

namespace {

// Layout, in design units from the bottom left; W and H are the window's size.
constexpr float kTicketsCaptionAboveFourFifths = 150;
constexpr float kBadgeBelowCaption = 120;
constexpr float kRulesBelowBadge = 40;
constexpr float kRulesScale = 0.62f;
constexpr float kRulesSideMargin = 100;
// Measured from the submit button, which is itself 60 below the middle, so the enter button stands
// 150 above the middle.
constexpr float kEnterAboveSubmit = 210;
constexpr float kSubmitBelowMiddle = 60;
constexpr float kEnterSecondLineBelow = 30;
constexpr float kEnterFirstLineRaised = 30;
constexpr float kTimeBarBackgroundHeight = 20;
constexpr float kTimeBarHeight = 12;
constexpr float kInfoLineBelowHead = 80;
constexpr float kInfoLineSideMargin = 60;
constexpr float kCashAfterIcon = 50;
constexpr float kClockBeforeTime = 110;
constexpr float kQuestionAboveFirstAnswer = 300;
constexpr float kQuestionScale = 0.8f;
constexpr float kQuestionSideMargin = 100;
// With a spacing of 188 the first two answers stand 94 above and 94 below the middle, and the next
// ones follow at 282 and 470 below it.
constexpr float kFirstAnswerAboveMiddle = 94;
constexpr float kAnswerSpacing = 188;
constexpr float kAnswerLabelScale = 0.7f;
constexpr float kAnswerLabelInset = 100;
constexpr float kHelpsBelowLastAnswer = 220;
// Distance between the centres of the two helps, so each stands 350 from the middle of the window.
constexpr float kHelpsApart = 700;
constexpr float kQuitAboveBottom = 150;
constexpr float kEndButtonBelowMiddle = 256;
// How far down from the question counter towards the question the milestone line stands, as a
// share of the gap.
constexpr float kMilestoneShare = 0.4f;
constexpr float kLineScale = 0.8f;
constexpr float kPulseScale = 1.4f;
constexpr float kRestingCashScale = 0.8f;
// The cash label swells to 1.4 and rests at 0.8, so the pulse lasts 0.6 / 0.7, about 0.86 s.
constexpr float kPulseShrinkPerSecond = 0.7f;
constexpr float kPopTime = 0.4f;
constexpr float kFadeTime = 0.4f;
constexpr float kAnswerScaleTime = 0.3f;
// Button g starts g * 0.05 s late: the third begins growing at 0.10 s and is full size at 0.40 s.
constexpr float kAnswerDelayStep = 0.05f;
constexpr float kLineSlideTime = 1.1f;
constexpr float kLineElasticPeriod = 0.3f;
constexpr float kPrizeFlightSpeed = 2;  // the flight takes 1 / 2 s
constexpr float kPauseAfterPrize = 1.0f;
// Draw order within the layer: labels must lie above their answer buttons, and the menu items
// above both. The cash icon on the quit button goes one higher than the items.
constexpr int kZHead = 60;
constexpr int kZWidgets = 62;
constexpr int kZAnswers = 63;
constexpr int kZAnswerLabels = 64;
constexpr int kZEffects = 64;
constexpr int kZItems = 68;

using style::kBlack;
constexpr engine::Color3B kRightGreen{48, 203, 0};
constexpr engine::Color3B kWrongRed{255, 51, 51};
constexpr engine::Color3B kTimeBarBackgroundColour = style::kInk;
constexpr engine::Color3B kTimeBarColour = style::kOilYellow;
constexpr engine::Color3B kCaptionPink{254, 108, 180};
constexpr engine::Color3B kAmountGreen = style::kLightGreen;

const char* const kFont = style::kFontSmall;
const char* const kRulesText =
    "How much do you know about oil and gas? Test your knowledge with our oil and gas industry quiz. "
    "There are 10 questions each worth 5 cash. If you give a wrong answer to any question, the quiz is "
    "over. You have the option of \"quitting\", in which case the quiz ends and you take the cash you "
    "have previously received. If you answer 5 questions correctly a milestone is reached, and you are "
    "guaranteed at least the amount of prize cash associated with that level.";

constexpr auto& Window = screen::WindowSize;

// Seconds on the same clock as NextFreeQuizTicketTime, so the two can be subtracted directly.
double Now() { return sharedGameManager()->GetTimeIntervalSinceOSRefDate(); }

// The wrap width is given to the label before scaling, so maxWidth is divided by the scale: 620 on
// screen at scale 0.62 wraps at 1000. Returns null when the label cannot be made, and callers
// check for that.
engine::Label* MakeLabel(engine::Node* parent, const std::string& text, float scale, engine::Vec2 position,
                         int z, float maxWidth = 0) {
  engine::Label* label = engine::Label::create(kFont, text, engine::Label::Alignment::Center,
                                               maxWidth > 0 ? maxWidth / scale : 0);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

engine::Sprite* MakeSprite(engine::Node* parent, const char* picture, engine::Vec2 position, int z) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  parent->addChild(sprite, z);
  return sprite;
}

// A plain bar of the white texture, `width` by `height`, its left end at `left`.
engine::Sprite* MakeBar(engine::Node* parent, engine::Color3B colour, float left, float y, float width,
                        float height, int z) {
  engine::Sprite* bar = MakeSprite(parent, "empty_texture.png", {left, y}, z);
  if (!bar) return nullptr;
  // The texture is stretched to the wanted size, so the scale is the target divided by the
  // picture's own size. The floor of 1 keeps an empty size from dividing by zero.
  const engine::Size size = bar->getContentSize();
  // Anchored at the left end, so changing the horizontal scale later shortens the time bar from
  // the right while its left end stays put.
  bar->setAnchorPoint({0, 0.5f});
  bar->setScale(width / std::max(size.width, 1.0f), height / std::max(size.height, 1.0f));
  bar->setColor(colour);
  return bar;
}

// Accepts null because the first SetState(Main) hides the quiz widgets before
// CreateQuizStateWidgets has ever made them.
void SetVisible(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

using layout::Picture;
using layout::Text;
using L = QuizLayer;

// A row of nodes about one point: the point itself, and the window's edges at its height.
enum Origin { kAtMiddle, kAtLeftEdge, kAtRightEdge, kOriginCount };

// The origins array is indexed by the Origin enum, so its three entries must stay in the enum's
// order. Rows measured from an edge then keep their distance from it at any window width.
template <std::size_t N>
void Build(QuizLayer& quiz, const layout::NodeRow<L> (&rows)[N], engine::Vec2 at) {
  const engine::Vec2 origins[kOriginCount] = {at, {0, at.y}, {Window().width, at.y}};
  layout::BuildNodes(quiz, rows, {origins, 1},
                     [&quiz](engine::Node* node, int z) { quiz.addChild(node, z); });
}

// Scale 0 to `to` in 0.4 s, easing back out.
void PopIn(engine::Node* node, float to = 1.0f) {
  if (!node) return;
  // Actions still running from an earlier showing would go on changing the scale and fight the new
  // one.
  node->stopAllActions();
  node->setScale(0);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, to)));
}

void FadeIn(engine::Node* node, float delay = 0) {
  if (!node) return;
  // Set to transparent at once, so that the node stays unseen during the delay and does not flash
  // up before it fades in.
  node->setOpacity(0);
  node->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kFadeTime)));
}

// May give null, so each caller checks the result before using it.
MainLayer* Main() { return GameManager::GetMainLayer(); }

// The first node with the tag below root, depth first: the head's items may sit in a menu.
engine::Node* FindTagged(engine::Node* root, int tag) {
  // Tests the children and their subtrees but not the root itself, and returns null when no node
  // has the tag.
  for (engine::Node* child : root->getChildren()) {
    if (child->getTag() == tag) return child;
    if (engine::Node* found = FindTagged(child, tag)) return found;
  }
  return nullptr;
}

}  // namespace

// CollectCash retains the two particle effects, so the layer has to give those references back if
// it dies during a flight.
QuizLayer::~QuizLayer() { RemoveCashFlightEffects(); }

bool QuizLayer::init() {
  if (!OverlayLayer::init()) return false;
  const engine::Size window = Window();
  AddTitle("GUSHMORE QUIZ");
  // The quiz's own prize counter and clock stand where the head's counters would.
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  // The title's line is 130u high: its top stays inside the window.
  if (engine::Label* title = GetTitleLabel()) title->setPosition({window.width / 2, window.height - 70});
  descriptionLabel = MakeLabel(this, "Test your knowledge about oil and earn cash.", kLineScale,
                               {window.width / 2, window.height - 130}, kZWidgets);
  // Hung from the window's top left corner and stretched in width alone, so the picture keeps its
  // height on every window.
  headBackground = MakeSprite(this, "head_bgline_quiz.png", {0, window.height}, kZHead);
  if (headBackground) {
    headBackground->setAnchorPoint({0, 1});
    headBackground->setScale(window.width / std::max(headBackground->getContentSize().width, 1.0f), 1);
  }
  // The buttons are made once here and stay hidden. The remaining widgets wait until their state
  // is first entered.
  CreateQuizItems();
  return true;
}

// Each button starts hidden and sends its taps to MenuCallback, which tells them apart by tag. The
// label drops by 9 while pressed, and PlaceQuitCashIcon reads that position so the icon can
// follow.
MyMenuItem* QuizLayer::MakeItem(const char* normal, const char* selected, const char* disabled, int tag,
                                const std::string& text) {
  MyMenuItem* item = MyMenuItem::createWithFiles(normal, selected, disabled,
                                                 [this](engine::Node* sender) { MenuCallback(sender); });
  if (!item) return nullptr;
  item->setTag(tag);
  item->CreateLabelBMFont(text, kFont);
  item->SetLabelSelectedDeltaPosition({0, -9});
  item->setVisible(false);
  addChild(item, kZItems);
  return item;
}

void QuizLayer::CreateQuizItems() {
  const engine::Size window = Window();
  const float middle = window.height / 2;
  enterItem = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png", kTagEnter,
                       "Enter Quiz");
  if (enterItem) {
    enterItem->SetLabelScale(kLineScale);
    // A blank second line is created now so that its scale, colours and place can be set once.
    // UpdateEnterCountdown later fills in the text.
    enterItem->CreateLabel2BMFont(" ", kFont);
    enterItem->SetLabel2Scale(kLineScale);
    enterItem->SetLabel2Color(kGreyBlue);
    enterItem->SetLabel2DisabledColor(kGreyBlue);
    enterItem->SetLabel2DeltaPosition({0, -kEnterSecondLineBelow});
    enterItem->setPosition({window.width / 2, middle - kSubmitBelowMiddle + kEnterAboveSubmit});
  }
  submitItem = MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png",
                        kTagSubmitQuestion, "Submit Question");
  if (submitItem) submitItem->setPosition({window.width / 2, middle - kSubmitBelowMiddle});
  // Measured from the fourth answer's row: 94 - 3 * 188 - 220 puts the helps 690 below the middle.
  const float helpsY = middle + kFirstAnswerAboveMiddle - 3 * kAnswerSpacing - kHelpsBelowLastAnswer;
  fiftyFiftyItem =
      MakeItem("btn_bordo_normal.png", "btn_bordo_selected.png", "btn_disabled.png", kTagFiftyFifty, "50/50");
  if (fiftyFiftyItem) fiftyFiftyItem->setPosition({window.width / 2 - kHelpsApart / 2, helpsY});
  doubleDipItem = MakeItem("btn_bordo_normal.png", "btn_bordo_selected.png", "btn_disabled.png",
                           kTagDoubleDip, "Double Dip");
  if (doubleDipItem) doubleDipItem->setPosition({window.width / 2 + kHelpsApart / 2, helpsY});
  quitItem = MakeItem("btn_big_normal.png", "btn_big_selected.png", "btn_big_disabled.png", kTagQuit,
                      "Quit and take cash");
  if (quitItem) quitItem->setPosition({window.width / 2, kQuitAboveBottom});
  collectItem = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png", kTagCollect,
                         "Collect");
  // The collect and back buttons share this spot. EndQuiz shows one or the other, depending on
  // whether there is a prize.
  if (collectItem) collectItem->setPosition({window.width / 2, middle - kEndButtonBelowMiddle});
  backItem =
      MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png", kTagBackToMain, "Back");
  if (backItem) backItem->setPosition({window.width / 2, middle - kEndButtonBelowMiddle});
}

// --- showing and states ---

void QuizLayer::OnShow() {
  OverlayLayer::OnShow();
  // -1 means that no ticking is playing. It has to be a negative number because StopTickTockSound
  // takes 0 as a real sound.
  tickTockAudioId = -1;
  // Each opening begins in the main state, whatever state the screen was in when it was last
  // hidden.
  SetState(QuizScreenState::Main);
}

void QuizLayer::OnHide() {
  OverlayLayer::OnHide();
  // The base call does not know of the ticking or the prize effects, so both are ended here rather
  // than carried on behind another screen.
  StopTickTockSound();
  RemoveCashFlightEffects();
}

void QuizLayer::OnBack() {
  // Ignored while a quiz runs, in line with SetState hiding the back and home items then.
  if (screenState != QuizScreenState::Main) return;
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Navigator);
}

// Reached through the popup row's arrive step while this screen is shown. It turns the countdown
// into an enabled enter button without reopening the screen.
void QuizLayer::OnFreeTicketReady() { UpdateEnterQuizMenuItem(); }

// The one place that switches between the states. Widgets are created before anything is shown,
// hidden or animated, because the animations and texts below need them to exist. Round data is not
// touched here; StartQuiz sets that up after the switch.
void QuizLayer::SetState(QuizScreenState state) {
  screenState = state;
  const bool main = state == QuizScreenState::Main;
  // The player cannot leave while a quiz runs.
  for (int tag : {FullscreenLayer::kTagBack, FullscreenLayer::kTagHome})
    if (engine::Node* item = FindTagged(this, tag)) item->setVisible(main);
  if (main) {
    CreateMainStateWidgets();
    if (ticketsCountLabel && Main())
      ticketsCountLabel->setString(std::to_string(Main()->getQuizTicketsCount()));
    UpdateEnterQuizMenuItem();
    SetVisibleQuizState(false);
    SetVisibleMainState(true);
    PopIn(enterItem);
    PopIn(submitItem);
    PopIn(ticketsBadge);
    for (engine::Node* node :
         {static_cast<engine::Node*>(ticketsCaption), static_cast<engine::Node*>(rulesLabel),
          static_cast<engine::Node*>(ticketsCountLabel)})
      FadeIn(node);
    // Leaving the prize flight ends here, so the emitters are dropped before another quiz can
    // start.
    RemoveCashFlightEffects();
  } else {
    CreateQuizStateWidgets();
    SetVisibleMainState(false);
    SetVisibleQuizState(true);
    // The helps are disabled once used, and this gives both back for the new quiz. They stay out
    // of sight until UpdateQuiz reports that answering has started.
    if (fiftyFiftyItem) fiftyFiftyItem->setEnabled(true);
    if (doubleDipItem) doubleDipItem->setEnabled(true);
  }
}

void QuizLayer::CreateMainStateWidgets() {
  // Built once and kept: later visits just show the same nodes again, and a second pass would add
  // duplicates to the layer.
  if (mainStateCreated) return;
  mainStateCreated = true;
  const engine::Size window = Window();
  const float captionY = window.height * 0.8f + kTicketsCaptionAboveFourFifths;
  // clang-format off
  static constexpr layout::NodeRow<L> kTicketNodes[] = {
      Text(&L::ticketsCaption, "TICKETS", 1.0f).At(kAtMiddle).Z(kZWidgets),
      Picture(&L::ticketsBadge, "ui_red_circle_icon.png").At(kAtMiddle, 0, -kBadgeBelowCaption).Z(kZWidgets),
      Text(&L::ticketsCountLabel, "0", 1.0f).At(kAtMiddle, 0, -kBadgeBelowCaption).Z(kZWidgets + 1),
  };
  // clang-format on
  Build(*this, kTicketNodes, {window.width / 2, captionY});
  // Half the badge's height is taken off its centre to find its lower edge. Without a badge the
  // rules hang from the point where its centre would be.
  const float badgeBottom =
      captionY - kBadgeBelowCaption - (ticketsBadge ? ticketsBadge->getContentSize().height / 2 : 0);
  rulesLabel = MakeLabel(this, kRulesText, kRulesScale, {window.width / 2, badgeBottom - kRulesBelowBadge},
                         kZWidgets, window.width - 2 * kRulesSideMargin);
  // Anchored at the top, so a longer text or a narrower window makes the rules grow downwards and
  // not up into the badge.
  if (rulesLabel) rulesLabel->setAnchorPoint({0.5f, 1});
}

void QuizLayer::CreateQuizStateWidgets() {
  if (quizStateCreated) return;
  // Set before building, so this runs once per layer. Each new quiz reuses the widgets and
  // ShowNextQuizQuestion refills them.
  quizStateCreated = true;
  const engine::Size window = Window();
  const float underHead = window.height - kHeadHeight;
  // The centre lies half the bar's height under the head, so the bar's top touches the head's
  // lower edge. The coloured bar is 12 high on a background of 20, leaving a rim of 4 above and
  // below.
  timeBarBackground = MakeBar(this, kTimeBarBackgroundColour, 0, underHead - kTimeBarBackgroundHeight / 2,
                              window.width, kTimeBarBackgroundHeight, kZWidgets);
  timeBar = MakeBar(this, kTimeBarColour, 0, underHead - kTimeBarBackgroundHeight / 2, window.width,
                    kTimeBarHeight, kZWidgets + 1);
  // The cash won on the left, the question's number in the middle, the seconds left on the right.
  // clang-format off
  static constexpr layout::NodeRow<L> kInfoNodes[] = {
      Picture(&L::cashIcon, "icon_cash.pvr").At(kAtLeftEdge, kInfoLineSideMargin).Z(kZWidgets),
      Text(&L::cashLabel, "0", kRestingCashScale).At(kAtLeftEdge, kInfoLineSideMargin + kCashAfterIcon).Anchor({0, 0.5f}).Z(kZWidgets),
      Text(&L::questionCounterLabel, "0/10", 1.0f).At(kAtMiddle).Z(kZWidgets),
      Picture(&L::clockIcon, "icon_time.png").At(kAtRightEdge, -kInfoLineSideMargin - kClockBeforeTime).Z(kZWidgets),
      Text(&L::timeLabel, "30", 1.0f).At(kAtRightEdge, -kInfoLineSideMargin).Anchor({1, 0.5f}).Z(kZWidgets),
  };
  // clang-format on
  Build(*this, kInfoNodes, {window.width / 2, underHead - kInfoLineBelowHead});

  const float firstAnswerY = window.height / 2 + kFirstAnswerAboveMiddle;
  questionLabel =
      MakeLabel(this, " ", kQuestionScale, {window.width / 2, firstAnswerY + kQuestionAboveFirstAnswer},
                kZWidgets, window.width - 2 * kQuestionSideMargin);
  for (int g = 0; g < QuizQuestion::kMaxAnswers; ++g) {
    const engine::Vec2 at{window.width / 2, firstAnswerY - g * kAnswerSpacing};
    answerButtons[g] = MakeSprite(this, "btn_quiz_answer.png", at, kZAnswers);
    // The tags run on from kTagAnswer0, which lets MenuCallback get the button's index by
    // subtraction.
    if (answerButtons[g]) answerButtons[g]->setTag(kTagAnswer0 + g);
    // The label wraps to its button's width less the inset. If the picture is missing, the
    // window's width stands in for it.
    const float width = answerButtons[g] ? answerButtons[g]->getContentSize().width : window.width;
    answerLabels[g] = MakeLabel(this, " ", kAnswerLabelScale, at, kZAnswerLabels, width - kAnswerLabelInset);
    if (answerLabels[g]) answerLabels[g]->setColor(kBlack);
  }
  // Takes the question's place, since EndQuiz hides the question before the message is seen on its
  // own.
  messageLabel =
      MakeLabel(this, " ", 1.0f, questionLabel ? questionLabel->getPosition() : engine::Vec2{}, kZWidgets);
  // No position yet: it depends on the quit button's text, so PlaceQuitCashIcon works it out.
  quitCashIcon = MakeSprite(this, "icon_cash.pvr", {}, kZItems + 1);
}

void QuizLayer::SetVisibleMainState(bool visible) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(ticketsCaption), static_cast<engine::Node*>(ticketsBadge),
        static_cast<engine::Node*>(ticketsCountLabel), static_cast<engine::Node*>(rulesLabel),
        static_cast<engine::Node*>(enterItem), static_cast<engine::Node*>(submitItem)})
    SetVisible(node, visible);
}

void QuizLayer::SetVisibleQuizState(bool visible) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(timeBarBackground), static_cast<engine::Node*>(timeBar),
        static_cast<engine::Node*>(cashIcon), static_cast<engine::Node*>(cashLabel),
        static_cast<engine::Node*>(questionCounterLabel), static_cast<engine::Node*>(clockIcon),
        static_cast<engine::Node*>(timeLabel), static_cast<engine::Node*>(questionLabel),
        static_cast<engine::Node*>(fiftyFiftyItem), static_cast<engine::Node*>(doubleDipItem),
        static_cast<engine::Node*>(quitItem), static_cast<engine::Node*>(quitCashIcon)})
    SetVisible(node, visible);
  // Covers all the answer slots, including ones the coming question may not use.
  // ShowNextQuizQuestion hides the spare slots afterwards.
  for (int g = 0; g < QuizQuestion::kMaxAnswers; ++g) {
    SetVisible(answerButtons[g], visible);
    SetVisible(answerLabels[g], visible);
  }
  // Hidden for either value of `visible`, because the message belongs to the end of a quiz and
  // EndQuiz turns it on.
  SetVisible(messageLabel, false);
  // The end buttons and the milestone line come only with their moment.
  SetVisible(collectItem, false);
  SetVisible(backItem, false);
  SetVisible(guaranteedLine, false);
}

// --- taps ---

void QuizLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  auto* item = dynamic_cast<MyMenuItem*>(sender);
  // A sender that is not a menu item has no enabled state and counts as enabled.
  const bool enabled = !item || item->isEnabled();
  const int tag = sender->getTag();
  // Answers come as a range of tags and are handled before the switch. Whether the tap counts is
  // left to the round, which can ignore it.
  if (tag >= kTagAnswer0 && tag < kTagAnswer0 + QuizQuestion::kMaxAnswers) {
    if (screenState == QuizScreenState::Quiz) SelectAnswerOption(tag - kTagAnswer0);
    return;
  }
  switch (tag) {
    case kTagEnter:
      if (enabled && screenState == QuizScreenState::Main) StartQuiz();
      break;
    case kTagSubmitQuestion:
      if (screenState == QuizScreenState::Main)
        sharedGameManager()->SendEmail({.recipient = URLHelper::kSupportAddress,
                                        .subject = "Gushmore - Submit Quiz Question",
                                        .body = ""});
      break;
    case kTagFiftyFifty:
      if (screenState == QuizScreenState::Quiz && enabled) Use5050Help();
      break;
    case kTagDoubleDip:
      if (screenState == QuizScreenState::Quiz && enabled) UseDoubleDipHelp();
      break;
    case kTagQuit:
      if (screenState == QuizScreenState::Quiz && enabled) QuitQuiz();
      break;
    case kTagCollect:
      // Payable once: the quiz must be over with a prize that has not yet arrived. CollectCash
      // disables the button, so a second tap during the flight fails the enabled test. The last
      // condition makes sure that the call below gets a real item.
      if (screenState == QuizScreenState::Quiz && enabled && round.phase == QuizPhase::Ended &&
          round.quizCash > 0 && !round.cashCollected && (item || collectItem))
        CollectCash(item ? item : collectItem);
      break;
    case kTagBackToMain:
      // With no prize there is no flight to wait for, so the ticket is charged right here before
      // the main state reads the new count.
      if (screenState == QuizScreenState::Quiz && round.phase == QuizPhase::Ended && round.quizCash == 0) {
        UseTicket();
        SetState(QuizScreenState::Main);
      }
      break;
    default:
      break;
  }
  // The base answers only its own items (back and home show in the main state only).
  if (screens::IsBaseTag(tag) && (screenState == QuizScreenState::Main || tag > FullscreenLayer::kTagHome))
    OverlayLayer::MenuCallback(sender);
}

// --- the quiz ---

void QuizLayer::StartQuiz() {
  MainLayer* main = Main();
  // The button should be disabled without a ticket, but the count is checked again here because
  // this is where the quiz really starts.
  if (!main || main->getQuizTicketsCount() < 1) return;
  // Comes before the question is shown, because the first switch to this state creates the labels
  // and buttons that ShowNextQuizQuestion fills.
  SetState(QuizScreenState::Quiz);
  // Arms UseTicket for this quiz. Left true from the last one, it would make this quiz free of
  // charge.
  ticketUsed = false;
  // The ticket is not taken here but when the player leaves the end of the quiz.
  round.StartQuiz(main->GetQuizQuestions(), lrand48);
  SetVisible(guaranteedLine, false);
  ShowNextQuizQuestion();
  // Writes the starting amount without the pulse, which is kept for cash just won.
  UpdateQuizCash(false);
}

// Used for the first question and again whenever the round reports the next one. The quit button
// and helps are hidden until answering starts, when UpdateQuiz brings back those that still apply.
void QuizLayer::ShowNextQuizQuestion() {
  UpdateQuizQuestionCounter();
  UpdateQuizTimeLeft();
  ShowQuitQuizMenuItem(false);
  ShowHelpItems(false);
  screens::Play("quiz_question_show");
  screens::Play("quiz_answer_options_show");
  const QuizQuestion* question = round.CurrentQuestion();
  // Without a question the counter and clock are already refreshed, but the old texts and buttons
  // are left alone.
  if (!question) return;
  if (questionLabel) {
    questionLabel->setString(question->GetQuestionText());
    FadeIn(questionLabel);
  }
  const int n = round.AnswerCount();
  // Goes over every slot and not just the n in use, so a question with fewer answers hides what
  // the one before it left showing.
  for (int g = 0; g < QuizQuestion::kMaxAnswers; ++g) {
    const bool shown = g < n;
    SetVisible(answerButtons[g], shown);
    SetVisible(answerLabels[g], shown);
    if (answerButtons[g]) {
      // Clears the green, red or grey of the last question. Stopping the old actions keeps a
      // growth still under way from competing with the new one.
      answerButtons[g]->setColor(kWhite);
      answerButtons[g]->stopAllActions();
      answerButtons[g]->setScale(0);
      answerButtons[g]->runAction(engine::Sequence::create(engine::DelayTime::create(g * kAnswerDelayStep),
                                                           engine::ScaleTo::create(kAnswerScaleTime, 1.0f)));
    }
    if (answerLabels[g]) {
      // Buttons are in shuffled order: answerOrder turns a button's index into the question's own
      // answer index. The round is addressed by button, so the two must not be mixed up.
      answerLabels[g]->setString(shown ? question->GetAnswer(round.answerOrder[g]) : std::string(" "));
      FadeIn(answerLabels[g], g * kAnswerDelayStep);
    }
  }
}

// Colours the buttons from the states the round keeps. Open ones are left as they are, which is
// enough because each question starts with all of them white.
void QuizLayer::PaintAnswerButtons() {
  for (int g = 0; g < round.AnswerCount(); ++g) {
    if (!answerButtons[g]) continue;
    switch (round.answerButtonStates[g]) {
      case AnswerButtonState::Open:
        break;
      case AnswerButtonState::Removed:
        answerButtons[g]->setColor(kGreyBlue);
        break;
      case AnswerButtonState::Wrong:
        answerButtons[g]->setColor(kWrongRed);
        break;
    }
  }
}

void QuizLayer::SelectAnswerOption(int button) {
  // The round decides and the layer shows the outcome. Ignored and struck-out taps return early,
  // so they leave the clock, the helps and the quit button as they were.
  const QuizAnswerResult result = round.SelectAnswerOption(button);
  switch (result) {
    case QuizAnswerResult::Ignored:
      return;
    case QuizAnswerResult::StruckOut:
      screens::Play("notenoughcash");
      return;
    case QuizAnswerResult::Correct:
      if (answerButtons[button]) answerButtons[button]->setColor(kRightGreen);
      screens::Play("quiz_correct_answer");
      UpdateQuizCash(true);
      break;
    case QuizAnswerResult::TryAgain:
    case QuizAnswerResult::WrongEnds:
      PaintAnswerButtons();
      screens::Play("quiz_wrong_answer");
      // The question being answered was missed, so one is taken off: a wrong answer to question 4
      // logs 3 correct.
      if (result == QuizAnswerResult::WrongEnds) FBLogAppEvent(round.questionNumber - 1);
      break;
  }
  // After a first miss under Double Dip the phase can still be Answering, and then the helps stay.
  if (round.phase != QuizPhase::Answering) ShowHelpItems(false);
  // This also clears the sound's id. If answering goes on with little time left, the next
  // UpdateQuiz starts the ticking again.
  StopTickTockSound();
  // A Double Dip second try is made without the quit option.
  ShowQuitQuizMenuItem(false);
}

void QuizLayer::Use5050Help() {
  // A refusal changes no widget and just plays the sound. On success the round has marked the
  // removed answers, and painting turns them grey.
  if (!round.Use5050Help(lrand48)) {
    screens::Play("notenoughcash");
    return;
  }
  PaintAnswerButtons();
  if (fiftyFiftyItem) {
    fiftyFiftyItem->setVisible(false);
    // Hiding alone would not last: UpdateQuiz shows every help still enabled when the next
    // question opens, so being disabled is what marks this one as spent.
    fiftyFiftyItem->setEnabled(false);
  }
  ShowQuitQuizMenuItem(false);
}

void QuizLayer::UseDoubleDipHelp() {
  if (!round.UseDoubleDipHelp()) {
    screens::Play("notenoughcash");
    return;
  }
  if (doubleDipItem) {
    // Unlike 50/50, this help stays in view, greyed, for the rest of the question. Being disabled,
    // it does not come back with the next one.
    doubleDipItem->setEnabled(false);
    doubleDipItem->SetLabelColor(kGreyBlue);
  }
  ShowQuitQuizMenuItem(false);
}

void QuizLayer::QuitQuiz() {
  // The round may refuse to quit, and then nothing ends and nothing is logged.
  if (!round.Quit()) return;
  EndQuiz();
  StopTickTockSound();
  // The open question was not answered, so quitting on question 4 logs 3 correct answers.
  FBLogAppEvent(round.questionNumber - 1);
}

void QuizLayer::EndQuiz() {
  // Reached both after a quit and from a step that reports the end, so the round is closed here
  // only if that has not been done. It has to be closed before ShowGuaranteedCashInfo, which picks
  // its wording and height from the phase.
  if (round.phase != QuizPhase::Ended) round.EndQuiz();
  const bool prize = round.quizCash > 0;
  screens::Play(prize ? "quiz_end_withcash" : "quiz_end_nocash");
  ShowGuaranteedCashInfo();
  if (messageLabel) {
    messageLabel->setString(!prize                ? "See you next time!"
                            : round.quitRequested ? "Collect your prize."
                                                  : "Congratulations!");
    messageLabel->setVisible(true);
  }
  MyMenuItem* shown = prize ? collectItem : backItem;
  if (shown) {
    // CollectCash left the button disabled after an earlier prize. UpdatePrizeFlight also takes a
    // disabled collect button to mean that the flight is on, so without this the prize would fly
    // off untapped.
    shown->setEnabled(true);
    shown->setVisible(true);
    PopIn(shown);
  }
  for (engine::Node* node :
       {static_cast<engine::Node*>(timeBar), static_cast<engine::Node*>(timeBarBackground),
        static_cast<engine::Node*>(cashIcon), static_cast<engine::Node*>(cashLabel),
        static_cast<engine::Node*>(questionCounterLabel), static_cast<engine::Node*>(clockIcon),
        static_cast<engine::Node*>(timeLabel), static_cast<engine::Node*>(questionLabel)})
    SetVisible(node, false);
  for (int g = 0; g < QuizQuestion::kMaxAnswers; ++g) {
    SetVisible(answerButtons[g], false);
    SetVisible(answerLabels[g], false);
  }
  ShowHelpItems(false);
  ShowQuitQuizMenuItem(false);
}

void QuizLayer::update(float dt) {
  OverlayLayer::update(dt);
  // Brings the pulse back to rest at a steady rate. The max stops a long frame from shrinking the
  // label below its resting size.
  if (cashLabel && cashLabel->getScaleX() > kRestingCashScale)
    cashLabel->setScale(std::max(kRestingCashScale, cashLabel->getScaleX() - kPulseShrinkPerSecond * dt));
  if (screenState == QuizScreenState::Main) {
    UpdateEnterCountdown();
    return;
  }
  // Repeated every frame because the label shifts while the button is pressed, and the icon has to
  // move with it.
  PlaceQuitCashIcon();
  UpdateQuiz(dt);
}

// Advances the round by one frame and acts on the events it reports in the step. Once the quiz has
// ended the round is no longer stepped, and the frame goes to the prize flight instead.
void QuizLayer::UpdateQuiz(float dt) {
  if (round.phase == QuizPhase::Ended) {
    UpdatePrizeFlight(dt);
    return;
  }
  const QuizStep step = round.Update(dt, lrand48);
  if (step.answeringStarted) {
    // Quitting is offered only when there is cash to take, so it does not appear on the first
    // question.
    if (round.quizCash >= 1) ShowQuitQuizMenuItem(true);
    for (MyMenuItem* help : {fiftyFiftyItem, doubleDipItem}) {
      // A help used earlier in this quiz is disabled and must stay hidden.
      if (!help || !help->isEnabled()) continue;
      help->SetLabelColor(kWhite);
      help->setVisible(true);
      PopIn(help);
    }
  }
  if (round.phase == QuizPhase::Answering) {
    // The id doubles as a flag: it is negative until the sound starts, so the ticking is started
    // once and not on every frame.
    if (round.timeLeft <= QuizRound::kTickTockSecondsLeft && tickTockAudioId < 0)
      tickTockAudioId = sharedGameManager()->PlayAudio("quiz_ticktock", true, 1.0f, false);
    UpdateQuizTimeLeft();
  }
  if (step.timedOut) {
    // A timeout can take the round out of the answering phase within this step, which skips the
    // refresh above. Writing it again here shows the final time.
    UpdateQuizTimeLeft();
    ShowHelpItems(false);
    ShowQuitQuizMenuItem(false);
    StopTickTockSound();
    screens::Play("quiz_timeout");
  }
  if (step.milestoneShown) {
    ShowGuaranteedCashInfo();
    screens::Play("quiz_milestone");
  }
  if (step.blinkToggled) {
    const int correct = round.CorrectButton();
    // Odd counts are green and even ones white: 1 green, 2 white, 3 green. A round without a
    // correct button gives a negative index, which must not reach the array.
    if (correct >= 0 && answerButtons[correct])
      answerButtons[correct]->setColor(round.blinkCount % 2 == 1 ? kRightGreen : kWhite);
  }
  // A negative value means there is nothing to log, while 0 is a real count of correct answers.
  if (step.logCorrectAnswers >= 0) FBLogAppEvent(step.logCorrectAnswers);
  if (step.finished) screens::Play("quiz_finished");
  if (step.nextQuestion) ShowNextQuizQuestion();
  if (step.ended) EndQuiz();
}

// --- the prize ---

void QuizLayer::CollectCash(MyMenuItem* item) {
  // Blocks a second tap and also starts the flight, since UpdatePrizeFlight waits for this button
  // to be disabled.
  item->setEnabled(false);
  // The round is over, so its phase timer is free to time the flight and then the pause after it.
  round.phaseTimer = 0;
  // The flight starts from collectItem, so the item actually tapped is stored there.
  collectItem = item;
  RemoveCashFlightEffects();
  const char* const effects[2] = {"collect_cash_r1.plist", "collect_cash_fx.plist"};
  for (int i = 0; i < 2; ++i) {
    cashFlightEffects[i] = engine::ParticleEmitter::create(effects[i]);
    if (!cashFlightEffects[i]) continue;
    // An own reference keeps the pointer valid even if the emitter leaves the layer first.
    // RemoveCashFlightEffects releases it.
    cashFlightEffects[i]->retain();
    cashFlightEffects[i]->setPosition(item->getPosition());
    addChild(cashFlightEffects[i], kZEffects);
  }
  screens::Play("pickup_fx");
}

void QuizLayer::UpdatePrizeFlight(float dt) {
  // The prize waits, without a time limit, until the collect button has been tapped and so
  // disabled.
  if (!collectItem || collectItem->isEnabled()) return;
  round.phaseTimer += dt;
  if (!round.cashCollected) {
    const engine::Size window = Window();
    const engine::Node* back = FindTagged(this, FullscreenLayer::kTagBack);
    const engine::Vec2 from = collectItem->getPosition();
    // Flies to the middle of the head at the height of the back button, which is found even while
    // hidden. Without that button, half the head's height is used.
    const engine::Vec2 to{window.width / 2, back ? back->getPosition().y : window.height - kHeadHeight / 2};
    // Share of the way covered: 0.25 s gives 0.5, halfway, and from 0.5 s on it stays at 1. Only
    // the second effect moves; the first stays at the button.
    const float f = std::min(1.0f, kPrizeFlightSpeed * round.phaseTimer);
    if (cashFlightEffects[1])
      cashFlightEffects[1]->setPosition({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    if (f < 1) return;
    // Set in the same frame as the payment, so later frames go on to the pause and the cash is
    // added once.
    round.cashCollected = true;
    round.phaseTimer = 0;
    if (cashFlightEffects[1]) cashFlightEffects[1]->stopSystem();
    if (MainLayer* main = Main()) {
      // Added before UseTicket, because the save at the end of UseTicket has to contain the cash
      // as well.
      main->AddCash(round.quizCash, true);
      // The ticket goes with the prize's arrival, in the same save, so that a kill cannot keep both.
      UseTicket();
    }
    screens::Play("cash_add");
    return;
  }
  if (round.phaseTimer >= kPauseAfterPrize) {
    // Does nothing if the ticket went with the prize. It matters when there was no main layer at
    // the moment of arrival.
    UseTicket();
    SetState(QuizScreenState::Main);
  }
}

void QuizLayer::UseTicket() {
  // Both the prize's arrival and the end of the pause call this, and the flag lets one ticket go
  // per quiz.
  if (ticketUsed) return;
  ticketUsed = true;
  MainLayer* main = Main();
  if (!main) return;
  // The count is tested again so that it cannot drop below zero.
  if (main->getQuizTicketsCount() >= 1) main->setQuizTicketsCount(main->getQuizTicketsCount() - 1);
  LocalPushNotificationManager::Instance()->CancelNotification("QuizTicketLocalPushNotification");
  // The old reminder is cancelled before the new time is set, and saving comes last so that the
  // count and the time are stored together.
  main->SetNextFreeQuizTicketTime(true, false);
  main->SaveState(true, false);
}

void QuizLayer::RemoveCashFlightEffects() {
  // Taken by reference, so that clearing the pointer clears the array's own slot and a repeated
  // call finds nothing to do. The emitter leaves its parent while the layer's reference still
  // keeps it alive.
  for (engine::ParticleEmitter*& effect : cashFlightEffects) {
    if (!effect) continue;
    effect->removeFromParent();
    effect->release();
    effect = nullptr;
  }
}

// --- the widgets' texts ---

void QuizLayer::UpdateQuizTimeLeft() {
  // Rounded up, so 0.3 s left still reads 1 and 0 appears only when the time is really gone.
  if (timeLabel) timeLabel->setString(std::to_string(static_cast<int>(std::ceil(round.timeLeft))));
  if (timeBar) {
    // Width in proportion to the time left: half the time gives half the window. The vertical
    // scale set by MakeBar is passed back unchanged.
    const float width = Window().width * round.timeLeft / QuizRound::kSecondsPerQuestion;
    timeBar->setScale(width / std::max(timeBar->getContentSize().width, 1.0f), timeBar->getScaleY());
  }
}

void QuizLayer::UpdateQuizCash(bool pulse) {
  if (!cashLabel) return;
  cashLabel->setString(std::to_string(round.quizCash));
  // Only jumps to the large size; update shrinks it again over the following frames.
  if (pulse) cashLabel->setScale(kPulseScale);
}

void QuizLayer::UpdateQuizQuestionCounter() {
  if (!questionCounterLabel) return;
  char text[16];
  std::snprintf(text, sizeof text, "%i/%i", round.questionNumber, QuizRound::kQuestionsPerQuiz);
  questionCounterLabel->setString(text);
}

void QuizLayer::UpdateQuizQuitMenuItem() {
  if (!quitItem) return;
  // With nothing won there is no amount to name, so the button is greyed and its cash icon hidden.
  if (round.quizCash == 0) {
    quitItem->setEnabled(false);
    quitItem->SetLabelText("Quit and take cash", kFont);
    quitItem->SetLabelColor(kGreyBlue);
    SetVisible(quitCashIcon, false);
    return;
  }
  char text[48];
  std::snprintf(text, sizeof text, "Quit and take %i", round.quizCash);
  quitItem->SetLabelText(text, kFont);
  const bool answering = round.phase == QuizPhase::Answering;
  quitItem->setEnabled(answering);
  quitItem->SetLabelColor(answering ? kWhite : kGreyBlue);
  // Placed after the text is set, because the icon's position depends on the text's width.
  PlaceQuitCashIcon();
}

void QuizLayer::ShowQuitQuizMenuItem(bool show) {
  if (show) {
    UpdateQuizQuitMenuItem();
    PopIn(quitItem);
    PopIn(quitCashIcon);
  }
  SetVisible(quitItem, show);
  // The icon needs its own condition, since it must not stand beside a text that names no amount.
  SetVisible(quitCashIcon, show && round.quizCash > 0);
}

// Sets both helps alike, which suits hiding them. UpdateQuiz shows them one at a time, because a
// spent help has to stay hidden.
void QuizLayer::ShowHelpItems(bool show) {
  SetVisible(fiftyFiftyItem, show);
  SetVisible(doubleDipItem, show);
}

void QuizLayer::PlaceQuitCashIcon() {
  if (!quitItem || !quitCashIcon || !quitItem->GetLabel()) return;
  // Just right of the text, and with it while the button is pressed.
  const engine::Label* label = quitItem->GetLabel();
  const engine::Vec2 centre = quitItem->getPosition();
  // The label's position counts from the button's lower left corner, so half the button's size is
  // taken off to measure from its centre. It is zero for a centred label and changes while the
  // button is pressed.
  const engine::Vec2 offset = label->getPosition() - engine::Vec2{quitItem->getContentSize().width / 2,
                                                                  quitItem->getContentSize().height / 2};
  const float halfText = label->getContentSize().width * label->getScaleX() / 2;
  // An icon 50 wide beside a text 300 wide is centred 150 + 30 = 180 right of the text's centre.
  // The factor 0.6 is half the icon plus a gap of a tenth of its width.
  quitCashIcon->setPosition(
      {centre.x + offset.x + halfText + quitCashIcon->getContentSize().width * 0.6f, centre.y + offset.y});
}

void QuizLayer::UpdateEnterQuizMenuItem() {
  if (!enterItem) return;
  // Cleared first, so that no old countdown stays under "Enter Quiz".
  enterItem->SetLabel2Text(" ", kFont);
  const MainLayer* main = Main();
  if (main && main->getQuizTicketsCount() >= 1) {
    enterItem->setEnabled(true);
    enterItem->SetLabelText("Enter Quiz", kFont);
    enterItem->SetLabelColor(kWhite);
    enterItem->SetLabelDeltaPosition({0, 0});
  } else {
    enterItem->setEnabled(false);
    enterItem->SetLabelText("Free Ticket In:", kFont);
    enterItem->SetLabelDisabledColor(kGreyBlue);
    enterItem->SetLabelDeltaPosition({0, kEnterFirstLineRaised});
    // Fills in the time at once instead of a frame later. It must come after the button is
    // disabled, because UpdateEnterCountdown does nothing for an enabled one.
    UpdateEnterCountdown();
  }
}

void QuizLayer::UpdateEnterCountdown() {
  const MainLayer* main = Main();
  // Runs every frame in the main state, and an enabled button means a ticket is held and there is
  // nothing to count down.
  if (!enterItem || enterItem->isEnabled() || !main) return;
  // Bounded before the conversion: a clock set back must not overflow the milliseconds.
  const double ms =
      std::clamp((main->NextFreeQuizTicketTime - Now()) * 1000.0, 0.0, static_cast<double>(INT_MAX));
  char text[32];
  GameManagerBase::FormatTimeText(static_cast<int>(ms), text, sizeof text, false, false, false, false);
  enterItem->SetLabel2Text(text, kFont);
}

void QuizLayer::StopTickTockSound() {
  // May be called when nothing is ticking: the id is then -1 and no sound is stopped.
  if (tickTockAudioId >= 0) sharedGameManager()->StopAudio(tickTockAudioId);
  tickTockAudioId = -1;
}

void QuizLayer::FBLogAppEvent(int correctAnswers) {
  FacebookManager* facebook = FacebookManager::Instance();
  // Events are sent only for a logged-in player. The count is part of the name, so each number of
  // correct answers is an event of its own.
  if (!facebook || !facebook->IsLoggedIn()) return;
  char name[48];
  std::snprintf(name, sizeof name, "Quiz - correct answers %i", correctAnswers);
  facebook->OnAppEvent(name);
}

// Serves two moments with one line of nodes: the milestone during the quiz, and the result at its
// end. The phase picks the caption and the height.
void QuizLayer::ShowGuaranteedCashInfo() {
  const engine::Size window = Window();
  if (!guaranteedLine) {
    // Made on first use and then kept, with the texts rewritten each time.
    guaranteedLine = engine::Node::create();
    if (!guaranteedLine) return;
    addChild(guaranteedLine, kZWidgets);
    guaranteedCaption = MakeLabel(guaranteedLine, " ", kLineScale, {}, 0);
    guaranteedAmount = MakeLabel(guaranteedLine, " ", kLineScale, {}, 0);
    guaranteedIcon = MakeSprite(guaranteedLine, "icon_cash.pvr", {}, 0);
    if (guaranteedCaption) {
      // Anchored at the left end, so that the running x below can serve as each part's position.
      guaranteedCaption->setAnchorPoint({0, 0.5f});
      guaranteedCaption->setColor(kCaptionPink);
    }
    if (guaranteedAmount) {
      guaranteedAmount->setAnchorPoint({0, 0.5f});
      guaranteedAmount->setColor(kAmountGreen);
    }
  }
  const bool ended = round.phase == QuizPhase::Ended;
  if (guaranteedCaption) guaranteedCaption->setString(ended ? "You won " : "Guaranteed ");
  if (guaranteedAmount) guaranteedAmount->setString(std::to_string(round.quizCash) + " ");
  // Left to right: caption, amount, icon.
  float x = 0;
  // Content widths are unscaled, so they are multiplied by the label scale. A caption of 300 and
  // an amount of 50 give x = 280; an unscaled icon 60 wide is then centred at 310, and the whole
  // line is 340 wide.
  for (engine::Node* part :
       {static_cast<engine::Node*>(guaranteedCaption), static_cast<engine::Node*>(guaranteedAmount)}) {
    if (!part) continue;
    part->setPosition({x, 0});
    x += part->getContentSize().width * kLineScale;
  }
  if (guaranteedIcon) {
    guaranteedIcon->setPosition({x + guaranteedIcon->getContentSize().width / 2, 0});
    x += guaranteedIcon->getContentSize().width;
  }
  // The result stands at mid height. A milestone lies between the counter and the question: with
  // those at 1000 and 800, it comes to 1000 - 0.4 * 200 = 920.
  float y = window.height / 2;
  if (!ended && questionCounterLabel && questionLabel)
    y = questionCounterLabel->getPosition().y -
        kMilestoneShare * (questionCounterLabel->getPosition().y - questionLabel->getPosition().y);
  // From just off the left edge to the centre, with an elastic ease.
  guaranteedLine->stopAllActions();
  // x is now the line's full width, so at -x it is just out of view. In a window 1000 wide, a line
  // of 340 starts at -340, moves by 170 + 500 and ends at 330, which centres it.
  guaranteedLine->setPosition({-x, y});
  guaranteedLine->setVisible(true);
  guaranteedLine->runAction(engine::EaseElasticOut::create(
      engine::MoveBy::create(kLineSlideTime, {x / 2 + window.width / 2, 0}), kLineElasticPeriod));
}

// --- what tests and the runner read ---

int QuizLayer::GetCorrectAnswerButton() const {
  // -1 means that no question is running, as in the main state or after the end.
  return screenState == QuizScreenState::Quiz && round.phase != QuizPhase::Ended ? round.CorrectButton() : -1;
}

bool QuizLayer::IsEnterEnabled() const { return enterItem && enterItem->isEnabled(); }

void RegisterQuizLayer() {
  GameManager::RegisterScreen(MenuLayerId::Quiz, [] { return QuizLayer::create(); });
  // A free ticket arrives when due (a quiz shown hears of it), a held ticket not offered yet opens
  // the quiz, then the next free ticket is scheduled.
  PopupRow row{MenuLayerId::Quiz, PopupStep::FreeQuizTicket};
  row.arrive = [](MainLayer& main) {
    const double due = main.NextFreeQuizTicketTime;
    // A due time of zero or less means that no ticket is scheduled. It has to be ruled out, since
    // the clock would otherwise count it as long past.
    if (sharedGameManager()->GetTimeIntervalSinceOSRefDate() < due || due <= 0) return false;
    // Free tickets do not pile up: a player who holds one gets no second, yet the arrival is still
    // reported by returning true.
    if (main.getQuizTicketsCount() == 0) {
      main.setQuizTicketsCount(1);
      // A new ticket may open the quiz by itself once more; the condition below reads this flag
      // together with the count.
      main.setAllowQuizToShow(true);
      TellIfShown(MenuLayerId::Quiz, &FreeTicketReadyListener::OnFreeTicketReady);
    }
    return true;
  };
  row.condition = [](const MainLayer& main) {
    return main.getQuizTicketsCount() >= 1 && main.getAllowQuizToShow();
  };
  row.savedFlag = &MainLayer::setAllowQuizToShow;
  row.settle = [](MainLayer& main) { main.SetNextFreeQuizTicketTime(true, false); };
  RegisterPopup(row);
}
