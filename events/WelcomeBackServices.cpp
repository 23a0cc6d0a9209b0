// What the offline catch-up asks of the screens: whether a shown popup may be hidden, and the
// welcome-back screen primed with the time away and the oil produced meanwhile.
#include "events/EventScreens.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"

namespace {

class ScreenOfflineServices : public OfflineServices {
 public:
  bool CanHide(MenuLayer* screen) override {
    auto* fullscreen = dynamic_cast<FullscreenLayer*>(screen);
    return !fullscreen || fullscreen->CanHide();
  }
  void SetWelcomeBack(MenuLayer* screen, double seconds, const BigNumber& oil) override {
    if (auto* welcome = dynamic_cast<WelcomeBackLayer*>(screen)) welcome->SetDeltaTimeAndOil(seconds, oil);
  }
};

ScreenOfflineServices g_services;

}  // namespace

void InstallWelcomeBackServices() { MainLayer::SetOfflineServices(&g_services); }
