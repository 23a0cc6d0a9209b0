/*
 * Builds the head of the main screen, with its counters, tap bar, side buttons and alerts, and
 * animates it frame by frame. Build must run first; it creates the nodes in batches because later
 * places depend on the sizes of earlier nodes. After that the owner pushes values in through the
 * setters and calls the Frame methods with the elapsed time or current amounts. Much of the
 * animation state is read back from the nodes themselves: visible, at scale zero and with no
 * running action means that a shrink has finished and the node can be hidden. Most methods
 * tolerate missing nodes.
 */
#include "game/MainHead.h"

#include <cmath>
#include <cstdio>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/CommonLayer.h"
#include "framework/GameManagerBase.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/NodeBuilder.h"
#include "game/StockMarket.h"

using layout::Box;
using layout::Picture;
using layout::Text;

namespace {

using H = MainHead;

// clang-format off
constexpr engine::Color3B kCashColour = style::kLightGreen;
constexpr engine::Color3B kTapColour{0, 221, 255};
constexpr engine::Color3B kTrackColour{50, 54, 82};
constexpr engine::Color3B kSeparatorColour{30, 33, 51};
constexpr engine::Vec2 kLabelAnchor{0.5f, 0.6f};
constexpr engine::Vec2 kCounterAnchor{1.0f, 0.6f};
constexpr engine::Vec2 kTopLeft{0, 1};
constexpr engine::Vec2 kMiddleLeft{0, 0.5f};
constexpr engine::Vec2 kTopMiddle{0.5f, 1};
constexpr engine::Vec2 kTapLevelAnchor{0.5f, 0.65f};
// Drawing order within the head: plates and buttons at the back, then icons and counters, then the
// texts and the tap fill that must cover those.
constexpr int kZBack = 45, kZFront = 46, kZTop = 47;
constexpr float kCounterScale = 0.8f;
// Lengths here are in design units; Build multiplies them by the scale unit factor.
constexpr float kSeparatorX = 180, kSecondSeparatorX = 1020, kSeparatorWidth = 12, kSeparatorHeight = 80;
constexpr float kCounterGap = 18;
constexpr float kPackageX = 260, kPackageScale = 0.3f;
constexpr float kTapStripHeight = 20, kTapBarHeight = 12;
constexpr float kTapPanelX = 350;
constexpr float kSideButtonX = 100, kFirstSideButtonBelowTop = 230, kSideButtonStep = 200;
// The badge sits at 0.6 of the button's half size from its centre, so it overlaps the button's
// corner instead of hanging off it.
constexpr float kBadgeShare = 0.6f, kBadgeScale = 0.5f, kBadgeLabelScale = 0.7f;
constexpr float kCountBelowButton = 64, kFriendsCountRight = 40, kCountScale = 0.6f;
constexpr float kAlertBelowTop = 220, kAlertSideOffset = 110, kAlertLabelScale = 0.7f, kAlertTime = 0.3f;
constexpr float kBlink = 0.4f, kMarkTime = 0.4f;
constexpr int kPackageBlinks = 10;
constexpr float kMarkerSpeed = 2000;
// clang-format on

// The places the rows stand at, worked out from the window and the nodes made before them.
enum Origin : int {
  // These index the array of places in Build. An entry has to be filled before the batch that uses
  // it is built; until then it is the point (0, 0).
  kAtHeadTop,
  kAtNotch,
  kAtHeadMiddle,
  kAtOil,
  kAtCash,
  kAtHeadBottom,
  kAtTapPanel,
  kAtInvestors,
  kAtWorkplace,
  kAtBadge,
  kAtFriends,
  kAtStock,
  kAtMiddleTop,
  kAtCapacityCount,
  kAtRebuildCount,
  // Sizes the array of places, so it must stay last.
  kOriginCount
};

// clang-format off
constexpr layout::NodeRow<H> kBarNodes[] = {
    Picture(&H::bar, "head_bgline_main.pvr").At(kAtHeadTop).Anchor(kTopLeft).Z(kZBack),
};
// Only under a notch; its size is the notch's.
constexpr layout::NodeRow<H> kNotchNodes[] = {
    Box(&H::notch, style::kInk, 0, 0).At(kAtNotch).Anchor(kTopLeft).Z(kZFront),
};
// The strips of the tap bar are the window's width; the builder gives them their height.
constexpr layout::NodeRow<H> kHeadNodes[] = {
    Box(&H::separatorLeft, kSeparatorColour, kSeparatorWidth, kSeparatorHeight).At(kAtHeadMiddle, kSeparatorX).Z(kZFront),
    Box(&H::separatorRight, kSeparatorColour, kSeparatorWidth, kSeparatorHeight).At(kAtHeadMiddle, kSecondSeparatorX).Z(kZFront),
    Text(&H::pagesLabel, "0/0", kCounterScale).At(kAtHeadMiddle, kSeparatorX / 2).Anchor(kLabelAnchor).Z(kZFront),
    Picture(&H::oilIcon, "icon_oil.pvr").At(kAtOil).Colour(style::kOilYellow).Z(kZFront),
    Text(&H::oilLabel, "0", kCounterScale).At(kAtOil).Anchor(kCounterAnchor).Colour(style::kOilYellow).Z(kZFront),
    Picture(&H::cashIcon, "icon_cash.pvr").At(kAtCash).Anchor(kMiddleLeft).Z(kZFront),
    Text(&H::cashLabel, "0", kCounterScale).At(kAtCash).Anchor(kCounterAnchor).Colour(kCashColour).Z(kZFront),
    Picture(&H::packageIndicator, "package_box.png").At(kAtHeadMiddle, kPackageX).Scale(kPackageScale).Z(kZBack).Hidden(),
    Box(&H::tapBarBack, style::kInk, 0, kTapStripHeight).At(kAtHeadBottom).Anchor(kTopLeft).Z(kZBack),
    Box(&H::tapBarTrack, kTrackColour, 0, kTapBarHeight).At(kAtHeadBottom, 0, -kTapStripHeight / 2).Anchor(kMiddleLeft).Z(kZFront),
    Box(&H::tapBarFill, kTapColour, 0, kTapBarHeight).At(kAtHeadBottom, 0, -kTapStripHeight / 2).Anchor(kMiddleLeft).Z(kZTop),
    Picture(&H::tapPanel, "hud_tapoil.png").At(kAtHeadBottom, kTapPanelX, -kTapStripHeight).Anchor(kTopMiddle).Z(kZBack),
    Picture(&H::tapIcon, "hud_tapoil_icon.png").At(kAtTapPanel, -52, -30).Z(kZFront),
    Text(&H::tapLevelLabel, "0", kCounterScale).At(kAtTapPanel, 36, -30).Anchor(kTapLevelAnchor).Colour(kTapColour).Z(kZTop),
    Picture(&H::tapLevelUpIcon, "hud_tapoil_levelup.png").Z(kZTop).Hidden(),
    Picture(&H::investorsButton, "hud_icon_investors.png").At(kAtInvestors).Tag(H::kTagInvestors).Z(kZBack),
    Picture(&H::workplaceButton, "hud_icon_workplace.png").At(kAtWorkplace).Tag(H::kTagNavigator).Z(kZBack),
};
// Beside the workplace button, by its size.
constexpr layout::NodeRow<H> kSideNodes[] = {
    Picture(&H::workplaceBadge, "ui_red_circle_icon.png").At(kAtBadge).Scale(kBadgeScale).Z(kZFront).Hidden(),
    Text(&H::workplaceBadgeLabel, "!", kBadgeLabelScale).At(kAtBadge).Anchor(kLabelAnchor).Z(kZTop).Hidden(),
    Picture(&H::friendsButton, "hud_icon_friends.png").At(kAtFriends).Tag(H::kTagFriends).Z(kZBack),
    Picture(&H::friendsCountBack, "hud_icon_friends_count.png").At(kAtFriends, kFriendsCountRight, -kCountBelowButton).Z(kZFront),
    Text(&H::friendsCountLabel, "+0", kCountScale).At(kAtFriends, kFriendsCountRight, -kCountBelowButton).Anchor(kLabelAnchor).Z(kZTop),
    Picture(&H::stockMarketButton, "hud_icon_stockmarket.png").At(kAtStock).Tag(H::kTagStockMarkets).Z(kZBack),
    Picture(&H::stockChangeBack, "hud_icon_stockmarket_change.png").At(kAtStock, 0, -kCountBelowButton).Z(kZFront),
    Text(&H::stockMarketLabel, "+0", kCountScale).At(kAtStock, 0, -kCountBelowButton).Anchor(kLabelAnchor).Z(kZTop),
    Picture(&H::capacityFullButton, "hud_icon_capacity_full.png").At(kAtMiddleTop, -kAlertSideOffset).Tag(H::kTagFullStacks).Z(kZBack).Hidden(),
    Picture(&H::rebuildButton, "hud_icon_rebuild.png").At(kAtMiddleTop, kAlertSideOffset).Tag(H::kTagRebuilds).Z(kZBack).Hidden(),
};
// Under the alert buttons, by their size.
constexpr layout::NodeRow<H> kAlertNodes[] = {
    Picture(&H::capacityFullCountBack, "hud_icon_rebuild_count.png").At(kAtCapacityCount).Z(kZBack).Hidden(),
    Text(&H::capacityFullCountLabel, "0", kAlertLabelScale).At(kAtCapacityCount).Anchor(kLabelAnchor).Z(kZFront).Hidden(),
    Picture(&H::rebuildCountBack, "hud_icon_rebuild_count.png").At(kAtRebuildCount).Z(kZBack).Hidden(),
    Text(&H::rebuildCountLabel, "0", kAlertLabelScale).At(kAtRebuildCount).Anchor(kLabelAnchor).Z(kZFront).Hidden(),
};
// clang-format on

float HalfWidth(const engine::Node* node) { return node ? CommonLayer::GetSpriteHalfWidth(node) : 0; }
// A missing node counts as having no size, which keeps the layout sums valid.
float HalfHeight(const engine::Node* node) { return node ? CommonLayer::GetSpriteHalfHeight(node) : 0; }

// Changes the box's texture rectangle and not its scale, so the height and any scale set by the
// builder stay as they are.
void SetWidth(engine::Sprite* box, float width) {
  if (!box) return;
  engine::Rect rect = box->getTextureRect();
  rect.size.width = width;
  box->setTextureRect(rect);
}

void SetX(engine::Node* node, float x) {
  if (node) node->setPositionX(x);
}

void PopIn(engine::Node* node, float scale) {
  if (!node) return;
  // A shrink still under way must be stopped, or it would go on pulling the scale to zero against
  // the new action.
  node->stopAllActions();
  node->setVisible(true);
  node->setScale(0);
  // The back easing overshoots the target scale a little before settling on it.
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kAlertTime, scale)));
}

// Leaves the node visible at scale zero. Hiding it is FrameAlerts' work, which recognises the end
// of the shrink by that very state.
void ShrinkAway(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kAlertTime, 0)));
}

void Hide(engine::Node* node) {
  if (node) node->setVisible(false);
}

}  // namespace

void MainHead::Build(engine::Node* layer) {
  // The bar is the first node made, so its presence means the head is already built and a second
  // call adds nothing.
  if (bar) return;
  const engine::Size size = engine::Window::shared().visibleSize();
  const float W = size.width, Ht = size.height;
  GameManager* gm = GameManager::Instance();
  // The notch height, 0 or 100, is used as it is, without the scale factor applied to the other
  // distances.
  const float dY = gm ? gm->GetContentDeltaY() : 0;
  const float u = sharedGameManager() ? sharedGameManager()->GetScaleUnitFactor() : 1;
  engine::Vec2 at[kOriginCount] = {};
  auto add = [layer](engine::Node* node, int z) { layer->addChild(node, z); };
  auto build = [&](const auto& rows) { layout::BuildNodes(*this, rows, {at, u}, add); };

  at[kAtHeadTop] = {0, Ht - dY};
  build(kBarNodes);
  // Stretches the bar sideways to the window's width. The test avoids dividing by zero for an
  // empty picture, and the height is untouched, so the sums below still hold.
  if (bar->getContentSize().width > 0) bar->setScaleX(W / bar->getContentSize().width);
  if (dY > 0) {
    at[kAtNotch] = {0, Ht};
    build(kNotchNodes);
    // The row gives the box no size; it fills the strip between the window's top and the bar.
    notch->setTextureRect(engine::Rect(0, 0, W, dY));
  }
  // The bar hangs from its top left corner, so its y is the head's upper edge. With a y of 1900
  // and a half height of 50, the middle is 1850 and the bottom 1800.
  const float headY = bar->getPositionY();
  const float middle = headY - HalfHeight(bar);
  const float bottom = headY - 2 * HalfHeight(bar);
  const float leftX = kSeparatorX * u, rightX = kSecondSeparatorX * u;
  at[kAtHeadMiddle] = {0, middle};
  // Centres of the two counter areas. At scale 1 in a window 1500 wide, the oil is centred at 180
  // + 840 / 2 = 600 and the cash at 1020 + 480 / 2 = 1260.
  at[kAtOil] = {leftX + (rightX - leftX) / 2, middle};
  at[kAtCash] = {rightX + (W - rightX) / 2, middle};
  at[kAtHeadBottom] = {0, bottom};
  at[kAtTapPanel] = {kTapPanelX * u, bottom - kTapStripHeight * u};
  // The side buttons go down in equal steps: without a notch at scale 1 their centres lie 230, 430
  // and 630 below the top.
  const engine::Vec2 investors(kSideButtonX * u, Ht - (dY + kFirstSideButtonBelowTop * u));
  const engine::Vec2 workplace(investors.x, investors.y - kSideButtonStep * u);
  const engine::Vec2 friends(workplace.x, workplace.y - kSideButtonStep * u);
  at[kAtInvestors] = investors;
  at[kAtWorkplace] = workplace;
  build(kHeadNodes);
  // The strips were made with zero width. The fill starts full and is narrowed by SetTapProgress.
  for (engine::Sprite* strip : {tapBarBack, tapBarTrack, tapBarFill}) SetWidth(strip, W);

  // This needs the workplace button's size, so it waits until that button exists. Y grows upwards,
  // so the subtraction puts the badge at the lower right.
  at[kAtBadge] = {workplace.x + kBadgeShare * HalfWidth(workplaceButton),
                  workplace.y - kBadgeShare * HalfHeight(workplaceButton)};
  at[kAtFriends] = friends;
  at[kAtStock] = {W - kSideButtonX * u, friends.y};
  // The height is only a placeholder: the alert buttons get their real one below, once their
  // picture size is known.
  at[kAtMiddleTop] = {W / 2, 0};
  build(kSideNodes);

  // Puts the buttons' upper edge, not their centre, at the fixed distance under the notch.
  const float alertY = Ht - (dY + kAlertBelowTop * u) - HalfHeight(capacityFullButton);
  capacityFullButton->setPositionY(alertY);
  rebuildButton->setPositionY(alertY);
  // The counts are centred on the lower edge of their buttons.
  at[kAtCapacityCount] = {W / 2 - kAlertSideOffset * u, alertY - HalfHeight(capacityFullButton)};
  at[kAtRebuildCount] = {W / 2 + kAlertSideOffset * u, alertY - HalfHeight(rebuildButton)};
  build(kAlertNodes);
}

void MainHead::FrameCounters(const BigNumber& oil, int cash) {
  // The text is rebuilt only when the amount differs from the one last drawn; countersShown_
  // forces the first drawing, when there is nothing to compare with.
  if (oilLabel && (!countersShown_ || shownOil_ != oil)) {
    int group = 0;
    FormatCashTextWithPostfix(oil, group, false, text_);
    // Groups 0 to 2 are shown without a postfix.
    if (group >= 3) text_ += GetPostfixAsText(group);
    oilLabel->setString(text_);
    shownOil_.Set(oil);
  }
  if (cashLabel && (!countersShown_ || shownCash_ != cash)) {
    char buffer[128];
    GameManagerBase::FormatSignedScoreText(cash, buffer, sizeof buffer);
    cashLabel->setString(buffer);
    shownCash_ = cash;
  }
  countersShown_ = oilLabel || cashLabel;
  // The rows: the oil between the two separators, the cash from the second one to the edge.
  if (!oilIcon || !oilLabel || !cashIcon || !cashLabel || !separatorLeft || !separatorRight) return;
  // The rows are placed again even when no text changed, because PulseOilIcon alters the icon's
  // scale and with it the row's width.
  const float u = sharedGameManager()->GetScaleUnitFactor();
  const float w = engine::Window::shared().visibleSize().width;
  const float first = separatorLeft->getPositionX();
  const float second = separatorRight->getPositionX();
  // Icon, gap and label are centred as one row. With an icon of 40, a label of 142 and a gap of 18
  // the row is 200 wide; around 600 the icon's centre lands at 520 and the label's right edge at
  // 700.
  float w1 = oilIcon->getContentSize().width * oilIcon->getScaleX() +
             oilLabel->getContentSize().width * oilLabel->getScaleX() + kCounterGap * u;
  float c1 = first + (second - first) / 2;
  oilIcon->setPositionX(c1 - w1 / 2 + oilIcon->getContentSize().width * oilIcon->getScaleX() / 2);
  oilLabel->setPositionX(c1 + w1 / 2);
  float w2 = cashIcon->getContentSize().width * cashIcon->getScaleX() +
             cashLabel->getContentSize().width * cashLabel->getScaleX() + kCounterGap * u;
  float c2 = second + (w - second) / 2;
  // The cash icon is anchored at its left edge, so unlike the oil icon it needs no half width
  // added.
  cashIcon->setPositionX(c2 - w2 / 2);
  cashLabel->setPositionX(c2 + w2 / 2);
}

void MainHead::FrameAlerts() {
  engine::Node* icons[2] = {capacityFullButton, rebuildButton};
  engine::Node* backs[2] = {capacityFullCountBack, rebuildCountBack};
  engine::Node* labels[2] = {capacityFullCountLabel, rebuildCountLabel};
  const float middle = engine::Window::shared().visibleSize().width / 2;
  for (int i = 0; i < 2; ++i) {
    engine::Node* icon = icons[i];
    // PopIn also starts from scale zero, but its action is still running then, so a group that is
    // just appearing is not mistaken for one that has left.
    if (icon && icon->isVisible() && icon->getNumberOfRunningActions() == 0 && icon->getScale() == 0) {
      icon->setVisible(false);
      alertLeaving_[i] = false;
      if (backs[i]) backs[i]->setVisible(false);
      if (labels[i]) labels[i]->setVisible(false);
      int other = 1 - i;
      if (icons[other] && icons[other]->isVisible()) {
        // The remaining group moves to the centre only now, when the place beside it is really
        // empty.
        icons[other]->setPositionX(middle);
        if (backs[other]) backs[other]->setPositionX(middle);
        if (labels[other]) labels[other]->setPositionX(middle);
      }
    }
  }
}

// Group 0 is the full capacity, group 1 the rebuilds; the arrays here and in FrameAlerts rely on
// that order.
void MainHead::UpdateAlertGroup(AlertGroup group, int count) {
  engine::Sprite* buttons[2] = {capacityFullButton, rebuildButton};
  engine::Sprite* backs[2] = {capacityFullCountBack, rebuildCountBack};
  engine::Label* labels[2] = {capacityFullCountLabel, rebuildCountLabel};
  engine::Sprite* button = buttons[group];
  engine::Sprite* back = backs[group];
  engine::Label* label = labels[group];
  if (!button) return;
  if (count == 0) {
    // The per-frame step hides the group once it has shrunk and centres the other one.
    if (button->isVisible() && !alertLeaving_[group]) {
      // Remembers that the shrink has begun, so further calls with a count of zero do not start it
      // again.
      alertLeaving_[group] = true;
      ShrinkAway(button);
      ShrinkAway(back);
      ShrinkAway(label);
    }
    return;
  }
  if (label) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", count);
    label->setString(text);
    // A label at rest jumps to full size and settles back to 0.7 to draw the eye. One already in
    // motion is left alone, so quick updates do not pile up actions.
    if (label->isVisible() && label->getNumberOfRunningActions() == 0) {
      label->setScale(1.0f);
      label->runAction(engine::ScaleTo::create(kAlertTime, kAlertLabelScale));
    }
  }
  // A group on its way out comes back as a new one.
  if (!button->isVisible() || alertLeaving_[group]) {
    alertLeaving_[group] = false;
    PopIn(button, 1.0f);
    PopIn(back, 1.0f);
    PopIn(label, kAlertLabelScale);
  }
  const float u = sharedGameManager() ? sharedGameManager()->GetScaleUnitFactor() : 1;
  const float middle = engine::Window::shared().visibleSize().width / 2;
  engine::Sprite* other = buttons[1 - group];
  // A group that is shrinking away no longer claims a place, so this one may take the centre at
  // once.
  const bool both = other && other->isVisible() && !alertLeaving_[1 - group];
  // The capacity group stands left of the rebuild group when both show.
  const float offset = both ? kAlertSideOffset * u : 0;
  // With the middle at 750 and scale 1, a pair stands at 640 and 860; a single group has offset 0
  // and stands at 750.
  const float capacityX = middle - offset, rebuildX = middle + offset;
  for (int i = 0; i < 2; ++i) {
    // Alone, only the updated group is moved; a leaving neighbour finishes its shrink where it
    // stands.
    if (i != group && !both) continue;
    const float x = i == 0 ? capacityX : rebuildX;
    SetX(buttons[i], x);
    SetX(backs[i], x);
    SetX(labels[i], x);
  }
}

void MainHead::FrameStockLabel(float dt, const StockMarket* market, bool labBuilt) {
  engine::Label* label = stockMarketLabel;
  if (!label || !market) return;
  if (market->IsActive()) {
    char text[32];
    // Without own stocks the label gives the plain price; with stocks it gives the gain or loss
    // per stock since the purchase.
    if (market->Stocks.IsZero()) {
      std::snprintf(text, sizeof text, "%i", market->StockPrice);
    } else {
      int d = market->StockPrice - market->StocksPurchasedPrice;
      // A negative number brings its own sign. Bought at 150, a price of 120 reads "-30" in red,
      // 180 reads "+30" in green and 150 reads "+0" in white.
      std::snprintf(text, sizeof text, d < 0 ? "%i" : "+%i", d);
      label->setColor(d < 0 ? style::kRed : d > 0 ? style::kGreen : style::kWhite);
    }
    // An unchanged text is not set again, which spares the label needless work in each frame.
    if (label->getString() != text) label->setString(text);
  } else if (labBuilt) {
    // Before the market is active the text is left alone and just blinks, so the "!!!" of
    // MarkStockLabelNew stays until the first price replaces it.
    stockBlinkTimer_ -= dt;
    if (stockBlinkTimer_ <= 0) {
      stockBlinkTimer_ = kBlink;
      label->setVisible(!label->isVisible());
    }
  }
}

void MainHead::MarkStockLabelNew() {
  if (stockMarketLabel) {
    stockMarketLabel->setString("!!!");
    stockMarketLabel->setColor(style::kRed);
  }
  stockBlinkTimer_ = kBlink;
}

// Runs the badge through hidden, popping in, pulsing and shrinking, one call per frame. It returns
// true only in the call that starts the pop, so the caller can react once per appearance.
bool MainHead::FrameAttentionMark(float dt, bool wanted) {
  engine::Node* mark = workplaceBadge;
  engine::Node* label = workplaceBadgeLabel;
  if (!mark) return false;
  bool popped = false;
  // This comes first: a badge that has finished shrinking would otherwise be given a second shrink
  // or be scaled up again by the pulse below. Once hidden, it can also pop again in this same
  // call.
  if (mark->isVisible() && mark->getNumberOfRunningActions() == 0 && mark->getScale() == 0) {
    mark->setVisible(false);
    if (label) label->setVisible(false);
  }
  // Waits for a pop still in progress, so the two scale actions never run against each other.
  if (mark->isVisible() && !wanted && mark->getNumberOfRunningActions() == 0) {
    mark->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kMarkTime, 0)));
    if (label) label->runAction(engine::FadeOut::create(kMarkTime));
  }
  if (!mark->isVisible() && wanted) {
    mark->setVisible(true);
    mark->setScale(0);
    mark->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kMarkTime, kBadgeScale)));
    if (label) {
      label->setVisible(true);
      label->setOpacity(0);
      label->setScale(kBadgeLabelScale);
      label->runAction(engine::FadeIn::create(kMarkTime));
    }
    pulseScale_ = pulseDirection_ = 1.0f;
    popped = true;
  }
  // The pulse sets the scale directly, so it must keep off while an action is driving it.
  if (mark->isVisible() && mark->getNumberOfRunningActions() == 0) {
    // The factor swings between 1.0 and 1.1 at 0.5 a second, about 0.2 seconds each way, which
    // takes the badge from 0.5 to 0.55 and back.
    pulseScale_ += dt * pulseDirection_ * 0.5f;
    if (pulseScale_ > 1.1f && pulseDirection_ > 0) {
      pulseScale_ = 1.1f;
      pulseDirection_ = -1;
    } else if (pulseScale_ < 1.0f && pulseDirection_ < 0) {
      pulseScale_ = 1.0f;
      pulseDirection_ = 1;
    }
    mark->setScale(pulseScale_ * kBadgeScale);
    if (label) label->setScale(pulseScale_ * kBadgeLabelScale);
  }
  return popped;
}

// Hides the badge at once, without the shrink. If it is still wanted, the next FrameAttentionMark
// pops it in again.
void MainHead::HideAttentionMark() {
  Hide(workplaceBadge);
  Hide(workplaceBadgeLabel);
}

void MainHead::LaunchTapLevelUpMarker(engine::Vec2 from) {
  // The start is kept apart from the marker's position, because the flight is worked out from it
  // in each frame.
  levelUpFrom_ = from;
  if (tapLevelUpIcon) {
    tapLevelUpIcon->setPosition(from);
    tapLevelUpIcon->setVisible(true);
  }
}

// Moves the marker in a straight line to the tap icon and returns true once, in the frame it
// arrives.
bool MainHead::FrameTapLevelUpMarker(float dt) {
  engine::Node* marker = tapLevelUpIcon;
  engine::Node* icon = tapIcon;
  bool flying = marker && icon && marker->isVisible();
  // A marker the tap has just shown starts its flight.
  if (flying && !markerFlying_) levelUpFlightTime_ = 0;
  markerFlying_ = flying;
  if (!flying) return false;
  levelUpFlightTime_ += dt;
  engine::Vec2 to = icon->getPosition();
  float dx = to.x - levelUpFrom_.x;
  float dy = to.y - levelUpFrom_.y;
  // Speed is fixed, so time follows distance: 1000 units at scale 1 take 0.5 seconds, and after
  // 0.1 seconds the marker has covered a fifth of the way. A start right on the icon gives a
  // flight of 0 and arrives at once, before any division by it.
  float flight = std::sqrt(dx * dx + dy * dy) / (kMarkerSpeed * sharedGameManager()->GetScaleUnitFactor());
  if (levelUpFlightTime_ < flight) {
    float k = levelUpFlightTime_ / flight;
    marker->setPosition({levelUpFrom_.x + dx * k, levelUpFrom_.y + dy * k});
    return false;
  }
  marker->setVisible(false);
  markerFlying_ = false;
  icon->setScale(1.2f);
  icon->runAction(engine::ScaleTo::create(0.4f, 1.0f));
  if (tapLevelLabel) {
    // 0.96 is the label's usual 0.8 enlarged by the same 1.2 as the icon, so both swell and settle
    // together.
    tapLevelLabel->setScale(0.96f);
    tapLevelLabel->runAction(engine::ScaleTo::create(0.4f, kCounterScale));
  }
  return true;
}

void MainHead::StartPackageBlink() {
  if (packageIndicator) packageIndicator->setVisible(true);
  packageBlinkTimer_ = kBlink;
  packageBlinks_ = 0;
}

void MainHead::FramePackageBlink(float dt) {
  // A timer at or below zero means that no blinking is going on.
  if (packageBlinkTimer_ <= 0) return;
  packageBlinkTimer_ -= dt;
  if (packageBlinkTimer_ > 0) return;
  bool visible = packageIndicator && !packageIndicator->isVisible();
  if (packageIndicator) packageIndicator->setVisible(visible);
  // Only the switches to hidden are counted. Starting visible, the tenth falls on the nineteenth
  // switch, about 7.6 seconds in, and leaves the box hidden. Without an indicator each turn
  // counts, so the blinking still ends.
  if (!visible) ++packageBlinks_;
  packageBlinkTimer_ = packageBlinks_ >= kPackageBlinks ? 0.0f : kBlink;
}

void MainHead::SetPagesText(int current, int count) {
  if (!pagesLabel) return;
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", current, count);
  pagesLabel->setString(text);
}

void MainHead::SetFriendsCount(int count) {
  if (!friendsCountLabel) return;
  char text[24];
  std::snprintf(text, sizeof text, "+%i", count);
  friendsCountLabel->setString(text);
}

void MainHead::SetTapLevel(int level) {
  if (tapLevelLabel) tapLevelLabel->setString(std::to_string(level));
}

// The share is a part of the window's width, 0 for empty and 1 for full; it is not clamped here.
void MainHead::SetTapProgress(float share) {
  if (tapBarFill) SetWidth(tapBarFill, engine::Window::shared().visibleSize().width * share);
}

void MainHead::PulseOilIcon(int pulse) {
  if (!oilIcon || (pulse != 1 && pulse != 2)) return;
  // A pulse cut short is dropped first, so its leftover action cannot disturb the new one. Pulse 1
  // starts enlarged and 2 reduced; both end at normal size, and other values do nothing.
  oilIcon->stopAllActions();
  oilIcon->setScale(pulse == 1 ? 1.3f : 0.7f);
  oilIcon->runAction(engine::ScaleTo::create(0.3f, 1.0f));
}
