#pragma once
// The desktop's plug-in kit, owned together and built for one store build (the host's
// storePlatformForPackage of --package): it decides which network simulates rewarded videos.
#include "plugins/DesktopAds.h"
#include "plugins/DesktopServices.h"
#include "plugins/Kit.h"

namespace plugins {

class DesktopKit {
 public:
  explicit DesktopKit(int storePlatform);
  ~DesktopKit();  // uninstalls itself when still installed
  DesktopKit(const DesktopKit&) = delete;
  DesktopKit& operator=(const DesktopKit&) = delete;

  KitParts parts();
  void install() { Kit::instance().install(parts()); }

  DesktopAdMob adMob;
  DesktopAdColony adColony;
  DesktopChartboost chartboost;
  DesktopUnityAds unityAds;
  DesktopGameServices gameServices;
  DesktopShare share;
  DesktopReview review;
  DesktopPush push;
};

}  // namespace plugins
