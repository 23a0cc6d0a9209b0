#pragma once
// The desktop's plug-in kit, owned together and built for one store build (the host's
// storePlatformForPackage of --package): it decides which network simulates rewarded videos.
#include <string>

#include "plugins/DesktopAds.h"
#include "plugins/DesktopServices.h"
#include "plugins/Kit.h"

namespace plugins {

// The game services' scores and achievements in the data folder.
inline constexpr const char* kGameServicesFileName = "game_services.tsv";

class DesktopKit {
 public:
  // dataDir: the data folder, where the game services keep their scores ("" keeps them in memory).
  explicit DesktopKit(int storePlatform, const std::string& dataDir = "");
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
