#pragma once
// Welcome back, with the time away and the oil produced meanwhile.
#include "game/BigNumber.h"
#include "screens/FullscreenLayer.h"

class WelcomeBackLayer : public NotificationLayer {
 public:
  static WelcomeBackLayer* create() { return engine::makeNode<WelcomeBackLayer>(); }
  bool init() override;
  const char* typeName() const override { return "WelcomeBackLayer"; }
  void SetDeltaTimeAndOil(double seconds, const BigNumber& oil) {
    deltaTime_ = seconds;
    oil_.Set(oil);
  }
  double GetDeltaTime() const { return deltaTime_; }
  const BigNumber& GetOil() const { return oil_; }

 private:
  double deltaTime_ = 0;
  BigNumber oil_;
};

void RegisterWelcomeBackLayer();
