#pragma once
// The settings; its reset confirmation starts a new company.
#include "screens/FullscreenLayer.h"

class SettingsLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagResetConfirm = 34, kTagResetCancel = 35 };
  static SettingsLayer* create() { return engine::makeNode<SettingsLayer>(); }
  bool init() override;
  const char* typeName() const override { return "SettingsLayer"; }
  void MenuCallback(engine::Node* sender) override;
  // The confirmed reset: the screen shown goes and a new company starts.
  static void ConfirmReset();
};

void RegisterSettingsLayer();
