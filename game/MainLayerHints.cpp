// The main screen's tap-oil hand: a hand that shows a new player where to tap (the oil, or the
// first build once the oil pays it), and the ring its tapping leaves. Made on first use and kept;
// it taps until the tutorial is done.
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/PlatformEvents.h"

namespace {

constexpr int kHandZ = 46;
constexpr int kRingZ = 45;
constexpr engine::Vec2 kHandAnchor{0.56f, 0};
// Over the oil: from the left, and below the window's middle; the ring above the finger.
constexpr float kHandX = 1100;
constexpr float kHandBelowMiddle = 180;
constexpr engine::Vec2 kRingFromHand{-40, 256};
// At the derrick's build button: right of the middle, below the button by a share of the hand's
// height, turned towards it; the ring on the button.
constexpr float kBuildHandFromMiddle = 340;
constexpr float kBuildHandBelowButton = 0.65f;
constexpr float kBuildHandRotation = -25;
constexpr engine::Vec2 kRingFromBuildHand{-146, 220};
constexpr float kPopSeconds = 0.6f;
// A tap: the ring shows at this scale and shrinks away; the hand comes back after the pause.
constexpr float kRingScale = 0.7f;
constexpr float kRingShrinkSeconds = 0.3f;
constexpr float kTapPause = 0.75f;
constexpr int kTapsBeforeDone = 7;

}  // namespace

void MainLayer::ShowTapOilHand() {
  if (!tapHand) {
    tapHand = engine::Sprite::create("hand.png");
    if (!tapHand) return;
    tapHand->setAnchorPoint(kHandAnchor);
    addChild(tapHand, kHandZ);
  }
  tapHand->setVisible(true);
  tapHand->stopAllActions();
  tapHand->setScale(0);
  tapHand->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1.0f)));
  if (!tapRing) {
    tapRing = engine::Sprite::create("ring.png");
    if (tapRing) {
      tapRing->setColor(style::kBlack);
      addChild(tapRing, kRingZ);
    }
  }
  if (tapRing) tapRing->setVisible(false);
  const float u = sharedGameManager()->GetScaleUnitFactor();
  const engine::Size size = engine::Window::shared().visibleSize();
  // The first build, once the oil pays it, is what to tap; otherwise the oil.
  PlatformEvents* derrick = GetPlatformEvents(0);
  engine::Vec2 ring = kRingFromHand;
  if (derrick && PlatformLevel(0) == 0 && derrick->IsBuildAffordable()) {
    const float handHeight = tapHand->getContentSize().height;
    tapHand->setRotation(kBuildHandRotation);
    tapHand->setPosition({size.width / 2 + kBuildHandFromMiddle * u,
                          derrick->GetLevelUpMenuItemPosition().y - kBuildHandBelowButton * handHeight});
    ring = kRingFromBuildHand;
  } else {
    tapHand->setRotation(0);
    tapHand->setPosition({kHandX * u, size.height / 2 - kHandBelowMiddle * u});
  }
  if (tapRing)
    tapRing->setPosition({tapHand->getPositionX() + ring.x * u, tapHand->getPositionY() + ring.y * u});
  tapHandPhase = 0;
  tapHandTimer = 0;
  tapHandTaps = 0;
}

void MainLayer::HideTapOilHand() {
  if (tapHand) tapHand->setVisible(false);
  if (tapRing) tapRing->setVisible(false);
}

bool MainLayer::IsTapOilHandVisible() const { return tapHand && tapHand->isVisible(); }

void MainLayer::ShowTapOilHandForNewCompany() {
  PlatformPart* derrick = GetPlatformLayer(0);
  if (derrick && derrick->GetPlatformState() == ReadyToBuild && derrick->GetPlatformLevel() == 0)
    ShowTapOilHand();
}

void MainLayer::FrameTapOilHand(float dt) {
  if (!IsTapOilHandVisible()) return;
  tapHandTimer += dt;
  if (tapHandPhase == 0) {
    if (tapHand->getNumberOfRunningActions() != 0) return;
    tapHandPhase = 1;
    tapHandTimer = 0;
    tapHandTaps += 1;
    if (tapRing) {
      tapRing->stopAllActions();
      tapRing->setVisible(true);
      tapRing->setScale(kRingScale);
      tapRing->runAction(engine::ScaleTo::create(kRingShrinkSeconds, 0));
    }
    return;
  }
  if (tapHandTimer < kTapPause) return;
  if (TapOilTutorialDone && tapHandTaps >= kTapsBeforeDone) HideTapOilHand();
  tapHandPhase = 0;
  tapHandTimer = 0;
  if (tapRing) tapRing->setVisible(false);
  tapHand->stopAllActions();
  tapHand->setScale(0);
  tapHand->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1.0f)));
}
