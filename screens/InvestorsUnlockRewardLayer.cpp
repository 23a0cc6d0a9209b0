/*
 * Builds and runs a popup that pays its cash the moment it is shown. init makes the texts from a
 * table of rows, CreateMenuItems adds the one orange button, and OnShow measures the reward line,
 * sends it flying in and pays. OnShow uses the labels without null checks, so it depends on init
 * having failed for a missing one. The registration at the end gives the game manager the create
 * function and also enters the popup in the schedule that opens it.
 */
#include "screens/InvestorsUnlockRewardLayer.h"

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"
#include "game/ScreenOpeners.h"

namespace {

using layout::Picture;
using layout::Text;
using L = InvestorsUnlockRewardLayer;

// clang-format off
// Layout (from the window's middle).
constexpr float kTitleDY = 374;
constexpr float kRewardDY = 200;
constexpr float kButtonDY = -496;
constexpr float kInfoMargin = 200;          // the text's lines are the window's width less this
// Used twice, as the info text's scale and to work out its wrap width in init, so both follow a
// change here.
constexpr float kInfoScale = 0.8f;
constexpr float kPressedDY = -9;
constexpr float kFlyInSeconds = 1.5f;
constexpr float kFlyInPeriod = 0.3f;
constexpr int kZTexts = 62;
constexpr engine::Color3B kTitleColour{145, 227, 0};
constexpr engine::Color3B kAmountColour = style::kLightGreen;
constexpr engine::Color3B kInfoColour{158, 105, 175};
// clang-format on

enum Origin { kAtTitle, kAtReward, kAtInfo, kOriginCount };

float ScaledWidth(const engine::Node* node) { return node->getContentSize().width * node->getScaleX(); }

}  // namespace

bool InvestorsUnlockRewardLayer::init() {
  if (!NotificationLayer::init()) return false;
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::titleLabel, "INVESTORS UNLOCKED!", 0.7f).Font(style::kFontBig).At(kAtTitle).Colour(kTitleColour).Z(kZTexts),
      Text(&L::rewardTextLabel, "You've been rewarded with ", 1.1f).At(kAtReward).Anchor({0, 0.6f}).Z(kZTexts),
      Text(&L::rewardAmountLabel, "0", 1.1f).At(kAtReward).Anchor({0, 0.6f}).Colour(kAmountColour).Z(kZTexts),
      Picture(&L::rewardCashIcon, "icon_cash.pvr").At(kAtReward).Z(kZTexts),
      Text(&L::infoLabel, "Congratulations! Now you can hire investors. If you don't have enough cash, don't worry, you can hire them temporary for FREE.", kInfoScale).At(kAtInfo).Anchor({0.5f, 1.0f}).Colour(kInfoColour).Z(kZTexts),
  };
  // clang-format on
  const engine::Size size = engine::Window::shared().visibleSize();
  const float middleX = size.width / 2, middleY = size.height / 2;
  // The points stand in the order of Origin, since a row's At picks its point by that number. A
  // new origin needs its point at the same place here.
  const engine::Vec2 origins[kOriginCount] = {
      {middleX, middleY + kTitleDY}, {middleX, middleY + kRewardDY}, {middleX, middleY}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  if (!titleLabel || !rewardTextLabel || !rewardAmountLabel || !rewardCashIcon || !infoLabel) return false;
  // The wrap width is in the label's unscaled units, so the scale is divided out: a window 1000
  // wide gives (1000 - 200) / 0.8 = 1000, drawn 800 wide.
  infoLabel->setMaxLineWidth((size.width - kInfoMargin) / kInfoScale);
  return true;
}

void InvestorsUnlockRewardLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = engine::Window::shared().visibleSize();
  showInvestorsItem = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "", kTagShowInvestors,
                               {size.width / 2, size.height / 2 + kButtonDY});
  if (showInvestorsItem) {
    showInvestorsItem->SetLabelText("Show Investors", style::kFontSmall);
    showInvestorsItem->SetLabelSelectedDeltaPosition({0, kPressedDY});
    items.push_back(showInvestorsItem);
  }
  NotificationLayer::CreateMenuItems(items);
}

void InvestorsUnlockRewardLayer::OnShow() {
  NotificationLayer::OnShow();
  scheduleUpdate();
  PlaySound("can_collect");
  // Set before the widths are measured, as the line is laid out from them. The trailing space is
  // the gap before the icon. The number is written out here while AddCash takes kRewardCash, so
  // the two change together.
  rewardAmountLabel->setString("10 ");
  // The reward line as one group, entirely off the left edge, flies in to settle centred.
  const float textWidth = ScaledWidth(rewardTextLabel);
  const float amountWidth = ScaledWidth(rewardAmountLabel);
  const float iconWidth = rewardCashIcon->getContentSize().width;
  const float lineWidth = textWidth + amountWidth + iconWidth;
  // The two labels are anchored at their left edge and the icon at its middle. With widths 600,
  // 100 and 100 the text starts at -800, the amount at -200 and the icon at -50, so the line ends
  // exactly at 0.
  rewardTextLabel->setPositionX(-lineWidth);
  rewardAmountLabel->setPositionX(rewardTextLabel->getPositionX() + textWidth);
  rewardCashIcon->setPositionX(rewardAmountLabel->getPositionX() + amountWidth + iconWidth / 2);
  // Half the line plus half the window: for a line of 800 in a window of 1200 that is 1000, which
  // takes the text from -800 to 200 and leaves 200 free on both sides.
  const engine::Vec2 flight{lineWidth / 2 + engine::Window::shared().visibleSize().width / 2, 0};
  for (engine::Node* node :
       {static_cast<engine::Node*>(rewardTextLabel), static_cast<engine::Node*>(rewardAmountLabel),
        static_cast<engine::Node*>(rewardCashIcon)}) {
    // MoveBy is relative, so a flight left over from an earlier show would add to this one and
    // carry the line too far.
    node->stopAllActions();
    node->runAction(
        engine::EaseElasticOut::create(engine::MoveBy::create(kFlyInSeconds, flight), kFlyInPeriod));
  }
  // Every show pays: the popup opens once, when the science lab is built. A reward the player did
  // not work for moves no task or achievement.
  if (MainLayer* main = GetMainLayer()) main->AddCash(kRewardCash, false);
  UpdateCash(true, true);
  PlaySound("event_new_feature");
}

void InvestorsUnlockRewardLayer::MenuCallback(engine::Node* sender) {
  // Holds the popup until the method returns, as opening another screen may release it before the
  // base call below.
  engine::RefPtr<InvestorsUnlockRewardLayer> keep(this);
  if (CanHandleMenuEvents() && dynamic_cast<MyMenuItem*>(sender) && sender->getTag() == kTagShowInvestors)
    ShowInvestors();
  FullscreenLayer::MenuCallback(sender);
}

void RegisterInvestorsUnlockRewardLayer() {
  GameManager::RegisterScreen(MenuLayerId::InvestorsUnlockReward,
                              [] { return InvestorsUnlockRewardLayer::create(); });
  // Armed by the science lab's first construction.
  PopupRow row{MenuLayerId::InvestorsUnlockReward, PopupStep::InvestorsUnlockReward};
  row.countdown = PopupCountdown::OpenWhenRunOut;
  // The lock makes CanHandleMenuEvents refuse taps at first, so a tap meant for the game
  // underneath does not press Show Investors.
  row.lock = true;
  RegisterPopup(row);
}
