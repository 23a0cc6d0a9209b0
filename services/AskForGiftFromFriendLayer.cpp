/*
 * Runs a popup that answers a friend's gift request as a small state machine. OnShow enters the
 * asking state, where update counts down a disabled button until the friend may be sent a gift. A
 * tap on the enabled button moves MenuCallback to the sending state and opens the request dialog,
 * whose answer reaches FBOnGameRequestSendAction and ends in sent or failed; a failed send can be
 * tapped again. SetState applies the looks of a state, while the base class supplies the request,
 * the sender and the slide and pop animations.
 */
#include "services/AskForGiftFromFriendLayer.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Picture;
using layout::Text;
using L = AskForGiftFromFriendLayer;

// Layout, in u from the button's centre, and shares of the window.
constexpr float kLabelX = -74;
constexpr float kFirstLabelY = 30;
constexpr float kSecondLabelY = -30;
// Added to the resting offset of both labels while the button is held, so the text sinks with the
// button's picture.
constexpr float kPressedDrop = -9;
constexpr float kFirstLabelScale = 0.8f;
constexpr float kSecondLabelScale = 0.7f;
constexpr float kButtonHeightShare = 0.25f;
constexpr float kQuestionHeightShare = 0.33f;
constexpr float kWaitingQuestionScale = 0.8f;
constexpr float kQuestionSlideOutTime = 0.5f;
constexpr engine::Vec2 kIconOffset{246, 10};
// The gift icon is a separate node and not part of the button, so it needs its own pressed place:
// 11 u lower, at the same x.
constexpr engine::Vec2 kIconPressedOffset{246, -1};
constexpr int kZGiftIcon = 69;
constexpr engine::Color3B kYellow = style::kYellow;

constexpr const char* kSendText = "Send a Gift";
constexpr const char* kSurpriseText = "surprise your friend";
constexpr const char* kReadyQuestion = "Do you want to send a free gift now?";

// Indexes the origins array in init; kOriginCount must stay last because it gives the array's
// size.
enum Origin { kAtQuestion, kOriginCount };

constexpr auto& U = screen::Unit;

}  // namespace

bool AskForGiftFromFriendLayer::init() {
  if (!FBRequestLayer::init()) return false;
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Picture(&L::giftIcon, "icon_btn_gift.png").Z(kZGiftIcon),
      Text(&L::questionLabel, "Do you want to send a free gift?", 1.0f).At(kAtQuestion).Anchor({0, 0.6f}).Z(62),
  };
  // clang-format on
  const engine::Size window = engine::Window::shared().visibleSize();
  const engine::Vec2 origins[kOriginCount] = {{0.5f * window.width, kQuestionHeightShare * window.height}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  // Replaces the title set by the base init, so it has to come after that call.
  if (titleLabel) titleLabel->setString("A friend asked you for a gift!");
  return true;
}

// The texts, scales and offsets set here are a starting look; SetState rewrites texts, colours and
// places as the state changes, but the scales and pressed offsets stay as set here.
void AskForGiftFromFriendLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = engine::Window::shared().visibleSize();
  const float u = U();
  sendMenuItem = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png", kTagSend,
                          {0.5f * window.width, kButtonHeightShare * window.height});
  if (sendMenuItem) {
    sendMenuItem->SetLabelText(kSendText, style::kFontSmall);
    sendMenuItem->SetLabelScale(kFirstLabelScale);
    sendMenuItem->SetLabelDeltaPosition({kLabelX * u, kFirstLabelY * u});
    sendMenuItem->SetLabelSelectedDeltaPosition({0, kPressedDrop * u});
    sendMenuItem->SetLabel2Text(kSurpriseText, style::kFontSmall);
    sendMenuItem->SetLabel2Scale(kSecondLabelScale);
    sendMenuItem->SetLabel2DeltaPosition({kLabelX * u, kSecondLabelY * u});
    sendMenuItem->SetLabel2SelectedDeltaPosition({0, kPressedDrop * u});
    sendMenuItem->SetLabel2Color(kYellow);
    items.push_back(sendMenuItem);
  }
  NotificationLayer::CreateMenuItems(items);
}

// The base call comes first because it stores the sender's id, which the asking state needs to
// check whether a gift may be sent.
void AskForGiftFromFriendLayer::OnShow() {
  FBRequestLayer::OnShow();
  SetState(kStateAsk);
}

void AskForGiftFromFriendLayer::SetQuestion(const char* text, float scale) {
  if (!questionLabel) return;
  questionLabel->setString(text);
  // The scale is set before the slide, which works out the start and the distance from the drawn
  // width.
  questionLabel->setScale(scale);
  SlideInFromLeft(questionLabel);
}

// Undoes what both the waiting and the sending looks change: enabled flag, texts, colours, the
// first label's height and the second label's visibility. A new change in either look needs its
// reversal here.
void AskForGiftFromFriendLayer::ShowSendReady() {
  if (!sendMenuItem) return;
  sendMenuItem->setEnabled(true);
  sendMenuItem->SetLabelText(kSendText, style::kFontSmall);
  sendMenuItem->SetLabelColor(kWhite);
  sendMenuItem->SetLabelDeltaPosition({kLabelX * U(), kFirstLabelY * U()});
  sendMenuItem->SetLabel2Visible(true);
  sendMenuItem->SetLabel2Text(kSurpriseText, style::kFontSmall);
  sendMenuItem->SetLabel2Color(kYellow);
}

void AskForGiftFromFriendLayer::SetState(int newState) {
  state = newState;
  MainLayer* main = GameManager::GetMainLayer();
  switch (state) {
    case kStateAsk: {
      // Without a main layer the answer is no, and the button stays disabled because update has no
      // countdown to read either.
      const bool canSend = main && main->CanPlayWithFriendsSendGift(senderId_);
      if (canSend) {
        ShowSendReady();
        SetQuestion(kReadyQuestion, 1.0f);
      } else if (sendMenuItem) {
        // The disabled button is also the signal for update: in the asking state it means a
        // countdown is running.
        sendMenuItem->setEnabled(false);
        sendMenuItem->SetLabelText(kSendText, style::kFontSmall);
        sendMenuItem->SetLabelDeltaPosition({kLabelX * U(), kFirstLabelY * U()});
        sendMenuItem->SetLabelColor(kGreyBlue);
        sendMenuItem->SetLabel2Visible(true);
        sendMenuItem->SetLabel2Color(kGreyBlue);
        // The countdown fills it.
        sendMenuItem->SetLabel2Text("", style::kFontSmall);
        SetQuestion("You need to wait before you send a gift again.", kWaitingQuestionScale);
      }
      // PopIn also makes nodes visible again, which a new showing needs after the sent state has
      // hidden the title, button and icon.
      PopIn(sendMenuItem);
      PopIn(giftIcon);
      PopIn(pictureFrame);
      PopIn(placeholderLabel);
      PopIn(titleLabel);
      screens::Play("playwithfriends_activate");
      break;
    }
    case kStateSending:
      if (sendMenuItem) {
        sendMenuItem->setEnabled(false);
        sendMenuItem->SetLabelText("Sending...", style::kFontSmall);
        sendMenuItem->SetLabelColor(kGreyBlue);
        // With the second label hidden, the first moves from 30 u above the middle to the middle.
        sendMenuItem->SetLabelDeltaPosition({kLabelX * U(), 0});
        sendMenuItem->SetLabel2Visible(false);
      }
      // Leaves the window to the left; SetQuestion brings the label back with the result, starting
      // from the left edge again.
      SlideOut(questionLabel, DrawnWidth(questionLabel), kQuestionSlideOutTime);
      break;
    case kStateSent:
      SetQuestion("Gift sent to your friend!", 1.0f);
      for (engine::Node* node :
           {static_cast<engine::Node*>(titleLabel), static_cast<engine::Node*>(sendMenuItem),
            static_cast<engine::Node*>(giftIcon)})
        if (node) node->setVisible(false);
      screens::Play("share_rewarded");
      break;
    case kStateFailed:
      SetQuestion("Failed to send a gift. Try again?", 1.0f);
      // Enables the button again, and MenuCallback accepts a tap in this state as well, so the
      // player can retry at once.
      ShowSendReady();
      screens::Play("notenoughcash");
      break;
    default:
      break;
  }
}

void AskForGiftFromFriendLayer::update(float dt) {
  FBRequestLayer::update(dt);
  const float u = U();
  if (giftIcon && sendMenuItem) {
    const engine::Vec2 offset = sendMenuItem->isSelected() ? kIconPressedOffset : kIconOffset;
    // Repeated each frame so the icon follows the button when it moves or is pressed.
    giftIcon->setPosition(sendMenuItem->getPosition() + offset * u);
  }
  // Goes on just for a waiting popup: asking, with the button disabled. Once ShowSendReady has
  // enabled the button this returns early, so the ready sound plays once.
  if (state != kStateAsk || !sendMenuItem || sendMenuItem->isEnabled()) return;
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  const double left = main->GetPlayWithFriendsCanSendGiftTimeLeft(senderId_);
  if (left > 0) {
    char text[32];
    // The formatter gets milliseconds as an int: 90.5 s becomes 90500. The clamp to the largest
    // 32-bit int, about 24.8 days, keeps the conversion from overflowing.
    GameManagerBase::FormatTimeText(static_cast<int>(std::min(left * 1000.0, 2147483647.0)), text,
                                    sizeof text, false, false, false, false);
    sendMenuItem->SetLabel2Text(text, style::kFontSmall);
    return;
  }
  ShowSendReady();
  SetQuestion(kReadyQuestion, 1.0f);
  screens::Play("skill_learned");
}

void AskForGiftFromFriendLayer::MenuCallback(engine::Node* sender) {
  if (!sender) return;
  // Taps while sending or after sending are ignored, so one tap can't start a second dialog before
  // the first has answered.
  if (sender->getTag() == kTagSend && sendMenuItem && sendMenuItem->isEnabled() &&
      (state == kStateAsk || state == kStateFailed)) {
    const std::string senderId = RequestSenderId();
    if (senderId.empty()) {
      // The request went away meanwhile (a new fetch): nothing to answer.
      OnBack();
    } else {
      // The state changes before the dialog opens, because the answer is dropped unless the popup
      // is already sending.
      SetState(kStateSending);
      FacebookManager::Instance()->GameRequestActionSend(
          FacebookManager::kGiftMessage, FacebookManager::kGiftTitle, FacebookManager::kGiftObjectId,
          senderId,
          [this](int result, std::vector<std::string>& ids) { FBOnGameRequestSendAction(result, ids); });
    }
  }
  // The base class sees the tap too, including one on the send button, after the handling above.
  FBRequestLayer::MenuCallback(sender);
}

void AskForGiftFromFriendLayer::FBOnGameRequestSendAction(int result, std::vector<std::string>& /*ids*/) {
  // The dialog's answer for a popup that is no longer sending (a stale callback) changes nothing.
  if (state != kStateSending) return;
  // Zero means the gift was sent. Other values lead to the failed state, which leaves the request
  // pending and starts no waiting time for the friend.
  if (result != 0) {
    SetState(kStateFailed);
    return;
  }
  // The gift went to this friend, whether or not the request is still listed.
  if (MainLayer* main = GameManager::GetMainLayer()) main->SetPlayWithFriendsSentGiftNow(senderId_);
  // Deleted here, on success, so OnBack from the sent state has nothing left to delete.
  DeleteRequest();
  FacebookManager::Instance()->OnAppEvent("gift_send");
  SetState(kStateSent);
}

void AskForGiftFromFriendLayer::OnBack() {
  // Declining deletes the request; a sent one is already gone, a failed one stays pending.
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  // Acts just while this popup is the visible overlay, so a late or repeated call can't delete the
  // request or close another popup.
  if (!menus || menus->GetVisibleOverlayMenu() != this) return;
  if (state == kStateAsk) DeleteRequest();
  FBRequestLayer::OnBack();
}

void RegisterAskForGiftFromFriendLayer() {
  GameManager::RegisterScreen(MenuLayerId::AskForGiftFromFriend,
                              [] { return AskForGiftFromFriendLayer::create(); });
}
