#include "screens/FullscreenLayer.h"

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "game/Task.h"
#include "plugins/Kit.h"

namespace {

constexpr float kButtonSize = 140;
constexpr float kBackLeft = 26;
constexpr float kBackTop = 22;
// Clear of the back item in the top-left corner, and as much on the right.
constexpr float kTitleMargin = kBackLeft + kButtonSize + 16;

engine::Size Visible() { return engine::Window::shared().visibleSize(); }

}  // namespace

bool FullscreenLayer::init() {
  if (!MenuLayer::init()) return false;
  SetChildrenFirst(false);
  // The not-enough-cash dialog: its own title and text with YES and a back of its own, above the
  // screen's content.
  const engine::Size size = Visible();
  cashDialog_ = engine::makeNode<engine::Node>();
  if (!cashDialog_) return false;
  cashDialog_->setVisible(false);
  addChild(cashDialog_, 73);
  if (engine::Label* title =
          engine::Label::create("font_big.fnt", "NOT ENOUGH CASH", engine::Label::Alignment::Center)) {
    title->setPosition({size.width / 2, size.height / 2 + 270});
    title->setAnchorPoint({0.5f, 0.6f});
    title->setScale(0.75f);
    cashDialog_->addChild(title, 1);
  }
  if (engine::Label* text = engine::Label::create("font_small.fnt", "Do you want to buy some?",
                                                  engine::Label::Alignment::Center)) {
    text->setPosition({size.width / 2, size.height / 2});
    text->setAnchorPoint({0.5f, 0.6f});
    cashDialog_->addChild(text, 1);
  }
  // The buttons are the screen's own children: a touch reaches only those.
  cashDialogButtons_[0] =
      AddButton(kTagCashDialogYes, {size.width / 2, size.height / 2 - 240}, {kButtonSize * 2, kButtonSize});
  cashDialogButtons_[1] =
      AddButton(kTagCashDialogBack, {26 + kButtonSize / 2, size.height - (kButtonSize / 2 + 22)},
                {kButtonSize, kButtonSize});
  SetCashDialogVisible(false);
  return true;
}

void FullscreenLayer::OnShow() {
  MenuLayer::OnShow();
  registerTouchEventListener();
  SetCashDialogVisible(false);
  if (shareButton_) shareButton_->setVisible(true);
  scheduleUpdate();
}

void FullscreenLayer::update(float dt) {
  MenuLayer::update(dt);
  if (menuLockTimer > 0) menuLockTimer -= dt;
}

void FullscreenLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || !IsMenuUnlocked() || !CanHide()) return;
  if (menus->GetVisibleOverlayMenu() == this) menus->HideOverlayMenu(false);
}

void FullscreenLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  const bool dialog = IsNotEnoughCashDialogVisible();
  switch (sender->getTag()) {
    case kTagBack:
    case kTagHome:
      // Under the dialog the screen's own items wait for the dialog's answer.
      if (dialog) return;
      sharedGameManager()->PlayAudio("btn_back_tap", false, 1.0f, false);
      OnBack();
      break;
    case kTagCashDialogYes: {
      if (!dialog) return;
      HideNotEnoughCashDialog();
      sharedGameManager()->PlayAudio("btn_tap", false, 1.0f, false);
      MenuScene* menus = sharedGameManager()->GetMenuScene();
      if (!menus) return;
      if (auto* bank = dynamic_cast<BankScreenPart*>(menus->GetMenuLayer(kBankMenuId)))
        bank->SetBankOnBackLayer(GetBankOnBackLayerToShow());
      menus->ShowMenu(kBankMenuId);
      break;
    }
    case kTagCashDialogBack:
      if (!dialog) return;
      HideNotEnoughCashDialog();
      sharedGameManager()->PlayAudio("btn_back_tap", false, 1.0f, false);
      break;
    case kTagShare:
      if (!dialog) Share();
      break;
    default:
      break;
  }
}

// --- the not-enough-cash dialog ---

void FullscreenLayer::ShowNotEnoughCashDialog() {
  if (!cashDialog_) return;
  SetCashDialogVisible(true);
  sharedGameManager()->PlayAudio("notenoughcash", false, 1.0f, false);
}

void FullscreenLayer::HideNotEnoughCashDialog() { SetCashDialogVisible(false); }

void FullscreenLayer::SetCashDialogVisible(bool visible) {
  if (cashDialog_) cashDialog_->setVisible(visible);
  for (engine::Node* button : cashDialogButtons_)
    if (button) button->setVisible(visible);
}

bool FullscreenLayer::IsNotEnoughCashDialogVisible() const { return cashDialog_ && cashDialog_->isVisible(); }

// --- sharing ---

engine::Node* FullscreenLayer::GetShareButton() {
  if (!shareButton_)
    shareButton_ = AddButton(kTagShare, {Visible().width / 2, 200}, {kButtonSize * 3, kButtonSize});
  return shareButton_;
}

void FullscreenLayer::Share() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->IsShareInProgress()) return;
  plugins::ShareRecord record;
  record.text = shareText_;
  record.imagePath = engine::Files::shared().writablePathFor("share.png");
  record.platform = 3;
  gm->SetShareInProgress(true);
  if (MainLayer* main = GameManager::GetMainLayer()) main->OnExternalTaskBegin(true);
  if (shareButton_) shareButton_->setVisible(false);
  plugins::Kit& kit = plugins::Kit::instance();
  if (kit.parts().share) kit.share().share(record);
}

void FullscreenLayer::OnSocialShareDone(int code) {
  if (!isVisible()) return;
  if (code == 0) {
    if (CanRewardSharing()) {
      RewardSharing();
      sharedGameManager()->PlayAudio("share_rewarded", false, 1.0f, false);
    }
  } else if (shareButton_) {
    shareButton_->setVisible(true);
  }
}

bool FullscreenLayer::CanRewardSharing() {
  const MainLayer* main = GameManager::GetMainLayer();
  return main && sharedGameManager()->GetTimeIntervalSinceOSRefDate() >=
                     main->getRewardSharingLastTime() + kRewardSharingInterval;
}

void FullscreenLayer::RewardSharing() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  main->setRewardSharingLastTime(sharedGameManager()->GetTimeIntervalSinceOSRefDate());
  main->AddCash(kRewardSharingCash, true);
}

// --- plain title and buttons ---

engine::Node* FullscreenLayer::AddButton(int tag, engine::Vec2 position, engine::Size size) {
  engine::Node* button = engine::makeNode<engine::Node>();
  if (!button) return nullptr;
  button->setTag(tag);
  button->setContentSize(size);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(position);
  addChild(button, tag == kTagCashDialogYes || tag == kTagCashDialogBack ? 74 : 68);
  return button;
}

void FullscreenLayer::AddTitle(const std::string& text) {
  const engine::Size size = Visible();
  if (!titleLabel_) {
    titleLabel_ = engine::Label::create("font_big.fnt", text, engine::Label::Alignment::Center);
    if (titleLabel_) {
      titleLabel_->setAnchorPoint({0.5f, 0.5f});
      titleLabel_->setPosition({size.width / 2, size.height - 120});
      addChild(titleLabel_, 62);
    }
    // The back item shows its picture, so that the screen never holds the player.
    if (engine::Sprite* back = engine::Sprite::create("btn_back_normal.png")) {
      back->setTag(kTagBack);
      back->setPosition({kBackLeft + back->getContentSize().width / 2,
                         size.height - (kBackTop + back->getContentSize().height / 2)});
      addChild(back, 68);
    } else {
      AddButton(kTagBack, {kBackLeft + kButtonSize / 2, size.height - (kButtonSize / 2 + kBackTop)},
                {kButtonSize, kButtonSize});
    }
  } else {
    titleLabel_->setString(text);
  }
  FitTitle();
}

// A long title shrinks to the room between the back item's column and its mirror on the right.
void FullscreenLayer::FitTitle() {
  if (!titleLabel_) return;
  const float width = titleLabel_->getContentSize().width;
  const float room = Visible().width - 2 * kTitleMargin;
  titleLabel_->setScale(width > room ? room / width : 1.0f);
}

// --- the navigator's reward checks ---

bool FullscreenLayer::CanUnlockNextBadge() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || main->getBadges() >= kBadgeCount) return false;
  return main->getXP() >= main->GetNextBadgeXPWorth();
}

bool FullscreenLayer::CanCollectSkillReward() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return false;
  for (int i = 0; i < main->getSkillLevel(); ++i)
    if (!main->GetSkillRewardCollected(i)) return true;
  return false;
}

bool FullscreenLayer::CanCollectTaskReward() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return false;
  for (int id = 0; Task* task = main->GetTask(id); ++id)
    if (task->IsAchieved() && !task->IsRewardCollected()) return true;
  return false;
}

bool FullscreenLayer::CanCollectWorldOilReserveReward() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return false;
  for (int region = 0; region < kOilReservesRegionCount; ++region)
    if (main->IsOilReservesRegionControlled(region) && !main->IsOilReservesRegionRewardCollected(region))
      return true;
  return false;
}
