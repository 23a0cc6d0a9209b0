/*
 * Lists the game's tasks as paged rows and lets the player collect the XP of the achieved ones.
 * The nodes are built once in init; each show refreshes them from the Task objects of the main
 * layer, which own progress and collected state. A tap on a row's right cell goes through
 * MenuCallback to CollectReward, which only starts a particle flight towards the head's XP icon.
 * update moves the flight and, on landing, pays, saves and redraws the row. The collectingReward
 * flag lets one flight run at a time, and hiding the screen drops a flight unpaid.
 */
#include "events/TasksLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "game/Task.h"

namespace {

// Layout, in units (1.0 on this platform): rows, cells, the progress bar and the head.
constexpr float kRowsTop = 330;
// Height and gap together make the row pitch of 244 units, which RowsPerPage divides by and
// CreateRow steps down by, so the two stay in agreement.
constexpr float kRowHeight = 232;
constexpr float kRowGap = 12;
constexpr float kRowLeft = 12;
constexpr float kLeftCellWidth = 294;
constexpr float kMiddleCellWidth = 860;
constexpr float kRightCellWidth = 356;
constexpr float kBarLeft = 40;
// The drops are measured downwards from the top edge of the row, so they are subtracted from its
// y.
constexpr float kBarDrop = 164;
constexpr float kBarWidth = 216;
constexpr float kBarHeight = 38;
constexpr float kBarInset = 6;
constexpr float kPercentDrop = 86;
constexpr float kDescriptionWidth = 820;
constexpr float kDescriptionScale = 0.8f;
constexpr float kCollectDrop = 72;
constexpr float kCollectWidth = 290;
constexpr float kRewardScale = 0.8f;
constexpr float kXPDrop = 182;
constexpr float kXPGap = 10;
constexpr float kAchievedX = 20;
constexpr float kDonePopTime = 1.5f;
// Draw order inside a row: cells at the bottom, then the black bar back, then the fill and the
// texts. Collect effects go above them all.
constexpr int kRowsZ = 60;
constexpr int kBarZ = 61;
constexpr int kTextZ = 62;
constexpr int kEffectZ = 63;

// clang-format off
constexpr engine::Color3B kLeftCellColour{48, 98, 88};
constexpr engine::Color3B kMiddleCellColour{255, 89, 3};
constexpr engine::Color3B kRightCellColour{59, 66, 79};
constexpr engine::Color3B kBarBackColour{0, 0, 0};
constexpr engine::Color3B kBarFillColour{172, 255, 238};
constexpr engine::Color3B kYellow = style::kYellow;
constexpr engine::Color3B kCollectableColour{56, 237, 135};
constexpr engine::Color3B kGreyText{89, 95, 104};
constexpr engine::Color3B kGreyIcon{79, 86, 97};
constexpr engine::Color3B kNotchStripColour{62, 122, 110};
// clang-format on

constexpr const char* kFont = style::kFontSmall;
constexpr const char* kCell = "empty_texture.png";
constexpr const char* kXPIcon = "icon_xp.png";
constexpr const char* kXPIconDisabled = "icon_xp_disabled.png";

// These are references to functions, not stored values: each use calls through and gets the value
// current at that moment.
constexpr auto& Unit = screen::Unit;
constexpr auto& Window = screen::WindowSize;
// Extra vertical offset of the content, 0 while there is no GameManager. A value above zero also
// makes CreateHead add the notch strip.
float ContentDeltaY() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetContentDeltaY() : 0;
}
// Looks the task up afresh on each call, so the screen holds no Task pointer between frames.
// Returns null without a main layer, which is why callers check the result.
Task* TaskOf(int id) {
  MainLayer* main = GameManager::GetMainLayer();
  return main ? main->GetTask(id) : nullptr;
}
void Play(const char* sound) { sharedGameManager()->PlayAudio(sound, false, 1.0f, false); }

// Builds a plain rectangle by giving the shared cell texture a rect of the wanted size and tinting
// it. That rect also sets the content size, which UpdateTaskProgress and the touch test read back.
// Returns null if the sprite can't be made.
engine::Sprite* Cell(engine::Color3B colour, float width, float height, engine::Vec2 anchor,
                     engine::Vec2 at) {
  engine::Sprite* cell = engine::Sprite::create(kCell);
  if (!cell) return nullptr;
  cell->setTextureRect(engine::Rect(0, 0, width, height));
  cell->setColor(colour);
  cell->setAnchorPoint(anchor);
  cell->setPosition(at);
  return cell;
}

// The line width is passed on as given, without allowing for the scale set afterwards; a label
// that must wrap at an exact width on screen has to correct it, as the task description does.
// Returns null if the label can't be made.
engine::Label* Text(const std::string& text, engine::Label::Alignment alignment, float lineWidth, float scale,
                    engine::Vec2 anchor, engine::Vec2 at, engine::Color3B colour) {
  engine::Label* label = engine::Label::create(kFont, text, alignment, lineWidth);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  label->setColor(colour);
  return label;
}

void SetColour(engine::Node* node, engine::Color3B colour) {
  if (node) node->setColor(colour);
}
void SetShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

// Takes the space left under the head, with the content delta kept free at both top and bottom,
// and divides it by the row pitch, rounding down. With a unit of 1, no delta and a window 2048
// high, 1718 / 244 gives 7 rows. The lower limit of 1 keeps the divisions by this count in
// PageCount and CreateRow valid on a very low window.
int TasksLayer::RowsPerPage() {
  const float u = Unit();
  const float dY = ContentDeltaY();
  return std::max(
      1, static_cast<int>((Window().height - kRowsTop * u - 2 * dY) / (kRowHeight * u + kRowGap * u)));
}

// Division rounded up, so a last page that is only partly filled still counts: 20 tasks at 7 rows
// would give 26 / 7 = 3 pages.
int TasksLayer::PageCount() {
  const int rows = RowsPerPage();
  return (kTaskCount + rows - 1) / rows;
}

bool TasksLayer::init() {
  if (!OverlayLayer::init()) return false;
  if (!CreateHead()) return false;
  const engine::Size size = Window();
  EnableSwipePages(PageCount(), size.width, 0);
  // The rows are built once and survive hiding.
  SetClearPagesOnHide(false);
  // A single row that can't be built fails the whole init, so a layer that came through it has all
  // the nodes of all its rows.
  for (int id = 0; id < kTaskCount; ++id)
    if (!CreateRow(id)) return false;
  return true;
}

bool TasksLayer::CreateHead() {
  const float u = Unit();
  titleLabel->setString("TASKS");
  descriptionLabel->setString("Complete tasks and earn experience points (XP)");
  SetTitleDescriptionVisible(true);
  SetCashInfoVisible(false);
  SetPageLabelAlign(1);
  SetHeadSprite("head_bgline_tasks.png", kRowsZ);
  if (ContentDeltaY() > 0) CreateiPhoneXHeadSprite(kNotchStripColour, kRowsZ);
  const float headY = GetHUDBelowHeadPositionY();
  achievedCaptionLabel = Text("Achieved: ", engine::Label::Alignment::Left, 0, kRewardScale, {0, 0.6f},
                              {kAchievedX * u, headY}, kYellow);
  if (!achievedCaptionLabel) return false;
  addChild(achievedCaptionLabel, kTextZ);
  // The count starts where the caption ends. The content size is unscaled, hence the factor of the
  // caption's scale.
  const float countX =
      kAchievedX * u + achievedCaptionLabel->getContentSize().width * achievedCaptionLabel->getScaleX();
  achievedCountLabel =
      Text("", engine::Label::Alignment::Left, 0, kRewardScale, {0, 0.6f}, {countX, headY}, kWhite);
  if (!achievedCountLabel) return false;
  addChild(achievedCountLabel, kTextZ);
  return true;
}

// Places the row by its id alone: with 7 rows to a page, id 9 lands on page 1 (counted from 0) at
// k = 2, so one window width to the right and 488 units below the first row. Text, colours and bar
// set here are placeholders until OnShow fills them in.
bool TasksLayer::CreateRow(int id) {
  const float u = Unit();
  const engine::Size size = Window();
  const int rows = RowsPerPage();
  const int page = id / rows;
  const int k = id % rows;
  const float y =
      size.height - kRowsTop * u - ContentDeltaY() - static_cast<float>(k) * (kRowHeight + kRowGap) * u;
  const float x = kRowLeft * u + static_cast<float>(page) * size.width;
  const float rightX = x + (kLeftCellWidth + kMiddleCellWidth) * u;
  const float rowMiddleY = y - kRowHeight * u / 2;
  Row& row = rows_[static_cast<size_t>(id)];

  row.left = Cell(kLeftCellColour, kLeftCellWidth * u, kRowHeight * u, {0, 1}, {x, y});
  row.middle =
      Cell(kMiddleCellColour, kMiddleCellWidth * u, kRowHeight * u, {0, 1}, {x + kLeftCellWidth * u, y});
  row.right = Cell(kRightCellColour, kRightCellWidth * u, kRowHeight * u, {0, 1}, {rightX, y});
  row.barBack =
      Cell(kBarBackColour, kBarWidth * u, kBarHeight * u, {0, 0.5f}, {x + kBarLeft * u, y - kBarDrop * u});
  // Starts empty, inset from the left end of the back. With its anchor on the left edge it grows
  // to the right as UpdateTaskProgress widens it.
  row.barFill = Cell(kBarFillColour, 0, 0, {0, 0.5f}, {x + (kBarLeft + kBarInset) * u, y - kBarDrop * u});
  if (!row.left || !row.middle || !row.right || !row.barBack || !row.barFill) return false;
  // The tag makes this cell the row's touch target and carries the task id;
  // HandleOnTouchEndedWithoutPagesSwipe and MenuCallback both rely on it.
  row.right->setTag(kTagFirstTask + id);
  AddChildToSwipePagesLayer(row.left, kRowsZ, -1);
  AddChildToSwipePagesLayer(row.middle, kRowsZ, -1);
  AddChildToSwipePagesLayer(row.right, kRowsZ, -1);
  AddChildToSwipePagesLayer(row.barBack, kBarZ, -1);
  AddChildToSwipePagesLayer(row.barFill, kTextZ, -1);

  row.percent = Text("0%", engine::Label::Alignment::Left, 0, 1.0f, {0.5f, 0.6f},
                     {x + kLeftCellWidth * u / 2, y - kPercentDrop * u}, kBarFillColour);
  // Wrapped at its width on screen, at its scale.
  row.description =
      Text(GetTaskDescription(id), engine::Label::Alignment::Center, kDescriptionWidth * u, kDescriptionScale,
           {0.5f, 0.6f}, {x + (kLeftCellWidth + kMiddleCellWidth / 2) * u, rowMiddleY}, kWhite);
  // Wrapping happens before scaling, so the width is divided by the scale: 820 / 0.8 = 1025 units
  // of unscaled text come out 820 wide on screen.
  if (row.description) row.description->setMaxLineWidth(kDescriptionWidth * u / kDescriptionScale);
  const float collectX = rightX + kRightCellWidth * u / 2;
  row.collect = Text("Collect reward", engine::Label::Alignment::Center, kCollectWidth * u, kRewardScale,
                     {0.5f, 0.6f}, {collectX, y - kCollectDrop * u}, kYellow);
  row.xp = Text("0", engine::Label::Alignment::Left, 0, kRewardScale, {0, 0.6f}, {collectX, y - kXPDrop * u},
                kWhite);
  row.xpIcon = engine::Sprite::create(kXPIcon);
  row.done = engine::Sprite::create("icon_done.png");
  if (!row.percent || !row.description || !row.collect || !row.xp || !row.xpIcon || !row.done) return false;
  row.xpIcon->setAnchorPoint({1, 0.5f});
  row.xpIcon->setPosition({collectX, y - kXPDrop * u});
  row.done->setPosition({collectX, rowMiddleY});
  for (engine::Node* node :
       {static_cast<engine::Node*>(row.percent), static_cast<engine::Node*>(row.description),
        static_cast<engine::Node*>(row.collect), static_cast<engine::Node*>(row.xp),
        static_cast<engine::Node*>(row.xpIcon), static_cast<engine::Node*>(row.done)})
    AddChildToSwipePagesLayer(node, kTextZ, -1);
  row.done->setVisible(false);
  return true;
}

// Centres the XP number and its icon as one group under the collect text. With a number 60 wide, a
// gap of 10 and an icon 50 wide the group is 120: the number runs from c - 60 to c, the icon from
// c + 10 to c + 60. This depends on the number being anchored at its left edge and the icon at its
// right, and it must run again whenever the number's text changes.
void TasksLayer::CentreXPGroup(int id) {
  Row& row = rows_[static_cast<size_t>(id)];
  if (!row.collect || !row.xp || !row.xpIcon) return;
  const float c = row.collect->getPositionX();
  const float w = row.xp->getContentSize().width * row.xp->getScaleX();
  const float v = row.xpIcon->getContentSize().width;
  const float group = w + kXPGap * Unit() + v;
  row.xp->setPositionX(c - group / 2);
  row.xpIcon->setPositionX(c + group / 2);
}

void TasksLayer::OnShow() {
  OverlayLayer::OnShow();
  // A flight cut short by hiding leaves this flag set; unless it is cleared here, update would
  // resume that flight and pay for it.
  collectingReward = false;
  UpdateXP(false);
  UpdateAchievedLabel();
  int openPage = 1;
  bool found = false;
  const int rows = RowsPerPage();
  for (int id = 0; id < kTaskCount; ++id) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", GetTaskXPWorth(id));
    if (engine::Label* xp = rows_[static_cast<size_t>(id)].xp) xp->setString(text);
    // Has to follow setString, since the group is measured from the new text.
    CentreXPGroup(id);
    UpdateTaskProgress(id);
    UpdateTaskCollectReward(id);
    const Task* task = TaskOf(id);
    // Only the first achieved task still waiting for collection decides the page. Pages are
    // counted from 1 here, so id 9 with 7 rows opens page 2; with nothing to collect, page 1
    // opens.
    if (!found && task && task->IsAchieved() && !task->IsRewardCollected()) {
      found = true;
      openPage = id / rows + 1;
    }
  }
  SetSwipePages(PageCount());
  SetSwipeCurrentPage(openPage, true);
}

void TasksLayer::OnHide() {
  OverlayLayer::OnHide();
  // A flight cut short by hiding has paid nothing; its picture goes and the next show offers the
  // reward again.
  for (engine::Node* effect :
       {static_cast<engine::Node*>(collectBurstEffect), static_cast<engine::Node*>(collectFlyEffect)})
    if (effect) effect->removeFromParent();
  // Cleared so that neither update nor the next CollectReward reaches for emitters that were
  // already removed.
  collectBurstEffect = nullptr;
  collectFlyEffect = nullptr;
}

// The flight's end point. Without a head icon it is the origin; the flight still lands and pays.
engine::Vec2 TasksLayer::HeadXPTarget() const {
  if (!headXPIcon) return {};
  return headXPIcon->getPosition();
}

// Counts achieved tasks whether or not their reward has been collected, so collecting doesn't
// change the number.
void TasksLayer::UpdateAchievedLabel() {
  int achieved = 0;
  for (int id = 0; id < kTaskCount; ++id)
    if (const Task* task = TaskOf(id); task && task->IsAchieved()) ++achieved;
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", achieved, kTaskCount);
  if (achievedCountLabel) achievedCountLabel->setString(text);
}

void TasksLayer::UpdateTaskProgress(int id) {
  const Task* task = TaskOf(id);
  Row& row = rows_[static_cast<size_t>(id)];
  if (!task || !row.percent || !row.barFill || !row.barBack) return;
  const float f = task->GetProgress();
  char text[16];
  std::snprintf(text, sizeof text, "%i%%", static_cast<int>(f * 100));
  row.percent->setString(text);
  // The inset is at least one pixel on each side, however small the unit. With a unit of 1 it is
  // 12 in all, leaving 204 by 26 for the fill, so a progress of 0.5 draws it 102 wide.
  const int inset = 2 * static_cast<int>(std::max(kBarInset * Unit(), 1.0f));
  const int w = static_cast<int>(row.barBack->getContentSize().width - static_cast<float>(inset));
  const int h = static_cast<int>(row.barBack->getContentSize().height - static_cast<float>(inset));
  row.barFill->setTextureRect(engine::Rect(
      0, 0, static_cast<float>(static_cast<int>(f * static_cast<float>(w))), static_cast<float>(h)));
}

// Puts the right cell into one of three states: collected shows only the done icon, achieved shows
// the reward in bright colours, anything else shows it grey. The bright branch sets the texture
// and colours again because GreyOutReward may have changed them, also for a flight that never
// landed.
void TasksLayer::UpdateTaskCollectReward(int id) {
  const Task* task = TaskOf(id);
  Row& row = rows_[static_cast<size_t>(id)];
  if (!task) return;
  const bool collected = task->IsRewardCollected();
  SetShown(row.collect, !collected);
  SetShown(row.xp, !collected);
  SetShown(row.xpIcon, !collected);
  SetShown(row.done, collected);
  if (collected) return;
  if (task->IsAchieved()) {
    SetColour(row.collect, kCollectableColour);
    SetColour(row.xp, kWhite);
    SetColour(row.xpIcon, kWhite);
    if (row.xpIcon) row.xpIcon->setTexture(kXPIcon);
  } else {
    GreyOutReward(id);
  }
}

void TasksLayer::GreyOutReward(int id) {
  Row& row = rows_[static_cast<size_t>(id)];
  SetColour(row.collect, kGreyText);
  SetColour(row.xp, kGreyText);
  SetColour(row.xpIcon, kGreyIcon);
  if (row.xpIcon) row.xpIcon->setTexture(kXPIconDisabled);
}

// Ids outside the task range are dropped here, because the row updates index rows_ without a
// check.
void TasksLayer::OnTaskAchieved(int id) {
  if (id < 0 || id >= kTaskCount) return;
  UpdateAchievedLabel();
  UpdateTaskProgress(id);
  UpdateTaskCollectReward(id);
}

void TasksLayer::OnTaskProgressUpdated(int id) {
  if (id < 0 || id >= kTaskCount) return;
  UpdateTaskProgress(id);
  UpdateTaskCollectReward(id);
}

std::string TasksLayer::GetTaskDescription(int id) const {
  const Task* task = TaskOf(id);
  return task ? task->GetDescription() : std::string();
}

int TasksLayer::GetTaskXPWorth(int id) const {
  const Task* task = TaskOf(id);
  return task ? task->GetXPReward() : 0;
}

// Finds the reward cell under a touch that wasn't a page swipe and treats it as a menu tap. Cells
// of other pages are tested too, but lie whole window widths to the side.
void TasksLayer::HandleOnTouchEndedWithoutPagesSwipe(engine::Touch* touch) {
  engine::Node* pages = GetPagesContainer();
  if (!touch || !pages) return;
  const engine::Vec2 at = touch->location;
  // A copy holding references, so the loop stays valid even if a callback changes the container's
  // children.
  std::vector<engine::RefPtr<engine::Node>> children(pages->getChildren().begin(),
                                                     pages->getChildren().end());
  for (auto& child : children) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
    const int tag = child->getTag();
    if (!sprite || !sprite->isVisible() || tag < kTagFirstTask || tag > kTagLastTask) continue;
    const engine::Size s = sprite->getContentSize();
    // Children are placed relative to the pages container, so its x is added to get the position
    // on screen. Pages move sideways only, so y needs no such shift.
    const float left = pages->getPositionX() + sprite->getPositionX() -
                       sprite->getAnchorPoint().x * s.width * sprite->getScaleX();
    const float right = left + s.width * sprite->getScaleX();
    // The anchor is a fraction of the size: a cell anchored at its top with y = 1000 and height
    // 232 covers 768 to 1000.
    const float bottom = sprite->getPositionY() - sprite->getAnchorPoint().y * s.height * sprite->getScaleY();
    const float top = bottom + s.height * sprite->getScaleY();
    if (at.x >= left && at.x <= right && at.y >= bottom && at.y <= top) {
      MenuCallback(sprite);
      return;
    }
  }
}

void TasksLayer::MenuCallback(engine::Node* sender) {
  if (!sender) return;
  const int tag = sender->getTag();
  if (tag >= kTagFirstTask && tag <= kTagLastTask) {
    const int id = tag - kTagFirstTask;
    const Task* task = TaskOf(id);
    // A second tap during a flight is ignored, since there is one collectTaskId and one timer for
    // all rows.
    if (!collectingReward && CanHandleMenuEvents() && task && task->IsAchieved() &&
        !task->IsRewardCollected())
      CollectReward(id);
    // Task tags end here even when the tap was refused, so they don't reach the base class.
    return;
  }
  // The head's back and home wait for a flight to land (CanHide).
  OverlayLayer::MenuCallback(sender);
}

void TasksLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (menus && CanHide()) menus->ShowMenu(MenuLayerId::Workplace);
}

void TasksLayer::CollectReward(int id) {
  MainLayer* main = GameManager::GetMainLayer();
  Row& row = rows_[static_cast<size_t>(id)];
  // Returns before the flag is set; with it set and no flight begun, the screen would stay locked
  // against further collecting.
  if (!main || !row.xpIcon) return;
  collectingReward = true;
  collectElapsed = 0;
  collectTaskId = id;
  // Paid when the flight lands; a list hidden under it pays nothing and offers the reward again.
  GreyOutReward(id);
  engine::Node* pages = GetPagesContainer();
  // The middle of the XP icon, whose anchor is its right edge, converted from the pages container
  // to this layer, where the emitters are added. With the container at -1536, the icon at 2950 and
  // 60 wide, x is 1384.
  collectFlyStart = {(pages ? pages->getPositionX() : 0) + row.xpIcon->getPositionX() -
                         row.xpIcon->getContentSize().width / 2,
                     row.xpIcon->getPositionY()};
  // After a landing the old emitters are merely stopped or left as they are, so those of the
  // previous collect are removed before new ones replace them.
  for (engine::Node* effect :
       {static_cast<engine::Node*>(collectBurstEffect), static_cast<engine::Node*>(collectFlyEffect)})
    if (effect) effect->removeFromParent();
  collectBurstEffect = engine::ParticleEmitter::create("collect_cash_r1.plist");
  collectFlyEffect = engine::ParticleEmitter::create("collect_cash_fx.plist");
  for (engine::ParticleEmitter* effect : {collectBurstEffect, collectFlyEffect}) {
    // An effect that fails to load is skipped; the flight is timed by collectElapsed, so the
    // reward is still paid.
    if (!effect) continue;
    effect->setPosition(collectFlyStart);
    addChild(effect, kEffectZ);
  }
  Play("collect_reward_tap");
  Play("pickup_fx");
}

void TasksLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (!isVisible() || !collectingReward) return;
  collectElapsed += dt;
  // The fraction of the way covered, so a flight lasts 1 / kFlightSpeed. The target is read each
  // frame, which keeps the end point right if the head icon moves.
  const float s = kFlightSpeed * collectElapsed;
  const engine::Vec2 target = HeadXPTarget();
  if (s < 1) {
    if (collectFlyEffect)
      collectFlyEffect->setPosition({collectFlyStart.x + s * (target.x - collectFlyStart.x),
                                     collectFlyStart.y + s * (target.y - collectFlyStart.y)});
    return;
  }
  if (collectFlyEffect) {
    collectFlyEffect->setPosition(target);
    collectFlyEffect->stopSystem();
  }
  if (MainLayer* main = GameManager::GetMainLayer()) {
    // The order matters: the reward is booked first, so that the save contains it and the XP
    // display and the row below read the new state.
    main->TaskCollectReward(collectTaskId);
    main->SaveState(true, false);
  }
  UpdateXP(true);
  UpdateTaskCollectReward(collectTaskId);
  collectingReward = false;
  if (engine::Sprite* done = rows_[static_cast<size_t>(collectTaskId)].done) {
    // The row update above has just made the icon visible; starting from scale 0 lets it spring up
    // to full size.
    done->setScale(0);
    done->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kDonePopTime, 1.0f), 0.3f));
  }
  Play("xp_add");
}

void RegisterTasksLayer() {
  // Hands over a factory instead of a finished layer, leaving it to GameManager when to build the
  // screen.
  GameManager::RegisterScreen(MenuLayerId::Tasks, [] { return TasksLayer::create(); });
}
