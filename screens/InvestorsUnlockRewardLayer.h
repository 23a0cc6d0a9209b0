#pragma once
// Investors are unlocked (menu 34): the game opens it by itself once the science lab is built. Each
// show pays the 10 cash of its reward line, which flies in from the left; "Show Investors" goes to
// the investors screen once the menu lock after the automatic opening has run out.
#include <vector>

#include "screens/FullscreenLayer.h"

class InvestorsUnlockRewardLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagShowInvestors = 61 };
  static constexpr int kRewardCash = 10;

  static InvestorsUnlockRewardLayer* create() { return engine::makeNode<InvestorsUnlockRewardLayer>(); }
  bool init() override;
  const char* typeName() const override { return "InvestorsUnlockRewardLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  engine::Label* GetRewardTextLabel() const { return rewardTextLabel; }
  engine::Label* GetRewardAmountLabel() const { return rewardAmountLabel; }
  engine::Sprite* GetRewardCashIcon() const { return rewardCashIcon; }
  MyMenuItem* GetShowInvestorsItem() const { return showInvestorsItem; }

 private:
  engine::Label* titleLabel = nullptr;
  engine::Label* rewardTextLabel = nullptr;
  engine::Label* rewardAmountLabel = nullptr;
  engine::Sprite* rewardCashIcon = nullptr;
  engine::Label* infoLabel = nullptr;
  MyMenuItem* showInvestorsItem = nullptr;
};

void RegisterInvestorsUnlockRewardLayer();
