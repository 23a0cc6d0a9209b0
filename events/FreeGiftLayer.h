#pragma once
// The timed free gift. A gift box drops in and wobbles now and then until it is tapped; it then
// shakes, shrinks and bursts in a white flash and a shower of confetti, and the reward band pays 2
// or 3 cash (x2 with investor 7, x3 by chance with investor 43). The gift counts as collected the
// moment the cash is paid: the ladder's next step, its time and the task go with the payment, so a
// gift is never paid twice. A band then counts down to the next gift, whose wait grows with every
// gift up to 6 hours. Closed before the tap, the gift comes back by itself 4 hours later.
#include <vector>

#include "events/CollectCashLayer.h"

class FreeGiftLayer : public CollectCashLayer {
 public:
  enum Tag : int { kTagGiftBox = 50, kTagMoreGiftCash = 60 };
  enum FreeGiftState : int {
    GiftNone = 0,
    GiftDrop = 1,
    GiftOpening = 2,
    GiftBurst = 3,
    GiftReward = 4,
    GiftNextInfo = 5,
    GiftLeaving = 6,
  };
  static constexpr int kConfettiCount = 30;

  static FreeGiftLayer* create() { return engine::makeNode<FreeGiftLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "FreeGiftLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
  bool CanHide() override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  void OnCashCollected(int amount) override;
  bool CanDoubleCash() override { return false; }

  void SetState(int state);
  int GetGiftState() const { return giftState; }
  engine::Sprite* GetGiftBox() const { return giftBox; }
  engine::Label* GetNextGiftTimeLabel() const { return nextGiftTimeLabel; }
  MyMenuItem* GetMoreGiftCashItem() const { return moreGiftCashItem; }
  size_t GetConfettiCount() const { return confettiSprites.size(); }
  // The next gift's wait as hours:minutes ("0:15", "6:00").
  static std::string GetIntervalText(int step);

 private:
  void UpdateDrop(float dt);
  void UpdateOpening(float dt);
  void UpdateBurst(float dt);
  void UpdateConfettiFall(float dt);
  void RemoveConfetti();

  int giftState = GiftNone;
  int previousState = GiftNone;
  float giftTime = 0;
  // The gift was paid this opening (and the ladder moved on with it).
  bool giftCollected = false;
  engine::Sprite* flashSprite = nullptr;
  engine::Label* giftDescLabel = nullptr;
  engine::Sprite* giftBox = nullptr;
  engine::Sprite* nextGiftBand = nullptr;
  engine::Label* nextGiftTitleLabel = nullptr;
  engine::Label* nextGiftTimeLabel = nullptr;
  MyMenuItem* moreGiftCashItem = nullptr;
  float shakeDirection = 1;
  int shakeCount = 0;
  float flashOpacity = 0;
  std::vector<engine::Sprite*> confettiSprites;
  std::vector<engine::Vec2> confettiVelocities;
  std::vector<float> confettiSpinDirections;
  std::vector<float> confettiSpinSpeeds;
};

void RegisterFreeGiftLayer();
