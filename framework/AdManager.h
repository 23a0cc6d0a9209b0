#pragma once
// The game's ad mediation: which networks serve which ad kind (from AppConfig), their start-up,
// the timetable that keeps their ads loaded (one due load per frame), whether an ad of a kind can
// be shown, which network shows it, and the banner on screen. The plug-in kit's four networks
// report to its listener overrides; the host's three (Tappx, Vungle, Amazon) to its native sink.
// Both end in the game manager's ad notifications.
//
// A rewarded video reaches the game as exactly one outcome right before each hide: whatever a
// network reports (twice, late, or not at all), the game hears OnVideoAdVideoCompleted(skipped)
// once, then OnVideoAdDidHide. No outcome by the hide counts as skipped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Ads.h"
#include "plugins/AdColony.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/UnityAds.h"

// How a ready network is picked among those of one ad kind; any other value picks none.
enum AdProviderSelectionMode { AdProviderSelectionModeRandom = 0, AdProviderSelectionModeFirstReady = 1 };

// One delayed load: due once the game clock is strictly past dueTime.
struct ScheduledAdRequest {
  ScheduledAdRequest(std::string provider, std::string adName, double dueTime)
      : provider(std::move(provider)), adName(std::move(adName)), dueTime(dueTime) {}
  std::string provider;
  std::string adName;
  double dueTime;
};

class AdManager : public plugins::AdMobListener,
                  public plugins::AdColonyListener,
                  public plugins::ChartboostListener,
                  public plugins::UnityAdsListener,
                  public host::AdNativeSink {
 public:
  static constexpr const char* kVideoAd = "VideoAd";
  static constexpr const char* kInterstitialAd = "InterstitialAd";
  static constexpr const char* kBannerAd = "BannerAd";

  // Created on first use; tests may put another one in its place (null: a fresh one next time).
  static AdManager* Instance();
  static void Install(std::unique_ptr<AdManager> manager);

  AdManager() = default;
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;
  ~AdManager() override;

  // Reads the provider lists, starts the wanted networks and fills the timetable; once.
  virtual void Init();
  // Every frame: starts the first due load, at most one per call (dt is not used).
  virtual void Update(float dt);
  void ScheduleAdRequest(const std::string& provider, const std::string& adName, double delaySeconds);

  virtual bool CanShowVideoAd();
  virtual void ShowVideoAd();
  virtual bool IsInterstitialAdReady();
  virtual void ShowInterstitialAd();
  virtual bool IsBannerAdReady();
  virtual void ShowBannerAd();
  virtual void HideBannerAd();
  // Design units; 0 while no AdMob banner is up (always, during play).
  virtual int GetBannerAdHeight();
  virtual bool IsBannerAdDisplayed() { return !displayedBannerAdProvider_.empty(); }

  // The chosen ready network of the list, or "" (the mode is an AdProviderSelectionMode).
  std::string SelectProvider(const std::vector<std::string>& providers, const std::string& adName, int mode);
  // Whether a switched-on ad kind's list text names the network (a substring search).
  bool IsProviderEnabed(const std::string& provider);
  bool IsProviderEnabed(const std::string& provider, const std::string& adKind);
  bool IsTappxSupported();

  // --- the host's networks ---
  void InitTappx();
  void InitVungle();
  void InitAmazon();
  void LoadTappxInterstitial();
  void CacheVungleAd(const std::string& adName);
  void CacheAmazonAd(const std::string& adName);
  bool CanShowVungleAd(const std::string& adName);
  bool CanShowAmazonAd(const std::string& adName);
  void ShowVungleAd(const std::string& adName);
  void ShowAmazonAd(const std::string& adName);
  bool IsTappxInterstitialReady();
  void ShowTappxInterstitial();
  void OnVungleInitialized();
  void OnCloseTappxInterstitial();

  // --- configuration, written by the start-up code before Init ---
  void SetVideoAdProviderSelectionMode(int mode) { videoAdProviderSelectionMode_ = mode; }
  void SetInterstitialAdProviderSelectionMode(int mode) { interstitialAdProviderSelectionMode_ = mode; }
  void SetBannerAdProviderSelectionMode(int mode) { bannerAdProviderSelectionMode_ = mode; }
  int GetVideoAdProviderSelectionMode() const { return videoAdProviderSelectionMode_; }
  int GetInterstitialAdProviderSelectionMode() const { return interstitialAdProviderSelectionMode_; }
  int GetBannerAdProviderSelectionMode() const { return bannerAdProviderSelectionMode_; }

  const std::vector<std::string>& GetVideoAdProviders() const { return videoAdProviders_; }
  const std::vector<std::string>& GetInterstitialAdProviders() const { return interstitialAdProviders_; }
  const std::vector<std::string>& GetBannerAdProviders() const { return bannerAdProviders_; }
  const std::vector<ScheduledAdRequest>& GetScheduledAdRequests() const { return scheduledAdRequests_; }
  const std::string& GetDisplayedBannerAdProvider() const { return displayedBannerAdProvider_; }
  bool IsInitialized() const { return initialized_; }

  // Cut at every ','; nothing trimmed, empty pieces kept ("" gives no entry at all).
  static std::vector<std::string> SplitProviders(const std::string& list);

  // --- AdMob ---
  void adViewDidReceiveAd(const std::string& name) override;
  void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
  void adViewWillPresentScreen(const std::string& name) override;
  void adViewDidDismissScreen(const std::string& name) override;
  void adViewWillDismissScreen(const std::string& name) override;
  void adViewWillLeaveApplication(const std::string& name) override;
  void reward(const std::string& name, const std::string& currency, double amount) override;
  // --- AdColony ---
  void onAdColonyChange(const plugins::AdColonyAdInfo& info, bool available) override;
  void onAdColonyReward(const plugins::AdColonyAdInfo& info, const std::string& currencyName, int amount,
                        bool success) override;
  void onAdColonyStarted(const plugins::AdColonyAdInfo& info) override;
  void onAdColonyFinished(const plugins::AdColonyAdInfo& info) override;
  // --- Chartboost ---
  void onChartboostCached(const std::string& name) override;
  bool onChartboostShouldDisplay(const std::string& name) override;
  void onChartboostDisplay(const std::string& name) override;
  void onChartboostDismiss(const std::string& name) override;
  void onChartboostClose(const std::string& name) override;
  void onChartboostClick(const std::string& name) override;
  void onChartboostReward(const std::string& name, int reward) override;
  void onChartboostFailedToLoad(const std::string& name, int loadError) override;
  void onChartboostFailToRecordClick(const std::string& name, int clickError) override;
  void onChartboostConfirmation() override;
  void onChartboostCompleteStore() override;
  // --- Unity Ads ---
  void unityAdsDidClick(const std::string& placement) override;
  void unityAdsPlacementStateChanged(const std::string& placement, int oldState, int newState) override;
  void unityAdsReady(const std::string& placement) override;
  void unityAdsDidError(int error, const std::string& message) override;
  void unityAdsDidStart(const std::string& placement) override;
  void unityAdsDidFinish(const std::string& placement, int finishState) override;
  // --- the host's reports (its exported natives) ---
  void onAdShow(const std::string& provider, const std::string& adName) override;
  void onAdHide(const std::string& provider, const std::string& adName) override;
  void onVideoAdCompleted(bool skipped) override;
  void onVungleInitialized() override;
  void onVungleAdCompleted(bool skipped, const std::string& placement) override;
  void onAdLoaded(const std::string& provider, const std::string& adName) override;
  void onAdLoadFailed(const std::string& provider, const std::string& adName) override;

 private:
  bool IsReady(const std::string& provider, const std::string& adName);
  void AdMobDismissed(const std::string& name);
  bool IsUnityAdsReady(bool withPictureZone);
  // The game manager's video notifications, with the one-outcome-per-hide rule.
  void VideoDidShow();
  void VideoCompleted(bool skipped);
  void VideoDidHide();
  // The ad kind a host report names ("" for none): Vungle by placement, the others by ad name.
  std::string HostAdKind(const std::string& provider, const std::string& adName) const;
  std::string VunglePlacement(const std::string& adName) const;

  std::vector<ScheduledAdRequest> scheduledAdRequests_;
  std::vector<std::string> videoAdProviders_;
  std::vector<std::string> interstitialAdProviders_;
  std::vector<std::string> bannerAdProviders_;
  int videoAdProviderSelectionMode_ = AdProviderSelectionModeRandom;
  int interstitialAdProviderSelectionMode_ = AdProviderSelectionModeRandom;
  int bannerAdProviderSelectionMode_ = AdProviderSelectionModeRandom;
  std::string displayedBannerAdProvider_;
  bool videoAdSkipped_ = false;
  bool adDismissHandled_ = true;
  // The outcome reported for the video on screen so far (the last report wins).
  std::optional<bool> videoOutcome_;
  bool initialized_ = false;
};
