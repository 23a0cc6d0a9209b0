#pragma once
// A friend invites the player into the friend's stock market: YES adds the friend's market with a
// bonus of 10 cash; either way out deletes the request.
#include <vector>

#include "services/FBRequestLayer.h"

class StockholderInviteLayer : public FBRequestLayer {
 public:
  enum Tag : int { kTagYes = kTagBonusYes };

  static StockholderInviteLayer* create() { return engine::makeNode<StockholderInviteLayer>(); }
  bool init() override;
  const char* typeName() const override { return "StockholderInviteLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
  bool CanHide() override { return true; }
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void SetState(int newState);
  engine::Label* GetQuestionLabel() const { return questionLabel; }

 private:
  MyMenuItem* yesMenuItem = nullptr;
  engine::Label* questionLabel = nullptr;
  int state = 0;
};

void RegisterStockholderInviteLayer();
