#pragma once
// Badges bought with experience points: the unlock button buys the next badge when the points
// cover it.
#include "screens/FullscreenLayer.h"

class BadgesLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagUnlock = 4 };
  static BadgesLayer* create() { return engine::makeNode<BadgesLayer>(); }
  bool init() override;
  const char* typeName() const override { return "BadgesLayer"; }
  void MenuCallback(engine::Node* sender) override;
  // Buys the next badge when the experience points cover it; false when they do not.
  bool UnlockNextBadge();
};

void RegisterBadgesLayer();
