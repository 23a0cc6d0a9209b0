/*
 * Runs a gift popup in one of three forms, picked when it is shown: an introduction to sending
 * gifts when no request is pending, a gift to collect when one is and the player is logged in, or
 * a connect button when the player is not. OnShow draws the gift at random and prepares its text
 * and icon, then SetGiftFromFriendState arranges the nodes. From there update keeps the time,
 * holds the icons beside their buttons and pays the gift when the trail lands. Once paid, the
 * request is deleted and the popup leads on to the friends menu or closes itself.
 */
#include "services/GiftFromFriendLayer.h"

#include <cstdlib>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"
#include "game/ScreenMetrics.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Picture;
using layout::Text;
using L = GiftFromFriendLayer;

// Layout, in u from a button's centre, and shares of the window.
constexpr float kLabelX = -74;
constexpr float kFirstLabelY = 30;
constexpr float kSecondLabelY = -30;
constexpr float kPressedDrop = -9;
constexpr float kSendLabelScale = 0.8f;
constexpr float kSendLabel2Scale = 0.7f;
constexpr float kButtonHeightShare = 0.25f;
constexpr float kSendHeightShare = 0.5f;
constexpr float kRowHeightShare = 0.33f;
constexpr float kWaitingHeightShare = 0.75f;  // the title's height; the line then goes one lower
constexpr engine::Vec2 kIconOffset{246, 10};
// A pressed button lowers its icon by 11 u, from 10 to -1, while its label drops by 9 u.
constexpr engine::Vec2 kIconPressedOffset{246, -1};
constexpr engine::Vec2 kIconPopOffset{246, 4};
constexpr int kZIcons = 69;
// Slightly longer than the 0.4 s pop-ins; after it the popup leaves the shown state for one of its
// three waiting states.
constexpr float kSettleTime = 0.5f;
constexpr float kRowSlideOutTime = 0.7f;
constexpr float kClosingTime = 1.0f;
constexpr int kCashGift = 4;
constexpr double kOilGiftSeconds = 3600;
constexpr engine::Color3B kCashGreen = style::kLightGreen;
constexpr engine::Color3B kSpinGreen{160, 255, 0};
constexpr engine::Color3B kYellow = style::kYellow;

enum Origin { kAtRow, kAtWaiting, kOriginCount };

constexpr auto& U = screen::Unit;

void Show(engine::Node* node, bool show) {
  if (node) node->setVisible(show);
}

}  // namespace

bool GiftFromFriendLayer::init() {
  if (!FBRequestLayer::init()) return false;
  giftOil.SetZero();
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Picture(&L::giftIcon, "icon_btn_gift.png").Z(kZIcons),
      Picture(&L::networkIcon, "icon_btn_facebook.png").Z(kZIcons),
      Text(&L::waitingLabel, "A surprise gift is waiting for you!", 1.0f).At(kAtWaiting).Anchor({0.5f, 0.6f}).Z(62),
      Text(&L::youGotLabel, "You got ", 1.0f).At(kAtRow).Anchor({0, 0.6f}).Z(62),
      Text(&L::amountLabel, "0", 1.0f).At(kAtRow).Anchor({0, 0.6f}).Colour(kCashGreen).Z(62),
      Picture(&L::amountIcon, "icon_cash.pvr").At(kAtRow).Z(62),
  };
  // clang-format on
  const engine::Size window = engine::Window::shared().visibleSize();
  // In the order of the Origin enum, which the rows of kNodes use as an index: the gift row's
  // place first, then the waiting line's.
  const engine::Vec2 origins[kOriginCount] = {{0.5f * window.width, kRowHeightShare * window.height},
                                              {0.5f * window.width, kWaitingHeightShare * window.height}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  if (titleLabel) titleLabel->setString("A friend sent you a gift!");
  // The waiting line reads under the title, one of the title's lines lower.
  if (titleLabel && waitingLabel)
    waitingLabel->setPositionY(titleLabel->getPositionY() -
                               titleLabel->getLineHeight() * titleLabel->getScaleY());
  return true;
}

void GiftFromFriendLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = engine::Window::shared().visibleSize();
  const float u = U();
  const engine::Vec2 low{0.5f * window.width, kButtonHeightShare * window.height};
  // Connect and Collect share one place because a showing brings out at most one of them. Send
  // stands higher, at half the window's height.
  connectMenuItem = MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "", kTagConnect, low);
  collectMenuItem =
      MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png", kTagCollect, low);
  sendMenuItem = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png", kTagSend,
                          {0.5f * window.width, kSendHeightShare * window.height});
  for (auto [item, text] : {std::pair{connectMenuItem, "Connect"}, std::pair{collectMenuItem, "Collect"}}) {
    if (!item) continue;
    item->SetLabelText(text, style::kFontSmall);
    // The label moves 74 u left of the centre, which leaves the right side of the button to the
    // icon at 246 u.
    item->SetLabelDeltaPosition({kLabelX * u, 0});
    item->SetLabelSelectedDeltaPosition({0, kPressedDrop * u});
    items.push_back(item);
  }
  if (sendMenuItem) {
    sendMenuItem->SetLabelText("Send a Gift?", style::kFontSmall);
    sendMenuItem->SetLabelScale(kSendLabelScale);
    sendMenuItem->SetLabelDeltaPosition({kLabelX * u, kFirstLabelY * u});
    sendMenuItem->SetLabelSelectedDeltaPosition({0, kPressedDrop * u});
    sendMenuItem->SetLabel2Text("surprise a friend", style::kFontSmall);
    sendMenuItem->SetLabel2Scale(kSendLabel2Scale);
    sendMenuItem->SetLabel2DeltaPosition({kLabelX * u, kSecondLabelY * u});
    sendMenuItem->SetLabel2SelectedDeltaPosition({0, kPressedDrop * u});
    sendMenuItem->SetLabel2Color(kYellow);
    items.push_back(sendMenuItem);
  }
  NotificationLayer::CreateMenuItems(items);
}

void GiftFromFriendLayer::OnShow() {
  FBRequestLayer::OnShow();
  MainLayer* main = GameManager::GetMainLayer();
  // Any showing ends the introduction for good.
  if (main) main->setSendGiftIntroductionDone(true);
  stateTimer = 0;
  FacebookManager* facebook = FacebookManager::Instance();
  // The request count and the login are read once and decide the form of this showing. A fetch or
  // a login while the popup is open does not switch it to another form.
  hasRequest_ = facebook->GetPendingGameRequestsCount() > 0;
  loggedIn_ = facebook->IsLoggedIn();
  // Without a login no gift is drawn, and the kind may be left over from an earlier showing.
  // Collect is refused in that case, so the old gift is not paid.
  if (loggedIn_) {
    // Of the six remainders, 1 gives a spin, 0 and 4 give cash, and 2, 3 and 5 give oil: chances
    // of about 1/6, 1/3 and 1/2.
    const long d = lrand48() % 6;
    if (d == 1) {
      giftKind = kGiftSpin;
      giftAmount = 1;
      amountLabel->setString("1 spin");
      amountLabel->setColor(kSpinGreen);
    } else if (d == 0 || d == 4) {
      giftKind = kGiftCash;
      giftAmount = kCashGift;
      amountLabel->setString("4 ");
      amountLabel->setColor(kCashGreen);
      // Cash and oil share one sprite, so both picture and colour are set each time; otherwise an
      // earlier oil gift would leave the cash icon yellow.
      layout::SetPicture(amountIcon, "icon_cash.pvr");
      amountIcon->setColor(kWhite);
    } else {
      giftKind = kGiftOil;
      // An oil gift keeps its amount in giftOil and leaves giftAmount alone. It is worked out here
      // and not at payment, so the player gets what the label says.
      if (main) giftOil.Set(main->GetProductionPerTime(static_cast<int>(kOilGiftSeconds)));
      amountLabel->setString(FormatCashTextShortWithPostfix(giftOil) + " ");
      amountLabel->setColor(style::kOilYellow);
      layout::SetPicture(amountIcon, "icon_oil.pvr");
      amountIcon->setColor(style::kOilYellow);
    }
  }
  // Has to follow the texts and pictures above, because PlaceGiftRow measures them.
  SetGiftFromFriendState(kStateShown);
}

void GiftFromFriendLayer::PlaceGiftRow() {
  // A spin names itself in the label and has no icon, so the icon adds no width and the text alone
  // is centred.
  const bool withIcon = giftKind != kGiftSpin;
  const float iconWidth = withIcon ? DrawnWidth(amountIcon) : 0;
  const float w = DrawnWidth(youGotLabel) + DrawnWidth(amountLabel) + iconWidth;
  // From the left edge, sliding to the centre as one row.
  youGotLabel->setPositionX(-w);
  amountLabel->setPositionX(-w + DrawnWidth(youGotLabel));
  // The icon is placed by its middle, hence the half width. With widths 200, 60 and 40 the row is
  // 300 wide: the labels start at -300 and -100, and the icon's middle is at -20, so the row ends
  // at 0, the window's left edge.
  amountIcon->setPositionX(amountLabel->getPositionX() + DrawnWidth(amountLabel) + iconWidth / 2);
  Show(youGotLabel, true);
  Show(amountLabel, true);
  Show(amountIcon, withIcon);
  for (engine::Node* node : {static_cast<engine::Node*>(youGotLabel), static_cast<engine::Node*>(amountLabel),
                             static_cast<engine::Node*>(amountIcon)})
    SlideIn(node, w);
}

void GiftFromFriendLayer::PopInBeside(engine::Node* icon, MyMenuItem* button) {
  if (!icon || !button) return;
  // Only the starting place: update leaves the icon alone while the pop-in runs, then moves it
  // from 4 u to its resting height of 10 u.
  icon->setPosition(button->getPosition() + kIconPopOffset * U());
  PopIn(icon);
}

// Stores the state and does the work of entering it. The introduction and connect states have no
// case here: they only wait for a tap.
void GiftFromFriendLayer::SetGiftFromFriendState(int newState) {
  state = newState;
  MainLayer* main = GameManager::GetMainLayer();
  switch (state) {
    case kStateShown: {
      screens::Play("playwithfriends_activate");
      const bool introduction = !hasRequest_;
      // The last showing may have had another form, so the nodes of all three are hidden first and
      // the chosen form brings out its own.
      for (engine::Node* node :
           {static_cast<engine::Node*>(youGotLabel), static_cast<engine::Node*>(amountLabel),
            static_cast<engine::Node*>(amountIcon), static_cast<engine::Node*>(collectMenuItem),
            static_cast<engine::Node*>(connectMenuItem), static_cast<engine::Node*>(networkIcon),
            static_cast<engine::Node*>(waitingLabel), static_cast<engine::Node*>(giftIcon),
            static_cast<engine::Node*>(sendMenuItem)})
        Show(node, false);
      // The back item is held back only when there is a gift to collect; the introduction and the
      // connect form can be left at once.
      Show(backMenuItem, !(hasRequest_ && loggedIn_));
      if (introduction) {
        // With no request there is no sender to present, so the title and everything around the
        // picture go as well.
        for (engine::Node* node :
             {static_cast<engine::Node*>(titleLabel), static_cast<engine::Node*>(pictureFrame),
              static_cast<engine::Node*>(placeholderLabel), static_cast<engine::Node*>(picture)})
          Show(node, false);
        PopIn(sendMenuItem);
        PopInBeside(giftIcon, sendMenuItem);
        break;
      }
      PopIn(pictureFrame);
      PopIn(placeholderLabel);
      PopIn(titleLabel);
      const float low = kButtonHeightShare * engine::Window::shared().visibleSize().height;
      if (loggedIn_) {
        PlaceGiftRow();
        // Undoes the disabling done when an earlier gift was collected.
        collectMenuItem->setEnabled(true);
        collectMenuItem->setPositionY(low);
        PopIn(collectMenuItem);
        PopInBeside(giftIcon, collectMenuItem);
      } else {
        const float w = DrawnWidth(waitingLabel);
        waitingLabel->setVisible(true);
        // This label is anchored at its middle, so a text 400 wide starts at -200 and covers -400
        // to 0, just outside the window.
        waitingLabel->setPositionX(-w / 2);
        SlideIn(waitingLabel, w);
        connectMenuItem->setEnabled(true);
        connectMenuItem->setPositionY(low);
        PopIn(connectMenuItem);
        PopInBeside(networkIcon, connectMenuItem);
      }
      break;
    }
    case kStateReady:
      screens::Play("can_collect");
      break;
    case kStateCollecting: {
      // The timer still holds the time spent in the shown state; the trail's flight has to count
      // from zero.
      stateTimer = 0;
      StartCollectEffects(collectMenuItem->getPosition());
      collectMenuItem->setEnabled(false);
      Show(backMenuItem, false);
      const bool withIcon = giftKind != kGiftSpin;
      // The same width as in PlaceGiftRow, again without the icon for a spin, so that the row
      // leaves as one piece.
      const float w =
          DrawnWidth(youGotLabel) + DrawnWidth(amountLabel) + (withIcon ? DrawnWidth(amountIcon) : 0);
      for (engine::Node* node :
           {static_cast<engine::Node*>(youGotLabel), static_cast<engine::Node*>(amountLabel),
            static_cast<engine::Node*>(amountIcon)})
        SlideOut(node, w, kRowSlideOutTime);
      Shrink(collectMenuItem);
      Shrink(giftIcon);
      screens::Play("pickup_fx");
      break;
    }
    case kStateCollected:
      screens::Play("cash_add");
      // Runs after update has paid and saved the gift, so the request is given up only once the
      // player has its reward.
      DeleteRequest();
      if (main && main->CanPlayWithFriendsSendGift()) {
        // On this path the state stays collected, where update has nothing more to do. The other
        // path waits a second and then closes the popup.
        if (MenuScene* menus = sharedGameManager()->GetMenuScene())
          menus->ShowMenu(MenuLayerId::PlayWithFriends);
      } else {
        stateTimer = 0;
        SetGiftFromFriendState(kStateClosing);
      }
      break;
    default:
      break;
  }
}

void GiftFromFriendLayer::update(float dt) {
  FBRequestLayer::update(dt);
  const float u = U();
  auto offset = [u](const MyMenuItem* button) {
    // Follows the press: the icon sinks with its button and comes back up on release.
    return (button->isSelected() ? kIconPressedOffset : kIconOffset) * u;
  };
  // A running action means the icon is popping in or shrinking, so it is moved only when at rest.
  if (giftIcon && giftIcon->getNumberOfRunningActions() == 0) {
    // Send is visible only in the introduction and Collect only with a gift, so the visible one is
    // the button the icon belongs to.
    if (sendMenuItem && sendMenuItem->isVisible())
      giftIcon->setPosition(sendMenuItem->getPosition() + offset(sendMenuItem));
    else if (collectMenuItem && collectMenuItem->isVisible())
      giftIcon->setPosition(collectMenuItem->getPosition() + offset(collectMenuItem));
  }
  if (networkIcon && connectMenuItem && networkIcon->getNumberOfRunningActions() == 0)
    networkIcon->setPosition(connectMenuItem->getPosition() + offset(connectMenuItem));

  switch (state) {
    case kStateShown:
      stateTimer += dt;
      // A missing request decides first, whatever the login: it leads to the introduction. With a
      // request, a logged-in player gets ready and any other gets connect.
      if (stateTimer >= kSettleTime)
        SetGiftFromFriendState(!hasRequest_ ? kStateIntroduction : loggedIn_ ? kStateReady : kStateConnect);
      break;
    case kStateCollecting: {
      stateTimer += dt;
      // Doubling the time makes a flight of half a second: 0.1 s gives a fraction of 0.2, and at
      // 0.5 s the trail lands.
      if (2 * stateTimer < 1) {
        FlyCollectTrail(collectMenuItem->getPosition(), 2 * stateTimer);
        break;
      }
      // The trail ends at the cash line for each kind of gift, oil and spins included.
      if (cashLineIcon) LandCollectTrail(cashLineIcon->getPosition());
      // A gift whose request went away meanwhile (a new fetch) is not paid.
      if (RequestSenderId().empty()) {
        // Cleared before closing, so that a further update finds no collecting state and cannot
        // reach the payment.
        state = 0;
        OnBack();
        break;
      }
      // The gift reaches the cash line: paid and saved.
      MainLayer* main = GameManager::GetMainLayer();
      if (main) {
        // Each kind is paid from the member OnShow filled for it: giftOil for oil, giftAmount for
        // spins and cash.
        if (giftKind == kGiftOil) {
          main->AddOil(giftOil);
          main->OnOilChanged(false, 1);
        } else if (giftKind == kGiftSpin) {
          main->setSpinAndWinSpinsCount(main->getSpinAndWinSpinsCount() + giftAmount);
        } else {
          main->AddCash(giftAmount, true);
        }
        main->SaveState(true, false);
      }
      // Moves on in the same frame as the payment, which is what keeps the gift from being paid
      // twice.
      SetGiftFromFriendState(kStateCollected);
      break;
    }
    case kStateClosing:
      stateTimer += dt;
      if (stateTimer >= kClosingTime) {
        // Cleared first, so the popup asks to be closed once and not again on each later frame.
        state = 0;
        OnBack();
      }
      break;
    default:
      break;
  }
}

void GiftFromFriendLayer::OnHide() {
  FBRequestLayer::OnHide();
  // Hiding can come in the middle of the flight, so the effects are given back here and not where
  // the trail lands.
  ReleaseCollectEffects();
}

void GiftFromFriendLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  switch (sender->getTag()) {
    case kTagSend:
    case kTagConnect:
      // Both buttons lead to the same menu. The request is not deleted here, so a gift that waits
      // for a login stays pending.
      if (MenuScene* menus = sharedGameManager()->GetMenuScene())
        menus->ShowMenu(MenuLayerId::PlayWithFriends);
      break;
    case kTagCollect:
      // Only a gift that is there to take, once.
      if ((state == kStateShown || state == kStateReady) && hasRequest_ && loggedIn_) {
        if (RequestSenderId().empty())
          OnBack();  // its request went away meanwhile (a new fetch): nothing to take
        else
          SetGiftFromFriendState(kStateCollecting);
      }
      break;
    default:
      break;
  }
  // The base gets the event whatever the tag was, also after a case above has dealt with it.
  FBRequestLayer::MenuCallback(sender);
}

void RegisterGiftFromFriendLayer() {
  GameManager::RegisterScreen(MenuLayerId::GiftFromFriend, [] { return GiftFromFriendLayer::create(); });
  // The send-gift introduction: logged in, no request waiting, the petrol station at level 3.
  PopupRow row{MenuLayerId::GiftFromFriend, PopupStep::SendGiftIntroduction};
  row.condition = [](const MainLayer& main) {
    FacebookManager* facebook = FacebookManager::Instance();
    // A count of 0 is taken to mean no request only once the requests have been fetched. OnShow
    // sets the done flag on any showing, so a player who has already opened this popup for a real
    // gift does not get the introduction later.
    return main.pendingRequestsFetched && facebook->GetPendingGameRequestsCount() == 0 &&
           facebook->IsLoggedIn() && !main.getSendGiftIntroductionDone() &&
           main.PlatformLevel(PlatformKind::PetrolStation) >= 3;
  };
  row.lock = true;
  RegisterPopup(row);
}
