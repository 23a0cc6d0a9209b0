#pragma once
// The desktop's stand-in for the host's ad networks. Tappx loads one interstitial a second after
// each cacheTappxAd and shows it on the AdScreen; Amazon ads load a second after each cache (so the
// game sees them ready and schedules no retries) and interstitials show on the AdScreen; Vungle
// works the same way by placement, although the game's lists never name it. Every report reaches
// the game through the main queue, never inside the call that caused it.
#include <set>
#include <string>

#include "host/Ads.h"
#include "host/Delay.h"

namespace host {

class DesktopAds : public Ads {
 public:
  static constexpr double kLoadSeconds = 1.0;

  bool initTappx(std::string_view key) override;
  bool cacheTappxAd() override;
  std::optional<bool> canShowTappxAd() override { return tappxLoaded_; }
  bool showTappxAd() override;
  bool initVungle(std::string_view appId, std::string_view defaultPlacement,
                  std::string_view interstitialPlacement) override;
  bool cacheVungleAd(std::string_view placement) override;
  std::optional<bool> canShowVungleAd(std::string_view placement) override;
  bool showVungleAd(std::string_view placement) override;
  bool initAmazon(std::string_view key, bool banners, bool interstitials) override;
  bool cacheAmazonAd(std::string_view adName) override;
  std::optional<bool> canShowAmazonAd(std::string_view adName) override;
  bool showAmazonAd(std::string_view adName) override;

 private:
  bool tappxLoaded_ = false;
  bool tappxLoading_ = false;
  std::set<std::string, std::less<>> vungleLoaded_;
  std::set<std::string, std::less<>> amazonLoaded_;
  Lifetime lifetime_;
};

}  // namespace host
