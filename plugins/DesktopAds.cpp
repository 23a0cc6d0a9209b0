/*
 * Simulates rewarded videos for Chartboost or Unity Ads when their simulated_ flag is set, while
 * AdMob and AdColony just log their init. A video becomes ready after a host::postAfter delay, is
 * used up by show, plays on the shared AdScreen and is loaded again once it ends (Chartboost: with
 * auto-caching on). Listener events go through the main queue or that delay, so a listener is not
 * called from inside its own cache or show call.
 */
#include "plugins/DesktopAds.h"

#include "engine/MainQueue.h"
#include "host/AdScreen.h"
#include "host/CallLog.h"
#include "host/Log.h"

namespace plugins {

namespace {

// The tasks capture this, so they are wrapped in the owner's Lifetime before they are queued.
void post(const host::Lifetime& lifetime, std::function<void()> fn) {
  engine::MainQueue::shared().post(lifetime.wrap(std::move(fn)));
}

}  // namespace

void DesktopAdMob::init() {
  host::desktopCalls().record("AdMob", "init");
  host::trace("AdMob init (no ads on the desktop)");
}

void DesktopAdColony::init() {
  host::desktopCalls().record("AdColony", "init");
  host::trace("AdColony init (no ads on the desktop)");
}

void DesktopChartboost::init(const std::optional<std::string>& configuration) {
  // A missing configuration is recorded as an empty string.
  host::desktopCalls().record("Chartboost", "init", {configuration.value_or("")});
  host::trace(simulated_ ? "Chartboost init (simulated videos)" : "Chartboost init (no ads on the desktop)");
}

void DesktopChartboost::cache(const std::string& name) {
  host::desktopCalls().record("Chartboost", "cache", {name});
  // A name already loaded or loading is left alone, so two cache calls in a row give one
  // onChartboostCached.
  if (!simulated_ || cached_.count(name) || loading_.count(name)) return;
  if (name != "VideoAd") {
    post(lifetime_, [this, name] {
      if (listener_) listener_->onChartboostFailedToLoad(name, kErrorNoAdFound);
    });
    return;
  }
  loading_.insert(name);
  host::postAfter(kVideoLoadSeconds, lifetime_.wrap([this, name] {
    loading_.erase(name);
    cached_.insert(name);
    if (listener_) listener_->onChartboostCached(name);
  }));
}

void DesktopChartboost::show(const std::string& name) {
  host::desktopCalls().record("Chartboost", "show", {name});
  // A show during another ad is refused like one with nothing loaded, but a loaded video stays
  // cached for later.
  if (!cached_.count(name) || host::AdScreen::shared().isShowing()) {
    post(lifetime_, [this, name] {
      if (listener_) listener_->onChartboostFailedToLoad(name, kErrorNoAdFound);
    });
    return;
  }
  // Used up before the display is queued, so a second show in the meantime finds nothing cached.
  cached_.erase(name);
  // The network asks whether it may display, then displays, in one go on the main thread.
  post(lifetime_, [this, name] {
    if (listener_ && !listener_->onChartboostShouldDisplay(name)) return;
    if (!host::AdScreen::shared().start("Chartboost video", lifetime_.wrap([this, name](bool watched) {
          post(lifetime_, [this, name, watched] {
            // A skipped video gives close and dismiss without a reward. The listener is tested
            // before each event because a handler may clear it through setListener.
            if (listener_ && watched) listener_->onChartboostReward(name, kReward);
            if (listener_) listener_->onChartboostClose(name);
            if (listener_) listener_->onChartboostDismiss(name);
            // Runs after the dismiss, so the next onChartboostCached cannot overtake it.
            if (autoCache_) cache(name);
          });
        }))) {
      return;
    }
    if (listener_) listener_->onChartboostDisplay(name);
  });
}

void DesktopUnityAds::init() {
  host::desktopCalls().record("UnityAds", "init");
  host::trace(simulated_ ? "UnityAds init (simulated videos)" : "UnityAds init (no ads on the desktop)");
  // A repeated init must not start a second load.
  if (!simulated_ || initialised_) return;
  initialised_ = true;
  loadLater();
}

void DesktopUnityAds::loadLater() {
  host::postAfter(kVideoLoadSeconds, lifetime_.wrap([this] {
    ready_ = true;
    if (listener_) listener_->unityAdsReady(kPlacement);
  }));
}

bool DesktopUnityAds::isReady(const std::string& placement) {
  host::desktopCalls().record("UnityAds", "isReady", {placement});
  return ready_ && (placement.empty() || placement == kPlacement);
}

void DesktopUnityAds::show(const std::string& placement) {
  host::desktopCalls().record("UnityAds", "show", {placement});
  // isReady records itself too, so one show leaves two entries in the call log: show, then
  // isReady.
  if (!isReady(placement) || host::AdScreen::shared().isShowing()) {
    post(lifetime_, [this] {
      if (listener_) listener_->unityAdsDidError(kUnityAdsError, "not ready");
    });
    return;
  }
  ready_ = false;
  host::AdScreen::shared().start("Unity Ads video", lifetime_.wrap([this](bool watched) {
    post(lifetime_, [this, watched] {
      if (listener_)
        listener_->unityAdsDidFinish(kPlacement, watched ? kUnityAdsCompleted : kUnityAdsSkipped);
      // Outside the listener test, so the next video loads even when nobody listens.
      loadLater();
    });
  }));
  post(lifetime_, [this] {
    if (listener_) listener_->unityAdsDidStart(kPlacement);
  });
}

}  // namespace plugins
