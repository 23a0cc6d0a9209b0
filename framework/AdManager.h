#pragma once
// The ad manager as the framework sees it: the provider lists per ad kind (from AppConfig), the way
// it picks among ready providers, and the queries the layers and the game manager make. This base
// has no ad network connected: nothing is ever ready. The online services install the manager that
// drives the networks (Install) before the application launches.
#include <memory>
#include <string>
#include <vector>

// How a ready provider is picked among those of one ad kind.
enum AdProviderSelectionMode { AdProviderSelectionModeRandom = 0, AdProviderSelectionModeFirstReady = 1 };

class AdManager {
 public:
  static AdManager* Instance();
  static void Install(std::unique_ptr<AdManager> manager);

  AdManager() = default;
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;
  virtual ~AdManager() = default;

  // Reads the provider lists of AppConfig (split at ','); the networks start here.
  virtual void Init();
  // Every frame: starts the first due scheduled load, at most one per call.
  virtual void Update(float /*dt*/) {}

  virtual bool CanShowVideoAd() { return false; }
  virtual void ShowVideoAd() {}
  virtual bool IsBannerAdDisplayed() { return false; }
  virtual float GetBannerAdHeight() { return 0; }
  virtual bool IsBannerAdReady() { return false; }
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}
  virtual bool IsInterstitialAdReady() { return false; }
  virtual void ShowInterstitialAd() {}

  void SetVideoAdProviderSelectionMode(AdProviderSelectionMode mode) { videoSelectionMode_ = mode; }
  void SetInterstitialAdProviderSelectionMode(AdProviderSelectionMode mode) {
    interstitialSelectionMode_ = mode;
  }
  AdProviderSelectionMode GetVideoAdProviderSelectionMode() const { return videoSelectionMode_; }
  AdProviderSelectionMode GetInterstitialAdProviderSelectionMode() const {
    return interstitialSelectionMode_;
  }

  const std::vector<std::string>& GetVideoAdProviders() const { return videoProviders_; }
  const std::vector<std::string>& GetInterstitialAdProviders() const { return interstitialProviders_; }
  const std::vector<std::string>& GetBannerAdProviders() const { return bannerProviders_; }
  bool IsInitialized() const { return initialized_; }

  static std::vector<std::string> SplitProviders(const std::string& list);

 protected:
  AdProviderSelectionMode videoSelectionMode_ = AdProviderSelectionModeRandom;
  AdProviderSelectionMode interstitialSelectionMode_ = AdProviderSelectionModeRandom;
  std::vector<std::string> videoProviders_;
  std::vector<std::string> interstitialProviders_;
  std::vector<std::string> bannerProviders_;
  bool initialized_ = false;
};
