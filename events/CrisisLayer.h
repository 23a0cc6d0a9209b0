#pragma once
// The pending business crisis; accepting takes its loss, closing schedules the next one.
#include "screens/FullscreenLayer.h"

class CrisisLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagAccept = 67 };
  static CrisisLayer* create() { return engine::makeNode<CrisisLayer>(); }
  bool init() override;
  const char* typeName() const override { return "CrisisLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackCrisis; }
  void Accept();
};

void RegisterCrisisLayer();
