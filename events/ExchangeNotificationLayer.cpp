/*
 * Builds a popup from one wrapped text and one orange button, and sends the player to the bank
 * when the button is tapped. init creates both nodes and hands them to the layer as children;
 * showing the popup adds only a sound. A tap travels through the button's lambda to MenuCallback,
 * which picks the action by the sender's tag.
 */
#include "events/ExchangeNotificationLayer.h"

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "screens/ScreenSupport.h"

namespace {

// Layout, in design units from the bottom left; W and H are the window's size.
constexpr float kTipSideMargin = 100;  // the text is W - 200 wide
constexpr float kTipAboveMiddle = 100;
constexpr float kTipScale = 0.8f;
constexpr float kButtonBelowMiddle = 496;
constexpr float kPressedLabelDrop = 9;
constexpr int kZTip = 62;
constexpr int kZItems = 68;

const char* const kTipText =
    "Did you know that you can exchange oil for cash? You will get 10 cash for each exchange. Try this "
    "now, you will like it!";

}  // namespace

bool ExchangeNotificationLayer::init() {
  if (!NotificationLayer::init()) return false;
  const engine::Size window = engine::Window::shared().visibleSize();
  AddTitle(" ");
  goToExchangeItem = MyMenuItem::createWithFiles("btn_orange_normal.png", "btn_orange_selected.png", "",
                                                 [this](engine::Node* sender) { MenuCallback(sender); });
  // A button or text that cannot be created is left out, and init still succeeds.
  if (goToExchangeItem) {
    goToExchangeItem->setTag(kTagGoToExchange);
    goToExchangeItem->CreateLabelBMFont("Go To Exchange", style::kFontSmall);
    goToExchangeItem->SetLabelSelectedDeltaPosition({0, -kPressedLabelDrop});
    goToExchangeItem->setPosition({window.width / 2, window.height / 2 - kButtonBelowMiddle});
    addChild(goToExchangeItem, kZItems);
  }
  // The wrap width applies before scaling, hence the division: in a window 1080 wide, 880 / 0.8 =
  // 1100, which the scale brings back to 880 on screen.
  tipLabel = engine::Label::create(style::kFontSmall, kTipText, engine::Label::Alignment::Center,
                                   (window.width - 2 * kTipSideMargin) / kTipScale);
  if (tipLabel) {
    tipLabel->setScale(kTipScale);
    // Anchored by its top edge, so a longer text grows downwards.
    tipLabel->setAnchorPoint({0.5f, 1});
    tipLabel->setPosition({window.width / 2, window.height / 2 + kTipAboveMiddle});
    addChild(tipLabel, kZTip);
  }
  return true;
}

void ExchangeNotificationLayer::OnShow() {
  NotificationLayer::OnShow();
  screens::Play("can_collect");
}

void ExchangeNotificationLayer::MenuCallback(engine::Node* sender) {
  // A tap refused here does not reach the base class either.
  if (!sender || !CanHandleMenuEvents()) return;
  // The bank takes this popup's place.
  if (sender->getTag() == kTagGoToExchange)
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Bank);
  NotificationLayer::MenuCallback(sender);
}

void RegisterExchangeNotificationLayer() {
  GameManager::RegisterScreen(MenuLayerId::ExchangeNotification,
                              [] { return ExchangeNotificationLayer::create(); });
}
