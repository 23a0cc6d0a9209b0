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

// Layout, in u from the button's centre, and shares of the window.
constexpr float kFirstLabelY = 30;
constexpr float kSecondLabelY = -30;
constexpr float kPressedDrop = -9;
constexpr float kYesLabelScale = 0.8f;
constexpr float kBonusLabelScale = 0.7f;
constexpr float kTitleScale = 0.8f;
constexpr float kButtonHeightShare = 0.25f;
constexpr float kQuestionHeightShare = 0.33f;
constexpr engine::Color3B kBonusGreen{194, 240, 142};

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
  const engine::Vec2 origins[kOriginCount] = {{0.5f * window.width, kQuestionHeightShare * window.height}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  return true;
}

void StockholderInviteLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = engine::Window::shared().visibleSize();
  const float u = sharedGameManager()->GetScaleUnitFactor();
  yesMenuItem = MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "", kTagYes,
                         {0.5f * window.width, kButtonHeightShare * window.height}, false);
  if (yesMenuItem) {
    yesMenuItem->SetLabelText("YES", style::kFontSmall);
    yesMenuItem->SetLabelScale(kYesLabelScale);
    yesMenuItem->SetLabelDeltaPosition({0, kFirstLabelY * u});
    yesMenuItem->SetLabelSelectedDeltaPosition({0, kPressedDrop * u});
    yesMenuItem->SetLabel2Text("and get bonus 10 cash!", style::kFontSmall);
    yesMenuItem->SetLabel2Scale(kBonusLabelScale);
    yesMenuItem->SetLabel2DeltaPosition({0, kSecondLabelY * u});
    yesMenuItem->SetLabel2SelectedDeltaPosition({0, kPressedDrop * u});
    yesMenuItem->SetLabel2Color(kBonusGreen);
    items.push_back(yesMenuItem);
  }
  NotificationLayer::CreateMenuItems(items);
}

void StockholderInviteLayer::OnShow() {
  FBRequestLayer::OnShow();
  SetState(1);
}

void StockholderInviteLayer::SetState(int newState) {
  state = newState;
  if (state != 1) return;
  if (questionLabel) {
    const float w = DrawnWidth(questionLabel);
    questionLabel->setVisible(true);
    questionLabel->setPositionX(-w);
    SlideIn(questionLabel, w);
  }
  PopIn(yesMenuItem);
  PopIn(pictureFrame);
  PopIn(placeholderLabel);
  PopIn(titleLabel, kTitleScale);
  screens::Play("playwithfriends_activate");
}

void StockholderInviteLayer::MenuCallback(engine::Node* sender) {
  if (!sender) return;
  if (sender->getTag() == kTagYes) {
    const std::string senderId = FirstSenderId();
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
  if (!menus || menus->GetVisibleOverlayMenu() != this) return;
  // Accepted or declined, the request is dealt with.
  DeleteFirstRequest();
  FBRequestLayer::OnBack();
}

void RegisterStockholderInviteLayer() {
  GameManager::RegisterScreen(MenuLayerId::StockholderInvite,
                              [] { return StockholderInviteLayer::create(); });
}
