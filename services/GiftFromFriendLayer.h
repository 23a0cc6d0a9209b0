#pragma once
// A friend's gift, drawn when the popup opens: a free spin, 4 cash or an hour of the oil produced.
// Collected, it flies to the cash line, is paid and saved, deletes its request, and leads to the
// friends screen when the player's own daily gift can go out. Not logged in, the popup offers to
// connect instead; with no request pending it is the once-a-game introduction to sending gifts.
#include "game/BigNumber.h"
#include "services/FBRequestLayer.h"

class GiftFromFriendLayer : public FBRequestLayer {
 public:
  enum Tag : int { kTagCollect = 45, kTagConnect = 143, kTagSend = 145 };
  enum State : int {
    kStateShown = 1,
    kStateReady = 2,
    kStateCollecting = 3,
    kStateCollected = 4,
    kStateClosing = 5,
    kStateConnect = 6,
    kStateIntroduction = 7,
  };
  enum GiftKind : int { kGiftCash = 0, kGiftSpin = 1, kGiftOil = 2 };

  static GiftFromFriendLayer* create() { return engine::makeNode<GiftFromFriendLayer>(); }
  bool init() override;
  const char* typeName() const override { return "GiftFromFriendLayer"; }
  void OnShow() override;
  void OnHide() override;
  void update(float dt) override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void SetGiftFromFriendState(int newState);
  int GetState() const { return state; }
  int GetGiftKind() const { return giftKind; }
  const BigNumber& GetGiftOil() const { return giftOil; }
  engine::Label* GetAmountLabel() const { return amountLabel; }
  // Shown with no request pending.
  bool IsIntroduction() const { return !hasRequest_; }

 private:
  void PlaceGiftRow();
  void PopInBeside(engine::Node* icon, MyMenuItem* button);

  MyMenuItem* connectMenuItem = nullptr;
  MyMenuItem* collectMenuItem = nullptr;
  MyMenuItem* sendMenuItem = nullptr;
  engine::Sprite* giftIcon = nullptr;
  engine::Sprite* networkIcon = nullptr;
  engine::Label* waitingLabel = nullptr;
  engine::Label* youGotLabel = nullptr;
  engine::Label* amountLabel = nullptr;
  engine::Sprite* amountIcon = nullptr;
  int state = 0;
  float stateTimer = 0;
  int giftKind = kGiftCash;
  int giftAmount = 0;
  BigNumber giftOil;
  bool hasRequest_ = false;
  bool loggedIn_ = false;
};

void RegisterGiftFromFriendLayer();
