#pragma once
// An invitation into a friend's stock market; for now it opens with its title, and closing it deletes the
// request.
#include "services/FBRequestLayer.h"

class StockholderInviteLayer : public FBRequestLayer {
 public:
  static StockholderInviteLayer* create() { return engine::makeNode<StockholderInviteLayer>(); }
  bool init() override;
  const char* typeName() const override { return "StockholderInviteLayer"; }
  void OnBack() override;
};

void RegisterStockholderInviteLayer();
