#pragma once
// The prompt that asks the player to rate the game (menu 41): a plea, a promise and "Rate Game",
// which leads to the store's rating page through the plug-in kit's review service and closes the
// prompt; back only closes it. The main loop opens it when its rating countdown runs out.
#include <vector>

#include "screens/FullscreenLayer.h"

class RateGameLayer : public FullscreenLayer {
 public:
  enum Tag : int { kTagRate = 64 };

  static RateGameLayer* create() { return engine::makeNode<RateGameLayer>(); }
  bool init() override;
  const char* typeName() const override { return "RateGameLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  engine::Label* GetPleaLabel() const { return pleaLabel; }
  engine::Label* GetPromiseLabel() const { return promiseLabel; }
  MyMenuItem* GetRateMenuItem() const { return rateMenuItem; }

 private:
  engine::Label* pleaLabel = nullptr;
  engine::Label* promiseLabel = nullptr;
  MyMenuItem* rateMenuItem = nullptr;
};

void RegisterRateGameLayer();
