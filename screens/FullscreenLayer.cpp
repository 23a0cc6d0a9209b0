/*
 * Gives the game's screens their common frame: a backdrop, a menu, the not-enough-cash dialog, the
 * locked notice and questions about the game's state. init builds the frame once and OnShow resets
 * it for each visit. Taps arrive in MenuCallback, which starts a closing animation and returns;
 * update later sees that the fade of the shared dim has ended and then hides the nodes, opens the
 * bank or leaves the screen. Both dialogs therefore depend on the dim, and its opacity and running
 * actions tell update how far the closing has come.
 */
#include "screens/FullscreenLayer.h"

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameParts.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "game/ScreenOpeners.h"
#include "game/Task.h"
#include "game/TaskTable.h"
#include "screens/CashInfoLabelAndIcon.h"

namespace {

// The backdrop and the dialogs' dim: one colour, two opacities.
constexpr engine::Color3B kBackdropColour{35, 38, 62};
// Out of 255: the backdrop covers about 97% of what lies beneath it, the dim about 75%, so the
// screen stays readable behind a dialog.
constexpr uint8_t kBackdropOpacity = 247;
constexpr uint8_t kDimOpacity = 192;
// The not-enough-cash dialog, from the popup's centre (Y) and half height (h).
constexpr float kCashTitleDY = 270;  // above Y
constexpr float kCashTextDY = 394;   // above Y - h
constexpr float kCashYesDY = 160;    // above Y - h
constexpr engine::Color3B kYesColour{205, 41, 96};
constexpr float kDialogBackX = 26;    // from the left, plus the item's half width
constexpr float kDialogBackTop = 22;  // from the top, plus the item's half height
// Shared by the shrinking pictures and the fading dim, so that the pictures have reached zero when
// the end of the fade hides them.
constexpr float kDialogSeconds = 0.3f;
// The locked notice.
constexpr float kLockedSeconds = 0.7f;
constexpr float kLockedTextMargin = 150;
constexpr float kLockedTextDY = 110;
// The row below the head bar: 216 from the top.
constexpr float kBelowHeadDY = 216;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// The ease runs a little past the target and settles back, which gives the pop.
engine::Action* PopInAction(float seconds, float target) {
  return engine::EaseBackOut::create(engine::ScaleTo::create(seconds, target));
}

// Running actions are stopped first; a closing shrink still under way would otherwise keep setting
// the scale against the new action. Visibility is left to the caller.
void RunScaledFromZero(engine::Node* node, engine::Action* action) {
  if (!node || !action) return;
  node->stopAllActions();
  node->setScale(0);
  node->runAction(action);
}

}  // namespace

// Each popup sits in one of the two lists, in use or free, and the list owns one reference to it.
// One that stood in both would be released twice.
FullscreenLayer::~FullscreenLayer() {
  for (CashInfoLabelAndIcon* popup : cashInfoLabelAndIcons) popup->release();
  for (CashInfoLabelAndIcon* popup : freeCashInfoLabelAndIcons) popup->release();
}

// --- helpers ---

MainLayer* FullscreenLayer::GetMainLayer() { return GameManager::GetMainLayer(); }

// With a window 1920 high and an inset of 80 the row lies at 1920 - (216 + 80) = 1624.
float FullscreenLayer::GetHUDBelowHeadPositionY() { return Window().height - (kBelowHeadDY + Inset()); }

void FullscreenLayer::PlaySound(const char* name) {
  if (GameManagerBase* gm = sharedGameManager()) gm->PlayAudio(name, false, 1.0f, false);
}

void FullscreenLayer::PopInNode(engine::Node* node, float target, float seconds) {
  if (!node) return;
  node->setVisible(true);
  RunScaledFromZero(node, PopInAction(seconds, target));
}

// The size comes from the texture rectangle, so the scale stays at 1 and is free for actions.
engine::Sprite* FullscreenLayer::MakeSolid(engine::Color3B colour, engine::Size size) {
  engine::Sprite* sprite = engine::Sprite::create("empty_texture.png");
  if (!sprite) return nullptr;
  sprite->setTextureRect({0, 0, size.width, size.height});
  sprite->setColor(colour);
  return sprite;
}

// Plain sprites count as well as menu items, because the locked notice's close button is a sprite.
// A null sender gives false, so callers may use the sender once this has returned true.
bool FullscreenLayer::IsButtonSender(const engine::Node* sender) {
  return dynamic_cast<const engine::Sprite*>(sender) || dynamic_cast<const MyMenuItem*>(sender);
}

// Both callbacks capture this layer without holding it, so the item must not be tapped after the
// layer is gone. The item belongs to no menu yet: the caller adds it. Returns null when the
// pictures cannot be made.
MyMenuItem* FullscreenLayer::MakeItem(const std::string& normal, const std::string& selected,
                                      const std::string& disabled, int tag, engine::Vec2 position,
                                      bool pressSound) {
  MyMenuItem* item = MyMenuItem::createWithFiles(normal, selected, disabled,
                                                 [this](engine::Node* sender) { MenuCallback(sender); });
  if (!item) return nullptr;
  item->setTag(tag);
  item->setPosition(position);
  if (pressSound) item->pressCallback = [this](MyMenuItem* sender) { MenuOnSelectedCallback(sender); };
  return item;
}

// --- the frame ---

bool FullscreenLayer::init() {
  if (!MenuLayer::init()) return false;
  stopAtFirstTouchedChild = false;
  const engine::Size size = Window();

  if (engine::Sprite* backdrop = MakeSolid(kBackdropColour, size)) {
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition({0, 0});
    backdrop->setOpacity(kBackdropOpacity);
    addChild(backdrop, kZBackdrop);
  }
  dimBackground = MakeSolid(kBackdropColour, size);
  // The screen can do without its backdrop but not without the dim, on which closing a dialog
  // depends, so a failure here fails init.
  if (!dimBackground) return false;
  dimBackground->setAnchorPoint({0, 0});
  dimBackground->setPosition({0, 0});
  dimBackground->setOpacity(kDimOpacity);
  addChild(dimBackground, kZDialogDim);

  notEnoughCashPopup = engine::Sprite::create("popup_notenoughcash.pvr");
  if (!notEnoughCashPopup) return false;
  notEnoughCashPopup->setPosition({size.width / 2, size.height / 2});
  addChild(notEnoughCashPopup, kZDialogPictures);
  // The text and the YES item are measured from the popup's lower edge. With a centre at 960 and a
  // half height of 400 that edge is at 560, the text at 954 and YES at 720.
  const float y = notEnoughCashPopup->getPositionY();
  const float h = GetSpriteHalfHeight(notEnoughCashPopup);

  notEnoughCashTitle =
      engine::Label::create(style::kFontBig, "NOT ENOUGH CASH", engine::Label::Alignment::Center);
  if (!notEnoughCashTitle) return false;
  notEnoughCashTitle->setPosition({size.width / 2, y + kCashTitleDY});
  // ShowNotEnoughCashDialog grows the title back to this same scale; change both together.
  notEnoughCashTitle->setScale(0.75f);
  notEnoughCashTitle->setAnchorPoint({0.5f, 0.6f});
  addChild(notEnoughCashTitle, kZDialogTexts);

  notEnoughCashText =
      engine::Label::create(style::kFontSmall, "Do you want to buy some?", engine::Label::Alignment::Center);
  if (!notEnoughCashText) return false;
  notEnoughCashText->setPosition({size.width / 2, y - h + kCashTextDY});
  notEnoughCashText->setAnchorPoint({0.5f, 0.6f});
  addChild(notEnoughCashText, kZDialogTexts);

  // The dialog's two items sound only through MenuCallback.
  yesMenuItem = MakeItem("btn_small_white_normal.png", "btn_small_white_selected.png", "", kTagCashDialogYes,
                         {size.width / 2, y - h + kCashYesDY}, false);
  dialogBackMenuItem =
      MakeItem("btn_back_normal.png", "btn_back_selected.png", "", kTagCashDialogBack, {}, false);
  if (!yesMenuItem || !dialogBackMenuItem) return false;
  yesMenuItem->SetLabelText("YES", style::kFontBig);
  yesMenuItem->SetLabelScale(1.0f);
  yesMenuItem->SetLabelColor(kYesColour);
  yesMenuItem->SetLabelAnchorPoint({0.5f, 0.6f});
  // Placed after creation because the position needs the item's own size: one 140 wide has its
  // centre at 26 + 70 = 96 from the left.
  dialogBackMenuItem->setPosition({kDialogBackX + GetSpriteHalfWidth(dialogBackMenuItem),
                                   size.height - (GetSpriteHalfHeight(dialogBackMenuItem) + kDialogBackTop)});
  // The dialog has a menu of its own, so its items still answer while the screen's menu is
  // disabled.
  dialogMenu = engine::Menu::create();
  if (!dialogMenu) return false;
  dialogMenu->addChild(yesMenuItem);
  dialogMenu->addChild(dialogBackMenuItem);
  addChild(dialogMenu, kZDialogTexts);

  // Cleared before CreateMenuItems runs; clearing them afterwards would lose an item it had stored
  // there.
  backMenuItem = nullptr;
  shareMenuItem = nullptr;
  shareCashIcon = nullptr;
  std::vector<MyMenuItem*> items;
  CreateMenuItems(items);
  screenMenu = nullptr;
  // A screen without items gets no menu here; AddMenuItem makes one when the first item comes.
  if (!items.empty()) {
    screenMenu = engine::Menu::create();
    if (!screenMenu) return false;
    for (MyMenuItem* item : items)
      if (item) screenMenu->addChild(item);
    addChild(screenMenu, kZScreenMenu);
  }
  return true;
}

// The YES and back items are not listed, as they are hidden along with their menu.
void FullscreenLayer::SetDialogNodesVisible(bool visible) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(dimBackground), static_cast<engine::Node*>(notEnoughCashPopup),
        static_cast<engine::Node*>(notEnoughCashTitle), static_cast<engine::Node*>(notEnoughCashText),
        static_cast<engine::Node*>(dialogMenu)})
    if (node) node->setVisible(visible);
}

// These nodes are null until the first locked notice is shown. The dim is left out, since the cash
// dialog uses it too.
void FullscreenLayer::SetLockedNodesVisible(bool visible) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(lockedPopup), static_cast<engine::Node*>(lockedCloseSprite),
        static_cast<engine::Node*>(lockedText)})
    if (node) node->setVisible(visible);
}

void FullscreenLayer::OnShow() {
  MenuLayer::OnShow();
  registerTouchEventListener();
  menuLockTimer = 0;
  // A screen hidden with the cash dialog open still has its menu disabled from then.
  if (screenMenu) screenMenu->setEnabled(true);
  leaveAfterLockedDialog = false;
  cashDialogChoice = 0;
  SetDialogNodesVisible(false);
  SetLockedNodesVisible(false);
  captureRequested = false;
  // Every screen of the game runs the base's frame work (dialogs, lock, capture) while shown.
  scheduleUpdate();
}

void FullscreenLayer::update(float dt) {
  if (captureRequested) {
    // Cleared before the capture starts, so one request gives one capture.
    captureRequested = false;
    StartScreenCapture();
  }
  UpdateShareMenuItem(false, true, true);
  // The label takes on the item's scale each frame, so the word grows and shrinks with its button.
  if (yesMenuItem && yesMenuItem->isVisible()) yesMenuItem->SetLabelScale(yesMenuItem->getScale());
  // All three conditions mark a finished fade-out: an open dialog has an opacity of 192, and a
  // closing one still has an action running.
  if (dimBackground && dimBackground->isVisible() && dimBackground->getNumberOfRunningActions() == 0 &&
      dimBackground->getOpacity() == 0) {
    SetDialogNodesVisible(false);
    // The locked notice shrinks to nothing under the same fade; once it has, it no longer holds the back.
    SetLockedNodesVisible(false);
    // The bank waits until the dialog is gone. The choice is reset first, so that one YES opens
    // the bank once.
    if (cashDialogChoice == 2) {
      cashDialogChoice = 0;
      ShowBank(GetBankOnBackLayerToShow());
    }
  }
  // The fade-out counts as a running action, so the screen stays up until the notice has faded.
  if (leaveAfterLockedDialog && dimBackground && dimBackground->getNumberOfRunningActions() == 0) OnBack();
  // The last step may end a little below zero, so test the timer for being above zero, not for
  // equality.
  if (menuLockTimer > 0) menuLockTimer -= dt;
  MenuLayer::update(dt);
}

void FullscreenLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  // Acts just when this layer is the overlay on show, so a late call does not close another
  // screen.
  if (menus && menus->GetVisibleOverlayMenu() == this) menus->HideOverlayMenu(false);
}

void FullscreenLayer::MenuCallback(engine::Node* sender) {
  if (!IsButtonSender(sender)) return;
  // OnBack may lead to this layer being released while the sound is still to be played.
  engine::RefPtr<FullscreenLayer> keep(this);
  switch (sender->getTag()) {
    case kTagBack:
      // A dialog that is shrinking still counts as visible, so back is refused until update has
      // hidden it.
      if (CanHide() && !IsNotEnoughCashDialogVisible() && !IsLockedDialogVisible()) {
        OnBack();
        PlaySound("btn_back_tap");
      }
      break;
    case kTagCashDialogYes:
      if (!IsNotEnoughCashDialogVisible()) return;
      // Records the answer and starts the closing; update reads it when the fade is over.
      cashDialogChoice = 2;
      HideNotEnoughCashDialog();
      PlaySound("btn_tap");
      break;
    case kTagCashDialogBack:
      if (!IsNotEnoughCashDialogVisible()) return;
      cashDialogChoice = 1;
      HideNotEnoughCashDialog();
      PlaySound("btn_back_tap");
      break;
    case kTagLockedClose:
      if (!IsLockedDialogVisible()) return;
      // Closing the notice also leaves the screen it locks.
      HideLockedDialog(true);
      PlaySound("btn_back_tap");
      break;
    default:
      break;
  }
}

// The sound at touch-down is chosen by tag. A tag outside these values is silent, so a new item
// that should sound needs its tag added here as well as pressSound in MakeItem.
void FullscreenLayer::MenuOnSelectedCallback(engine::Node* sender) {
  if (!IsButtonSender(sender)) return;
  const int tag = sender->getTag();
  if (tag == kTagHome) {
    PlaySound("btn_back_tap");
  } else if (tag == 52 || tag == 53 || tag == 57 || tag == 58) {
    PlaySound("select_tap");
  } else if (tag == 2 || tag == 4 || tag == 5 || (tag >= 11 && tag <= 24) || tag == 34 || tag == 35 ||
             tag == 54 || (tag >= 59 && tag <= 67) || (tag >= 136 && tag <= 146) ||
             (tag >= 174 && tag <= 176)) {
    PlaySound("btn_tap");
  }
}

// --- the not-enough-cash dialog ---

void FullscreenLayer::ShowNotEnoughCashDialog() {
  if (!dimBackground) return;
  // The dialog may be reopened while it is still fading out. The old fade must stop and the
  // opacity return, or update would take the dialog for closed and hide it.
  dimBackground->stopAllActions();
  dimBackground->setOpacity(kDimOpacity);
  SetDialogNodesVisible(true);
  for (engine::Node* node :
       {static_cast<engine::Node*>(notEnoughCashPopup), static_cast<engine::Node*>(yesMenuItem),
        static_cast<engine::Node*>(dialogBackMenuItem), static_cast<engine::Node*>(notEnoughCashText)})
    RunScaledFromZero(node, PopInAction(kDialogSeconds, 1.0f));
  // Kept out of the loop because its final scale is 0.75 and not 1.
  RunScaledFromZero(notEnoughCashTitle, PopInAction(kDialogSeconds, 0.75f));
  // Stands for an answer other than YES, so a closing that follows no YES tap opens no bank.
  cashDialogChoice = 1;
  if (screenMenu) screenMenu->setEnabled(false);
  PlaySound("notenoughcash");
}

// Starts the closing and returns at once. The nodes stay visible for the 0.3 seconds of the
// animation, and IsNotEnoughCashDialogVisible stays true as long.
void FullscreenLayer::HideNotEnoughCashDialog() {
  for (engine::Node* node :
       {static_cast<engine::Node*>(notEnoughCashPopup), static_cast<engine::Node*>(yesMenuItem),
        static_cast<engine::Node*>(dialogBackMenuItem), static_cast<engine::Node*>(notEnoughCashTitle),
        static_cast<engine::Node*>(notEnoughCashText)}) {
    if (!node) continue;
    node->stopAllActions();
    node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kDialogSeconds, 0)));
  }
  if (dimBackground) {
    dimBackground->stopAllActions();
    dimBackground->runAction(engine::FadeOut::create(kDialogSeconds));
  }
  if (screenMenu) screenMenu->setEnabled(true);
}

bool FullscreenLayer::IsNotEnoughCashDialogVisible() const {
  return notEnoughCashPopup && notEnoughCashPopup->isVisible();
}

// --- the locked notice ---

void FullscreenLayer::ShowLockedDialog(const std::string& text) {
  if (!dimBackground) return;
  dimBackground->stopAllActions();
  dimBackground->setOpacity(kDimOpacity);
  dimBackground->setVisible(true);
  // The notice is built at its first use and kept; later calls change the text.
  if (lockedPopup) {
    if (lockedText) lockedText->setString(text);
  } else {
    const engine::Size size = Window();
    lockedPopup = engine::Sprite::create("popup_investor_locked.png");
    lockedCloseSprite = engine::Sprite::create("popup_investor_locked_close.png");
    if (!lockedPopup || !lockedCloseSprite) {
      // Both are cleared, so that the next call tries to build them again instead of taking half a
      // notice for a finished one.
      lockedPopup = lockedCloseSprite = nullptr;
      return;
    }
    lockedPopup->setPosition({size.width / 2, size.height / 2});
    addChild(lockedPopup, kZDialogPictures);
    lockedCloseSprite->setTag(kTagLockedClose);
    // The centre lies a quarter of the close picture's size inside the popup's top right corner.
    // With a popup 800 wide centred at 540 and a close picture 100 wide, x is 540 + 400 - 25 =
    // 915.
    lockedCloseSprite->setPosition({lockedPopup->getPositionX() + GetSpriteHalfWidth(lockedPopup) -
                                        0.5f * GetSpriteHalfWidth(lockedCloseSprite),
                                    lockedPopup->getPositionY() + GetSpriteHalfHeight(lockedPopup) -
                                        0.5f * GetSpriteHalfHeight(lockedCloseSprite)});
    addChild(lockedCloseSprite, kZDialogTexts);
    const float lineWidth = lockedPopup->getContentSize().width - kLockedTextMargin;
    lockedText = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center, lineWidth);
    if (lockedText) {
      lockedText->setPosition({lockedPopup->getPositionX(), lockedPopup->getPositionY() - kLockedTextDY});
      lockedText->setScale(1.1f);
      lockedText->setAnchorPoint({0.5f, 0.6f});
      // The limit applies before scaling: a line width of 660 becomes 660 / 1.1 = 600, which is
      // drawn 660 wide again.
      lockedText->setMaxLineWidth(lineWidth / lockedText->getScale());
      addChild(lockedText, kZDialogTexts);
    }
  }
  PopInNode(lockedPopup, 1.0f, kLockedSeconds);
  PopInNode(lockedCloseSprite, 1.0f, kLockedSeconds);
  if (lockedText) {
    lockedText->setVisible(true);
    // Stops a fade-out left from an earlier closing before the opacity starts again from zero.
    lockedText->stopAllActions();
    lockedText->setOpacity(0);
    lockedText->runAction(engine::FadeIn::create(kLockedSeconds));
  }
}

// With leaveScreen false the notice just closes; with true, update calls OnBack after the fade.
void FullscreenLayer::HideLockedDialog(bool leaveScreen) {
  leaveAfterLockedDialog = leaveScreen;
  for (engine::Node* node :
       {static_cast<engine::Node*>(lockedPopup), static_cast<engine::Node*>(lockedCloseSprite)}) {
    if (!node) continue;
    node->stopAllActions();
    node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kDialogSeconds, 0)));
  }
  for (engine::Node* node :
       {static_cast<engine::Node*>(lockedText), static_cast<engine::Node*>(dimBackground)}) {
    if (!node) continue;
    node->stopAllActions();
    node->runAction(engine::FadeOut::create(kDialogSeconds));
  }
}

bool FullscreenLayer::IsLockedDialogVisible() const { return lockedPopup && lockedPopup->isVisible(); }

// --- read-only questions about the game ---

std::string FullscreenLayer::GetPlatformName(int kind) {
  MainLayer* main = GetMainLayer();
  PlatformPart* platform = main ? main->GetPlatformLayer(kind) : nullptr;
  return platform ? platform->GetName(false) : std::string();
}

bool FullscreenLayer::CanUnlockNextBadge() const {
  MainLayer* main = GetMainLayer();
  // At the last badge the answer is no before the next one's worth is asked for. XP equal to the
  // worth is enough.
  if (!main || main->getBadges() >= kBadgeCount) return false;
  return main->getXP() >= main->GetNextBadgeXPWorth();
}

bool FullscreenLayer::CanCollectSkillReward() const {
  MainLayer* main = GetMainLayer();
  if (!main || main->getSkillLevel() < 1) return false;
  // Looks at the learned skills alone: a level of 3 means skills 0, 1 and 2.
  for (int i = 0; i < main->getSkillLevel(); ++i)
    if (!main->GetSkillRewardCollected(i)) return true;
  return false;
}

bool FullscreenLayer::CanCollectTaskReward() const {
  MainLayer* main = GetMainLayer();
  if (!main) return false;
  for (int id = 0; id < kTaskCount; ++id) {
    const Task* task = main->GetTask(id);
    // A missing task is skipped and does not end the search.
    if (task && task->IsAchieved() && !task->IsRewardCollected()) return true;
  }
  return false;
}

bool FullscreenLayer::CanCollectWorldOilReserveReward() const {
  MainLayer* main = GetMainLayer();
  if (!main) return false;
  for (int region = 0; region < kOilReservesRegionCount; ++region)
    if (main->IsOilReservesRegionControlled(region) && !main->IsOilReservesRegionRewardCollected(region))
      return true;
  return false;
}

bool FullscreenLayer::IsInvestorActive(int index) {
  MainLayer* main = GetMainLayer();
  return main && (main->IsInvestorPurchased(index) || main->IsInvestorTemporaryHired(index));
}

bool FullscreenLayer::IsShowStockholderTipAllowed() {
  MainLayer* main = GetMainLayer();
  PlatformPart* lab = main ? main->GetPlatformLayer(ToInt(PlatformKind::ScienceLab)) : nullptr;
  return lab && lab->GetPlatformLevel() >= 1;
}

void FullscreenLayer::ScaleBackSprite(engine::Node* sprite, float target) const {
  // A sprite at or above the target is left as it is, so this grows but does not shrink. The last
  // step is cut to the target: 0.995 plus 0.008 gives 1.0, not 1.003.
  if (!sprite || target <= sprite->getScale()) return;
  const float scale = sprite->getScale() + 0.5f * GetFrameTimeStep();
  sprite->setScale(scale < target ? scale : target);
}

// Passes null through, so the result of MakeItem can be handed in unchecked.
MyMenuItem* FullscreenLayer::AddMenuItem(MyMenuItem* item) {
  if (!item) return nullptr;
  if (!screenMenu) {
    screenMenu = engine::Menu::create();
    if (!screenMenu) return nullptr;
    addChild(screenMenu, kZScreenMenu);
  }
  screenMenu->addChild(item);
  return item;
}

void FullscreenLayer::AddTitle(const std::string& text) {
  // A long title shrinks to the room between the back item's column and its mirror on the right.
  auto fit = [](engine::Label* title) {
    // Width and room are compared at the title's scale of 0.9. In a window 1080 wide the room is
    // 1080 - 2 * 182 = 716; a title 1000 wide would take 900, so its scale becomes 0.9 * 716 / 900
    // = 0.716. A title that fits keeps its scale.
    const float width = title->getContentSize().width * 0.9f;
    const float room = Window().width - 2 * (kDialogBackX + 140 + 16);
    if (width > room) title->setScale(0.9f * room / width);
  };
  // A screen that already has a title label reuses it; the rest of the method serves screens
  // without one.
  if (engine::Label* title = GetTitleLabel()) {
    title->setString(text);
    fit(title);
    // A screen with only a title has no description line.
    if (auto* overlay = dynamic_cast<OverlayLayer*>(this)) overlay->SetTitleDescriptionVisible(false);
    return;
  }
  plainTitle_ = engine::Label::create(style::kFontBig, text, engine::Label::Alignment::Center);
  if (!plainTitle_) return;
  const engine::Size size = Window();
  plainTitle_->setAnchorPoint({0.5f, 0.5f});
  plainTitle_->setPosition({size.width / 2, size.height - (kBelowHeadDY + Inset())});
  addChild(plainTitle_, kZPageLabels);
  fit(plainTitle_);
  // A screen with only a title still shows a way back.
  if (!backMenuItem) {
    // Made without the press sound, as MenuCallback plays the back sound itself. Unlike the
    // dialog's back item, this one is moved down by the top inset.
    backMenuItem = MakeItem("btn_back_normal.png", "btn_back_selected.png", "", kTagBack, {}, false);
    if (backMenuItem) {
      backMenuItem->setPosition(
          {kDialogBackX + GetSpriteHalfWidth(backMenuItem),
           size.height - (GetSpriteHalfHeight(backMenuItem) + kDialogBackTop + Inset())});
      AddMenuItem(backMenuItem);
    }
  }
}
