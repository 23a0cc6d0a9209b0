#pragma once
// A friend invests in the player's stocks; for now it opens with its title, and closing it deletes the
// request.
#include "services/FBRequestLayer.h"

class FriendInvestsInStocksLayer : public FBRequestLayer {
 public:
  static FriendInvestsInStocksLayer* create() { return engine::makeNode<FriendInvestsInStocksLayer>(); }
  bool init() override;
  const char* typeName() const override { return "FriendInvestsInStocksLayer"; }
  void OnBack() override;
};

void RegisterFriendInvestsInStocksLayer();
