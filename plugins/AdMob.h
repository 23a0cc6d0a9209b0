#pragma once
// The plug-in kit's AdMob service. Ad names are "VideoAd", "InterstitialAd" and "BannerAd".
#include <string>

namespace plugins {

class AdMobListener {
 public:
  virtual ~AdMobListener() = default;
  virtual void adViewDidReceiveAd(const std::string& name) {}
  virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {}
  virtual void adViewWillPresentScreen(const std::string& name) {}
  virtual void adViewDidDismissScreen(const std::string& name) {}
  virtual void adViewWillDismissScreen(const std::string& name) {}
  virtual void adViewWillLeaveApplication(const std::string& name) {}
  virtual void reward(const std::string& name, const std::string& currency, double amount) {}
};

class AdMob {
 public:
  virtual ~AdMob() = default;
  virtual void setGDPR(bool consent) = 0;
  virtual void init() = 0;
  virtual void setListener(AdMobListener* listener) = 0;
  virtual void cache(const std::string& name) = 0;
  virtual void show(const std::string& name) = 0;
  virtual void hide(const std::string& name) = 0;
  virtual bool isAvailable(const std::string& name) = 0;
  // Height of the banner on screen, in window pixels.
  virtual int getCurrBannerHeightInPixel(const std::string& name) = 0;
};

}  // namespace plugins
