/*
 * Builds a notice with a title, a wrapped text and a button that leads to the world map. init
 * makes the two labels, CreateMenuItems adds the button to the items of the base class, and OnShow
 * plays the sound. A press comes back through MenuCallback, which recognises the button by its
 * tag, opens the map and then passes the event on to the base.
 */
#include "world/WorldOilReservesUnlockedLayer.h"

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameIds.h"
#include "game/GameStyle.h"
#include "game/ScreenMetrics.h"

namespace {

// clang-format off
// Layout (u, from the window's centre).
constexpr float kTitleDY = 440;
constexpr float kButtonDY = -496;
constexpr float kTextMargin = 200;             // the text's lines are the window's width less this
constexpr float kTitleScale = 0.6f;
constexpr float kTextScale = 0.8f;
constexpr float kPressedDY = -9;
constexpr int kZTexts = 62;
constexpr engine::Color3B kTitleColour{145, 227, 0};
constexpr engine::Color3B kTextColour{198, 145, 215};
// clang-format on

constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

}  // namespace

bool WorldOilReservesUnlockedLayer::init() {
  if (!NotificationLayer::init()) return false;
  const engine::Size size = Window();
  const float u = U();
  titleLabel_ = engine::Label::create(style::kFontBig, "WORLD OIL RESERVES UNLOCKED!");
  // The wrap width is divided by the scale because the label is shrunk afterwards. With u = 1 and
  // a window 1536 wide, lines wrap at (1536 - 200) / 0.8 = 1670, which shows as 1336 on screen.
  textLabel_ =
      engine::Label::create(style::kFontSmall,
                            "Congratulations! Now you can invest your cash to control oil reserves "
                            "around the world and boost your oil production!",
                            engine::Label::Alignment::Center, (size.width - kTextMargin * u) / kTextScale);
  if (!titleLabel_ || !textLabel_) return false;
  titleLabel_->setAnchorPoint({0.5f, 0.5f});
  titleLabel_->setPosition({size.width / 2, size.height / 2 + kTitleDY * u});
  titleLabel_->setScale(kTitleScale);
  titleLabel_->setColor(kTitleColour);
  addChild(titleLabel_, kZTexts);
  textLabel_->setAnchorPoint({0.5f, 0.5f});
  textLabel_->setPosition({size.width / 2, size.height / 2});
  textLabel_->setScale(kTextScale);
  textLabel_->setColor(kTextColour);
  addChild(textLabel_, kZTexts);
  return true;
}

// The button goes into the list ahead of the base class's own items, and is left out if it could
// not be made.
void WorldOilReservesUnlockedLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = Window();
  showWorldMapItem_ = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "", kTagShowWorldMap,
                               {size.width / 2, size.height / 2 + kButtonDY * U()});
  if (showWorldMapItem_) {
    showWorldMapItem_->SetLabelText("Show World Map", style::kFontSmall);
    // Moves the caption down by 9 u while the button is pressed.
    showWorldMapItem_->SetLabelSelectedDeltaPosition({0, kPressedDY * U()});
    items.push_back(showWorldMapItem_);
  }
  NotificationLayer::CreateMenuItems(items);
}

void WorldOilReservesUnlockedLayer::OnShow() {
  NotificationLayer::OnShow();
  scheduleUpdate();
  PlaySound("event_new_feature");
}

void WorldOilReservesUnlockedLayer::MenuCallback(engine::Node* sender) {
  // Holds the layer until the base call below is done, as ShowMenu runs before it.
  engine::RefPtr<WorldOilReservesUnlockedLayer> keep(this);
  // The cast gives null for a null sender, so the tag is read from a real menu item. The
  // CanHandleMenuEvents check guards this button alone; the call to the base below is made in
  // either case, and goes to FullscreenLayer directly, past NotificationLayer.
  if (CanHandleMenuEvents() && dynamic_cast<MyMenuItem*>(sender) && sender->getTag() == kTagShowWorldMap)
    if (MenuScene* menus = sharedGameManager()->GetMenuScene())
      menus->ShowMenu(MenuLayerId::WorldOilReserves);
  FullscreenLayer::MenuCallback(sender);
}
