/*
 * Runs a screen where skills are learned one after another, with one swipeable page per skill, a
 * worker on the floor and groups of buttons. init makes the parts that outlast a hide; OnShow
 * builds the rest, picks the opening page and the worker's state, and OnHide takes them down
 * again. MainLayer holds the skill level, the learning's done time and the collected rewards, and
 * UpdateSkillPage turns these into the group shown on the current page. Taps arrive through
 * MenuCallback, while update moves the reward's flight, the progress bar and the blinking. Nodes
 * must be built before a state is set, since the updating methods return early without them.
 */
#include "screens/ClassroomLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"

namespace {

using layout::Box;
using layout::Picture;
using layout::Text;

// clang-format off
// Layout (u). Pages: the skill's picture above the window's middle, its number and name on it.
constexpr float kSkillPictureDY = 234;
// Measured from the coin picture's centre, as is the name's offset below.
constexpr float kSkillNumberDY = 230;
constexpr float kSkillNameDY = 28;
constexpr float kSkillNameScale = 0.8f;        // the first skill's name inside the coin's inner ring
constexpr float kSkillNameRingShare = 0.52f;   // of the coin picture's width: the inner ring there
// The floor: two bands, the upper one's top this far below the window's middle.
constexpr float kFloorDY = -772;
// Shared by both bands: the lower one starts exactly one band height under the upper one's top.
constexpr float kBandHeight = 36;
constexpr float kTableX = 940;
constexpr float kTableDY = -10;
constexpr float kProductionDY = -70;           // the production line below the skills' count
// Learn group: the button's right end, the caption above its middle and the price below.
constexpr float kLearnX = 540;
constexpr float kLearnDY = 558;
constexpr float kLearnCaptionShift = 30;       // the caption left of the button's centre
constexpr float kLearnCaptionDY = 48;
constexpr float kLearnPriceDY = -48;
// Collect group.
constexpr float kCollectX = 1370;
constexpr float kCollectDY = -164;
constexpr float kCollectXPDY = -50;
constexpr float kCollectCaptionDY = 42;
constexpr float kCollectCaptionWidth = 240;
// Learning group: the panel's right end; the rest from its left edge.
constexpr float kPanelX = 744;
constexpr float kPanelDY = 600;
constexpr float kPanelGap = 12;  // at least, between the production line and the panel
// With the panel's right end at 744 the icon's centre stands 104 u from the window's left edge.
constexpr float kVideoIconDX = -640;           // from the panel's right end
constexpr float kVideoIconDY = 48;
constexpr float kVideoCaptionGap = 20;
constexpr float kVideoCaptionDY = 82;
// This and the video caption's height count from the panel's middle, while their rows are placed
// from the icon. The rows therefore subtract the icon's 48: the caption ends up 34 above the icon,
// the time cut 38 below it.
constexpr float kTimeCutDY = 10;
constexpr float kProgressDY = -86;
constexpr float kPercentX = 74;
constexpr float kRemainingX = 514;
// The bar's frame runs from 138 to 138 + 204 + 2 * 6 = 354 from the panel's left edge, between the
// percent text centred on 74 and the remaining time centred on 514.
constexpr float kBarX = 138;
constexpr float kBarWidth = 204;
constexpr float kBarHeight = 26;
constexpr float kBarBorder = 6;
// Worker: his feet on the floor; the first eyes before a state is chosen.
constexpr float kWorkerX = 214;
constexpr float kFirstEyesDX = 116;
constexpr float kFirstEyesDY = 792;
constexpr float kPairGap = 10;                 // between a figure and its icon
// Scales.
constexpr float kHeadLineScale = 0.8f;
constexpr float kCashIconScale = 0.9f;
constexpr float kXPLabelScale = 0.7f;
constexpr float kXPIconScale = 0.8f;
constexpr float kCaptionScale = 0.6f;
constexpr float kVideoCaptionScale = 0.7f;
// Seconds.
constexpr float kPopSeconds = 0.4f;
constexpr float kWorkerGrowSeconds = 0.5f;
constexpr float kEyesDelaySeconds = 0.3f;
constexpr float kEyesGrowSeconds = 0.2f;
constexpr float kPagePopSeconds = 1.0f;
constexpr float kBlinkFrameSeconds = 0.05f;
constexpr float kBlinkEvery = 2.0f;
constexpr float kBlinkSpread = 0.5f;
// Scale change per second: the way from 1 down to 0.9 takes 0.4 seconds, a full pulse 0.8.
constexpr float kPulsePerSecond = 0.25f;
constexpr float kPulseLow = 0.9f;
// Z orders.
constexpr int kZHead = 60;
constexpr int kZPictures = 60;
constexpr int kZBands = 61;
constexpr int kZScene = 62;
constexpr int kZTexts = 63;
// One above the texts' order, which the bar's black frame uses, so the fill is drawn over the
// frame.
constexpr int kZFill = 64;
// Colours.
constexpr engine::Color3B kNotchColour{213, 58, 56};
constexpr engine::Color3B kSkillLevelColour{89, 255, 253};
constexpr engine::Color3B kProductionColour{203, 255, 69};
constexpr engine::Color3B kLearnedInk{38, 67, 17};
constexpr engine::Color3B kLockedInk{42, 42, 42};
constexpr engine::Color3B kUpperBand{214, 152, 89};
constexpr engine::Color3B kLowerBand{132, 75, 25};
constexpr engine::Color3B kRewardWaits{56, 237, 135};
constexpr engine::Color3B kRewardGrey{81, 87, 100};
constexpr engine::Color3B kProgressYellow = style::kYellow;
// clang-format on

constexpr engine::Vec2 kLabelMiddle{0.5f, 0.6f};
// An anchor height of 0.6 puts a text's middle a tenth of its height below the point it is placed
// at; positions of labels count on that.
constexpr engine::Vec2 kLabelLeft{0, 0.6f};
constexpr engine::Vec2 kRightMiddle{1, 0.5f};

// The worker's look per state.
struct WorkerLook {
  const char* picture;
  // The share of the picture's width that stands on the worker's x. The eyes' offset is worked out
  // with the same share, so changing it moves body and eyes together.
  float anchorX;
  const char* eyes;
  float eyesX, eyesY;  // u, the eyes' lower-left corner from the worker's lower-left
  // Closing and opening frames in playing order; the first picture comes back as the last. The
  // open eyes are not among them, so UpdateBlink puts them back afterwards.
  std::array<const char*, 3> blink;
};

// clang-format off
constexpr WorkerLook kWorkerLooks[] = {
    {"classroom_worker_idle.png",     0.38f, "classroom_worker_idle_eyes.png",     56,  416, {"classroom_worker_idle_eyes_b1.png",     "classroom_worker_idle_eyes_b2.png",     "classroom_worker_idle_eyes_b1.png"}},
    {"classroom_worker_learnnow.png", 0.47f, "classroom_worker_learnnow_eyes.png", 64,  412, {"classroom_worker_learnnow_eyes_b1.png", "classroom_worker_learnnow_eyes_b2.png", "classroom_worker_learnnow_eyes_b1.png"}},
    {"classroom_worker_learning.png", 0.5f,  "classroom_worker_learning_eyes.png", 156, 406, {"classroom_worker_learning_eyes_b1.png", "classroom_worker_learning_eyes_b2.png", "classroom_worker_learning_eyes_b1.png"}},
};
// clang-format on

const WorkerLook& Look(int state) { return kWorkerLooks[std::clamp(state, 0, 2)]; }

// A reference to the function, not a stored value, so U() asks for the unit anew at each call.
// Layout numbers in u must be multiplied by it.
constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// A missing node counts as zero width, which lets callers add widths without a test of their own.
float ScaledWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0;
}

// Seconds as the int milliseconds the time texts take, kept inside an int.
int ToMilliseconds(double seconds) {
  // The range is tested before the cast, because casting a double that does not fit an int is
  // undefined. 1.5 seconds give 1500; NaN, infinity and negative times give 0; from about 24.8
  // days on the result stays at INT_MAX.
  const double ms = seconds * 1000;
  if (!std::isfinite(ms) || ms <= 0) return 0;
  return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

// The text is formatted in a local buffer and returned as a string of its own, so the caller holds
// no pointer into the buffer.
std::string TimeText(double seconds) {
  char text[32];
  GameManagerBase::FormatTimeText(ToMilliseconds(seconds), text, sizeof text, false, false, false, false);
  return text;
}

// A figure (left-anchored) and its icon (right-anchored) centred as a pair on x.
void CentrePair(engine::Node* figure, engine::Node* icon, float x) {
  // Both need their final text, picture and scale before this call, since the widths are read now.
  // With u = 1, a figure 100 wide and an icon 40 wide, the pair is 150 wide: the figure covers x -
  // 75 to x + 25 and the icon x + 35 to x + 75.
  if (!figure || !icon) return;
  const float w = ScaledWidth(figure) + kPairGap * U() + ScaledWidth(icon);
  figure->setPositionX(x - w / 2);
  icon->setPositionX(x + w / 2);
}

// Ends at scale 1 whatever the node had before, so it suits buttons and figures shown at full
// size. Nodes with a scale of their own, such as the cash and XP icons, go through FadeInFromClear
// instead. Older actions are stopped first, or two of them would drive the same scale.
void GrowFromZero(engine::Node* node, float seconds) {
  if (!node) return;
  node->stopAllActions();
  node->setScale(0);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(seconds, 1.0f)));
}

// Touches the opacity alone, so the node keeps its layout scale and the places CentrePair worked
// out from it.
void FadeInFromClear(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(kPopSeconds));
}

// Takes the pointer itself by reference and leaves it null, so the members double as "is built"
// flags and a second call does nothing.
void RemoveNode(auto*& node) {
  if (node) {
    node->stopAllActions();
    node->removeFromParent();
  }
  node = nullptr;
}

void SetPicture(engine::Sprite* sprite, const char* file, engine::Color3B colour) {
  layout::SetPicture(sprite, file);
  if (sprite) sprite->setColor(colour);
}

// The tag is what MenuCallback later switches on. The result is null when the item can't be made,
// so callers test it before use.
MyMenuItem* MakeButton(const char* picture, int tag, engine::Vec2 anchor, engine::Vec2 position,
                       MyMenuItem::Callback tap) {
  MyMenuItem* item = MyMenuItem::createWithFiles(picture, "", "", std::move(tap));
  if (!item) return nullptr;
  item->setTag(tag);
  item->setAnchorPoint(anchor);
  item->setPosition(position);
  return item;
}

// A long name shrinks further, so that it too stays inside the coin's inner ring.
float SkillNameScale(const engine::Node& name, const engine::Node& picture) {
  // The content size is the unscaled one, so the answer is the same in the middle of a scaling
  // action. For a coin 500 wide the ring is 260: a name 300 wide keeps 0.8 and covers 240, while
  // one 400 wide exceeds 260 / 0.8 = 325 and gets 260 / 400 = 0.65.
  const float width = name.getContentSize().width;
  const float ring = picture.getContentSize().width * kSkillNameRingShare;
  return width > ring / kSkillNameScale ? ring / width : kSkillNameScale;
}

}  // namespace

ClassroomLayer::~ClassroomLayer() = default;

// Makes what stays for the layer's whole life: the title, the paging, the head and the two lines
// below it. The groups, pages and worker wait for OnShow.
bool ClassroomLayer::init() {
  if (!OverlayLayer::init()) return false;
  SetTitleDescriptionVisible(true);
  if (titleLabel) titleLabel->setString("CLASSROOM");
  if (descriptionLabel) descriptionLabel->setString("Learn new skills and increase oil production!");
  const engine::Size size = Window();
  // The page step is the window's width; BuildPages must space its pages by the same amount.
  EnableSwipePages(kSkillCount, size.width, 0);
  SetHeadSprite("head_bgline_classroom.png", kZHead);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZHead);

  // clang-format off
  using L = ClassroomLayer;
  // The member pointers tell BuildNodes which field receives each node. The texts are placeholders
  // that OnShow replaces through the two label updates.
  static constexpr layout::NodeRow<L> kHeadRow[] = {
      Text(&L::skillLevelLabel_, "0/40", kHeadLineScale).At(0).Anchor(kLabelMiddle).Colour(kSkillLevelColour).Z(kZScene),
      Text(&L::productionLabel_, "Oil production: +0%", kHeadLineScale).At(0, 0, kProductionDY).Anchor(kLabelMiddle).Colour(kProductionColour).Z(kZScene),
  };
  // clang-format on
  const engine::Vec2 origins[] = {{size.width / 2, GetHUDBelowHeadPositionY()}};
  layout::BuildNodes(*this, kHeadRow, {origins, U()},
                     [this](engine::Node* node, int z) { addChild(node, z); });
  if (!skillLevelLabel_ || !productionLabel_) return false;
  // BuildGroups reads a null upper band as "bands not built yet", and the flight code tests both
  // effects for null.
  upperBand_ = lowerBand_ = nullptr;
  burst_ = trail_ = nullptr;
  return true;
}

// --- showing ---

void ClassroomLayer::OnShow() {
  OverlayLayer::OnShow();
  MainLayer* main = GetMainLayer();
  if (!main) return;
  const int level = main->getSkillLevel();
  // The first learned skill whose reward waits, else the next one to learn; the last with all learned.
  int page = kSkillCount;
  // Skills count from 0 and pages from 1. At level 3 with the rewards of skills 0 and 1 collected,
  // the search stops at skill 2 and page 3 opens; with all three collected it stops at 3, and page
  // 4 shows the next skill to learn.
  if (level < kSkillCount) {
    int first = 0;
    while (first < level && main->GetSkillRewardCollected(first)) ++first;
    page = first + 1;
  }
  SetSwipeCurrentPage(page, true);
  // Opening on a page is no swipe: the settling scroll plays no page sound.
  pageChanged_ = false;
  SetPagesLabelVisible(false);
  SetPagesTextLabelVisible(false);

  // The builders run before any state is set: SetWorkerState needs the worker and the eyes for its
  // pictures, and UpdateSkillPage returns at once without the table.
  BuildPages(*main);
  BuildGroups();
  BuildWorker();
  const double doneTime = main->getSkillLearnDoneTime();
  // A done time above 0 means a skill is being learned, which outranks the cash test. The price is
  // asked for only below kSkillCount, where a next skill exists.
  if (doneTime > 0)
    SetWorkerState(WorkerLearning);
  else if (level >= kSkillCount)
    SetWorkerState(WorkerIdle);
  else
    SetWorkerState(main->Cash >= main->GetSkillLearnPrice(level) ? WorkerLearnNow : WorkerIdle);
  UpdateSkillPage();
  UpdateCurrentSkillLevelLabel();
  UpdateProductionIncreaseLabel();
  PlaySound("show_page");
}

void ClassroomLayer::BuildPages(const MainLayer& main) {
  const engine::Size size = Window();
  const float u = U();
  const int level = main.getSkillLevel();
  for (int i = 0; i < kSkillCount; ++i) {
    // The level is the number of learned skills and also the index of the next one: at level 3,
    // skills 0 to 2 are learned.
    const bool learned = i < level;
    const engine::Color3B ink = learned ? kLearnedInk : kLockedInk;
    // Page centres lie one window width apart: in a window 400 wide, skill 0 stands at x = 200 and
    // skill 2 at 1000.
    const engine::Vec2 at{size.width / 2 + static_cast<float>(i) * size.width,
                          size.height / 2 + kSkillPictureDY * u};
    engine::Sprite* picture =
        engine::Sprite::create(learned ? "classroom_skill.png" : "classroom_skill_disabled.png");
    // An empty sprite stands in for a picture that can't be loaded, so the calls below and the
    // name's scaling have a node to work on.
    if (!picture) picture = engine::Sprite::create();
    picture->setPosition(at);
    AddChildToSwipePagesLayer(picture, kZPictures, i + 1);
    // A plain pointer for later changes; it must be cleared once the pages container has been
    // emptied, which ReleaseShownNodes does.
    skillPictures_[static_cast<size_t>(i)] = picture;

    char number[16];
    std::snprintf(number, sizeof number, "%i", i + 1);
    engine::Label* numberLabel =
        engine::Label::create(style::kFontBig, number, engine::Label::Alignment::Center);
    engine::Label* nameLabel = engine::Label::create(style::kFontSmall, main.GetSkillName(i, true),
                                                     engine::Label::Alignment::Center);
    if (numberLabel) {
      numberLabel->setAnchorPoint(kLabelMiddle);
      numberLabel->setPosition({at.x, at.y + kSkillNumberDY * u});
      numberLabel->setColor(ink);
      AddChildToSwipePagesLayer(numberLabel, kZPageLabels, i + 1);
    }
    if (nameLabel) {
      nameLabel->setAnchorPoint(kLabelMiddle);
      // Needs the picture's width, so the picture is made before the labels.
      nameLabel->setScale(SkillNameScale(*nameLabel, *picture));
      nameLabel->setPosition({at.x, at.y + kSkillNameDY * u});
      nameLabel->setColor(ink);
      AddChildToSwipePagesLayer(nameLabel, kZPageLabels, i + 1);
    }
    // May be null when a label could not be made; users of the getters test for that.
    skillNumberLabels_[static_cast<size_t>(i)] = numberLabel;
    skillNameLabels_[static_cast<size_t>(i)] = nameLabel;
  }
}

void ClassroomLayer::BuildGroups() {
  const engine::Size size = Window();
  const float u = U();
  // BuildWorker works out the same height for the worker's feet; the two must stay equal or he
  // leaves the floor.
  const float floorY = size.height / 2 + kFloorDY * u;
  // The bands are not among the nodes ReleaseShownNodes removes, so they survive a hide and are
  // built on the first show only.
  if (!upperBand_) {
    // clang-format off
    using L = ClassroomLayer;
    static constexpr layout::NodeRow<L> kBands[] = {
        Box(&L::upperBand_, kUpperBand, 0, kBandHeight).At(0).Anchor({0.5f, 1}).Z(kZBands),
        Box(&L::lowerBand_, kLowerBand, 0, kBandHeight).At(0, 0, -kBandHeight).Anchor({0.5f, 1}).Z(kZBands),
    };
    // clang-format on
    const engine::Vec2 origins[] = {{size.width / 2, floorY}};
    // The rows carry a width of 0 because they are compile-time constants and the window's width
    // is known only here.
    layout::BuildNodes(*this, kBands, {origins, u}, [this, size, u](engine::Node* node, int z) {
      // The bands run across the whole window.
      if (auto* band = dynamic_cast<engine::Sprite*>(node))
        band->setTextureRect({0, 0, size.width, kBandHeight * u});
      addChild(node, z);
    });
  }
  // Besides being a picture, the table marks the shown nodes as built: UpdateSkillPage,
  // OnPageChanged and OnSkillLearned return while it is null. Hence the empty sprite when the file
  // is missing.
  table_ = engine::Sprite::create("classroom_table.png");
  if (!table_) table_ = engine::Sprite::create();
  table_->setAnchorPoint({0.5f, 0});
  table_->setPosition({kTableX * u, floorY + kTableDY * u});
  addChild(table_, kZScene);

  // The three buttons: a tap reaches MenuCallback; each plays its own sound there.
  auto tap = [this](engine::Node* sender) { MenuCallback(sender); };
  learnItem_ = MakeButton("classroom_learn.png", kTagLearn, kRightMiddle,
                          {kLearnX * u, size.height / 2 + kLearnDY * u}, tap);
  collectItem_ = MakeButton("collectreward.png", kTagCollect, {0.5f, 0.5f},
                            {kCollectX * u, size.height / 2 + kCollectDY * u}, tap);
  learningItem_ = MakeButton("classroom_learning.png", kTagLearning, kRightMiddle,
                             {kPanelX * u, size.height / 2 + kPanelDY * u}, tap);
  // On a short window the panel's place would cover the production line below the head: the
  // panel and its texts move down just enough to clear it.
  float panelY = size.height / 2 + kPanelDY * u;
  if (learningItem_ && productionLabel_) {
    // The label's position is that of its anchor point, so its lower edge lies the anchor's share
    // of the scaled height below that.
    const float lineBottom = productionLabel_->getPositionY() -
                             productionLabel_->getAnchorPoint().y *
                                 productionLabel_->getContentSize().height * productionLabel_->getScaleY();
    // The smaller value wins, so the panel can only move down. With u = 1, a wanted height of 1368
    // and a panel 200 high, a line ending at 1400 gives 1400 - 12 - 100 = 1288 and the panel moves
    // there; a line ending at 1500 gives 1388, and it stays at 1368.
    panelY = std::min(panelY, lineBottom - kPanelGap * u - learningItem_->getContentSize().height / 2);
    learningItem_->setPositionY(panelY);
  }
  groupsMenu_ = engine::Menu::create();
  if (groupsMenu_) {
    // The buttons become the menu's children, so removing the menu takes them along and their
    // three pointers must be cleared with it.
    for (MyMenuItem* item : {learnItem_, collectItem_, learningItem_})
      if (item) groupsMenu_->addChild(item);
    addChild(groupsMenu_, kZScene);
  }

  // Where the groups' texts stand, from their buttons.
  enum Origin { kAtLearn, kAtLearnCaption, kAtCollect, kAtPanel, kAtProgress, kAtVideoIcon, kOriginCount };
  const engine::Vec2 learnAt{kLearnX * u, size.height / 2 + kLearnDY * u};
  // The button is anchored at its right end, so half its width leads back to its centre. With u =
  // 1 and a button 400 wide, the caption's middle is at 540 - 200 - 30 = 310.
  const float learnHalf = learnItem_ ? learnItem_->getContentSize().width / 2 : 0;
  const engine::Vec2 panelAt{kPanelX * u, panelY};
  const float panelLeft = panelAt.x - (learningItem_ ? learningItem_->getContentSize().width : 0);
  const engine::Vec2 iconAt{panelAt.x + kVideoIconDX * u, panelAt.y + kVideoIconDY * u};
  // The entries must keep the order of the Origin enum, because the rows below pick their origin
  // by that index.
  const engine::Vec2 origins[kOriginCount] = {
      learnAt,
      {learnAt.x - (learnHalf + kLearnCaptionShift * u), learnAt.y},
      {kCollectX * u, size.height / 2 + kCollectDY * u},
      panelAt,
      {panelLeft, panelAt.y + kProgressDY * u},
      iconAt,
  };
  // At least one point, so the frame still shows around the fill when the unit is small.
  const float border = std::max(kBarBorder * u, 1.0f);
  // UpdateLearningProgress rounds the bar's size down in the same way; both must agree for a full
  // fill to meet the frame's inner edge.
  const float barW = std::floor(kBarWidth * u), barH = std::floor(kBarHeight * u);
  // clang-format off
  using L = ClassroomLayer;
  // The price and its cash icon start on one point, as do the XP figure and its icon. CentrePair
  // moves them apart once the number is known.
  static constexpr layout::NodeRow<L> kGroups[] = {
      Text(&L::learnCaption_, "LEARN", 1).At(kAtLearnCaption, 0, kLearnCaptionDY).Anchor(kLabelMiddle).Z(kZTexts),
      Text(&L::learnPriceLabel_, "0", 1).At(kAtLearnCaption, 0, kLearnPriceDY).Anchor(kLabelLeft).Z(kZTexts),
      Picture(&L::learnCashIcon_, "icon_cash.pvr").At(kAtLearnCaption, 0, kLearnPriceDY).Anchor(kRightMiddle).Scale(kCashIconScale).Z(kZTexts),
      Text(&L::collectXPLabel_, "0", kXPLabelScale).At(kAtCollect, 0, kCollectXPDY).Anchor(kLabelLeft).Z(kZScene),
      Picture(&L::collectXPIcon_, "icon_xp.png").At(kAtCollect, 0, kCollectXPDY).Anchor(kRightMiddle).Scale(kXPIconScale).Z(kZScene),
      Text(&L::collectCaption_, "Collect reward", kCaptionScale).At(kAtCollect, 0, kCollectCaptionDY).Anchor(kLabelMiddle).Wrap(kCollectCaptionWidth).Z(kZScene),
      Picture(&L::videoIcon_, "icon_btn_videoads.png").At(kAtVideoIcon).Z(kZScene),
      Text(&L::timeCutCaption_, "-1h 30m learning time", kCaptionScale).At(kAtVideoIcon, 0, kTimeCutDY - kVideoIconDY).Anchor(kLabelLeft).Z(kZTexts),
      Text(&L::videoCaption_, "WATCH VIDEO AD", kVideoCaptionScale).At(kAtVideoIcon, 0, kVideoCaptionDY - kVideoIconDY).Anchor(kLabelLeft).Z(kZTexts),
      Text(&L::percentLabel_, "100%", kCaptionScale).At(kAtProgress, kPercentX).Anchor(kLabelMiddle).Colour(kProgressYellow).Z(kZTexts),
      Text(&L::remainingTimeLabel_, "- - -", kCaptionScale).At(kAtProgress, kRemainingX).Anchor(kLabelMiddle).Colour(kProgressYellow).Z(kZTexts),
      Box(&L::progressFrame_, style::kBlack, 0, 0).At(kAtProgress, kBarX).Anchor({0, 0.5f}).Z(kZTexts),
      Box(&L::progressFill_, kProgressYellow, 0, 0).At(kAtProgress, kBarX).Anchor({0, 0.5f}).Z(kZFill),
  };
  // clang-format on
  layout::BuildNodes(*this, kGroups, {origins, u}, [this](engine::Node* node, int z) { addChild(node, z); });
  // The captions beside the video icon start after it; the bar's sizes are whole points.
  const float captionX = iconAt.x + (videoIcon_ ? GetSpriteHalfWidth(videoIcon_) : 0) + kVideoCaptionGap * u;
  if (videoCaption_) videoCaption_->setPositionX(captionX);
  if (timeCutCaption_) timeCutCaption_->setPositionX(captionX);
  // With u = 1 the frame is 216 by 38 around a bar of 204 by 26.
  if (progressFrame_) progressFrame_->setTextureRect({0, 0, barW + 2 * border, barH + 2 * border});
  if (progressFill_) {
    progressFill_->setTextureRect({0, 0, barW, barH});
    // Both boxes are anchored at the left middle. Moving the fill by one border leaves the frame
    // visible on its left, and a narrower fill shrinks towards that side.
    progressFill_->setPositionX(progressFill_->getPositionX() + border);
  }
}

void ClassroomLayer::BuildWorker() {
  const engine::Size size = Window();
  const float u = U();
  const float floorY = size.height / 2 + kFloorDY * u;
  // Starts without a picture; SetWorkerState gives him the one for his state.
  worker_ = engine::Sprite::create();
  worker_->setAnchorPoint({0.5f, 0});
  worker_->setPosition({kWorkerX * u, floorY});
  addChild(worker_, kZScene);
  eyes_ = engine::Sprite::create("stats_worker_eyes.png");
  if (!eyes_) eyes_ = engine::Sprite::create();
  eyes_->setPosition({worker_->getPositionX() + kFirstEyesDX * u, floorY + kFirstEyesDY * u});
  addChild(eyes_, kZTexts);
  GrowFromZero(worker_, kWorkerGrowSeconds);
  GrowFromZero(eyes_, kWorkerGrowSeconds);
  // The index is the worker's state, so the array may not be longer than the table of looks. The
  // RefPtr keeps an animation alive between the blinks that play it.
  for (size_t state = 0; state < blinkAnimations_.size(); ++state) {
    const WorkerLook& look = kWorkerLooks[state];
    blinkAnimations_[state] = engine::RefPtr<engine::Animation>(engine::Animation::createWithFiles(
        {look.blink[0], look.blink[1], look.blink[2]}, kBlinkFrameSeconds));
  }
}

void ClassroomLayer::OnHide() {
  // A flight under way has paid already (at the tap); only its picture goes.
  flightActive_ = false;
  RemoveFlightEffects();
  // The overlay's hide comes before ReleaseShownNodes, which clears the page pointers on the
  // understanding that their nodes are gone.
  OverlayLayer::OnHide();
  ReleaseShownNodes();
  GameManagerBase* gm = sharedGameManager();
  // In the background no textures are dropped here; the flag on MainLayer records that the cleanup
  // is still due.
  if (gm && gm->IsInBackground()) {
    if (MainLayer* main = GetMainLayer()) main->deferredTextureCleanup = true;
  } else {
    // Runs after the nodes and blink animations have been let go, or their textures would still
    // count as used.
    engine::TextureCache::shared().removeUnusedTextures();
  }
}

void ClassroomLayer::ReleaseShownNodes() {
  // The overlay's hide emptied the pages container.
  skillPictures_.fill(nullptr);
  skillNumberLabels_.fill(nullptr);
  skillNameLabels_.fill(nullptr);
  RemoveNode(table_);
  // Takes the three buttons with it, so their pointers are just set to null on the next line
  // instead of being removed again.
  RemoveNode(groupsMenu_);
  learnItem_ = collectItem_ = learningItem_ = nullptr;
  RemoveNode(learnCaption_);
  RemoveNode(learnPriceLabel_);
  RemoveNode(learnCashIcon_);
  RemoveNode(collectCaption_);
  RemoveNode(collectXPLabel_);
  RemoveNode(collectXPIcon_);
  RemoveNode(videoIcon_);
  RemoveNode(videoCaption_);
  RemoveNode(timeCutCaption_);
  RemoveNode(percentLabel_);
  RemoveNode(remainingTimeLabel_);
  RemoveNode(progressFrame_);
  RemoveNode(progressFill_);
  RemoveNode(worker_);
  RemoveNode(eyes_);
  for (auto& animation : blinkAnimations_) animation = nullptr;
}

// An index out of range gives null, as in the two getters below. OnSkillLearned relies on this,
// since level - 1 would be -1 at level 0.
engine::Sprite* ClassroomLayer::GetSkillPicture(int skill) const {
  return skill >= 0 && skill < kSkillCount ? skillPictures_[static_cast<size_t>(skill)] : nullptr;
}
engine::Label* ClassroomLayer::GetSkillNumberLabel(int skill) const {
  return skill >= 0 && skill < kSkillCount ? skillNumberLabels_[static_cast<size_t>(skill)] : nullptr;
}
engine::Label* ClassroomLayer::GetSkillNameLabel(int skill) const {
  return skill >= 0 && skill < kSkillCount ? skillNameLabels_[static_cast<size_t>(skill)] : nullptr;
}

// --- the page's groups ---

void ClassroomLayer::SetGroupVisible(std::initializer_list<engine::Node*> nodes, bool visible) {
  // Missing nodes are skipped, so a group still works when one of its pictures could not be made.
  for (engine::Node* node : nodes)
    if (node) node->setVisible(visible);
}

// Picks the groups for the current page. At level 3, the page of skill 3 shows either the progress
// panel or the learn button, pages of other skills show neither, and any page shows the reward
// until it has been collected.
void ClassroomLayer::UpdateSkillPage() {
  MainLayer* main = GetMainLayer();
  if (!main || !table_) return;
  const int skill = CurrentSkill();
  const int level = main->getSkillLevel();
  // Only the skill whose index equals the level can be in learning, so the done time counts on
  // that page alone.
  const bool learning = skill == level && main->getSkillLearnDoneTime() > 0;
  SetGroupVisible({learningItem_, videoIcon_, videoCaption_, timeCutCaption_, percentLabel_,
                   remainingTimeLabel_, progressFrame_, progressFill_},
                  learning);
  if (learning) {
    if (timeCutCaption_)
      timeCutCaption_->setString("-" + TimeText(main->GetSkillVideoAdReduceTime(level)) + " learning time");
    // Empties the bar until UpdateLearningProgress sets its true width, so a fill left from the
    // placeholder layout does not flash up.
    if (progressFill_) progressFill_->setTextureRect({0, 0, 0, 0});
    RunActionProgressPopup();
  }
  const bool next = skill == level && !learning && level < kSkillCount;
  SetGroupVisible({learnItem_, learnCaption_, learnPriceLabel_, learnCashIcon_}, next);
  if (next) ShowLearnGroup(skill);
  // An uncollected reward is shown for skills not yet learned too, but in grey; MenuCallback
  // ignores a tap on it.
  if (main->GetSkillRewardCollected(skill)) {
    SetGroupVisible({collectItem_, collectCaption_, collectXPLabel_, collectXPIcon_}, false);
  } else {
    ShowCollectGroup(skill, skill < level);
  }
}

// Sets the visibility itself because OnSkillLearned calls it directly, without going through
// UpdateSkillPage.
void ClassroomLayer::ShowLearnGroup(int skill) {
  MainLayer* main = GetMainLayer();
  if (!main || !learnPriceLabel_ || !learnCaption_) return;
  SetGroupVisible({learnItem_, learnCaption_, learnPriceLabel_, learnCashIcon_}, true);
  learnPriceLabel_->setString(std::to_string(main->GetSkillLearnPrice(skill)));
  // The price's width changes with its digits, so the pair is centred again after the text is set,
  // and before the popup.
  CentrePair(learnPriceLabel_, learnCashIcon_, learnCaption_->getPositionX());
  RunActionLearnPopup();
}

void ClassroomLayer::ShowCollectGroup(int skill, bool learned) {
  MainLayer* main = GetMainLayer();
  if (!main || !collectXPLabel_) return;
  SetGroupVisible({collectItem_, collectCaption_, collectXPLabel_, collectXPIcon_}, true);
  SetCollectGroupLearned(learned);
  collectXPLabel_->setString(std::to_string(main->GetSkillRewardXPCount(skill)));
  // The button's x is the group's middle, as its anchor is its centre.
  if (collectItem_) CentrePair(collectXPLabel_, collectXPIcon_, collectItem_->getPositionX());
  RunActionCollectRewardPopup();
}

void ClassroomLayer::SetCollectGroupLearned(bool learned) {
  const engine::Color3B ink = learned ? kRewardWaits : kRewardGrey;
  if (collectCaption_) collectCaption_->setColor(ink);
  if (collectXPLabel_) collectXPLabel_->setColor(ink);
  // White leaves a picture's own colours as they are; the grey darkens the disabled icon to match
  // the texts.
  SetPicture(collectXPIcon_, learned ? "icon_xp.png" : "icon_xp_disabled.png",
             learned ? kWhite : kRewardGrey);
}

void ClassroomLayer::RunActionLearnPopup() {
  GrowFromZero(learnItem_, kPopSeconds);
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{learnCaption_, learnPriceLabel_, learnCashIcon_})
    FadeInFromClear(node);
}

void ClassroomLayer::RunActionCollectRewardPopup() {
  GrowFromZero(collectItem_, kPopSeconds);
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{collectCaption_, collectXPLabel_, collectXPIcon_})
    FadeInFromClear(node);
}

void ClassroomLayer::RunActionProgressPopup() {
  GrowFromZero(learningItem_, kPopSeconds);
  // While this growth runs, the pulse in UpdateLearningProgress leaves the icon's scale alone.
  GrowFromZero(videoIcon_, kPopSeconds);
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           videoCaption_, timeCutCaption_, percentLabel_, remainingTimeLabel_, progressFrame_, progressFill_})
    FadeInFromClear(node);
  // The growth ends at the top of the pulse, scale 1, so the pulse has to start downwards.
  pulseDirection_ = -1;
}

void ClassroomLayer::UpdateCurrentSkillLevelLabel() {
  MainLayer* main = GetMainLayer();
  if (!main || !skillLevelLabel_) return;
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", main->getSkillLevel(), kSkillCount);
  skillLevelLabel_->setString(text);
}

void ClassroomLayer::UpdateProductionIncreaseLabel() {
  MainLayer* main = GetMainLayer();
  if (!main || !productionLabel_) return;
  const int bonus = main->GetSkillsProductionPercentIncrease();
  char text[48];
  // A bonus below 1 is written as 0, so a negative one never follows the plus sign.
  std::snprintf(text, sizeof text, "Oil production: +%i%%", bonus < 1 ? 0 : bonus);
  productionLabel_->setString(text);
}

// --- taps ---

void ClassroomLayer::MenuCallback(engine::Node* sender) {
  // Holds a reference for the length of the call, so the layer outlives it even if handling the
  // tap lets go of the last other one.
  engine::RefPtr<ClassroomLayer> keep(this);
  MainLayer* main = GetMainLayer();
  if (sender && main && IsButtonSender(sender) && CanHandleMenuEvents() && !IsNotEnoughCashDialogVisible() &&
      !IsLockedDialogVisible()) {
    // Counts from 1, so the page's skill is page - 1.
    const int page = GetCurrentPage();
    switch (sender->getTag()) {
      case kTagLearn:
        OnLearnSkill();
        break;
      case kTagLearning:
        OnWatchVideoAd();
        break;
      case kTagCollect:
        // The page's skill is learned once the level has reached the page number: page 3 shows
        // skill 2 and needs level 3.
        if (!main->GetSkillRewardCollected(page - 1) && main->getSkillLevel() >= page)
          OnCollectReward(page - 1);
        break;
      default:
        break;
    }
  }
  // The base class gets the tap in either case, also when the checks above turned it down.
  OverlayLayer::MenuCallback(sender);
}

void ClassroomLayer::OnLearnSkill() {
  MainLayer* main = GetMainLayer();
  if (!main) return;
  const int level = main->getSkillLevel();
  // The button is only on the next skill's page while none is learned; the rule has the last word.
  if (level >= kSkillCount || main->getSkillLearnDoneTime() > 0) return;
  const int price = main->GetSkillLearnPrice(level);
  // Too little cash ends in the dialog, with neither the skill nor the cash changed.
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return;
  }
  // The start comes before the payment, so a refused start costs nothing. The price was read
  // beforehand, for the same level the check used.
  if (!main->LearnNextSkillStart()) return;
  main->SubCash(price);
  UpdateCash(false);
  // Swaps the learn group for the progress panel, going by the done time as it now stands.
  UpdateSkillPage();
  SetWorkerState(WorkerLearning);
  PlaySound("select_tap");
}

void ClassroomLayer::OnWatchVideoAd() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->CanShowVideoAd()) {
    PlaySound("notenoughcash");
    return;
  }
  PlaySound("select_tap");
  // Must come before the ad is shown, so that the ad's callbacks find the record already started.
  video_.Start();
  gm->ShowVideoAd();
}

void ClassroomLayer::OnVideoAdVideoCompleted(bool skipped) {
  if (!isVisible()) return;
  // Completion only notes the view; the learning time is cut in OnVideoAdDidHide, once the ad has
  // left the screen.
  if (video_.Completed(skipped))
    if (MainLayer* main = GetMainLayer()) main->VideoAdWatchedNow();
}

void ClassroomLayer::OnVideoAdDidHide() {
  // Taken before the tests below, so the mark is asked for on each hide of an ad, whether or not
  // it can still be used.
  const bool watched = video_.TakeWatched();
  MainLayer* main = GetMainLayer();
  // The learning may have ended while the ad was playing; then there is no time left to cut.
  if (!isVisible() || !watched || !main || main->getSkillLearnDoneTime() <= 0) return;
  // Not clamped: a done time pushed into the past completes the skill on the next frame.
  main->ReduceSkillLearnTime();
  FacebookManager* facebook = FacebookManager::Instance();
  if (facebook && facebook->IsLoggedIn()) facebook->OnAppEvent("VideoAd - learn skill");
}

void ClassroomLayer::OnCollectReward(int skill) {
  MainLayer* main = GetMainLayer();
  // The XP is credited now and saved, so a flight cut short by a hide or a kill loses nothing.
  if (!main || !main->SkillCollectReward(skill)) return;
  // A reward can be collected on another page while the last flight is still under way; its
  // effects go before the new ones replace the pointers.
  RemoveFlightEffects();
  flightActive_ = true;
  flightElapsed_ = 0;
  flightSkill_ = skill;
  if (collectCaption_) collectCaption_->setColor(kRewardGrey);
  if (collectXPLabel_) collectXPLabel_->setColor(kRewardGrey);
  SetPicture(collectXPIcon_, "icon_xp_disabled.png", kRewardGrey);
  // The icon is anchored at its right middle, so half a width to the left is its centre, where the
  // flight begins.
  flightStart_ = collectXPIcon_
                     ? engine::Vec2{collectXPIcon_->getPositionX() - GetSpriteHalfWidth(collectXPIcon_),
                                    collectXPIcon_->getPositionY()}
                     : engine::Vec2{};
  burst_ = engine::ParticleEmitter::create("collect_cash_r1.plist");
  trail_ = engine::ParticleEmitter::create("collect_cash_fx.plist");
  // Both effects start on the icon: the burst stays there while UpdateRewardFlight carries the
  // trail to the head.
  for (engine::ParticleEmitter* effect : {burst_, trail_}) {
    if (!effect) continue;
    effect->setPosition(flightStart_);
    addChild(effect, kZTexts);
  }
  if (collectItem_) {
    // A popup still growing the button would work against the shrinking.
    collectItem_->stopAllActions();
    collectItem_->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kPopSeconds, 0.0f)));
  }
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{collectCaption_, collectXPLabel_, collectXPIcon_}) {
    if (!node) continue;
    node->stopAllActions();
    // The nodes stay visible but clear; the next popup on a page with a waiting reward brings
    // their opacity back.
    node->runAction(engine::FadeOut::create(kPopSeconds));
  }
  PlaySound("collect_reward_tap");
  PlaySound("pickup_fx");
  main->SaveState(true, false);
}

void ClassroomLayer::RemoveFlightEffects() {
  RemoveNode(burst_);
  RemoveNode(trail_);
}

void ClassroomLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Workplace);
}

void ClassroomLayer::OnPageChanged(bool jumped) {
  OverlayLayer::OnPageChanged(jumped);
  MainLayer* main = GetMainLayer();
  if (!table_ || !main) return;
  UpdateSkillPage();
  // While a skill is being learned the worker keeps his learning state on all pages.
  if (main->getSkillLearnDoneTime() != 0) return;
  const int level = main->getSkillLevel();
  const bool learnNow =
      GetCurrentPage() == level + 1 && level < kSkillCount && main->Cash >= main->GetSkillLearnPrice(level);
  const int state = learnNow ? WorkerLearnNow : WorkerIdle;
  // Setting the same state again would restart his growing, so he would pop up anew at each swipe.
  if (workerState_ != state) SetWorkerState(state);
}

void ClassroomLayer::OnSkillLearned() {
  MainLayer* main = GetMainLayer();
  if (!main || !table_) return;
  // The level already counts the new skill, so the one just learned has the index below it.
  const int level = main->getSkillLevel();
  const int learned = level - 1;
  if (engine::Sprite* picture = GetSkillPicture(learned)) layout::SetPicture(picture, "classroom_skill.png");
  for (engine::Label* label : {GetSkillNumberLabel(learned), GetSkillNameLabel(learned)})
    if (label) label->setColor(kLearnedInk);
  const int page = GetCurrentPage();
  // Pages count from 1: at level 5 the new skill has index 4 and sits on page 5, so equal numbers
  // mean the player is looking at it.
  if (page == level) {
    if (!main->GetSkillRewardCollected(learned)) {
      SetGroupVisible({collectItem_, collectCaption_, collectXPLabel_, collectXPIcon_}, true);
      if (collectCaption_) collectCaption_->setColor(kRewardWaits);
      if (collectXPLabel_) collectXPLabel_->setColor(kWhite);
      SetPicture(collectXPIcon_, "icon_xp.png", kWhite);
      RunActionCollectRewardPopup();
    }
    engine::Node* name = GetSkillNameLabel(learned);
    engine::Node* picture = GetSkillPicture(learned);
    // The popup below starts from 0, so the name's end scale is worked out again, or a long name
    // would grow past the coin's inner ring.
    const float nameScale = name && picture ? SkillNameScale(*name, *picture) : kSkillNameScale;
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{picture, GetSkillNumberLabel(learned), name}) {
      if (!node) continue;
      const float scale = node == name ? nameScale : 1.0f;
      node->stopAllActions();
      node->setScale(0);
      // A later start on scale 1 for the picture and number, but the name returns to its own
      // scale; the elastic ease swings around that value before it settles.
      node->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kPagePopSeconds, scale), 0.3f));
    }
    SetGroupVisible({learningItem_, videoIcon_, videoCaption_, timeCutCaption_, percentLabel_,
                     remainingTimeLabel_, progressFrame_, progressFill_},
                    false);
  } else if (level < kSkillCount && page == level + 1) {
    // The player is on the following skill's page, which had no learn button while the other skill
    // was in progress.
    ShowLearnGroup(level);
  }
  UpdateProductionIncreaseLabel();
  UpdateCurrentSkillLevelLabel();
  if (workerState_ != WorkerIdle) SetWorkerState(WorkerIdle);
}

// --- the worker ---

const char* ClassroomLayer::OpenEyesPicture(int state) { return Look(state).eyes; }

// Gives the eyes' centre measured from the worker's anchor, so both pictures must be set before
// the call.
engine::Vec2 ClassroomLayer::GetWorkerEyesRelativePosition() const {
  if (!worker_ || !eyes_) return {};
  const WorkerLook& look = Look(workerState_);
  const float u = U();
  // Adding half the eyes' size turns their corner into their centre; taking off the anchor's share
  // moves the zero point from the left edge to the anchor. With u = 1, state 1, a worker 400 wide
  // and eyes 80 by 40: x = 64 + 40 - 188 = -84 and y = 412 + 20 = 432.
  return {look.eyesX * u + eyes_->getContentSize().width / 2 - worker_->getContentSize().width * look.anchorX,
          look.eyesY * u + eyes_->getContentSize().height / 2};
}

void ClassroomLayer::SetWorkerState(int state) {
  // The clamp keeps the state a valid index, which UpdateBlink relies on when it picks the
  // animation.
  workerState_ = std::clamp(state, static_cast<int>(WorkerIdle), static_cast<int>(WorkerLearning));
  blinkCountdown_ = kBlinkEvery;
  eyesResetDone_ = false;
  if (!worker_ || !eyes_) return;
  // A blink still running from the old state would put its frames over the new eyes.
  eyes_->stopAllActions();
  const WorkerLook& look = Look(workerState_);
  layout::SetPicture(worker_, look.picture);
  worker_->setAnchorPoint({look.anchorX, 0});
  layout::SetPicture(eyes_, look.eyes);
  // Read after both pictures and the state are set, since it uses their sizes and the state's
  // look.
  const engine::Vec2 offset = GetWorkerEyesRelativePosition();
  eyes_->setPosition({worker_->getPositionX() + offset.x, worker_->getPositionY() + offset.y});
  GrowFromZero(worker_, kPopSeconds);
  eyes_->setScale(0);
  // The eyes wait 0.3 seconds of the worker's 0.4 and finish at 0.5, so they appear on a nearly
  // full-grown face.
  eyes_->runAction(
      engine::Sequence::create(engine::DelayTime::create(kEyesDelaySeconds),
                               engine::EaseBackOut::create(engine::ScaleTo::create(kEyesGrowSeconds, 1.0f))));
}

// --- per frame ---

void ClassroomLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (!isVisible()) return;
  UpdateRewardFlight(dt);
  UpdateLearningProgress(dt);
  UpdateBlink(dt);
}

void ClassroomLayer::UpdateRewardFlight(float dt) {
  if (!flightActive_) return;
  flightElapsed_ += dt;
  // The flight lasts 1 / 1.5, about 0.67 seconds; after 0.4 seconds t is 0.6.
  const float t = flightElapsed_ * 1.5f;
  // Read each frame, so the trail follows the icon if the head moves. With no icon it ends where
  // it began.
  const engine::Vec2 target = headXPIcon ? headXPIcon->getPosition() : flightStart_;
  if (t < 1) {
    // A straight line: at t = 0.6 the trail is 60% of the way from the start to the target.
    if (trail_)
      trail_->setPosition({flightStart_.x + t * (target.x - flightStart_.x),
                           flightStart_.y + t * (target.y - flightStart_.y)});
    return;
  }
  if (trail_) {
    trail_->setPosition(target);
    // Emission stops but the node stays, so particles already out can fade; RemoveFlightEffects
    // clears it at the next collect or hide.
    trail_->stopSystem();
  }
  flightActive_ = false;
  // The XP went in at the tap; the head shows it as the reward lands.
  UpdateXP(true);
  PlaySound("xp_add");
}

void ClassroomLayer::UpdateLearningProgress(float dt) {
  MainLayer* main = GetMainLayer();
  if (!main) return;
  const double doneTime = main->getSkillLearnDoneTime();
  const double now = sharedGameManager()->GetTimeIntervalSinceOSRefDate();
  // Nothing to draw without a learning, and at or past the done time the last values stay until
  // OnSkillLearned changes the page.
  if (doneTime <= 0 || now >= doneTime) return;
  const double learnTime = main->GetSkillLearnTime(main->getSkillLevel());
  // No skill left to learn has no time to measure against.
  if (learnTime <= 0) return;
  const double remaining = doneTime - now;
  // With 7200 seconds to learn and 1800 left, f is 0.75. The clamp holds the bar at empty if the
  // clock has been set back and more than the full time seems to remain.
  const double f = std::clamp((learnTime - remaining) / learnTime, 0.0, 1.0);
  const float u = U();
  // The full width is rounded down first, as in BuildGroups, then the part of it: with u = 1, f =
  // 0.75 gives 153 of 204 points.
  if (progressFill_)
    progressFill_->setTextureRect(
        {0, 0, std::floor(std::floor(kBarWidth * u) * static_cast<float>(f)), std::floor(kBarHeight * u)});
  if (percentLabel_) {
    char text[16];
    // Cut off, not rounded, so 99.9% reads 99% and the text doesn't claim the end too early.
    std::snprintf(text, sizeof text, "%i%%", static_cast<int>(f * 100));
    percentLabel_->setString(text);
  }
  if (remainingTimeLabel_) remainingTimeLabel_->setString(TimeText(remaining));
  GameManager* gm = GameManager::Instance();
  const bool ready = gm && gm->CanShowVideoAd();
  if (videoCaption_) {
    videoCaption_->setColor(kWhite);
    videoCaption_->setString(ready ? "WATCH VIDEO AD" : "...fetching ads...");
  }
  if (timeCutCaption_) timeCutCaption_->setColor(kWhite);
  // Waits for the popup's growth to finish, because an action and this code setting the same scale
  // would undo each other.
  if (videoIcon_ && videoIcon_->getNumberOfRunningActions() == 0) {
    float scale = videoIcon_->getScale() + dt * pulseDirection_ * kPulsePerSecond;
    // The limit is tested only in the direction of travel, and the scale is set onto it before
    // turning. A long frame thus can't carry the icon beyond 0.9 or 1.
    if (pulseDirection_ > 0 && scale >= 1) {
      scale = 1;
      pulseDirection_ = -1;
    } else if (pulseDirection_ < 0 && scale <= kPulseLow) {
      scale = kPulseLow;
      pulseDirection_ = 1;
    }
    videoIcon_->setScale(scale);
  }
}

void ClassroomLayer::UpdateBlink(float dt) {
  if (!eyes_) return;
  blinkCountdown_ -= dt;
  if (blinkCountdown_ <= 0) {
    // lrand48 stays below 2147483648, so the random share is under 1 and the next blink comes 2 to
    // 2.5 seconds later; a share of 0.5 gives 2.25.
    blinkCountdown_ = kBlinkEvery + kBlinkSpread * static_cast<float>(lrand48() / 2147483648.0);
    eyesResetDone_ = false;
    if (engine::Animation* blink = blinkAnimations_[static_cast<size_t>(workerState_)].get())
      eyes_->runAction(engine::Animate::create(blink));
  }
  // Once the eyes' actions have ended, the open picture goes back in place of the last blink
  // frame. The flag makes this happen once per blink rather than on each idle frame.
  if (eyes_->getNumberOfRunningActions() == 0 && !eyesResetDone_) {
    eyesResetDone_ = true;
    layout::SetPicture(eyes_, OpenEyesPicture(workerState_));
  }
}

// Ties the menu id to a factory, so the layer is created when the factory is called, not here. It
// has to run before the screen is first asked for by that id.
void RegisterClassroomLayer() {
  GameManager::RegisterScreen(MenuLayerId::Classroom, [] { return ClassroomLayer::create(); });
}
