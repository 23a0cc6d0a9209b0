#include "events/ExchangeNotificationLayer.h"

#include "game/GameManager.h"

void RegisterExchangeNotificationLayer() {
  GameManager::RegisterScreen(MenuLayerId::ExchangeNotification,
                              [] { return ExchangeNotificationLayer::create(); });
}
