#pragma once
// The main screen's tap-oil hand: a hand that shows a new player where to tap (the oil, or the
// first build once the oil pays it), and the ring its tapping leaves; and when the last collect-oil
// tip was used. Its nodes are children of the main layer, made on first use and kept.
#include "engine/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class MainHints {
 public:
  // The hand pops in on the layer (made on first use), its ring hidden; null without its picture.
  engine::Sprite* ShowHand(engine::Node* layer);
  // Where it taps: the hand's place and turn, the ring that far from the hand.
  void PlaceHand(engine::Vec2 at, float rotation, engine::Vec2 ringFromHand);
  void HideHand();
  bool IsHandVisible() const;
  // One frame of the hand's tapping; once the tutorial is done it goes after its seventh tap.
  void FrameHand(float dt, bool tutorialDone);
  int GetHandTaps() const { return taps_; }

  engine::Sprite* hand = nullptr;
  engine::Sprite* ring = nullptr;
  double lastCollectOilTipTime = 0;

 private:
  int phase_ = 0;
  float timer_ = 0;
  int taps_ = 0;
};
