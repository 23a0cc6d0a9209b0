#pragma once
// The process-wide access point to the plug-in kit's services. app/ installs the desktop kit at
// launch, tests install fakes; until then every service is idle: it does nothing, reports nothing
// and has no ad ready. Listener callbacks always arrive on the main thread.
#include "plugins/AdColony.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/GameServices.h"
#include "plugins/Push.h"
#include "plugins/Review.h"
#include "plugins/Share.h"
#include "plugins/UnityAds.h"

namespace plugins {

// Non-owning; a null member keeps that service idle.
struct KitParts {
  AdMob* adMob = nullptr;
  AdColony* adColony = nullptr;
  Chartboost* chartboost = nullptr;
  UnityAds* unityAds = nullptr;
  GameServices* gameServices = nullptr;
  Share* share = nullptr;
  Review* review = nullptr;
  Push* push = nullptr;
};

class Kit {
 public:
  static Kit& instance();

  AdMob& adMob() const { return *parts_.adMob; }
  AdColony& adColony() const { return *parts_.adColony; }
  Chartboost& chartboost() const { return *parts_.chartboost; }
  UnityAds& unityAds() const { return *parts_.unityAds; }
  GameServices& gameServices() const { return *parts_.gameServices; }
  Share& share() const { return *parts_.share; }
  Review& review() const { return *parts_.review; }
  Push& push() const { return *parts_.push; }
  const KitParts& parts() const { return parts_; }

  // Main thread only; the services must outlive their installation.
  void install(const KitParts& parts);
  void reset();

 private:
  Kit();
  KitParts parts_;
};

void install(const KitParts* parts);

// Installs services for one scope and puts the previous ones back afterwards.
class ScopedKit {
 public:
  explicit ScopedKit(const KitParts& parts);
  ~ScopedKit();
  ScopedKit(const ScopedKit&) = delete;
  ScopedKit& operator=(const ScopedKit&) = delete;

 private:
  KitParts previous_;
};

}  // namespace plugins
