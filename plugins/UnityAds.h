/*
 * Declares the ad service as an interface to start, query and show ads by placement, with a
 * listener for what happens to them. The listener's callbacks are empty by default, so a receiver
 * overrides only those it needs.
 */
#pragma once
// The plug-in kit's Unity Ads service; ads are addressed by placement ("" is the default one).
#include <string>

namespace plugins {

// Unscoped, so a value compares directly with the plain int that unityAdsDidFinish() receives.
enum UnityAdsFinishState : int { kUnityAdsError = 0, kUnityAdsSkipped = 1, kUnityAdsCompleted = 2 };

class UnityAdsListener {
 public:
  virtual ~UnityAdsListener() = default;
  virtual void unityAdsDidClick(const std::string& placement) {}
  virtual void unityAdsPlacementStateChanged(const std::string& placement, int oldState, int newState) {}
  virtual void unityAdsReady(const std::string& placement) {}
  virtual void unityAdsDidError(int error, const std::string& message) {}
  virtual void unityAdsDidStart(const std::string& placement) {}
  virtual void unityAdsDidFinish(const std::string& placement, int finishState) {}
};

class UnityAds {
 public:
  virtual ~UnityAds() = default;
  virtual void init() = 0;
  virtual void setListener(UnityAdsListener* listener) = 0;
  virtual bool isReady(const std::string& placement) = 0;
  virtual void show(const std::string& placement) = 0;
};

}  // namespace plugins
