#include "plugins/DesktopKit.h"

namespace plugins {

DesktopKit::DesktopKit(int storePlatform) : chartboost(storePlatform == 2), unityAds(storePlatform != 2) {}

DesktopKit::~DesktopKit() {
  if (Kit::instance().parts().adMob == &adMob) Kit::instance().reset();
}

KitParts DesktopKit::parts() {
  return KitParts{&adMob, &adColony, &chartboost, &unityAds, &gameServices, &share, &review, &push};
}

}  // namespace plugins
