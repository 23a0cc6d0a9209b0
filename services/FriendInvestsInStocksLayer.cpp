/*
 * Runs a popup as a small state machine around one friend's request: show an oil bonus, collect
 * it, then perhaps offer to invest back. OnShow works out the bonus once, so the amount on the
 * label is the amount paid. Taps arrive in MenuCallback and time passes in update; both move the
 * popup on through SetState, which holds what happens on entering a state. The request has to
 * outlive the payment, because the sender's id is still needed for the invitation, so it is
 * deleted on closing, in OnBack.
 */
#include "services/FriendInvestsInStocksLayer.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Picture;
using layout::Text;
using L = FriendInvestsInStocksLayer;

// Layout, in u from a button's centre, and shares of the window.
constexpr float kPressedDrop = -9;
constexpr float kButtonHeightShare = 0.25f;
constexpr float kRowHeightShare = 0.33f;
constexpr float kIconGap = 10;
// From showing to the ready sound, a little longer than the 0.4 s pop-ins. Collect already works
// before this time is up.
constexpr float kSettleTime = 0.5f;
constexpr float kRowSlideOutTime = 0.7f;
constexpr int kOilBonusSeconds = 3600;
constexpr engine::Color3B kAmountYellow{240, 255, 0};

enum Origin { kAtRow, kOriginCount };

constexpr auto& U = screen::Unit;

void Show(engine::Node* node, bool show) {
  if (node) node->setVisible(show);
}

}  // namespace

bool FriendInvestsInStocksLayer::init() {
  if (!FBRequestLayer::init()) return false;
  bonusOil.SetZero();
  if (titleLabel) titleLabel->setString("A friend is investing in your stocks!");
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::receivedLabel, "You received ", 1.0f).At(kAtRow).Anchor({0, 0.6f}).Z(62),
      Text(&L::amountLabel, "0", 1.0f).At(kAtRow).Anchor({0, 0.6f}).Colour(kAmountYellow).Z(62),
      Picture(&L::oilIcon, "icon_oil.pvr").At(kAtRow).Anchor({1, 0.5f}).Colour(kAmountYellow).Z(62),
      Text(&L::questionLabel, "Do you want to invest in your friend's stocks too?", 0.8f).At(kAtRow).Anchor({0, 0.6f}).Z(62),
  };
  // clang-format on
  const engine::Size window = engine::Window::shared().visibleSize();
  const engine::Vec2 origins[kOriginCount] = {{0.5f * window.width, kRowHeightShare * window.height}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  return true;
}

void FriendInvestsInStocksLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = engine::Window::shared().visibleSize();
  const float u = U();
  const engine::Vec2 at{0.5f * window.width, kButtonHeightShare * window.height};
  collectMenuItem =
      MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png", kTagCollect, at, false);
  if (collectMenuItem) {
    collectMenuItem->SetLabelText("Collect", style::kFontSmall);
    collectMenuItem->SetLabelSelectedDeltaPosition({0, kPressedDrop * u});
    items.push_back(collectMenuItem);
  }
  yesMenuItem = MakeBonusYesItem();
  if (yesMenuItem) items.push_back(yesMenuItem);
  NotificationLayer::CreateMenuItems(items);
}

void FriendInvestsInStocksLayer::OnShow() {
  FBRequestLayer::OnShow();
  MainLayer* main = GameManager::GetMainLayer();
  // This popup, too, ends the send-gift introduction.
  if (main) main->setSendGiftIntroductionDone(true);
  stateTimer = 0;
  // Fixed for the whole showing: production that changes while the popup is open alters neither
  // the label nor the payment.
  if (main) bonusOil.Set(main->GetProductionPerTime(kOilBonusSeconds));
  if (amountLabel) amountLabel->setString(FormatCashTextShortWithPostfix(bonusOil) + " ");
  // Comes last because the row is placed by the drawn widths of its labels, so the amount text
  // must be set by now.
  SetState(kStateShown);
}

float FriendInvestsInStocksLayer::BonusRowWidth() const {
  return DrawnWidth(receivedLabel) + DrawnWidth(amountLabel) + DrawnWidth(oilIcon) + kIconGap * U();
}

// The state is stored before its case runs, so a case may call SetState again: collected passes
// straight on, and the nested state is the one that stays. Entering the first state does not reset
// the timer; OnShow does that.
void FriendInvestsInStocksLayer::SetState(int newState) {
  state = newState;
  MainLayer* main = GameManager::GetMainLayer();
  switch (state) {
    case kStateShown: {
      // The bonus row from the left edge: its icon's right edge ends the row.
      const float w = BonusRowWidth();
      // With widths 200, 60 and 40 and a gap of 10 the row is 310 wide: the first label starts at
      // -310, the amount runs from -110 to -50, and the icon, anchored at its right edge, covers
      // -40 to 0. The row thus waits just outside the left edge.
      receivedLabel->setPositionX(-w);
      amountLabel->setPositionX(-w + DrawnWidth(receivedLabel));
      oilIcon->setPositionX(0);
      for (engine::Node* node :
           {static_cast<engine::Node*>(receivedLabel), static_cast<engine::Node*>(amountLabel),
            static_cast<engine::Node*>(oilIcon)}) {
        Show(node, true);
        SlideIn(node, w);
      }
      // Collecting disables the button, so a later showing has to enable it again.
      collectMenuItem->setEnabled(true);
      PopIn(collectMenuItem);
      Show(backMenuItem, false);
      Show(yesMenuItem, false);
      Show(questionLabel, false);
      PopIn(pictureFrame);
      PopIn(placeholderLabel);
      PopIn(titleLabel);
      screens::Play("playwithfriends_activate");
      break;
    }
    case kStateReady:
      screens::Play("can_collect");
      break;
    case kStateCollecting: {
      stateTimer = 0;
      StartCollectEffects(collectMenuItem->getPosition());
      collectMenuItem->setEnabled(false);
      const float w = BonusRowWidth();
      // The row needs 0.7 s to leave but the trail lands after 0.5 s, so the bonus is paid while
      // the row is still moving.
      for (engine::Node* node :
           {static_cast<engine::Node*>(receivedLabel), static_cast<engine::Node*>(amountLabel),
            static_cast<engine::Node*>(oilIcon)})
        SlideOut(node, w, kRowSlideOutTime);
      Shrink(collectMenuItem);
      screens::Play("pickup_fx");
      break;
    }
    case kStateCollected: {
      screens::Play("cash_add");
      const std::string senderId = RequestSenderId();
      // The invitation needs all three: the player's market enabled, the request still pending,
      // and a sender who is not yet on the player's list.
      const bool inviteBack = main && main->IsFriendsStockMarketEnabled() && !senderId.empty() &&
                              !main->IsUserOnFriendsStockMarketPlayWithFriendsList(senderId);
      SetState(inviteBack ? kStateInviteBack : kStateDone);
      break;
    }
    case kStateInviteBack:
      SlideInFromLeft(questionLabel);
      PopIn(yesMenuItem);
      Show(backMenuItem, false);
      break;
    case kStateDone:
      stateTimer = 0;
      // Hidden since the showing began, the back item returns once there is nothing left to offer.
      Show(backMenuItem, true);
      break;
    default:
      break;
  }
}

void FriendInvestsInStocksLayer::update(float dt) {
  FBRequestLayer::update(dt);
  if (state == kStateShown) {
    stateTimer += dt;
    if (stateTimer >= kSettleTime) SetState(kStateReady);
  } else if (state == kStateCollecting) {
    stateTimer += dt;
    // The flight lasts half a second: at 0.25 s the fraction is 0.5, and from 0.5 s on the trail
    // lands.
    if (2 * stateTimer < 1) {
      FlyCollectTrail(collectMenuItem->getPosition(), 2 * stateTimer);
      return;
    }
    if (oilIcon) LandCollectTrail(oilIcon->getPosition());
    // A bonus whose request went away meanwhile (a new fetch) is not paid.
    if (RequestSenderId().empty()) {
      // State 0 matches no branch here or in MenuCallback, so nothing is paid or retried even if
      // OnBack returns early.
      state = 0;
      OnBack();
      return;
    }
    // The bonus reaches the oil icon: paid once and saved.
    if (MainLayer* main = GameManager::GetMainLayer()) {
      main->AddOil(bonusOil);
      main->SaveState(true, false);
      main->OnOilChanged(false, 1);
    }
    // Leaves the collecting state in the same call as the payment, so the next frame cannot pay
    // again.
    SetState(kStateCollected);
  }
}

void FriendInvestsInStocksLayer::OnHide() {
  FBRequestLayer::OnHide();
  ReleaseCollectEffects();
}

void FriendInvestsInStocksLayer::MenuCallback(engine::Node* sender) {
  if (!sender) return;
  switch (sender->getTag()) {
    case kTagCollect:
      if (state == kStateShown || state == kStateReady) {
        if (RequestSenderId().empty())
          OnBack();  // its request went away meanwhile (a new fetch): nothing to take
        else
          SetState(kStateCollecting);
      }
      break;
    case kTagYes:
      if (state == kStateInviteBack) {
        // Read before OnBack, since RequestSenderId returns "" once the request is deleted.
        const std::string senderId = RequestSenderId();
        MainLayer* main = GameManager::GetMainLayer();
        if (!senderId.empty() && main) {
          std::vector<std::string> ids{senderId};
          main->FBOnGameRequestGetFriendsStockMarket(0, ids);
        }
        OnBack();
      }
      break;
    default:
      break;
  }
  FBRequestLayer::MenuCallback(sender);
}

void FriendInvestsInStocksLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  // Unless this popup is the visible overlay the call is ignored, and the request stays pending.
  if (!menus || menus->GetVisibleOverlayMenu() != this) return;
  DeleteRequest();
  FBRequestLayer::OnBack();
}

void RegisterFriendInvestsInStocksLayer() {
  GameManager::RegisterScreen(MenuLayerId::FriendInvestsInStocks,
                              [] { return FriendInvestsInStocksLayer::create(); });
}
