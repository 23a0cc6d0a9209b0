/*
 * Runs the screen on which badges are bought one after another, one swipe page each. The number of
 * badges held lives in MainLayer; nearly everything here follows from comparing it with the
 * current page. init() builds the fixed labels and the XP icon, CreateMenuItems() the buttons, and
 * OnShow() the nodes of every page. Page changes and purchases both go through
 * UpdateBadgeMenuItem() and then UpdateShareMenuItem(). The page node pointers are valid only
 * between OnShow() and OnHide(), while the share offers last until the next OnShow().
 */
#include "screens/BadgesLayer.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/ScreenMetrics.h"
#include "game/TaskTable.h"

namespace {

// clang-format off
constexpr float kBadgesLabelX = 22;           // u, the row below the head
constexpr float kProductionLabelX = 700;
constexpr float kNewBadgeDY = 636;            // u above the window's middle
constexpr float kProductionIncreaseDY = 546;
constexpr float kBadgeDY = -26;               // a page's picture
constexpr float kNumberDY = 230;              // from the picture
constexpr float kTitleDY = 24;
// Both buttons rest at this one spot, so a page should show only one of them.
constexpr float kUnlockDY = -660;             // the unlock and share buttons
constexpr float kPriceLineDY = 36;            // the first label up, the price line down
constexpr float kPriceIconGap = 10;
constexpr float kPressedDY = -9;
constexpr float kIconDY = -30;                // the XP icon from the button, per frame
// The resting offset plus the pressed shift: -30 - 9 = -39, so the icon sinks as far as the
// button's text does.
constexpr float kIconPressedDY = -39;
constexpr float kRowScale = 0.8f;
constexpr float kNewBadgeScale = 1.2f;
constexpr float kButtonLabelScale = 0.8f;
// While the button is visible, update() sets the label scales from this value, replacing
// kButtonLabelScale.
constexpr float kButtonLabelFrameScale = 0.7f;  // x the button's scale, every frame
constexpr float kIconScale = 0.8f;
constexpr float kPopSeconds = 0.5f;
constexpr float kEarnedPopSeconds = 1.0f;
constexpr float kNewBadgePopSeconds = 0.7f;
constexpr float kShareSlideSeconds = 2.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr int kZHead = 60;
constexpr int kZPicture = 60;
constexpr int kZLabels = 62;
constexpr int kZXPIcon = 69;
constexpr engine::Color3B kNotchColour{0, 132, 186};
constexpr engine::Color3B kCountColour{89, 255, 253};
constexpr engine::Color3B kProductionColour{203, 255, 69};
// An anchor height of 0.6 puts the middle of the label a tenth of its height below its position.
constexpr engine::Vec2 kLabelAnchor{0.5f, 0.6f};
constexpr engine::Vec2 kRowAnchor{0, 0.6f};
constexpr const char* kEarnedPicture = "badge_earned.png";
constexpr const char* kLockedPicture = "badge_disabled.png";
constexpr const char* kXPIcon = "icon_xp.png";
constexpr const char* kXPIconDisabled = "icon_xp_disabled.png";
// clang-format on

constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

engine::Label* MakeLabel(const char* font, const std::string& text, engine::Vec2 at, float scale,
                         engine::Vec2 anchor) {
  engine::Label* label = engine::Label::create(font, text, engine::Label::Alignment::Left);
  if (!label) return nullptr;
  label->setPosition(at);
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  return label;
}

// Stops the node and pops it from nothing to `target`.
void PopFromZero(engine::Node* node, engine::ActionInterval* scale) {
  // Without an action to grow it again, the node would stay at scale 0, so it is left untouched.
  if (!node || !scale) return;
  // An earlier pop still running would go on changing the scale alongside the new one.
  node->stopAllActions();
  node->setVisible(true);
  node->setScale(0);
  node->runAction(scale);
}

// Grows slightly past the target and then settles back on it.
engine::ActionInterval* BackOutTo(float seconds, float target) {
  return engine::EaseBackOut::create(engine::ScaleTo::create(seconds, target));
}

// Swings around the target before coming to rest.
engine::ActionInterval* ElasticTo(float seconds, float target) {
  return engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, target), kElasticPeriod);
}

}  // namespace

bool BadgesLayer::init() {
  // The labels set below are used unchecked, so the overlay's own init must have succeeded.
  if (!OverlayLayer::init()) return false;
  const engine::Size size = Window();
  const float u = U();
  titleLabel->setString("BADGES");
  descriptionLabel->setString("Spend XP to unlock new badges and boost oil production!");
  SetTitleDescriptionVisible(true);
  SetCashInfoVisible(false);
  EnableSwipePages(kBadgeCount, size.width, 0);
  SetHeadSprite("head_bgline_badges.png", kZHead);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZHead);

  const float rowY = GetHUDBelowHeadPositionY();
  badgesLabel = MakeLabel(style::kFontSmall, "Badges: ", {kBadgesLabelX * u, rowY}, kRowScale, kRowAnchor);
  if (!badgesLabel) return false;
  // Starts where "Badges: " ends, which is why that label is checked first. At scale 0.8 a text
  // 200 wide moves the count 160 to the right.
  badgesCountLabel = MakeLabel(
      style::kFontSmall, "0/30",
      {badgesLabel->getPositionX() + badgesLabel->getContentSize().width * badgesLabel->getScaleX(), rowY},
      kRowScale, kRowAnchor);
  productionLabel =
      MakeLabel(style::kFontSmall, "Production: +0%", {kProductionLabelX * u, rowY}, kRowScale, kRowAnchor);
  newBadgeLabel =
      MakeLabel(style::kFontSmall, "You got a new badge!",
                {size.width / 2, size.height / 2 + kNewBadgeDY * u}, kNewBadgeScale, kLabelAnchor);
  productionIncreaseLabel =
      MakeLabel(style::kFontSmall, "production increased by 100%",
                {size.width / 2, size.height / 2 + kProductionIncreaseDY * u}, kRowScale, kLabelAnchor);
  xpIcon = engine::Sprite::create(kXPIcon);
  // Later code uses these nodes mostly without null checks, so a single failure fails the whole
  // screen.
  if (!badgesCountLabel || !productionLabel || !newBadgeLabel || !productionIncreaseLabel || !xpIcon)
    return false;
  for (engine::Label* label : {badgesLabel, badgesCountLabel}) label->setColor(kCountColour);
  productionLabel->setColor(kProductionColour);
  productionIncreaseLabel->setColor(kProductionColour);
  for (engine::Label* label :
       {badgesLabel, badgesCountLabel, productionLabel, newBadgeLabel, productionIncreaseLabel})
    addChild(label, kZLabels);
  newBadgeLabel->setVisible(false);
  productionIncreaseLabel->setVisible(false);
  // Anchored at its right edge, so the position set in UpdateBadgeMenuItem() is the right end of
  // the price group.
  xpIcon->setAnchorPoint({1, 0.5f});
  // The button exists at this point only if CreateMenuItems() has already run.
  if (unlockMenuItem) xpIcon->setPosition(unlockMenuItem->getPosition());
  addChild(xpIcon, kZXPIcon);
  return true;
}

// Adds the unlock and share buttons ahead of the overlay's own items. A button that could not be
// created is left out, and later code checks unlockMenuItem for null.
void BadgesLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = Window();
  const engine::Vec2 at{size.width / 2, size.height / 2 + kUnlockDY * U()};
  unlockMenuItem =
      MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png", kTagUnlock, at);
  if (unlockMenuItem) {
    unlockMenuItem->SetLabelText("Unlock badge for", style::kFontSmall);
    unlockMenuItem->SetLabel2Text("", style::kFontSmall);
    items.push_back(unlockMenuItem);
  }
  if (MyMenuItem* share = CreateShareMenuItem("Share with Friends", at, kZScreenMenu)) items.push_back(share);
  OverlayLayer::CreateMenuItems(items);
}

void BadgesLayer::OnShow() {
  OverlayLayer::OnShow();
  MainLayer* main = GetMainLayer();
  // Without a MainLayer the screen opens as if no badge were held.
  const int held = main ? main->getBadges() : 0;
  SetShareMenuItemVisible(false);
  // The opening page's change handling still sees the offers of the last visit.
  SetSwipeCurrentPage(held < kBadgeCount ? held + 1 : kBadgeCount, true);
  // Opening on a page is no swipe: the settling scroll plays no page sound.
  pageChanged_ = false;
  SetPagesLabelVisible(false);
  SetPagesTextLabelVisible(false);
  newBadgeLabel->setVisible(false);
  productionIncreaseLabel->setVisible(false);

  const engine::Size size = Window();
  const float u = U();
  // Starts from null, so a page whose picture cannot be created reads as empty rather than
  // pointing at an old node.
  ClearPageNodes();
  for (int i = 0; i < kBadgeCount; ++i) {
    // Cleared before the picture is checked, so an old offer ends even on a page that fails to
    // build.
    shareOffers[i] = false;
    // Index i stands for badge i + 1. With 3 badges held, indexes 0 to 2 get the earned picture
    // and the rest the locked one.
    engine::Sprite* picture = engine::Sprite::create(i < held ? kEarnedPicture : kLockedPicture);
    if (!picture) continue;
    // Pages lie side by side, one window width apart. In a window 1080 wide the third page (i = 2)
    // is centred at 540 + 2160 = 2700.
    picture->setPosition({size.width / 2 + i * size.width, size.height / 2 + kBadgeDY * u});
    AddChildToSwipePagesLayer(picture, kZPicture, i + 1);
    badgeSprites[i] = picture;
    const engine::Vec2 at = picture->getPosition();
    badgeNumberLabels[i] =
        MakeLabel(style::kFontBig, std::to_string(i + 1), {at.x, at.y + kNumberDY * u}, 1.0f, kLabelAnchor);
    badgeTitleLabels[i] = MakeLabel(style::kFontSmall, main ? main->GetBadgeName(i + 1, true) : "",
                                    {at.x, at.y + kTitleDY * u}, 1.0f, kLabelAnchor);
    for (engine::Label* label : {badgeNumberLabels[i], badgeTitleLabels[i]})
      if (label) AddChildToSwipePagesLayer(label, kZLabels, i + 1);
  }
  UpdateCurrentBadgeLabel();
  UpdateXP(false);
  UpdateProductionIncreaseLabel();
  UpdateBadgeMenuItem();
  PlaySound("show_page");
}

// The overlay's hide empties the pages, so the pointers to their nodes are dropped with them.
void BadgesLayer::OnHide() {
  OverlayLayer::OnHide();
  ClearPageNodes();
}

// Only forgets the pointers; it removes no node from the scene.
void BadgesLayer::ClearPageNodes() {
  badgeSprites.fill(nullptr);
  badgeNumberLabels.fill(nullptr);
  badgeTitleLabels.fill(nullptr);
}

void BadgesLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (!isVisible() || !unlockMenuItem || !unlockMenuItem->isVisible()) return;
  // The labels follow the button's scale, so they grow with it while it pops in from 0.
  const float scale = kButtonLabelFrameScale * unlockMenuItem->getScale();
  unlockMenuItem->SetLabelScale(scale);
  unlockMenuItem->SetLabel2Scale(scale);
  // The icon is a child of this layer, not of the button, so its height has to follow the pressed
  // state here. This also replaces the height that UpdateBadgeMenuItem() gave it.
  const float dy = (unlockMenuItem->isSelected() ? kIconPressedDY : kIconDY) * U();
  xpIcon->setPositionY(unlockMenuItem->getPositionY() + dy);
}

void BadgesLayer::MenuCallback(engine::Node* sender) {
  // Holds a reference so that this object outlives the call, even if handling the press releases
  // the layer elsewhere.
  engine::RefPtr<BadgesLayer> keep(this);
  if (IsButtonSender(sender) && !IsNotEnoughCashDialogVisible() && CanHandleMenuEvents()) {
    // Only the button as the page shows it buys: never from an earned or a later page.
    if (sender->getTag() == kTagUnlock && unlockMenuItem && unlockMenuItem->isVisible() &&
        unlockMenuItem->isEnabled())
      UnlockNextBadge();
    if (sender->getTag() == kTagShare) OnShare();
  }
  // The overlay sees every sender, including the two buttons handled above and presses the checks
  // turned down.
  OverlayLayer::MenuCallback(sender);
}

void BadgesLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Workplace);
}

// The unlock button is settled first: on an earned page it is hidden, which frees its place for
// the share button.
void BadgesLayer::OnPageChanged(bool jumped) {
  OverlayLayer::OnPageChanged(jumped);
  UpdateBadgeMenuItem();
  UpdateShareMenuItem(true, true, true);
}

void BadgesLayer::UpdateShareMenuItem(bool show, bool updatePositions, bool third) {
  // With show false the share button is left as it is and the call only goes on to the overlay.
  if (show && shareMenuItem) {
    const int page = GetCurrentPage();
    // Offers exist only for badges bought since the screen was last shown; older earned pages have
    // no share button.
    if (IsShareOffered(page) && unlockMenuItem) {
      SetShareMenuItemVisible(true);
      // Starts half its height below the window's bottom edge, then slides up to the unlock
      // button's place.
      SetShareMenuItemPosition({Window().width / 2, -shareMenuItem->getContentSize().height / 2});
      RunShareMenuItemAction(engine::EaseElasticOut::create(
          engine::MoveTo::create(kShareSlideSeconds, unlockMenuItem->getPosition()), kElasticPeriod));
    } else {
      SetShareMenuItemVisible(false);
    }
  }
  OverlayLayer::UpdateShareMenuItem(show, updatePositions, third);
}

// Picks one of three states from the badges held and the page. With 3 held, pages 1 to 3 hide the
// button, page 4 shows the price, and page 5 onwards shows a disabled button asking for the
// previous badge. Whenever the button is shown it also pops in again.
void BadgesLayer::UpdateBadgeMenuItem() {
  MainLayer* main = GetMainLayer();
  if (!unlockMenuItem || !xpIcon || !main) return;
  const int held = main->getBadges();
  const int page = GetCurrentPage();
  if (held >= page) {
    unlockMenuItem->setVisible(false);
    xpIcon->setVisible(false);
    return;
  }
  const float u = U();
  MyMenuItem* item = unlockMenuItem;
  item->setVisible(true);
  if (page != held + 1) {
    item->setEnabled(false);
    item->SetLabelText("Unlock previous badge", style::kFontSmall);
    item->SetLabelColor(kGreyBlue);
    item->SetLabelDeltaPosition({0, 0});
    item->SetLabel2Text("", style::kFontSmall);
    xpIcon->setVisible(false);
  } else {
    const int price = main->GetNextBadgeXPWorth();
    // Having exactly the price is enough. The result drives the enabled state, the colours and the
    // icon's picture together.
    const bool affordable = main->getXP() >= price;
    item->setEnabled(affordable);
    item->SetLabelText("Unlock badge for", style::kFontSmall);
    item->SetLabelDeltaPosition({0, kPriceLineDY * u});
    item->SetLabel2Text(std::to_string(price), style::kFontSmall);
    const engine::Color3B colour = affordable ? kWhite : kGreyBlue;
    item->SetLabelColor(colour);
    item->SetLabel2Color(colour);
    xpIcon->setTexture(affordable ? kXPIcon : kXPIconDisabled);
    xpIcon->setColor(colour);
    xpIcon->setVisible(true);
    // The price and its icon centred as one group under the first line.
    item->SetLabel2Scale(kButtonLabelScale);
    // Example with u = 1: a price 100 wide, the gap of 10 and an icon 60 wide at scale 0.8 give
    // 100 + 10 + 48 = 158. The price then starts 79 left of the button's centre and the icon ends
    // 79 right of it.
    const float w = item->GetLabel2Width() + kPriceIconGap * u + xpIcon->getContentSize().width * kIconScale;
    item->SetLabel2DeltaPosition({-w / 2, -kPriceLineDY * u});
    const engine::Vec2 at = item->getPosition();
    xpIcon->setPosition({at.x + w / 2, at.y - kPriceLineDY * u});
  }
  // From here on the settings apply to both visible states; the hidden state has already returned.
  item->SetLabelScale(kButtonLabelScale);
  item->SetLabel2Scale(kButtonLabelScale);
  item->SetLabelAnchorPoint(kLabelAnchor);
  item->SetLabel2AnchorPoint(kRowAnchor);
  item->SetLabelSelectedDeltaPosition({0, kPressedDY * u});
  item->SetLabel2SelectedDeltaPosition({0, kPressedDY * u});
  PopFromZero(item, BackOutTo(kPopSeconds, 1.0f));
  // PopFromZero() makes its node visible, so the check keeps the icon hidden on a page that shows
  // no price.
  if (xpIcon->isVisible()) PopFromZero(xpIcon, BackOutTo(kPopSeconds, kIconScale));
}

// Lets MainLayer make the purchase and only then updates the screen; if it is refused, nothing
// here changes.
bool BadgesLayer::UnlockNextBadge() {
  MainLayer* main = GetMainLayer();
  if (!main || !CanUnlockNextBadge() || !main->UnlockNextBadge()) return false;
  // Read after the purchase, so held - 1 is the index of the new badge. Going from 3 to 4 badges
  // gives index 3, which is page 4.
  const int held = main->getBadges();
  productionIncreaseLabel->setString("oil production increased");
  // Must be set before UpdateShareMenuItem() runs below, since that reads the offer to decide
  // whether the share button slides in.
  shareOffers[held - 1] = true;
  // The picture is null if it could not be created in OnShow(); PopFromZero() makes the same check
  // for the labels.
  if (engine::Sprite* picture = badgeSprites[held - 1]) {
    picture->setTexture(kEarnedPicture);
    PopFromZero(picture, ElasticTo(kEarnedPopSeconds, 1.0f));
  }
  PopFromZero(badgeNumberLabels[held - 1], ElasticTo(kEarnedPopSeconds, 1.0f));
  PopFromZero(badgeTitleLabels[held - 1], ElasticTo(kEarnedPopSeconds, 1.0f));
  PopFromZero(newBadgeLabel, BackOutTo(kNewBadgePopSeconds, kNewBadgeScale));
  PopFromZero(productionIncreaseLabel, BackOutTo(kNewBadgePopSeconds, kRowScale));
  UpdateCurrentBadgeLabel();
  UpdateXP(true);
  UpdateProductionIncreaseLabel();
  // The current page's badge is now held, so this hides the unlock button before the share button
  // moves to its place.
  UpdateBadgeMenuItem();
  UpdateShareMenuItem(true, true, true);
  main->UpdateTask(task::kGetBadge, 1);
  main->IncrementTask(task::kGetTenBadges, 1);
  sharedGameManager()->UpdateAchievement("AllBadges", held, kBadgeCount, false);
  PlaySound("rankup");
  return true;
}

void BadgesLayer::OnShare() {
  MainLayer* main = GetMainLayer();
  if (!main) return;
  CaptureScreenAndShare(
      "I unlocked the " + main->GetBadgeName(main->getBadges(), false) + " badge in Gushmore! #gushmore",
      "Gushmore", false);
}

void BadgesLayer::UpdateCurrentBadgeLabel() {
  MainLayer* main = GetMainLayer();
  if (!badgesCountLabel || !main) return;
  // Two ints of at most 11 characters, the slash and the terminator need 24 bytes.
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", main->getBadges(), kBadgeCount);
  badgesCountLabel->setString(text);
}

void BadgesLayer::UpdateProductionIncreaseLabel() {
  MainLayer* main = GetMainLayer();
  if (!productionLabel || !main) return;
  const uint64_t multiplier = main->GetBadgeProductionMultiplier();
  char text[48];
  // A multiplier of 0 is shown as x1. The longest 64-bit number has 20 digits, so the text needs
  // 34 of the 48 bytes.
  std::snprintf(text, sizeof text, "Production: x%" PRIu64, multiplier == 0 ? uint64_t{1} : multiplier);
  productionLabel->setString(text);
}

// Registers a function that creates the layer; no layer is made by this call itself.
void RegisterBadgesLayer() {
  GameManager::RegisterScreen(MenuLayerId::Badges, [] { return BadgesLayer::create(); });
}
