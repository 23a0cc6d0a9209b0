#pragma once
// The one-time tip that points to the bank's exchange of oil for cash. The main layer opens it the
// first time the oil reaches the next exchange's price while nothing else is shown; "Go To
// Exchange" opens the bank in its place, back closes it.
#include "framework/MyMenuItem.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
}

class ExchangeNotificationLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagGoToExchange = 63 };

  static ExchangeNotificationLayer* create() { return engine::makeNode<ExchangeNotificationLayer>(); }
  bool init() override;
  const char* typeName() const override { return "ExchangeNotificationLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;

 private:
  engine::Label* tipLabel = nullptr;
  MyMenuItem* goToExchangeItem = nullptr;
};

void RegisterExchangeNotificationLayer();
