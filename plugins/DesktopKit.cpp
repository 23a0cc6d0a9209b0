/*
 * Builds the desktop services so that one of the two video networks is simulated, and gives Kit
 * their addresses.
 */
#include "plugins/DesktopKit.h"

namespace plugins {

DesktopKit::DesktopKit(int storePlatform, const std::string& dataDir)
    : chartboost(storePlatform == 2),
      unityAds(storePlatform != 2),
      gameServices(dataDir.empty() ? "" : dataDir + "/" + kGameServicesFileName) {}

DesktopKit::~DesktopKit() {
  // Comparing one member's address is enough to leave a kit installed since then in place.
  if (Kit::instance().parts().adMob == &adMob) Kit::instance().reset();
}

KitParts DesktopKit::parts() {
  return KitParts{&adMob, &adColony, &chartboost, &unityAds, &gameServices, &share, &review, &push};
}

}  // namespace plugins
