#pragma once
// The prize wheel: it may not be closed while it turns.
#include "screens/FullscreenLayer.h"
#include "screens/ScreenFrameServices.h"

class SpinAndWinLayer : public NotificationLayer, public FreeSpinReadyListener {
 public:
  enum Tag : int { kTagSpin = 4 };
  static constexpr float kSpinTime = 3.0f;
  static SpinAndWinLayer* create() { return engine::makeNode<SpinAndWinLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "SpinAndWinLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  bool CanHide() override { return spinLeft_ <= 0; }
  void OnFreeSpinReady() override;
  // Turns the wheel with the free spin when it is due, else with a held spin.
  bool Spin();
  bool IsSpinning() const { return spinLeft_ > 0; }
  int GetRefreshCount() const { return refreshes_; }

 private:
  void Refresh();
  float spinLeft_ = 0;
  int refreshes_ = 0;
};

void RegisterSpinAndWinLayer();
