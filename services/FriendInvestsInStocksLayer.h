#pragma once
// A friend invested in the player's stocks: an hour of the oil produced is collected as a bonus,
// then, when the player's own market is active and the friend's market is not yet entered, the
// player is invited to invest back for 10 cash. Closing deletes the request.
#include <vector>

#include "game/BigNumber.h"
#include "services/FBRequestLayer.h"

class FriendInvestsInStocksLayer : public FBRequestLayer {
 public:
  enum Tag : int { kTagCollect = 45, kTagYes = kTagBonusYes };
  enum State : int {
    kStateShown = 1,
    kStateReady = 2,
    kStateCollecting = 3,
    kStateCollected = 4,
    kStateInviteBack = 5,
    kStateDone = 6,
  };

  static FriendInvestsInStocksLayer* create() { return engine::makeNode<FriendInvestsInStocksLayer>(); }
  bool init() override;
  const char* typeName() const override { return "FriendInvestsInStocksLayer"; }
  void OnShow() override;
  void OnHide() override;
  void update(float dt) override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void SetState(int newState);
  int GetState() const { return state; }
  const BigNumber& GetBonusOil() const { return bonusOil; }
  engine::Label* GetAmountLabel() const { return amountLabel; }
  engine::Sprite* GetOilIcon() const { return oilIcon; }

 private:
  float BonusRowWidth() const;

  MyMenuItem* collectMenuItem = nullptr;
  MyMenuItem* yesMenuItem = nullptr;
  engine::Label* receivedLabel = nullptr;
  engine::Label* amountLabel = nullptr;
  engine::Sprite* oilIcon = nullptr;
  engine::Label* questionLabel = nullptr;
  int state = 0;
  float stateTimer = 0;
  BigNumber bonusOil;
};

void RegisterFriendInvestsInStocksLayer();
