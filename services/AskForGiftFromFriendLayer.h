#pragma once
// A friend asks for a gift: send it (paced once a day per friend) or decline.
#include "services/FBRequestLayer.h"

class AskForGiftFromFriendLayer : public FBRequestLayer {
 public:
  static AskForGiftFromFriendLayer* create() { return engine::makeNode<AskForGiftFromFriendLayer>(); }
  bool init() override;
  const char* typeName() const override { return "AskForGiftFromFriendLayer"; }
  void MenuCallback(engine::Node* sender) override;
};

void RegisterAskForGiftFromFriendLayer();
