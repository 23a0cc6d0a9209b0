#pragma once
// Celebrates a platform's milestone and pays its cash when it is shown; closing saves the game.
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class MilestoneReachedLayer : public NotificationLayer {
 public:
  static MilestoneReachedLayer* create() { return engine::makeNode<MilestoneReachedLayer>(); }
  bool init() override;
  const char* typeName() const override { return "MilestoneReachedLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void OnShow() override;
  void OnHide() override;
  // Closing waits until the cash is paid.
  bool CanHide() override { return paid_; }
  // The platform kind and the milestone number (1 to 102) just reached.
  void SetMilestoneForPlatform(int kind, int milestone);

  int GetPlatformKind() const { return kind_; }
  int GetMilestone() const { return milestone_; }
  // What the last showing presented and paid.
  int GetRequiredNumOfItems() const { return requiredItems_; }
  int GetPaidCash() const { return paidCash_; }
  bool IsDoubled() const { return doubled_; }
  bool IsTripled() const { return tripled_; }
  // The investor that doubles the milestones of a kind (15 + kind, then 31.. for the late four).
  static int GetMilestoneInvestor(int kind);

 private:
  int kind_ = 0;
  int milestone_ = 1;
  int requiredItems_ = 0;
  int paidCash_ = 0;
  bool doubled_ = false;
  bool tripled_ = false;
  bool paid_ = true;
};

void RegisterMilestoneReachedLayer();
