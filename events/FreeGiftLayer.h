#pragma once
// The free gift: collecting schedules the next gift; closing without it reminds in four hours.
#include "events/CollectCashLayer.h"

class FreeGiftLayer : public CollectCashLayer {
 public:
  static constexpr double kNotifyAgainDelay = 14400;
  static FreeGiftLayer* create() { return engine::makeNode<FreeGiftLayer>(); }
  bool init() override;
  const char* typeName() const override { return "FreeGiftLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  void Collect();

 private:
  bool collected_ = false;
};

void RegisterFreeGiftLayer();
