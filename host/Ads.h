#pragma once
// The host application's ad networks (com/zelbrook/android/AdManager): Tappx, Vungle and Amazon,
// and the callbacks they send back. Actions answer false and queries nullopt when the host lacks
// the method.
#include <optional>
#include <string>
#include <string_view>

namespace host {

class Ads {
 public:
  virtual ~Ads() = default;
  virtual bool initTappx(std::string_view key) = 0;
  virtual bool cacheTappxAd() = 0;
  virtual std::optional<bool> canShowTappxAd() = 0;
  virtual bool showTappxAd() = 0;
  virtual bool initVungle(std::string_view appId, std::string_view defaultPlacement,
                          std::string_view interstitialPlacement) = 0;
  virtual bool cacheVungleAd(std::string_view placement) = 0;
  virtual std::optional<bool> canShowVungleAd(std::string_view placement) = 0;
  virtual bool showVungleAd(std::string_view placement) = 0;
  virtual bool initAmazon(std::string_view key, bool banners, bool interstitials) = 0;
  virtual bool cacheAmazonAd(std::string_view adName) = 0;
  virtual std::optional<bool> canShowAmazonAd(std::string_view adName) = 0;
  virtual bool showAmazonAd(std::string_view adName) = 0;
};

// What the host calls back, one method per exported native (see NativeNames.h), with the Java
// arguments already converted. Always called on the main thread.
class AdNativeSink {
 public:
  virtual ~AdNativeSink() = default;
  virtual void onAdShow(const std::string& provider, const std::string& adName) = 0;
  virtual void onAdHide(const std::string& provider, const std::string& adName) = 0;
  virtual void onVideoAdCompleted(bool skipped) = 0;
  virtual void onVungleInitialized() = 0;
  virtual void onVungleAdCompleted(bool skipped, const std::string& placement) = 0;
  virtual void onAdLoaded(const std::string& provider, const std::string& adName) = 0;
  virtual void onAdLoadFailed(const std::string& provider, const std::string& adName) = 0;
};

}  // namespace host
