/*
 * Wires the game into the framework in one call: the screens and platforms are registered,
 * platform pages are given their way to ask about managers, and the store's cloud and the game
 * manager are installed.
 */
#include "app/GameSetup.h"

#include "events/EventScreens.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "platforms/PlatformPage.h"
#include "screens/ManagementScreens.h"
#include "services/ServiceScreens.h"
#include "services/StoreCloud.h"
#include "world/WorldScreens.h"

namespace {

// What a platform page asks of the managers screen.
class GamePageServices : public PlatformPageServices {
 public:
  bool CanAffordNextManager(int kind) override {
    const MainLayer* main = GameManager::GetMainLayer();
    if (!main) return false;
    const int next = main->GetManagersCount(kind);
    // The count of managers is also the index of the next one, so the limit is tested before a
    // price is asked for.
    return next < kMaxManagersPerPlatform && main->Cash >= ManagersLayer::GetManagerPriceInCash(next);
  }
};

}  // namespace

void InstallGame() {
  RegisterManagementScreens();
  RegisterWorldScreens();
  RegisterEventScreens();
  RegisterServiceScreens();
  RegisterPlatforms();
  // Static, because the platform layer is handed its address and may use it long after this call.
  static GamePageServices pageServices;
  PlatformLayer::SetPageServices(&pageServices);
  StoreCloud::Install();
  GameManager::InstallAsGameManager();
}
