/*
 * Greets a returning player with the time away, the oil produced meanwhile and the number of
 * platforms that need rebuilding. ShowWelcomeBack passes in the seconds and the oil, and OnShow
 * turns them into text, so they have to be set before the popup is shown. While a daily double is
 * available, a button offers the same amount of oil again for a rewarded video. A tap starts the
 * video, the completed callback records it, and the payment follows when the ad has hidden. The
 * flag dailyDoubleRequested ties those callbacks to this popup's own request.
 */
#include "events/WelcomeBackLayer.h"

#include <cstdio>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/RewardNodes.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Picture;
using layout::Text;
using rewards::CanShowVideoAd;
using rewards::FirstUnboughtInvestor;
using rewards::Window;
using L = WelcomeBackLayer;

enum Origin { kAtCentre, kOriginCount };

// Layout, in u from the window's centre.
constexpr float kPictureDY = 750;
constexpr float kTitleDY = 414;
constexpr float kGoneForDY = 150;
constexpr float kTimeAwayDY = 70;
constexpr float kProducedDY = -110;
constexpr float kOilLineDY = -190;
constexpr float kBarrelsDY = -270;
// Shared by the button and the "You got extra" line, which takes the button's place once the
// double is paid.
constexpr float kDailyDoubleDY = -420;
constexpr float kBrokenDY = -620;
constexpr float kRebuildDY = -700;
constexpr float kOilLineGap = 10;
constexpr float kPressedLabelDY = -9;
constexpr float kCaptionScale = 0.8f;
constexpr float kValueScale = 0.9f;
constexpr int kZ = 62;
constexpr engine::Vec2 kRaised{0.5f, 0.6f};
constexpr engine::Color3B kTitleYellow{240, 255, 0};
constexpr engine::Color3B kValueGreen{182, 255, 53};
constexpr engine::Color3B kRebuildBlue{119, 173, 238};
constexpr engine::Color3B kExtraPink{254, 108, 180};
constexpr float kOfferPopTime = 0.4f;
constexpr float kExtraSlideTime = 1.1f;

// Without a main layer there is nothing to double, so the offer counts as unavailable.
bool IsDailyDoubleAvailable() {
  const MainLayer* main = GameManager::GetMainLayer();
  return main && main->IsDailyDoubleAvailable();
}

}  // namespace

void WelcomeBackLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = Window();
  // The third picture is for the disabled state, which the player sees when the double is on offer
  // but no video is ready.
  dailyDoubleItem = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png",
                             kTagDailyDouble, {window.width / 2, window.height / 2 + kDailyDoubleDY});
  if (dailyDoubleItem) {
    dailyDoubleItem->CreateLabelBMFont("Daily Double?", rewards::kFontSmall);
    dailyDoubleItem->SetLabelScale(kValueScale);
    dailyDoubleItem->SetLabelAnchorPoint({0.5f, 0.6f});
    dailyDoubleItem->SetLabelSelectedDeltaPosition({0, kPressedLabelDY});
    items.push_back(dailyDoubleItem);
  }
  NotificationLayer::CreateMenuItems(items);
}

bool WelcomeBackLayer::init() {
  if (!NotificationLayer::init()) return false;
  showCashLine = false;
  dailyDoubleRequested = false;
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Picture(&L::welcomePicture, "icon_welcomeback.png").At(kAtCentre, 0, kPictureDY).Z(kZ),
      Text(&L::welcomeTitleLabel, "WELCOME BACK!", 1.1f).Font(style::kFontBig).At(kAtCentre, 0, kTitleDY).Colour(kTitleYellow).Z(kZ),
      Text(&L::goneForLabel, "You were gone for:", kCaptionScale).At(kAtCentre, 0, kGoneForDY).Z(kZ),
      Text(&L::timeAwayLabel, " ", kValueScale).At(kAtCentre, 0, kTimeAwayDY).Colour(kValueGreen).Z(kZ),
      Text(&L::producedLabel, "and produced:", kCaptionScale).At(kAtCentre, 0, kProducedDY).Z(kZ),
      Text(&L::oilAmountLabel, " ", kValueScale).At(kAtCentre, 0, kOilLineDY).Anchor({1, 0.6f}).Colour(kValueGreen).Z(kZ),
      Picture(&L::oilIcon, "icon_oil.pvr").At(kAtCentre, 0, kOilLineDY).Scale(0.8f).Anchor({0, 0.5f}).Colour(kValueGreen).Z(kZ),
      Text(&L::barrelsLabel, "barrels of oil", kValueScale).At(kAtCentre, 0, kBarrelsDY).Z(kZ),
      Text(&L::brokenPlatformsLabel, "0 of 0 platforms are not working", kValueScale).At(kAtCentre, 0, kBrokenDY).Anchor(kRaised).Z(kZ),
      Text(&L::rebuildLabel, "YOU NEED TO REBUILD THEM!", kValueScale).At(kAtCentre, 0, kRebuildDY).Anchor(kRaised).Colour(kRebuildBlue).Z(kZ),
      Text(&L::extraLabel, "You got extra ", 1.0f).At(kAtCentre, 0, kDailyDoubleDY).Anchor({0, 0.6f}).Colour(kExtraPink).Z(kZ),
      Picture(&L::extraOilIcon, "icon_oil.pvr").At(kAtCentre, 0, kDailyDoubleDY).Anchor({0, 0.5f}).Colour(kExtraPink).Z(kZ),
      Text(&L::extraAmountLabel, " ", 1.0f).At(kAtCentre, 0, kDailyDoubleDY).Anchor({0, 0.6f}).Colour(kExtraPink).Z(kZ),
  };
  // clang-format on
  const engine::Size window = Window();
  const engine::Vec2 origins[kOriginCount] = {{window.width / 2, window.height / 2}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  // Covers the nodes that later methods use without a null test. The picture and the fixed
  // captions are not touched again, so they are not checked.
  return timeAwayLabel && oilAmountLabel && oilIcon && brokenPlatformsLabel && rebuildLabel && extraLabel &&
         extraOilIcon && extraAmountLabel;
}

void WelcomeBackLayer::OnShow() {
  NotificationLayer::OnShow();
  scheduleUpdate();
  const engine::Size window = Window();
  GameManager* gm = GameManager::Instance();
  MainLayer* main = GameManager::GetMainLayer();
  // Must come before the widths are measured, since the line is centred by the amount's real text.
  if (gm) oilAmountLabel->setString(gm->FormatCashTextShortWithPostfix(&offlineOil));
  // Icon, gap, amount, centred together; the amount is anchored at its right edge.
  const float w = rewards::ScaledWidth(oilIcon) + kOilLineGap + rewards::ScaledWidth(oilAmountLabel);
  oilIcon->setPositionX(window.width / 2 - w / 2);
  oilAmountLabel->setPositionX(window.width / 2 + w / 2);
  char text[96];
  GameManagerBase::FormatTimeText2(secondsAway, text, 64, true);
  timeAwayLabel->setString(text);
  // The platforms are walked up to the first one not built yet.
  int built = 0, broken = 0;
  // A missing platform counts as locked and ends the walk, and without a main layer the walk does
  // not start. If the first three kinds are built, the second needs a rebuild and the fourth is
  // ready to build, the text says "1 of 3"; later kinds are not looked at.
  for (int kind = 0; main && kind < kPlatformKindCount; ++kind) {
    const PlatformPart* platform = main->GetPlatformLayer(kind);
    const int state = platform ? platform->GetPlatformState() : Locked;
    if (state == ReadyToBuild || state == Locked) break;
    ++built;
    if (state == NeedsRebuild) ++broken;
  }
  std::snprintf(text, sizeof text, "%i of %i platforms are not working", broken, built);
  brokenPlatformsLabel->setString(text);
  // With nothing broken both lines stay hidden, so "0 of 3" is written but not seen.
  rewards::SetVisible({brokenPlatformsLabel, rebuildLabel}, broken > 0);
  if (IsDailyDoubleAvailable()) {
    rewards::PopIn(dailyDoubleItem, 1.0f, kOfferPopTime);
    // The offer is shown even when no video is ready, but disabled; update enables it as soon as
    // one is.
    dailyDoubleItem->setEnabled(CanShowVideoAd());
  } else {
    dailyDoubleItem->setVisible(false);
  }
  // Hidden on each show, so a payout from an earlier visit does not reappear. PayDailyDouble
  // brings them back.
  rewards::SetVisible({extraLabel, extraOilIcon, extraAmountLabel}, false);
}

void WelcomeBackLayer::update(float dt) {
  NotificationLayer::update(dt);
  // A video that becomes ready while the popup is open enables the offer.
  if (IsDailyDoubleAvailable() && dailyDoubleItem->isVisible() && !dailyDoubleItem->isEnabled() &&
      CanShowVideoAd()) {
    // Enabling the button makes the condition above false, so the pop plays once instead of
    // starting again every frame.
    dailyDoubleItem->setEnabled(true);
    rewards::PopIn(dailyDoubleItem, 1.0f, kOfferPopTime);
  }
}

void WelcomeBackLayer::MenuCallback(engine::Node* sender) {
  // The cast accepts the tag only from a menu item, so another kind of node with the same number
  // cannot start a video. The base class gets the callback in either case.
  if (sender && sender->getTag() == kTagDailyDouble && dynamic_cast<MyMenuItem*>(sender) &&
      CanShowVideoAd()) {
    // The flag and the video are set before the request, so a callback that comes during the call
    // is already recognised.
    dailyDoubleRequested = true;
    video.Start();
    GameManager::Instance()->ShowVideoAd();
  }
  NotificationLayer::MenuCallback(sender);
}

void WelcomeBackLayer::OnVideoAdVideoCompleted(bool skipped) {
  // An ad that was not requested by this popup's button is ignored. Nothing is paid here; that
  // waits until the ad is hidden.
  if (!dailyDoubleRequested || !isVisible()) return;
  if (video.Completed(skipped))
    if (MainLayer* main = GameManager::GetMainLayer()) main->VideoAdWatchedNow();
}

void WelcomeBackLayer::OnVideoAdDidHide() {
  // The watched mark is taken last, only when the popup is visible and made the request. After a
  // skipped video the method just returns, leaving the popup open and the offer in place.
  if (!isVisible() || !dailyDoubleRequested || !video.TakeWatched()) return;
  PayDailyDouble();
}

// Adds the amount shown as produced once more: if the popup reports 500 barrels, this credits
// another 500. Both managers are checked first, so the button does not disappear without a
// payment.
void WelcomeBackLayer::PayDailyDouble() {
  MainLayer* main = GameManager::GetMainLayer();
  GameManager* gm = GameManager::Instance();
  if (!main || !gm) return;
  // Besides making room for the extra line, hiding the button keeps update from popping it in
  // again, since that requires it to be visible.
  dailyDoubleItem->setVisible(false);
  main->AddOil(offlineOil);
  main->DailyDoubleDone();
  main->OnOilChanged(false, 1);
  extraAmountLabel->setString(" " + gm->FormatCashTextShortWithPostfix(&offlineOil));
  rewards::SetVisible({extraLabel, extraOilIcon, extraAmountLabel}, true);
  // The nodes are passed in reading order: caption, icon, amount.
  rewards::SlideLineIn({extraLabel, extraOilIcon, extraAmountLabel}, kExtraSlideTime);
  rewards::LogAppEvent("VideoAd - daily double");
  PlaySound("dailydouble");
}

// The values go in through the primer because OnShow writes them into the labels once; setting
// them afterwards would not change the text.
void ShowWelcomeBack(double seconds, const BigNumber& oil) {
  screens::ShowPrimed<WelcomeBackLayer>(
      MenuLayerId::WelcomeBack, [&](WelcomeBackLayer& welcome) { welcome.SetDeltaTimeAndOil(seconds, oil); });
}

void RegisterWelcomeBackLayer() {
  // Registers a factory, not a layer: the popup is created when the lambda is called.
  GameManager::RegisterScreen(MenuLayerId::WelcomeBack, [] { return WelcomeBackLayer::create(); });
}
