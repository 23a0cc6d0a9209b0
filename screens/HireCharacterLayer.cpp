/*
 * Lays out and animates a paged screen for hiring characters, with a name band, buy and share
 * buttons on one spot, a HIRED! mark and a locked row. Showing the screen and changing page both
 * run UpdateCharacterInfo and then UpdateBuyMenuItem, which centres cash icon and price as a group
 * and is repeated each frame while the buy button shows. HideCardStates clears the alternative
 * states before one is chosen, and UpdateCarousel sizes and stacks the pictures from the scroll
 * position. Button taps reach OnBuy and OnShare unless the cash dialog or the menu lock holds them
 * back.
 */
#include "screens/HireCharacterLayer.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"

namespace {

// clang-format off
constexpr float kBandDY = -496;           // the band below the window's middle
constexpr float kBandHeight = 188;
constexpr float kNameDY = 42;             // name above, description below the band's middle
constexpr float kButtonDY = -716;         // buy and share buttons, and the HIRED! mark
constexpr engine::Vec2 kHiredIconAt{1120, 690};  // x, and y above the middle
// Counted from the band's middle, so the row lies 496 + 214 = 710 below the window's middle,
// nearly level with the buttons at 716. The two overlap and are meant to show in turn.
constexpr float kLockRowDY = -214;        // below the band
constexpr float kLockRowHeight = 180;
constexpr float kLockBoxWidth = 192;
constexpr float kLockedLabelX = 260;
// The middle of the 192 wide lock box.
constexpr float kLockIconX = 96;
constexpr float kPriceGap = 16;
constexpr float kPressedDY = -9;
constexpr float kEntranceSeconds = 0.5f;
constexpr engine::Color3B kBandColour{85, 123, 191};
constexpr engine::Color3B kLockRowColour{89, 98, 115};
constexpr engine::Color3B kLockBoxColour{80, 88, 103};
constexpr engine::Color3B kLockIconColour{248, 255, 248};
// clang-format on

constexpr auto& Window = screen::WindowSize;

// Returns null on failure and adds the label to no parent; init checks the labels together and
// adds them.
engine::Label* SmallLabel(const char* text, float scale, engine::Vec2 anchor, engine::Vec2 position) {
  engine::Label* label = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  return label;
}

}  // namespace

void HireCharacterLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = Window();
  // Buy and share share this position, so only one of them may be visible at a time.
  const engine::Vec2 at{size.width / 2, size.height / 2 + kButtonDY};
  buyItem = MakeItem("btn_bordo_normal.png", "btn_bordo_selected.png", "", kTagBuy, at);
  if (buyItem) {
    buyItem->SetLabelText("500", style::kFontSmall);
    buyItem->SetLabelScale(0.9f);
    buyItem->SetLabelSelectedDeltaPosition({0, kPressedDY});
    buyItem->SetLabelAnchorPoint({0.5f, 0.6f});
    items.push_back(buyItem);
  }
  if (MyMenuItem* share = CreateShareMenuItem("Show some love and share with friends", at, kZScreenMenu))
    items.push_back(share);
  OverlayLayer::CreateMenuItems(items);
}

bool HireCharacterLayer::init() {
  if (!OverlayLayer::init()) return false;
  SetHomeMenuItemVisible(false);
  SetTitleDescriptionVisible(true);
  const engine::Size size = Window();
  const float bandY = size.height / 2 + kBandDY;
  const float rowY = bandY + kLockRowDY;
  characterBand = MakeSolid(kBandColour, {size.width, kBandHeight});
  nameLabel = SmallLabel("NAME", 0.8f, {0.5f, 0.6f}, {size.width / 2, bandY + kNameDY});
  descLabel = SmallLabel("Description", 0.8f, {0.5f, 0.6f}, {size.width / 2, bandY - kNameDY});
  hiredIcon = engine::Sprite::create("icon_done2.pvr");
  hiredLabel = SmallLabel("HIRED!", 1.2f, {0.5f, 0.5f}, {size.width / 2, size.height / 2 + kButtonDY});
  lockRow = MakeSolid(kLockRowColour, {size.width, kLockRowHeight});
  lockBox = MakeSolid(kLockBoxColour, {kLockBoxWidth, kLockRowHeight});
  lockedLabel = SmallLabel("Hire previous manager first to unlock!", 0.7f, {0, 0.6f}, {kLockedLabelX, rowY});
  lockIcon = engine::Sprite::create("icon_locked_white.pvr");
  cashIcon = engine::Sprite::create("icon_cash.pvr");
  // Checked before anything is placed; OnShow later uses the band and the labels without testing
  // them.
  if (!characterBand || !nameLabel || !descLabel || !hiredIcon || !hiredLabel || !lockRow || !lockBox ||
      !lockedLabel || !lockIcon || !cashIcon)
    return false;
  characterBand->setPosition({size.width / 2, bandY});
  addChild(characterBand, 62);
  addChild(nameLabel, 63);
  addChild(descLabel, 62);
  hiredIcon->setPosition({kHiredIconAt.x, size.height / 2 + kHiredIconAt.y});
  addChild(hiredIcon, 64);
  addChild(hiredLabel, 62);
  lockRow->setAnchorPoint({0, 0.5f});
  lockRow->setPosition({0, rowY});
  addChild(lockRow, 62);
  lockBox->setAnchorPoint({0, 0.5f});
  lockBox->setPosition({0, rowY});
  addChild(lockBox, 63);
  addChild(lockedLabel, 63);
  lockIcon->setColor(kLockIconColour);
  lockIcon->setPosition({kLockIconX, rowY});
  addChild(lockIcon, 64);
  if (buyItem) cashIcon->setPosition(buyItem->getPosition());
  // One above the screen's menu, so the icon draws over the buy button, whose child it is not.
  addChild(cashIcon, 69);
  // -1 means no screen to return to, and OnBack then closes to the main screen.
  backMenuId = -1;
  return true;
}

void HireCharacterLayer::OnShow() {
  OverlayLayer::OnShow();
  SetPagesTextLabelVisible(false);
  UpdateCash(false);
  UpdateCharacterInfo();
  // Comes after UpdateCharacterInfo because the layout depends on the width of the price text.
  UpdateBuyMenuItem();
  const engine::Size size = Window();
  // The move is relative, so one left over from an earlier showing would push the band past its
  // place. In a window 1242 wide it runs from -621 to 621.
  characterBand->stopAllActions();
  characterBand->setPositionX(-size.width / 2);
  characterBand->runAction(engine::MoveBy::create(kEntranceSeconds, {size.width, 0}));
  for (engine::Node* label : {static_cast<engine::Node*>(nameLabel), static_cast<engine::Node*>(descLabel)}) {
    label->stopAllActions();
    label->setOpacity(0);
    label->runAction(engine::FadeIn::create(kEntranceSeconds));
  }
}

void HireCharacterLayer::OnHide() {
  OverlayLayer::OnHide();
  // The return screen holds for one showing only and must be set again for the next.
  backMenuId = -1;
}

void HireCharacterLayer::OnBack() {
  if (backMenuId == -1) {
    FullscreenLayer::OnBack();
    return;
  }
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(backMenuId);
}

void HireCharacterLayer::MenuCallback(engine::Node* sender) {
  // A handler may close the screen, and the base is still called after it.
  engine::RefPtr<HireCharacterLayer> keep(this);
  // The screen's items wait for the dialog's answer and for the lock after an automatic opening.
  if (IsButtonSender(sender) && !IsNotEnoughCashDialogVisible() && CanHandleMenuEvents()) {
    if (sender->getTag() == kTagShare) OnShare();
    if (sender->getTag() == kTagBuy) OnBuy();
  }
  // Passed on even while the cash dialog is open, since its YES and back tags are answered by the
  // base classes.
  OverlayLayer::MenuCallback(sender);
}

void HireCharacterLayer::OnPageChanged(bool jumped) {
  OverlayLayer::OnPageChanged(jumped);
  UpdateCharacterInfo();
  UpdateBuyMenuItem();
}

void HireCharacterLayer::update(float dt) {
  OverlayLayer::update(dt);
  // Repeated because the button's scale and pressed state can change on any frame, and the
  // separate icon has to follow.
  if (buyItem && buyItem->isVisible()) UpdateBuyMenuItem();
}

void HireCharacterLayer::OnSocialShareDone(int result) {
  if (!isVisible()) return;
  MainLayer* main = GetMainLayer();
  // Read before the base call, which pays the reward and may end the right to it.
  const bool rewardDue = main && main->CanRewardSharing();
  FullscreenLayer::OnSocialShareDone(result);
  if (result == 0 && rewardDue) UpdateCash(false);
}

void HireCharacterLayer::UpdateBuyMenuItem() {
  if (!buyItem || !cashIcon) return;
  const float s = buyItem->getScale();
  const float iw = cashIcon->getContentSize().width;
  const float lw = buyItem->GetLabelWidth();
  float y = buyItem->getPositionY();
  if (buyItem->isSelected()) y += buyItem->GetLabelSelectedDeltaPosition().y;
  // Half the width of icon, gap and text together. With an icon of 60 and a text of 124 it is 100:
  // the icon is centred at -70 and the text at +38, leaving 16 between them.
  const float half = (kPriceGap + iw + lw) / 2;
  cashIcon->setPosition({buyItem->getPositionX() - half + iw / 2, y});
  buyItem->SetLabelDeltaPosition({half - lw / 2, 0});
  buyItem->SetLabelScale(s * 0.9f);
  cashIcon->setScale(s);
}

// Leaves no state showing, so the caller must then show the nodes that suit the current character.
void HireCharacterLayer::HideCardStates() {
  for (engine::Node* node : {static_cast<engine::Node*>(hiredIcon), static_cast<engine::Node*>(hiredLabel),
                             static_cast<engine::Node*>(lockRow), static_cast<engine::Node*>(lockBox),
                             static_cast<engine::Node*>(lockIcon), static_cast<engine::Node*>(lockedLabel),
                             static_cast<engine::Node*>(buyItem), static_cast<engine::Node*>(cashIcon)})
    if (node) node->setVisible(false);
  SetShareMenuItemVisible(false);
}

void HireCharacterLayer::UpdateCarousel(engine::Sprite* const* pictures, int count) {
  const int current = GetCurrentPage();
  // Pages count from 1 and the array from 0; pictures must hold count entries, though single ones
  // may be null.
  if (count < 1 || current < 1 || current > count || !GetPagesContainer()) return;
  const float pw = kPageWidth;
  // The current page's middle in the window, equal to c when the page is at rest.
  const float x = GetPagesContainer()->getPositionX() + (current - 1) * pw + pw / 2;
  const float c = Window().width / 2;
  engine::Sprite* here = pictures[current - 1];
  engine::Sprite* previous = current > 1 ? pictures[current - 2] : nullptr;
  engine::Sprite* next = current < count ? pictures[current] : nullptr;
  auto place = [this](engine::Sprite* picture, float scale, int z) {
    if (!picture) return;
    picture->setScale(scale);
    // A negative z keeps the present order, and an unchanged one spares the reordering.
    if (z >= 0 && picture->getLocalZOrder() != z) GetPagesContainer()->reorderChild(picture, z);
  };
  if (x == c) {
    place(here, 1.0f, 62);
    place(previous, 0.5f, 60);
    place(next, 0.5f, 60);
  } else if (x < c) {
    // The page has moved left, so the next one grows as this one shrinks. Their scales add up to
    // 1.5, so at most one exceeds 0.75 and lies in front. A quarter page along they are 0.875 and
    // 0.625; at half a page both are 0.75 and at the back.
    const float d = c - x;
    const float hereScale = 1 - d / (2 * pw), nextScale = 0.5f + d / (2 * pw);
    place(here, hereScale, hereScale > 0.75f ? 62 : 60);
    place(next, nextScale, nextScale > 0.75f ? 62 : 60);
  } else {
    // The mirror case: moving right brings up the previous page, which comes to the front once
    // past half a page.
    const float d = x - c;
    const float previousScale = 0.5f + d / (2 * pw);
    place(here, 1 - d / (2 * pw), -1);
    place(previous, previousScale, previousScale > 0.75f ? 62 : 60);
  }
}
