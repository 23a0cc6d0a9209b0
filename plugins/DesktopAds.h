#pragma once
// The desktop's ad networks. One of them plays rewarded videos, chosen by the store build: Unity Ads
// on the default, Samsung and Opera builds, Chartboost on the Amazon build. It loads a video
// kVideoLoadSeconds after it is asked (Unity Ads: after init and after each video), shows it on the
// host's AdScreen and reports the events in the order the real network sends them. Every other
// network never has an ad, so the game's choice is always the simulated one.
#include <set>
#include <string>

#include "host/Delay.h"
#include "plugins/AdColony.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/UnityAds.h"

namespace plugins {

inline constexpr double kVideoLoadSeconds = 2.0;

class DesktopAdMob : public AdMob {
 public:
  void setGDPR(bool) override {}
  void init() override;
  void setListener(AdMobListener* listener) override { listener_ = listener; }
  void cache(const std::string&) override {}
  void show(const std::string&) override {}
  void hide(const std::string&) override {}
  bool isAvailable(const std::string&) override { return false; }
  int getCurrBannerHeightInPixel(const std::string&) override { return 0; }

 private:
  AdMobListener* listener_ = nullptr;
};

class DesktopAdColony : public AdColony {
 public:
  void init() override;
  void setListener(AdColonyListener* listener) override { listener_ = listener; }
  int getStatus(const std::string&) override { return 0; }
  void show(const std::string&) override {}

 private:
  AdColonyListener* listener_ = nullptr;
};

// Simulated: cache("VideoAd") loads one video; a shown video reports display, then reward (watched
// only), close and dismiss, and with auto-caching on the next video loads after the dismiss. Other
// ad names fail to load. Not simulated: never has an ad.
class DesktopChartboost : public Chartboost {
 public:
  static constexpr int kReward = 1;
  explicit DesktopChartboost(bool simulated) : simulated_(simulated) {}
  void init(const std::optional<std::string>& configuration) override;
  void setListener(ChartboostListener* listener) override { listener_ = listener; }
  void setAutoCacheAds(bool on) override { autoCache_ = on; }
  void cache(const std::string& name) override;
  void show(const std::string& name) override;
  bool isAvailable(const std::string& name) override { return cached_.count(name) != 0; }

 private:
  void play(const std::string& name);
  bool simulated_;
  bool autoCache_ = false;
  std::set<std::string> cached_;
  std::set<std::string> loading_;
  ChartboostListener* listener_ = nullptr;
  host::Lifetime lifetime_;
};

// Simulated: the placement kPlacement (also asked for as the default placement "") is ready
// kVideoLoadSeconds after init and after each video; a shown video reports its start, then its
// finish with kUnityAdsCompleted or kUnityAdsSkipped. Not simulated: never ready.
class DesktopUnityAds : public UnityAds {
 public:
  static constexpr const char* kPlacement = "rewardedVideo";
  explicit DesktopUnityAds(bool simulated) : simulated_(simulated) {}
  void init() override;
  void setListener(UnityAdsListener* listener) override { listener_ = listener; }
  bool isReady(const std::string& placement) override;
  void show(const std::string& placement) override;

 private:
  void loadLater();
  bool simulated_;
  bool initialised_ = false;
  bool ready_ = false;
  UnityAdsListener* listener_ = nullptr;
  host::Lifetime lifetime_;
};

}  // namespace plugins
