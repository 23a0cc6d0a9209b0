#pragma once
// The process-wide configuration record: ad kinds and their networks, network ids and feature
// switches. It holds no logic; the application delegate fills it at launch and everyone reads it.
#include <string>

namespace engine {
class Node;
}

// type, name, default — in record order (the virtual get/set pairs follow this order).
#define GUSHMORE_APP_CONFIG_FIELDS(X)               \
  X(int, GameID, -1)                                \
  X(bool, EnableZBKAds, false)                      \
  X(bool, EnableBannerAds, false)                   \
  X(bool, EnableInterstitialAds, false)             \
  X(bool, EnableVideoAds, false)                    \
  X(bool, EnableTappxInterstitialAds, false)        \
  X(bool, AdBannerOnBottom, false)                  \
  X(bool, LoadOnlyPortraitAdBanners, false)         \
  X(bool, LoadOnlyLandscapeAdBanners, true)         \
  X(std::string, BannerAdProviders, "")             \
  X(std::string, InterstitialAdProviders, "")       \
  X(std::string, VideoAdProviders, "")              \
  X(std::string, TappxAppID, "")                    \
  X(std::string, VungleAppID, "")                   \
  X(std::string, VungleDefaultPlacementID, "")      \
  X(std::string, VungleInterstitialPlacementID, "") \
  X(std::string, AmazonAdsAppID, "")                \
  X(std::string, AdMobAppID, "")                    \
  X(std::string, AdMobBannerUnitID, "")             \
  X(std::string, AdMobInterstitialUnitID, "")       \
  X(std::string, AdMobRewardedVideoUnitID, "")      \
  X(std::string, RevMobMediaID, "")                 \
  X(std::string, SamsungAdsID, "")                  \
  X(std::string, AdColonyZoneID, "")                \
  X(std::string, AdColonyInterstitialZoneID, "")    \
  X(std::string, SupersonicAppID, "")               \
  X(int, AdMobFirstAdDelay, 0)                      \
  X(int, AdMobRefreshRate, 60)                      \
  X(bool, AdMobTestMode, false)                     \
  X(engine::Node*, AdParentNode, nullptr)           \
  X(bool, EnableSocialGaming, true)                 \
  X(bool, EnableFacebook, false)                    \
  X(bool, EnableRateAppByUser, false)               \
  X(bool, EnablePushNotificationTypeBadge, false)   \
  X(bool, EnablePushNotificationTypeSound, false)   \
  X(bool, EnablePushNotificationTypeAlert, false)

class AppConfig {
 public:
  // The record, made on first use; it lives until the process ends.
  static AppConfig* Instance();

  AppConfig();
  AppConfig(const AppConfig&) = delete;
  AppConfig& operator=(const AppConfig&) = delete;
  virtual ~AppConfig();

#define GUSHMORE_APP_CONFIG_ACCESSORS(type, name, def) \
  virtual type get##name() const { return name##_; }   \
  virtual void set##name(type value) { name##_ = std::move(value); }
  GUSHMORE_APP_CONFIG_FIELDS(GUSHMORE_APP_CONFIG_ACCESSORS)
#undef GUSHMORE_APP_CONFIG_ACCESSORS

  // Back to the values of a fresh record (tests and a relaunch in the same process).
  void Reset();

 private:
#define GUSHMORE_APP_CONFIG_MEMBER(type, name, def) type name##_ = def;
  GUSHMORE_APP_CONFIG_FIELDS(GUSHMORE_APP_CONFIG_MEMBER)
#undef GUSHMORE_APP_CONFIG_MEMBER
};
