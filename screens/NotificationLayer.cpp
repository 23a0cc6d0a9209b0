// The centred popup's frame: its close item and the cash line that pops when the popup pays.
#include <cstdio>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "screens/FullscreenLayer.h"

namespace {

constexpr float kCashLineFromRight = 20;
constexpr float kCashLineDY = 46;  // from the top, plus the inset
constexpr float kCashLineScale = 0.7f;
constexpr float kCashLinePopScale = 1.4f;
// From the pop scale of 1.4 back to 0.7 takes one second.
constexpr float kCashLineShrinkPerSecond = 0.7f;
constexpr engine::Color3B kCashGreen = style::kLightGreen;
constexpr float kBackX = 26;
constexpr float kBackTop = 22;

constexpr auto& Inset = screen::TopInset;

}  // namespace

bool NotificationLayer::init() {
  if (!FullscreenLayer::init()) return false;
  showCashLine = true;
  const engine::Size size = engine::Window::shared().visibleSize();
  const float y = size.height - (kCashLineDY + Inset());
  cashLineLabel = engine::Label::create(style::kFontSmall, "0", engine::Label::Alignment::Left);
  cashLineIcon = engine::Sprite::create("icon_cash.pvr");
  if (!cashLineLabel || !cashLineIcon) return false;
  cashLineLabel->setPosition({size.width - kCashLineFromRight, y});
  cashLineLabel->setScale(kCashLineScale);
  // Anchored at its right end, the text grows leftwards as figures or scale increase, and its
  // right edge stays 20 from the window's edge.
  cashLineLabel->setAnchorPoint({1, 0.55f});
  cashLineLabel->setColor(kCashGreen);
  addChild(cashLineLabel, kZPageLabels);
  // This x is provisional; PlaceCashLineIcon moves the icon beside the text once the figure is
  // known.
  cashLineIcon->setPosition({size.width / 2, y});
  addChild(cashLineIcon, kZPageLabels);
  return true;
}

void NotificationLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  // The close item sounds only through the base's tap handling.
  backMenuItem = MakeItem("btn_back_normal.png", "btn_back_selected.png", "", kTagBack, {}, false);
  if (!backMenuItem) return;
  const engine::Size size = engine::Window::shared().visibleSize();
  backMenuItem->setPosition({kBackX + GetSpriteHalfWidth(backMenuItem),
                             size.height - (GetSpriteHalfHeight(backMenuItem) + kBackTop + Inset())});
  items.push_back(backMenuItem);
}

void NotificationLayer::OnShow() {
  FullscreenLayer::OnShow();
  if (cashLineLabel) cashLineLabel->setVisible(showCashLine);
  if (cashLineIcon) cashLineIcon->setVisible(showCashLine);
  if (showCashLine) {
    // Ends a pop left unfinished by an earlier showing.
    cashLineLabel->setScale(kCashLineScale);
    UpdateCash(false, false);
  }
}

// The content size is unscaled, hence the multiplication. With the label at x 700, a width of 200
// at scale 0.7 and an icon half width of 20, the icon goes to 700 - (140 + 20) = 540.
void NotificationLayer::PlaceCashLineIcon() {
  if (!cashLineLabel || !cashLineIcon) return;
  cashLineIcon->setPositionX(cashLineLabel->getPositionX() -
                             (cashLineLabel->getContentSize().width * cashLineLabel->getScaleX() +
                              GetSpriteHalfWidth(cashLineIcon)));
}

// Text and scale must both be set before the icon is placed, as its position depends on each. The
// leading space in the text keeps the figure off the icon. Without a main layer nothing changes
// and no sound plays.
void NotificationLayer::UpdateCash(bool pop, bool playSound) {
  MainLayer* main = GetMainLayer();
  if (!cashLineLabel || !main) return;
  char text[32];
  std::snprintf(text, sizeof text, " %i", main->Cash);
  cashLineLabel->setString(text);
  if (pop) cashLineLabel->setScale(kCashLinePopScale);
  PlaceCashLineIcon();
  if (playSound) PlaySound("cash_add");
}

// Shrinks a popped cash line back to its normal scale, stopping exactly there: a step of 0.1 s
// takes 1.4 to 1.33. The icon is placed again each time because the text's width changes with the
// scale.
void NotificationLayer::update(float dt) {
  FullscreenLayer::update(dt);
  if (!cashLineLabel || cashLineLabel->getScale() <= kCashLineScale) return;
  const float scale = cashLineLabel->getScale() - kCashLineShrinkPerSecond * dt;
  cashLineLabel->setScale(scale < kCashLineScale ? kCashLineScale : scale);
  PlaceCashLineIcon();
}

void NotificationLayer::OnSocialShareDone(int result) {
  if (!isVisible()) return;
  MainLayer* main = GetMainLayer();
  // Asked before the base handles the result, so that the answer describes the state before the
  // share was processed. The line then pops only for result 0 with a reward due.
  const bool rewardDue = main && main->CanRewardSharing();
  FullscreenLayer::OnSocialShareDone(result);
  if (result == 0 && showCashLine && rewardDue) UpdateCash(true, false);
}
