/*
 * Shows the company's figures on a screen whose pictures and labels live only between OnShow and
 * OnHide. OnShow creates the nodes, fills the values through WriteValue and starts the entrance
 * actions; OnHide removes the nodes and clears the pointers, so the two must alternate.
 * GetStatisticText is the one source of a row's text and reads the live game at each call. While
 * the screen is visible, update rewrites the play time and drives the worker's blink; the other
 * values change only on opening or after a finished share.
 */
#include "screens/StatsLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ProgressionTables.h"
#include "game/ScreenMetrics.h"
#include "game/TaskTable.h"
#include "screens/ScreenSupport.h"

namespace {

// clang-format off
constexpr float kShareButtonDY = 280;         // u below the window's top (plus the inset)
constexpr float kShareDropDY = 290;           // where the dropping share button comes to rest
constexpr float kFirstRowDY = 560;            // u above the window's middle
constexpr float kRowSpacing = 200;
// Plaque, title and value share this x. An oil row's value and icon are spread evenly around it.
constexpr float kHeaderX = 440;
constexpr float kValueDY = -100;              // a value below its title
constexpr float kOilIconGap = 10;
constexpr float kGroundDY = -782;             // the ground's top edge from the middle
constexpr float kGroundTopHeight = 36;
constexpr float kWorkerX = 1156;
constexpr engine::Vec2 kEyesOffset{116, 792};  // from the worker's foot
constexpr float kLabelScale = 0.7f;
constexpr float kEntranceSeconds = 0.5f;
constexpr float kHeaderSlideSeconds = 0.3f;
constexpr float kShareDropSeconds = 2.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kBlinkFrameSeconds = 0.05f;
constexpr float kFirstBlink = 2.0f;
constexpr float kBlinkInterval = 2.0f;        // plus up to half a second at random
constexpr float kBlinkSpread = 0.5f;
// Higher numbers draw on top: plaques and ground at 61, the worker at 62, the texts at 63. His
// eyes use the texts' level so that they lie over him.
constexpr int kZHead = 67;
constexpr int kZNotch = 60;
constexpr int kZHeaders = 61;
constexpr int kZGround = 61;
constexpr int kZWorker = 62;
constexpr int kZLabels = 63;
constexpr int kManagersOfAllKinds = kPlatformKindCount * progression::kMaxManagers;
constexpr engine::Color3B kNotchColour{90, 118, 168};
constexpr engine::Color3B kGroundTopColour{214, 152, 89};
constexpr engine::Color3B kGroundFillColour{132, 75, 25};
constexpr engine::Vec2 kLabelAnchor{0.5f, 0.6f};
constexpr engine::Vec2 kOilValueAnchor{0, 0.6f};
constexpr const char* kEyesOpen = "stats_worker_eyes.png";
// clang-format on

struct RowLook {
  const char* title;
  bool oil;  // followed by an oil icon
};

// clang-format off
constexpr RowLook kRows[StatsLayer::kRowCount] = {
    {"Oil On Hand",             true},
    {"Cash On Hand",            false},
    {"Lifetime Oil Production", true},
    {"Lifetime Cash Earnings",  false},
    {"Managers Hired",          false},
    {"Total Investors",         false},
    {"Play Time",               false},
};
// clang-format on

constexpr auto& U = screen::Unit;

// An alias for the function, not a stored size, so each Window() call asks again.
constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// Cash with its sign: a negative amount reads "-1.234", never as a huge unsigned number.
std::string CashText(int cash) {
  char buffer[32];
  GameManagerBase::FormatSignedScoreText(cash, buffer, sizeof buffer);
  return buffer;
}

// Two 32-bit numbers of at most 11 characters, the slash and the end mark need 24 bytes, so 32
// hold any pair.
std::string CountText(int count, int of) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%i/%i", count, of);
  return buffer;
}

// Takes the pointer by reference so that the caller's own field becomes null. Null is accepted, as
// rows without an oil icon need.
void Remove(auto*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

// Opacity drops to zero before the action starts, so the node isn't drawn solid first.
void FadeInFromNothing(engine::Node* node) {
  if (!node) return;
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(kEntranceSeconds));
}

}  // namespace

bool StatsLayer::init() {
  if (!OverlayLayer::init()) return false;
  titleLabel->setString("STATISTICS");
  SetTitleDescriptionVisible(false);
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  SetHeadSprite("head_bgline_stats.png", kZHead);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZNotch);
  return true;
}

// The share item goes into the list ahead of the base's items. Its position here is temporary:
// OnShow moves it above the window and lets it come to rest at kShareDropDY.
void StatsLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = Window();
  if (MyMenuItem* share =
          CreateShareMenuItem("Show some love and share stats",
                              {size.width / 2, size.height - (kShareButtonDY * U() + Inset())}, kZScreenMenu))
    items.push_back(share);
  OverlayLayer::CreateMenuItems(items);
}

// Gives "0" when there is no main layer or game manager, and for an unknown row.
std::string StatsLayer::GetStatisticText(int row) {
  MainLayer* main = GetMainLayer();
  GameManager* gm = GameManager::Instance();
  if (!main || !gm) return "0";
  switch (row) {
    case kRowOil:
      return gm->FormatCashTextShortWithPostfix(&main->Oil);
    case kRowCash:
      return CashText(main->Cash);
    case kRowLifetimeOil:
      return gm->FormatCashTextShortWithPostfix(&main->LifetimeOilEarnings);
    case kRowLifetimeCash:
      return CashText(main->LifetimeCashEarnings);
    case kRowManagers: {
      // Adds up the managers of every platform kind: 3 of one kind and 1 of another make 4, shown
      // against the maximum for all kinds together.
      int hired = 0;
      for (int kind = 0; kind < kPlatformKindCount; ++kind) hired += main->GetManagersCount(kind);
      return CountText(hired, kManagersOfAllKinds);
    }
    case kRowInvestors: {
      int bought = 0;
      for (int i = 0; i < progression::kInvestors; ++i) bought += main->IsInvestorPurchased(i) ? 1 : 0;
      return CountText(bought, progression::kInvestors);
    }
    case kRowPlayTime: {
      char buffer[64];
      // The start time must come from the same clock as the current time, as the text is their
      // plain difference.
      GameManagerBase::FormatTimeText2(gm->GetTimeIntervalSinceOSRefDate() - main->getPlayTimeStartTime(),
                                       buffer, sizeof buffer, false);
      return buffer;
    }
    default:
      return "0";
  }
}

// Does nothing for a row out of range or without a label, as before OnShow or after OnHide. An oil
// row is centred again because new text changes its width.
void StatsLayer::WriteValue(int row) {
  if (!InRange(row) || !values_[row]) return;
  values_[row]->setString(GetStatisticText(row));
  if (kRows[row].oil) CentreOilValue(row);
}

// Half the group's width goes to each side of the title's x. With a unit of 1, a value 140 wide,
// the gap of 10 and an icon 70 wide make 220, so half is 110: around x 440 the value spans 330 to
// 470 and the icon 480 to 550. This relies on the value being anchored at its left edge and the
// icon at its right.
void StatsLayer::CentreOilValue(int row) {
  engine::Label* value = values_[row];
  engine::Sprite* icon = oilIcons_[row];
  engine::Label* title = titles_[row];
  if (!value || !icon || !title) return;
  const float half = 0.5f * (value->getContentSize().width * value->getScaleX() + kOilIconGap * U() +
                             icon->getContentSize().width * icon->getScale());
  value->setPositionX(title->getPositionX() - half);
  icon->setPositionX(title->getPositionX() + half);
}

void StatsLayer::UpdatePlayTimeLabel() {
  if (values_[kRowPlayTime]) values_[kRowPlayTime]->setString(GetStatisticText(kRowPlayTime));
}

// Creates new nodes without looking for old ones. OnHide must run between two calls, or the
// earlier nodes would stay on the layer with no pointer left to remove them.
void StatsLayer::OnShow() {
  // 1. The base (which also starts the frame clock).
  OverlayLayer::OnShow();
  const engine::Size size = Window();
  const float u = U();
  const float inset = Inset();

  // 2. and 3. The share button drops in from above the top edge.
  if (shareMenuItem) {
    SetShareMenuItemVisible(true);
    // Half its own height above the top edge, so the button starts just out of sight.
    SetShareMenuItemPosition({size.width / 2, size.height + shareMenuItem->getContentSize().height / 2});
    RunShareMenuItemAction(engine::EaseElasticOut::create(
        engine::MoveTo::create(kShareDropSeconds, {size.width / 2, size.height - (kShareDropDY * u + inset)}),
        kElasticPeriod));
  }
  UpdateShareMenuItem(true, true, true);

  // 4. The plaques with their titles, values and the oil rows' icons.
  for (int i = 0; i < kRowCount; ++i) {
    // Rows run downwards from 560 units above the middle to 640 below it. The last value sits at
    // 740 below, just above the ground at 782.
    const float y = size.height / 2 + kFirstRowDY * u - kRowSpacing * u * i;
    const engine::Vec2 at{kHeaderX * u, y};
    const engine::Vec2 valueAt{at.x, y + kValueDY * u};
    headers_[i] = engine::Sprite::create("stats_header.png");
    if (headers_[i]) {
      headers_[i]->setPosition(at);
      addChild(headers_[i], kZHeaders);
    }
    titles_[i] = engine::Label::create(style::kFontSmall, kRows[i].title, engine::Label::Alignment::Left);
    if (titles_[i]) {
      titles_[i]->setPosition(at);
      titles_[i]->setScale(kLabelScale);
      titles_[i]->setAnchorPoint(kLabelAnchor);
      addChild(titles_[i], kZLabels);
    }
    // The "0" is a placeholder: step 5 replaces it in the first six rows, the first visible update
    // in the play time row.
    values_[i] = engine::Label::create(style::kFontSmall, "0", engine::Label::Alignment::Left);
    if (values_[i]) {
      values_[i]->setPosition(valueAt);
      values_[i]->setScale(kLabelScale);
      // CentreOilValue places an oil value by its left edge; the other values are centred under
      // their titles.
      values_[i]->setAnchorPoint(kRows[i].oil ? kOilValueAnchor : kLabelAnchor);
      addChild(values_[i], kZLabels);
    }
    if (!kRows[i].oil) continue;
    oilIcons_[i] = engine::Sprite::create("icon_oil.pvr");
    if (!oilIcons_[i]) continue;
    oilIcons_[i]->setPosition(valueAt);
    oilIcons_[i]->setScale(kLabelScale);
    oilIcons_[i]->setAnchorPoint({1, 0.5f});
    oilIcons_[i]->setColor(style::kOilYellow);
    addChild(oilIcons_[i], kZLabels);
  }

  // 5. The figures of rows 0 to 5 (the play time is written every frame).
  for (int i = 0; i < kRowPlayTime; ++i) WriteValue(i);

  // 6. The ground: a light top strip and the darker fill below it down to the bottom edge.
  groundTop_ = MakeSolid(kGroundTopColour, {size.width, kGroundTopHeight * u});
  if (groundTop_) {
    groundTop_->setAnchorPoint({0.5f, 1});
    groundTop_->setPosition({size.width / 2, size.height / 2 + kGroundDY * u});
    addChild(groundTop_, kZGround);
    // With y counted from the bottom edge, the strip's lower edge is also the height left to fill.
    // If the middle is at 1000 and the unit is 1, the strip's top is at 218 and the fill is 182
    // high.
    const float bottom = groundTop_->getPositionY() - groundTop_->getContentSize().height;
    groundFill_ = MakeSolid(kGroundFillColour, {size.width, bottom});
    if (groundFill_) {
      groundFill_->setAnchorPoint({0.5f, 1});
      groundFill_->setPosition({size.width / 2, bottom});
      addChild(groundFill_, kZGround);
    }
  }

  // 7. and 8. The worker standing on the ground, and his eyes; both pop in.
  const float groundY = groundTop_ ? groundTop_->getPositionY() : size.height / 2 + kGroundDY * u;
  worker_ = engine::Sprite::create("stats_worker.png");
  if (worker_) {
    // Anchored at the foot, the worker grows upwards from the ground as he scales in.
    worker_->setAnchorPoint({0.5f, 0});
    worker_->setPosition({kWorkerX * u, groundY});
    addChild(worker_, kZWorker);
    workerEyes_ = engine::Sprite::create(kEyesOpen);
    if (workerEyes_) {
      // The eyes are a child of the layer, not of the worker, so they need his position added and
      // their own copy of the scaling action.
      workerEyes_->setPosition(worker_->getPosition() + engine::Vec2{kEyesOffset.x * u, kEyesOffset.y * u});
      addChild(workerEyes_, kZLabels);
    }
    engine::ActionInterval* grow =
        engine::EaseBackOut::create(engine::ScaleTo::create(kEntranceSeconds, 1.0f));
    worker_->setScale(0);
    worker_->runAction(grow);
    if (workerEyes_) {
      workerEyes_->setScale(0);
      workerEyes_->runAction(grow->clone());
    }
  }

  // 9. The blink, kept for the whole visit.
  blink_ = engine::Animate::create(engine::Animation::createWithFiles(
      {"stats_worker_eyes_b1.png", "stats_worker_eyes_b2.png", "stats_worker_eyes_b1.png"},
      kBlinkFrameSeconds));
  blinkCountdown_ = kFirstBlink;
  eyesRestored_ = false;

  // 10. The texts and the icons fade in.
  for (int i = 0; i < kRowCount; ++i) {
    FadeInFromNothing(titles_[i]);
    FadeInFromNothing(values_[i]);
    FadeInFromNothing(oilIcons_[i]);
  }

  // 11. The plaques slide in from the left edge to rest at their x.
  if (headers_[0]) {
    // From half a width left of the edge to the resting x: a half width of 400 and an x of 440
    // give 840. The distance is taken from the first plaque and fits the others because they use
    // the same picture.
    const float travel = GetSpriteHalfWidth(headers_[0]) + kHeaderX * u;
    engine::ActionInterval* slide = engine::MoveBy::create(kHeaderSlideSeconds, {travel, 0});
    for (int i = 0; i < kRowCount; ++i) {
      if (!headers_[i]) continue;
      headers_[i]->setPositionX(-GetSpriteHalfWidth(headers_[i]));
      headers_[i]->runAction(i == 0 ? slide : slide->clone());
    }
  }

  // 12. One more viewing.
  if (MainLayer* main = GetMainLayer()) main->IncrementTask(task::kViewStats, 1);
}

void StatsLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (!isVisible()) return;
  blinkCountdown_ -= dt;
  if (blinkCountdown_ <= 0) {
    // Scales the random number to between 0 and 1, so the next blink comes after 2 to 2.5 seconds;
    // 0.5 gives 2.25.
    const float r = static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
    blinkCountdown_ = kBlinkInterval + kBlinkSpread * r;
    eyesRestored_ = false;
    // The same action is run again for each blink. Its three frames last 0.15 seconds, so it has
    // ended well before the next one is due.
    if (workerEyes_ && blink_) workerEyes_->runAction(blink_.get());
  }
  // The open eyes come back once a blink (or the opening scale-in) is over.
  if (workerEyes_ && workerEyes_->getNumberOfRunningActions() == 0 && !eyesRestored_) {
    // The flag limits the texture change to once per blink instead of every frame. It's needed
    // because the blink's last frame isn't the open eyes.
    eyesRestored_ = true;
    workerEyes_->setTexture(kEyesOpen);
  }
  UpdatePlayTimeLabel();
}

void StatsLayer::MenuCallback(engine::Node* sender) {
  // Holds a reference so that the layer outlives this call even if the handling below drops it.
  engine::RefPtr<StatsLayer> keep(this);
  MainLayer* main = GetMainLayer();
  GameManager* gm = GameManager::Instance();
  if (IsButtonSender(sender) && sender->getTag() == kTagShare && !IsNotEnoughCashDialogVisible() &&
      CanHandleMenuEvents() && main && gm) {
    // Reads the figures at the moment of the tap, so the message can be newer than the labels,
    // which were written earlier.
    CaptureScreenAndShare("I produced " + gm->FormatCashTextShortWithPostfix(&main->LifetimeOilEarnings) +
                              " barrels of oil in Gushmore and earned " +
                              CashText(main->LifetimeCashEarnings) + " cash! #gushmore",
                          "Gushmore", false);
  }
  OverlayLayer::MenuCallback(sender);
}

void StatsLayer::OnSocialShareDone(int result) {
  // A share can finish after the screen was left; then neither the base nor the tasks hear of it.
  if (!isVisible()) return;
  OverlayLayer::OnSocialShareDone(result);
  // Only a result of 0 counts as a share that went out.
  if (result != 0) return;
  if (MainLayer* main = GetMainLayer())
    for (int id : task::kShareStats) main->IncrementTask(id, 1);
  // The sharing reward may have added cash.
  WriteValue(kRowCash);
  // Both cash rows are rewritten last, after the base handler and the task steps have run.
  WriteValue(kRowLifetimeCash);
}

void StatsLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Workplace);
}

void StatsLayer::OnHide() {
  OverlayLayer::OnHide();
  for (int i = 0; i < kRowCount; ++i) {
    Remove(headers_[i]);
    Remove(titles_[i]);
    Remove(values_[i]);
    Remove(oilIcons_[i]);
  }
  Remove(groundTop_);
  Remove(groundFill_);
  Remove(worker_);
  Remove(workerEyes_);
  // Released before the textures are freed, since the animation's frames hold on to their
  // pictures, just as the sprites removed above did.
  blink_ = nullptr;
  // The plaques and the worker are large pictures.
  screens::FreeUnusedTextures();
}

// Registers a way to make the screen, not the screen itself; no layer exists until the function is
// called.
void RegisterStatsLayer() {
  GameManager::RegisterScreen(MenuLayerId::Stats, [] { return StatsLayer::create(); });
}
