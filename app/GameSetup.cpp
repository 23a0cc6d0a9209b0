#include "app/GameSetup.h"

#include "events/EventScreens.h"
#include "game/GameManager.h"
#include "platforms/MainLayerPlatformHost.h"
#include "screens/ManagementScreens.h"
#include "services/ServiceScreens.h"
#include "services/StoreCloud.h"
#include "world/WorldScreens.h"

void InstallGame() {
  RegisterManagementScreens();
  RegisterWorldScreens();
  RegisterEventScreens();
  RegisterServiceScreens();
  RegisterPlatforms();
  StoreCloud::Install();
  GameManager::InstallAsGameManager();
}
