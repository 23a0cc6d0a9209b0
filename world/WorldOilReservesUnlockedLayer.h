#pragma once
// The one-time notice that the world oil reserves are open, with a button to the world map. The
// game opens it by itself once the geologist and geophysicist platform is built; its button waits
// out the menu lock, its close item does not.
#include <vector>

#include "screens/FullscreenLayer.h"

class WorldOilReservesUnlockedLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagShowWorldMap = 62 };

  static WorldOilReservesUnlockedLayer* create() { return engine::makeNode<WorldOilReservesUnlockedLayer>(); }
  bool init() override;
  const char* typeName() const override { return "WorldOilReservesUnlockedLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

 private:
  engine::Label* titleLabel_ = nullptr;
  engine::Label* textLabel_ = nullptr;
  MyMenuItem* showWorldMapItem_ = nullptr;
};
