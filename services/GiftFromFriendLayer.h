#pragma once
// A received gift when a gift request is first, otherwise the send-gift introduction.
#include "services/FBRequestLayer.h"

class GiftFromFriendLayer : public FBRequestLayer {
 public:
  enum Tag : int { kTagAccept = 4 };
  static GiftFromFriendLayer* create() { return engine::makeNode<GiftFromFriendLayer>(); }
  bool init() override;
  const char* typeName() const override { return "GiftFromFriendLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  bool IsIntroduction() const { return introduction_; }

 private:
  bool introduction_ = false;
  bool hasRequest_ = false;
};

void RegisterGiftFromFriendLayer();
