#pragma once
// Investors are unlocked: each show pays the one-time reward; "Show Investors" goes there.
#include "screens/FullscreenLayer.h"

class InvestorsUnlockRewardLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagShowInvestors = 4 };
  static constexpr int kRewardCash = 10;
  static InvestorsUnlockRewardLayer* create() { return engine::makeNode<InvestorsUnlockRewardLayer>(); }
  bool init() override;
  const char* typeName() const override { return "InvestorsUnlockRewardLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
};

void RegisterInvestorsUnlockRewardLayer();
