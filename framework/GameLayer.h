#pragma once
// The thin base of in-game layers (the cross-promotion ad layer is one).
#include "framework/CommonLayer.h"

class GameLayer : public CommonLayer {
 public:
  static GameLayer* create() { return engine::makeNode<GameLayer>(); }
  bool init() override { return CommonLayer::init(); }
  void update(float dt) override { CommonLayer::update(dt); }
  void OnHide() override { CommonLayer::OnHide(); }
  const char* typeName() const override { return "GameLayer"; }
};
