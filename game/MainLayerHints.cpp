// The main screen's tap-oil hand (its nodes are MainHints'): over the oil, or at the first build
// once the oil pays it; it taps until the tutorial is done.
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/MainLayer.h"
#include "game/PlatformEvents.h"

namespace {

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

}  // namespace

void MainLayer::ShowTapOilHand() {
  engine::Sprite* hand = hints_.ShowHand(this);
  if (!hand) return;
  const float u = sharedGameManager()->GetScaleUnitFactor();
  const engine::Size size = engine::Window::shared().visibleSize();
  // The first build, once the oil pays it, is what to tap; otherwise the oil.
  PlatformEvents* derrick = GetPlatformEvents(0);
  if (derrick && PlatformLevel(0) == 0 && derrick->IsBuildAffordable()) {
    const float handHeight = hand->getContentSize().height;
    hints_.PlaceHand({size.width / 2 + kBuildHandFromMiddle * u,
                      derrick->GetLevelUpMenuItemPosition().y - kBuildHandBelowButton * handHeight},
                     kBuildHandRotation, {kRingFromBuildHand.x * u, kRingFromBuildHand.y * u});
  } else {
    hints_.PlaceHand({kHandX * u, size.height / 2 - kHandBelowMiddle * u}, 0,
                     {kRingFromHand.x * u, kRingFromHand.y * u});
  }
}

void MainLayer::ShowTapOilHandForNewCompany() {
  PlatformPart* derrick = GetPlatformLayer(0);
  if (derrick && derrick->GetPlatformState() == ReadyToBuild && derrick->GetPlatformLevel() == 0)
    ShowTapOilHand();
}
