/*
 * Drives a looping tap demonstration with two sprites and a two-phase timer. ShowHand builds
 * missing sprites and resets the loop; PlaceHand needs the hand to exist, so it comes after.
 * FrameHand then alternates between waiting for the pop-in to end and pausing after the tap, until
 * the hand is hidden.
 */
#include "game/MainHints.h"

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "game/GameStyle.h"
#include "game/NodeBuilder.h"

using layout::Picture;

namespace {

using H = MainHints;

// clang-format off
// Under the ready-to-build popup (45 and 46), which may open over the tapping hand.
constexpr int kHandZ = 44;
// One below the hand, so the ring is drawn under it.
constexpr int kRingZ = 43;
constexpr engine::Vec2 kHandAnchor{0.56f, 0};
constexpr float kPopSeconds = 0.6f;
// A tap: the ring shows at this scale and shrinks away; the hand comes back after the pause.
constexpr float kRingScale = 0.7f;
constexpr float kRingShrinkSeconds = 0.3f;
constexpr float kTapPause = 0.75f;
constexpr int kTapsBeforeDone = 7;

constexpr layout::NodeRow<H> kHandNodes[] = {
    Picture(&H::hand, "hand.png").Anchor(kHandAnchor).Z(kHandZ),
};
constexpr layout::NodeRow<H> kRingNodes[] = {
    Picture(&H::ring, "ring.png").Colour(style::kBlack).Z(kRingZ),
};
// clang-format on

void PopIn(engine::Sprite* hand) {
  // A pop still running would fight the new one over the scale.
  hand->stopAllActions();
  hand->setScale(0);
  hand->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1.0f)));
}

}  // namespace

engine::Sprite* MainHints::ShowHand(engine::Node* layer) {
  auto add = [layer](engine::Node* node, int z) { layer->addChild(node, z); };
  if (!hand) layout::BuildNodes(*this, kHandNodes, {}, add);
  if (!hand) return nullptr;
  hand->setVisible(true);
  PopIn(hand);
  if (!ring) layout::BuildNodes(*this, kRingNodes, {}, add);
  if (ring) ring->setVisible(false);
  phase_ = 0;
  timer_ = 0;
  taps_ = 0;
  return hand;
}

void MainHints::PlaceHand(engine::Vec2 at, float rotation, engine::Vec2 ringFromHand) {
  if (!hand) return;
  hand->setRotation(rotation);
  hand->setPosition(at);
  // The ring is not a child of the hand, so its offset is added unrotated: a hand at (100, 200)
  // with offset (-10, 5) puts the ring at (90, 205).
  if (ring) ring->setPosition({hand->getPositionX() + ringFromHand.x, hand->getPositionY() + ringFromHand.y});
}

void MainHints::HideHand() {
  if (hand) hand->setVisible(false);
  if (ring) ring->setVisible(false);
}

bool MainHints::IsHandVisible() const { return hand && hand->isVisible(); }

void MainHints::FrameHand(float dt, bool tutorialDone) {
  if (!IsHandVisible()) return;
  timer_ += dt;
  if (phase_ == 0) {
    // The tap lands when the hand has no running action, so any other action on it delays the tap.
    if (hand->getNumberOfRunningActions() != 0) return;
    phase_ = 1;
    timer_ = 0;
    taps_ += 1;
    if (ring) {
      ring->stopAllActions();
      ring->setVisible(true);
      ring->setScale(kRingScale);
      ring->runAction(engine::ScaleTo::create(kRingShrinkSeconds, 0));
    }
    return;
  }
  // Counted from the tap, since the timer was zeroed there; the ring has shrunk away after 0.3 of
  // these 0.75 seconds.
  if (timer_ < kTapPause) return;
  if (tutorialDone && taps_ >= kTapsBeforeDone) HideHand();
  phase_ = 0;
  timer_ = 0;
  if (ring) ring->setVisible(false);
  PopIn(hand);
}
