#pragma once
// The base of the popups that hand out a little cash (the free gift, cash for video ads). Its
// reward band slides in with "You got " and the amount (boosted x2, or x3 by chance, by the
// investors the popup rolls when it opens) beside a big cash icon; the cash then flies to the
// popup's cash counter and is paid, and the line slides out again. Subclasses start it with
// SetCollectCashState(CollectShowAmount) and hear of the payment through OnCashCollected. The
// popup cannot be closed while the band runs. An offer to double the cash for a rewarded video
// can follow when a subclass switches it on.
#include "framework/RewardedVideo.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class ParticleEmitter;
class Sprite;
}  // namespace engine

class CollectCashLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagDoubleCash = 5 };
  enum CollectCashState : int {
    CollectHidden = 0,
    CollectShowAmount = 1,
    CollectFly = 2,
    CollectPaid = 3,
    CollectSlideOut = 4,
    CollectDoubleOffer = 5,
    CollectDone = 6,
  };

  ~CollectCashLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "CollectCashLayer"; }
  void OnShow() override;
  void OnHide() override;
  void OnVideoAdDidHide() override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void MenuCallback(engine::Node* sender) override;
  bool CanHide() override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  // Called once the cash is paid, with the amount before the boosts.
  virtual void OnCashCollected(int /*amount*/) {}
  // Whether the double-cash offer may follow the reward.
  virtual bool CanDoubleCash() { return false; }

  void SetupGiveCashCount(int min, int max);
  void SetCollectCashState(int state);
  int GetCollectState() const { return collectState; }
  int GetCashAmount() const { return cashAmount; }
  engine::Label* GetAmountLabel() const { return amountLabel; }
  engine::Label* GetGotLabel() const { return gotLabel; }
  bool IsCashX2() const { return cashX2; }
  bool IsCashX3() const { return cashX3; }

 protected:
  // Starts the two collect effects at a point; the flying one is the second.
  void StartCollectEffects(engine::Vec2 at);
  void RemoveCollectEffects();
  engine::Vec2 CashLineIconPosition() const;

  int collectState = CollectHidden;
  float stateTime = 0;
  int minCash = 2;
  int maxCash = 8;
  int cashAmount = 0;
  bool cashX2 = false;
  bool cashX3 = false;
  bool cashDoubled = false;
  engine::ParticleEmitter* collectRingsEffect = nullptr;
  engine::ParticleEmitter* collectFlyEffect = nullptr;
  engine::Sprite* cashBand = nullptr;
  engine::Label* gotLabel = nullptr;
  engine::Label* amountLabel = nullptr;
  engine::Sprite* bigCashIcon = nullptr;
  MyMenuItem* doubleCashItem = nullptr;
  RewardedVideo doubleCashVideo;

 private:
  float BandLineWidth() const;
};
