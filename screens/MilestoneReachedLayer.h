#pragma once
// Celebrates a platform reaching one of its level milestones and pays the milestone's cash: the
// milestone picture with the level, the platform's name, then "You earned " with the cash sliding
// in, doubled while the kind's investor works and, one time in ten, tripled while investor 41
// works. Once paid the share button rises and, with investors about, a button leads to the
// investor who would raise this reward. The popup closes only after the payment; a popup hidden or
// sent to the background before it pays still pays, once. Closing saves the game.
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class MilestoneReachedLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagInvestor = 60 };
  // The popup's course: the picture comes in, the cash line arrives, the cash is paid.
  enum State : int { kStateIntro = 0, kStateCashArriving = 1, kStatePaid = 2 };
  // The investor whose work gives every milestone a one-in-ten chance to pay three times.
  static constexpr int kTripleInvestor = 41;

  static MilestoneReachedLayer* create() { return engine::makeNode<MilestoneReachedLayer>(); }
  bool init() override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  const char* typeName() const override { return "MilestoneReachedLayer"; }
  void OnShow() override;
  void update(float dt) override;
  void MenuCallback(engine::Node* sender) override;
  void OnHide() override;
  void OnApplicationEnterBackground() override;
  // The back item waits until the cash is paid.
  bool CanHide() override { return state_ == kStatePaid; }
  // The platform kind and the milestone number (1 to 102) for the next showing.
  void SetMilestoneForPlatform(int kind, int milestone);

  // The investor that doubles the milestones of a kind (15 + kind, then 31 on for the late four);
  // -1 for no kind.
  static int GetMilestoneInvestor(int kind);
  // The cash a milestone pays: c, 2c when doubled, 3c when tripled (never 6c).
  static int GetMilestonePay(int cash, bool doubled, bool tripled);
  // The cash line's figure: "c ", "cx2=2c " or "cx3=3c ".
  static std::string GetCashText(int cash, bool doubled, bool tripled);
  // The investor the investor button presents: the first not bought of the kind's and 41; -1
  // when both are bought.
  static int GetInvestorToPresent(int kind);

  int GetPlatformKind() const { return kind_; }
  int GetMilestone() const { return milestone_; }
  int GetState() const { return state_; }
  bool IsDoubled() const { return doubled_; }
  bool IsTripled() const { return tripled_; }
  bool IsPaid() const { return paid_; }
  engine::Sprite* GetPicture() const { return picture_; }
  engine::Label* GetLevelLabel() const { return levelLabel_; }
  engine::Label* GetTitleLabel() const override { return titleLabel_; }
  engine::Label* GetEarnedLabel() const { return earnedLabel_; }
  engine::Label* GetCashLabel() const { return cashLabel_; }
  MyMenuItem* GetInvestorMenuItem() const { return investorItem_; }

 private:
  // Pays the showing's cash unless it is paid already, and saves when told.
  void PayOnce(bool save);
  // Lays the cash line out as one row starting at x.
  void LayOutCashLine(float x);
  float CashLineWidth() const;
  void Share();

  int state_ = kStatePaid;
  int kind_ = 0;
  int milestone_ = 1;
  bool doubled_ = false;
  bool tripled_ = false;
  // The showing's pay, and whether it went in.
  int pay_ = 0;
  bool paid_ = true;
  engine::Sprite* picture_ = nullptr;
  engine::Label* levelLabel_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  engine::Label* earnedLabel_ = nullptr;
  engine::Label* cashLabel_ = nullptr;
  engine::Sprite* cashIcon_ = nullptr;
  MyMenuItem* investorItem_ = nullptr;
};

void RegisterMilestoneReachedLayer();
