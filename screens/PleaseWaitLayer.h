#pragma once
// The modal please-wait screen, shown while the store page has the player: two lines of text and
// no item at all. Only the main layer closes it, when the store view closes or the game comes back
// to the foreground.
#include "screens/FullscreenLayer.h"

class PleaseWaitLayer : public FullscreenLayer {
 public:
  static PleaseWaitLayer* create() { return engine::makeNode<PleaseWaitLayer>(); }
  bool init() override;
  const char* typeName() const override { return "PleaseWaitLayer"; }

  engine::Label* GetStoreLabel() const { return storeLabel; }
  engine::Label* GetWaitLabel() const { return waitLabel; }

 private:
  engine::Label* storeLabel = nullptr;
  engine::Label* waitLabel = nullptr;
};

void RegisterPleaseWaitLayer();
