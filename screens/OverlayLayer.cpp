// The full-page screen's head: title and description, back and home, cash and XP below the head,
// and the page counter of screens that swipe.
#include <cstdio>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "screens/FullscreenLayer.h"

namespace {

// From the top of the window (plus the inset): the head's middle line and its description line.
constexpr float kHeadMiddleDY = 84;
// Both distances get the top inset added before they are taken from the window's height. With a
// 2048-point window and no inset the head's middle is at y = 1964 and the description at 1924; an
// inset of 40 lowers both by 40.
constexpr float kDescriptionDY = 124;
constexpr float kBackX = 54;
constexpr float kHomeFromRight = 72;
constexpr float kRowMargin = 18;  // cash icon from the left, XP icon from the right
constexpr float kPagesFromRight = 22;
constexpr float kXPLabelFromRight = 118;
constexpr float kCashLabelGap = 10;
constexpr float kPageLabelsAlignedDY = 230;
constexpr float kHeadItemScale = 1.2f;
constexpr float kHeadItemPressedScale = 1.1f;
constexpr float kCounterScale = 0.8f;
constexpr float kCounterPopScale = 1.4f;
constexpr float kCounterShrinkPerSecond = 0.7f;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// The anchor decides which edge holds still when the text changes: x = 0 lets the label grow to
// the right, 1 to the left, 0.5 both ways. Returns null when the label can't be made, which init
// turns into its own failure.
engine::Label* SmallLabel(const char* text, engine::Vec2 position, float scale, engine::Vec2 anchor) {
  engine::Label* label = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Left);
  if (!label) return nullptr;
  label->setPosition(position);
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  return label;
}

// The content size is unscaled, so the scale has to be multiplied in to get the width on screen. A
// missing node counts as 0 wide.
float ScaledWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0;
}

// Does nothing once the label is back at the resting scale. The last step is clamped, so a long
// frame can't leave the label smaller than 0.8.
void ShrinkCounter(engine::Label* label, float dt) {
  if (!label || label->getScale() <= kCounterScale) return;
  const float scale = label->getScale() - kCounterShrinkPerSecond * dt;
  label->setScale(scale < kCounterScale ? kCounterScale : scale);
}

}  // namespace

// Builds the labels and icons once, with placeholder texts that OnShow and the Update methods
// replace. A label or icon that can't be created makes init fail, yet the methods below still test
// their pointers before use.
bool OverlayLayer::init() {
  if (!FullscreenLayer::init()) return false;
  const engine::Size size = Window();
  const float inset = Inset();
  iPhoneXHeadSprite = nullptr;
  // Only the pointer is cleared, so SetHeadSprite has to be called after this init, as
  // SettingsLayer::init does.
  headSprite = nullptr;
  titleLabel =
      SmallLabel("TITLE", {size.width / 2, size.height - (kHeadMiddleDY + inset)}, 0.9f, {0.5f, 0.6f});
  descriptionLabel =
      SmallLabel("description", {size.width / 2, size.height - (kDescriptionDY + inset)}, 0.6f, {0.5f, 0.6f});
  if (!titleLabel || !descriptionLabel) return false;
  addChild(titleLabel, kZScreenMenu);
  addChild(descriptionLabel, kZScreenMenu);
  pageLabelAlign = 2;

  const float rowY = GetHUDBelowHeadPositionY();
  pagesLabel = SmallLabel("1/10", {size.width - kPagesFromRight, rowY}, 0.8f, {1, 0.6f});
  if (!pagesLabel) return false;
  // Anchored by its right edge to the left edge of the number, so the two read as one text ending
  // 22 points from the window's right side.
  pagesTextLabel =
      SmallLabel("Page: ", {pagesLabel->getPositionX() - ScaledWidth(pagesLabel), rowY}, 0.8f, {1, 0.6f});
  if (!pagesTextLabel) return false;
  addChild(pagesLabel, kZPageLabels);
  addChild(pagesTextLabel, kZPageLabels);

  headCashIcon = engine::Sprite::create("icon_cash.pvr");
  headXPIcon = engine::Sprite::create("icon_xp.png");
  if (!headCashIcon || !headXPIcon) return false;
  // Sprites are placed by their centre, hence the half width: an icon 60 wide has its centre at 18
  // + 30 = 48, and the cash label starts at 48 + 30 + 10 = 88.
  headCashIcon->setPosition({kRowMargin + GetSpriteHalfWidth(headCashIcon), rowY});
  addChild(headCashIcon, kZCashRow);
  headCashLabel =
      SmallLabel("0", {headCashIcon->getPositionX() + GetSpriteHalfWidth(headCashIcon) + kCashLabelGap, rowY},
                 0.8f, {0, 0.6f});
  headXPIcon->setPosition({size.width - (kRowMargin + GetSpriteHalfWidth(headXPIcon)), rowY});
  addChild(headXPIcon, kZCashRow);
  // The right edge is fixed 118 points from the window's side, so a longer number grows to the
  // left, away from the XP icon.
  headXPLabel = SmallLabel("0", {size.width - kXPLabelFromRight, rowY}, 0.8f, {1, 0.6f});
  if (!headCashLabel || !headXPLabel) return false;
  addChild(headCashLabel, kZCashRow);
  addChild(headXPLabel, kZCashRow);
  return true;
}

// Both items sit on the head's middle line. Their pointers are kept besides being put in the list,
// because update rescales them and SetHomeMenuItemVisible hides one of them.
void OverlayLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = Window();
  const float y = size.height - (kHeadMiddleDY + Inset());
  backMenuItem = MakeItem("icon_back.pvr", "icon_back.pvr", "", kTagBack, {kBackX, y});
  homeMenuItem = MakeItem("icon_home.pvr", "icon_home.pvr", "", kTagHome, {size.width - kHomeFromRight, y});
  items.push_back(backMenuItem);
  items.push_back(homeMenuItem);
}

// Replaces the head picture, so it may be called again. The picture is stretched in width only, to
// span the window, and hangs from its top left corner just below the inset. If it can't be loaded,
// headSprite stays null and IsTouchInSwipeRegion then accepts touches everywhere.
void OverlayLayer::SetHeadSprite(const std::string& picture, int z) {
  if (headSprite) headSprite->removeFromParent();
  headSprite = engine::Sprite::create(picture);
  if (!headSprite) return;
  const engine::Size size = Window();
  headSprite->setScaleX(size.width / headSprite->getContentSize().width);
  headSprite->setAnchorPoint({0, 1});
  headSprite->setPosition({0, size.height - Inset()});
  addChild(headSprite, z);
}

void OverlayLayer::OnShow() {
  FullscreenLayer::OnShow();
  scheduleUpdate();
  // Whether the page counter shows is decided anew at each showing, so a visibility set before
  // this call is overwritten.
  const bool pages = IsSwipePagesOn();
  SetPagesLabelVisible(pages);
  SetPagesTextLabelVisible(pages);
  if (pages) UpdatePagesLabel();
  // Hidden counters are skipped and keep their old text. A screen that makes one visible later has
  // to call UpdateCash or UpdateXP itself.
  if (headCashLabel && headCashLabel->isVisible()) UpdateCash(false);
  if (headXPLabel && headXPLabel->isVisible()) UpdateXP(false);
}

void OverlayLayer::OnHide() { FullscreenLayer::OnHide(); }

void OverlayLayer::update(float dt) {
  // The scale is written every frame, so one set elsewhere on these two items won't last.
  if (homeMenuItem)
    homeMenuItem->setScale(homeMenuItem->isSelected() ? kHeadItemPressedScale : kHeadItemScale);
  if (backMenuItem)
    backMenuItem->setScale(backMenuItem->isSelected() ? kHeadItemPressedScale : kHeadItemScale);
  ShrinkCounter(headCashLabel, dt);
  ShrinkCounter(headXPLabel, dt);
  FullscreenLayer::update(dt);
}

void OverlayLayer::MenuCallback(engine::Node* sender) {
  // OnHome may hide this screen and drop its owner's reference, while the base's callback still
  // has to run on it afterwards.
  engine::RefPtr<OverlayLayer> keep(this);
  // Home is ignored while either dialog is up or while the screen refuses to hide. The cast also
  // stops a null sender before its tag is read.
  if (!IsNotEnoughCashDialogVisible() && !IsLockedDialogVisible() && dynamic_cast<MyMenuItem*>(sender) &&
      sender->getTag() == kTagHome && CanHide())
    OnHome();
  FullscreenLayer::MenuCallback(sender);
}

void OverlayLayer::OnHome() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  // Hides only when this screen is the overlay on show, so a late press can't close another one.
  if (menus && menus->GetVisibleOverlayMenu() == this) menus->HideOverlayMenu(false);
}

// Writes "current/total" and then moves the labels, as the text's width may have changed, for
// instance from "9/10" to "10/10".
void OverlayLayer::UpdatePagesLabel() {
  if (!pagesLabel || !pagesTextLabel) return;
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", GetCurrentPage(), GetPageCount());
  pagesLabel->setString(text);
  const float w = Window().width;
  // Centres the pair as a whole: with widths of 60 and 100 and the gap of 10, total is 170, so the
  // outer edges lie 85 points either side of the middle. This relies on the anchors
  // SetPageLabelAlign(1) sets.
  if (pageLabelAlign == 1) {
    const float total = ScaledWidth(pagesLabel) + kCashLabelGap + ScaledWidth(pagesTextLabel);
    pagesTextLabel->setPositionX(w / 2 - total / 2);
    pagesLabel->setPositionX(w / 2 + total / 2);
  } else if (pageLabelAlign == 2) {
    pagesTextLabel->setPositionX(pagesLabel->getPositionX() - ScaledWidth(pagesLabel));
  }
}

// Mode 1 centres the pair and mode 2 puts it at the right; another value leaves the labels where
// they are. Mode 1 sets only the anchors here, and the positions follow at the next
// UpdatePagesLabel.
void OverlayLayer::SetPageLabelAlign(int align) {
  pageLabelAlign = align;
  if (!pagesLabel || !pagesTextLabel) return;
  if (align == 1) {
    pagesLabel->setAnchorPoint({1, 0.6f});
    pagesTextLabel->setAnchorPoint({0, 0.6f});
  } else if (align == 2) {
    const engine::Size size = Window();
    const float y = size.height - (kPageLabelsAlignedDY + Inset());
    pagesLabel->setPosition({size.width - kPagesFromRight, y});
    pagesLabel->setAnchorPoint({1, 0.6f});
    pagesTextLabel->setPosition({pagesLabel->getPositionX() - ScaledWidth(pagesLabel), y});
    pagesTextLabel->setAnchorPoint({1, 0.6f});
  }
}

// Leaves the old text when there is no main layer. With pop the label jumps to 1.4 and update
// shrinks it back.
void OverlayLayer::UpdateCash(bool pop) {
  MainLayer* main = GetMainLayer();
  if (!headCashLabel || !main) return;
  char text[32];
  std::snprintf(text, sizeof text, " %i", main->Cash);
  headCashLabel->setString(text);
  if (pop) headCashLabel->setScale(kCounterPopScale);
}

void OverlayLayer::UpdateXP(bool pop) {
  MainLayer* main = GetMainLayer();
  if (!headXPLabel || !main) return;
  char text[32];
  std::snprintf(text, sizeof text, "%i", main->getXP());
  headXPLabel->setString(text);
  if (pop) headXPLabel->setScale(kCounterPopScale);
}

void OverlayLayer::SetPagesTextLabelVisible(bool visible) {
  if (pagesTextLabel) pagesTextLabel->setVisible(visible);
}
void OverlayLayer::SetPagesLabelVisible(bool visible) {
  if (pagesLabel) pagesLabel->setVisible(visible);
}
void OverlayLayer::SetCashInfoVisible(bool visible) {
  if (headCashIcon) headCashIcon->setVisible(visible);
  if (headCashLabel) headCashLabel->setVisible(visible);
}
void OverlayLayer::SetXPInfoVisible(bool visible) {
  if (headXPIcon) headXPIcon->setVisible(visible);
  if (headXPLabel) headXPLabel->setVisible(visible);
}
void OverlayLayer::SetHomeMenuItemVisible(bool visible) {
  if (homeMenuItem) homeMenuItem->setVisible(visible);
}
void OverlayLayer::SetTitleDescriptionVisible(bool visible) {
  if (descriptionLabel) descriptionLabel->setVisible(visible);
  // Without a description the title sits about centred on the head's line; with one, the lower
  // anchor lifts it to make room.
  if (titleLabel) titleLabel->setAnchorPoint(visible ? engine::Vec2{0.5f, 0.2f} : engine::Vec2{0.5f, 0.6f});
}

// Fills the strip above the head picture, which starts below the inset. Call it once per screen:
// it doesn't take down an earlier strip as SetHeadSprite does.
void OverlayLayer::CreateiPhoneXHeadSprite(engine::Color3B colour, int z) {
  const engine::Size size = Window();
  iPhoneXHeadSprite = MakeSolid(colour, {size.width, Inset()});
  if (!iPhoneXHeadSprite) return;
  iPhoneXHeadSprite->setAnchorPoint({0, 1});
  iPhoneXHeadSprite->setPosition({0, size.height});
  addChild(iPhoneXHeadSprite, z);
}

// Touches on the head don't start a page swipe; without a head picture the whole window counts.
bool OverlayLayer::IsTouchInSwipeRegion(engine::Touch* touch) {
  return !(headSprite && GameManagerBase::IsPointInSprite(touch->location, headSprite, true, false));
}

bool OverlayLayer::HandleTouchesForSwipePages(engine::Touch* /*touch*/) {
  return !(dimBackground && dimBackground->isVisible());
}

void OverlayLayer::OnPageScrollEnded() {
  // A scroll that ends without a page change stays silent.
  if (IsPageChanged()) PlaySound("page_swiped");
  FullscreenLayer::OnPageScrollEnded();
}

void OverlayLayer::ShowNotEnoughCashDialog() {
  // The swipe's touch is let go before the dialog comes up; ShowLockedDialog keeps the same order.
  ReleaseSwipeTouch();
  FullscreenLayer::ShowNotEnoughCashDialog();
}

void OverlayLayer::ShowLockedDialog(const std::string& text) {
  ReleaseSwipeTouch();
  FullscreenLayer::ShowLockedDialog(text);
}
