// The share button, the screen capture that is shared, the daily sharing reward and the floating
// cash popups that show it.
#include <algorithm>
#include <cstdio>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "plugins/Kit.h"
#include "screens/CashInfoLabelAndIcon.h"
#include "screens/FullscreenLayer.h"

namespace {

// The capture is written under this name; OnScreenCaptured turns it into kShareFile, which is the
// one Share() hands over.
constexpr const char* kCaptureFile = "screenshot.png";
constexpr const char* kShareFile = "share.png";
// The game's web page, sent along with every share.
constexpr const char* kGameWebPage = "https://gushmore.example/";
constexpr int kSharePlatform = 3;
constexpr int kShareOtherPlatform = 6;
// The button's two lines and the cash icon after the reward text.
constexpr float kPressedDY = -9;
constexpr float kRewardLineDY = -30;
constexpr float kTextLineDY = 30;
constexpr float kIconGap = 10;
constexpr engine::Color3B kCashGreen = style::kLightGreen;

}  // namespace

// The icon is a child of the screen, not of the button, so hiding, moving or pressing the button
// does not carry it along; the methods below keep the two in step.
MyMenuItem* FullscreenLayer::CreateShareMenuItem(const std::string& text, engine::Vec2 position, int z) {
  shareMenuItem = MakeItem("btn_big_normal.png", "btn_big_selected.png", "", kTagShare, position);
  if (!shareMenuItem) return nullptr;
  shareMenuItem->SetLabelText(text, style::kFontSmall);
  shareMenuItem->SetLabelScale(0.8f);
  shareMenuItem->SetLabelSelectedDeltaPosition({0, kPressedDY});
  // This amount only stands until UpdateShareMenuItem writes the current one or hides the line.
  shareMenuItem->SetLabel2Text("and be rewarded with 5 Cash", style::kFontSmall);
  shareMenuItem->SetLabel2Scale(0.7f);
  shareMenuItem->SetLabel2SelectedDeltaPosition({0, kPressedDY});
  shareMenuItem->SetLabel2DeltaPosition({0, kRewardLineDY});
  shareMenuItem->SetLabel2Color(kCashGreen);
  shareCashIcon = engine::Sprite::create("icon_cash.pvr");
  if (shareCashIcon) {
    // Anchored at its right edge, so the x set in UpdateShareMenuItem is where the icon ends.
    shareCashIcon->setAnchorPoint({1, 0.5f});
    shareCashIcon->setPosition(position);
    addChild(shareCashIcon, z + 1);
  }
  return shareMenuItem;
}

void FullscreenLayer::SetShareMenuItemVisible(bool visible) {
  if (shareMenuItem) shareMenuItem->setVisible(visible);
  // Hiding takes the icon along, but showing does not bring it back: whether it belongs there
  // depends on the reward, which UpdateShareMenuItem decides.
  if (!visible && shareCashIcon) shareCashIcon->setVisible(false);
}

void FullscreenLayer::SetShareMenuItemPosition(engine::Vec2 position) {
  // The icon stays behind until UpdateShareMenuItem runs with updatePositions.
  if (shareMenuItem) shareMenuItem->setPosition(position);
}

void FullscreenLayer::RunShareMenuItemAction(engine::Action* action) {
  if (!shareMenuItem) return;
  // A null action just stops whatever the button was running.
  shareMenuItem->stopAllActions();
  if (action) shareMenuItem->runAction(action);
}

void FullscreenLayer::UpdateShareMenuItem(bool updateTexts, bool updatePositions, bool /*third*/) {
  if (!shareMenuItem) return;
  if (updateTexts) {
    MainLayer* main = GetMainLayer();
    const bool reward = main && main->CanRewardSharing();
    shareMenuItem->SetLabel2Visible(reward);
    // A hidden button must not get a lone icon beside it, so the icon is only switched while the
    // button shows.
    if (shareCashIcon && shareMenuItem->isVisible()) shareCashIcon->setVisible(reward);
    shareMenuItem->SetLabelScale(0.8f);
    if (reward) {
      // The first line moves up to make room for the reward line below the middle; without a
      // reward it sits centred.
      shareMenuItem->SetLabelDeltaPosition({0, kTextLineDY});
      char text[64];
      // Ends in a space because the icon takes the place of the word "Cash".
      std::snprintf(text, sizeof text, "and be rewarded with %i ", main->GetRewardSharingCashCount());
      shareMenuItem->SetLabel2Text(text, style::kFontSmall);
    } else {
      shareMenuItem->SetLabelDeltaPosition({0, 0});
    }
  }
  if (updatePositions && shareCashIcon) {
    const engine::Vec2 p = shareMenuItem->getPosition();
    const float x = p.x +
                    (shareMenuItem->GetLabel2Width() + shareCashIcon->getContentSize().width + kIconGap) / 2 +
                    GetSpriteHalfWidth(shareCashIcon);
    // 24 below the button's middle, or 33 while it is pressed, so the icon sinks with the text.
    float y = p.y + 0.8f * kRewardLineDY;
    if (shareMenuItem->isSelected()) y += kPressedDY;
    shareCashIcon->setPosition({x, y});
  }
}

void FullscreenLayer::CaptureScreenAndShare(const std::string& text, const std::string& title,
                                            bool otherPlatform) {
  shareOtherPlatform = otherPlatform;
  shareText = text;
  shareTitle = title;
  // Only a request: the button has to be gone from a drawn frame before the picture is taken. The
  // texts are stored because Share() needs them after the capture has finished.
  captureRequested = true;
  SetShareMenuItemVisible(false);
}

void FullscreenLayer::StartScreenCapture() {
  // The callback holds a reference, so the screen outlives a capture that ends after it was
  // closed.
  engine::RefPtr<FullscreenLayer> self(this);
  engine::captureScreen(kCaptureFile, [self](bool succeeded, const std::string& path) {
    self->OnScreenCaptured(succeeded, path);
  });
}

void FullscreenLayer::GetSharePictureSize(int width, int height, int& outWidth, int& outHeight) {
  outWidth = width;
  outHeight = height;
  if (height > kMaxShareHeight) {
    // Only the height is limited and the width follows in proportion: 1242 x 2688 becomes 462 x
    // 1000. The division is done in double because 1000 / 2688 in whole numbers would be 0.
    outWidth = static_cast<int>(static_cast<double>(kMaxShareHeight) / height * width);
    outHeight = kMaxShareHeight;
  }
  // A picture too narrow to resample keeps two pixels a side.
  outWidth = std::max(outWidth, 2);
  outHeight = std::max(outHeight, 2);
}

void FullscreenLayer::OnScreenCaptured(bool succeeded, const std::string& path) {
  if (!succeeded) return;
  engine::Image picture;
  if (!picture.loadFile(path) || picture.empty()) {
    // Nothing to share: the button comes back.
    SetShareMenuItemVisible(true);
    return;
  }
  int width = 0, height = 0;
  GetSharePictureSize(picture.width(), picture.height(), width, height);
  std::unique_ptr<engine::Image> resized = GameManagerBase::ResizeImage(picture, width, height);
  if (!resized) {
    SetShareMenuItemVisible(true);
    return;
  }
  // Saved without alpha.
  engine::Image opaque;
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(resized->width()) * resized->height() * 3);
  const std::vector<uint8_t> rgba = resized->rgba();
  // Copies three of every four bytes, dropping alpha; the bound keeps an incomplete last pixel
  // from being read.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  if (!opaque.initRaw(resized->width(), resized->height(), 3, rgb.data()) ||
      !opaque.savePng(engine::Files::shared().writablePathFor(kShareFile))) {
    SetShareMenuItemVisible(true);
    return;
  }
  Share();
}

void FullscreenLayer::Share() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->SetShareInProgress(true);
  if (MainLayer* main = GetMainLayer()) main->OnExternalTaskBegin(true);
  plugins::ShareRecord record;
  record.text = shareText;
  record.title = shareTitle;
  // OnScreenCaptured must have saved this file before Share() is called.
  record.imagePath = engine::Files::shared().writablePathFor(kShareFile);
  record.link = kGameWebPage;
  record.platform = shareOtherPlatform ? kShareOtherPlatform : kSharePlatform;
  plugins::Kit& kit = plugins::Kit::instance();
  if (kit.parts().share) kit.share().share(record);
}

// Result 0 counts as shared; any other value only brings the button back. A screen that is no
// longer visible ignores the answer and pays nothing.
void FullscreenLayer::OnSocialShareDone(int result) {
  if (!isVisible()) return;
  MainLayer* main = GetMainLayer();
  if (result != 0) {
    if (shareMenuItem) shareMenuItem->setVisible(true);
    return;
  }
  if (!main || !main->CanRewardSharing()) return;
  const engine::Size window = engine::Window::shared().visibleSize();
  engine::Vec2 from{window.width / 2, window.height / 2};
  if (shareMenuItem)
    from = shareMenuItem->getPosition() + engine::Vec2{0, shareMenuItem->getContentSize().height / 2};
  char text[16];
  // The amount is read before RewardSharing changes the reward state. The popup is only
  // decoration: at the limit none appears and the reward is still paid.
  std::snprintf(text, sizeof text, "+%i", main->GetRewardSharingCashCount());
  CreateCashInfoLabelAndIcon(from, text);
  main->RewardSharing();
  // Has to follow RewardSharing, since it asks CanRewardSharing again to choose the button's
  // texts.
  UpdateShareMenuItem(true, false, false);
  PlaySound("share_rewarded");
}

// --- floating cash popups ---

CashInfoLabelAndIcon* FullscreenLayer::GetCashInfoLabelAndIconFromFreeList() {
  if (!freeCashInfoLabelAndIcons.empty()) {
    CashInfoLabelAndIcon* popup = freeCashInfoLabelAndIcons.back();
    freeCashInfoLabelAndIcons.pop_back();
    return popup;
  }
  CashInfoLabelAndIcon* popup = CashInfoLabelAndIcon::create();
  // This is the pool's own reference; it stays with the popup as it moves between the live and
  // free lists.
  if (popup) popup->retain();
  return popup;
}

CashInfoLabelAndIcon* FullscreenLayer::CreateCashInfoLabelAndIcon(engine::Vec2 position,
                                                                  const std::string& text) {
  if (cashInfoLabelAndIcons.size() >= kMaxCashPopups) return nullptr;
  CashInfoLabelAndIcon* popup = GetCashInfoLabelAndIconFromFreeList();
  if (!popup) return nullptr;
  // Room for the full limit is taken once, so adding popups up to it never reallocates either
  // list.
  if (cashInfoLabelAndIcons.capacity() < kMaxCashPopups) cashInfoLabelAndIcons.reserve(kMaxCashPopups);
  if (freeCashInfoLabelAndIcons.capacity() < kMaxCashPopups)
    freeCashInfoLabelAndIcons.reserve(kMaxCashPopups);
  popup->Setup(this, kZCashPopups, position, text);
  cashInfoLabelAndIcons.push_back(popup);
  return popup;
}

void FullscreenLayer::OnCashInfoLabelAndIconDone(CashInfoLabelAndIcon* popup) {
  auto live = std::find(cashInfoLabelAndIcons.begin(), cashInfoLabelAndIcons.end(), popup);
  // A popup the pool does not hold live is never put in the free list (it would be handed out twice).
  if (live == cashInfoLabelAndIcons.end()) return;
  // The parent's reference goes here; the pool's keeps the popup alive for reuse.
  popup->removeFromParent();
  cashInfoLabelAndIcons.erase(live);
  freeCashInfoLabelAndIcons.push_back(popup);
}
