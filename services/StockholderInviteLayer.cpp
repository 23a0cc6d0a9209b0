/*
 * Builds and runs the overlay that asks the player to accept a friend's stock market invitation.
 * init places the question, CreateMenuItems supplies the YES button, and OnShow enters state 1,
 * which plays the entrance. YES hands the inviting friend's id to the main layer and then goes
 * through OnBack, where the request is deleted.
 */
#include "services/StockholderInviteLayer.h"

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Text;
using L = StockholderInviteLayer;

// Layout: the question at a third of the window's height; the title smaller than the base's.
constexpr float kTitleScale = 0.8f;
constexpr float kQuestionHeightShare = 0.33f;

enum Origin { kAtQuestion, kOriginCount };

}  // namespace

bool StockholderInviteLayer::init() {
  if (!FBRequestLayer::init()) return false;
  if (titleLabel) {
    titleLabel->setString("A friend invited you to enter his/hers stock market!");
    titleLabel->setScale(kTitleScale);
  }
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::questionLabel, "Do you want to invest in your friend's stocks?", 0.8f).At(kAtQuestion).Anchor({0, 0.6f}).Z(62),
  };
  // clang-format on
  const engine::Size window = engine::Window::shared().visibleSize();
  // For a 480 by 320 window the question's origin is (240, 105.6).
  const engine::Vec2 origins[kOriginCount] = {{0.5f * window.width, kQuestionHeightShare * window.height}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  return true;
}

void StockholderInviteLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  yesMenuItem = MakeBonusYesItem();
  if (yesMenuItem) items.push_back(yesMenuItem);
  // Calls NotificationLayer's version directly, passing over FBRequestLayer, so the YES item
  // stands before the base items.
  NotificationLayer::CreateMenuItems(items);
}

void StockholderInviteLayer::OnShow() {
  FBRequestLayer::OnShow();
  SetState(1);
}

// Only state 1 has an entrance; setting it again replays the animations and the sound.
void StockholderInviteLayer::SetState(int newState) {
  state = newState;
  if (state != 1) return;
  SlideInFromLeft(questionLabel);
  PopIn(yesMenuItem);
  PopIn(pictureFrame);
  PopIn(placeholderLabel);
  PopIn(titleLabel, kTitleScale);
  screens::Play("playwithfriends_activate");
}

void StockholderInviteLayer::MenuCallback(engine::Node* sender) {
  if (!sender) return;
  if (sender->getTag() == kTagYes) {
    // Read before OnBack, which deletes the request the id comes from. With no id or no main
    // layer, no market is added, but OnBack is still called.
    const std::string senderId = RequestSenderId();
    MainLayer* main = GameManager::GetMainLayer();
    if (!senderId.empty() && main) {
      std::vector<std::string> ids{senderId};
      main->FBOnGameRequestGetFriendsStockMarket(0, ids);
    }
    OnBack();
  }
  FBRequestLayer::MenuCallback(sender);
}

void StockholderInviteLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  // A call that arrives while another overlay is showing must neither delete the request nor close
  // anything.
  if (!menus || menus->GetVisibleOverlayMenu() != this) return;
  // Accepted or declined, the request is dealt with.
  DeleteRequest();
  FBRequestLayer::OnBack();
}

void RegisterStockholderInviteLayer() {
  GameManager::RegisterScreen(MenuLayerId::StockholderInvite,
                              [] { return StockholderInviteLayer::create(); });
}
