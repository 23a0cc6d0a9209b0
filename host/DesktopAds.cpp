/*
 * Answers the game's ad calls with no network behind them. A cache call sets a loaded mark
 * kLoadSeconds later and reports the load. A show call spends that mark once the shared AdScreen
 * agrees to start, then reports the show, and the screen's end callback reports the hide. The
 * functions returning a plain bool return true even when nothing is loaded or the screen refuses,
 * so the game learns what happened from the sink reports or by asking canShow.
 */
#include "host/DesktopAds.h"

#include "host/AdScreen.h"
#include "host/CallLog.h"
#include "host/Host.h"
#include "host/Log.h"

namespace host {

namespace {

// The names are taken by value and copied into the task, since the queue runs it after the
// caller's strings may be gone.
void reportShow(std::string provider, std::string adName) {
  postToAdSink([provider, adName](AdNativeSink& sink) { sink.onAdShow(provider, adName); });
}

void reportHide(std::string provider, std::string adName) {
  postToAdSink([provider, adName](AdNativeSink& sink) { sink.onAdHide(provider, adName); });
}

void reportLoaded(std::string provider, std::string adName) {
  postToAdSink([provider, adName](AdNativeSink& sink) { sink.onAdLoaded(provider, adName); });
}

}  // namespace

bool DesktopAds::initTappx(std::string_view) {
  // Keys are never kept.
  desktopCalls().record("Ads", "initTappx");
  trace("initTappx(<key>)");
  return true;
}

bool DesktopAds::cacheTappxAd() {
  desktopCalls().record("Ads", "cacheTappxAd");
  trace("cacheTappxAd");
  // One load at a time: two calls during the same wait give one timer and one report, and a call
  // with an ad already loaded gives neither.
  if (tappxLoaded_ || tappxLoading_) return true;
  tappxLoading_ = true;
  // The task holds a bare this; the Lifetime turns it into a no-op if this object is destroyed
  // during the wait.
  postAfter(kLoadSeconds, lifetime_.wrap([this] {
    tappxLoading_ = false;
    tappxLoaded_ = true;
    reportLoaded("Tappx", "InterstitialAd");
  }));
  return true;
}

bool DesktopAds::showTappxAd() {
  desktopCalls().record("Ads", "showTappxAd");
  trace("showTappxAd");
  if (!tappxLoaded_) return true;
  // A refused start returns before the mark is cleared, so a later call can still show the same
  // ad.
  if (!AdScreen::shared().start("Tappx interstitial", [](bool) { reportHide("Tappx", "InterstitialAd"); })) {
    return true;
  }
  tappxLoaded_ = false;
  reportShow("Tappx", "InterstitialAd");
  return true;
}

bool DesktopAds::initVungle(std::string_view, std::string_view defaultPlacement,
                            std::string_view interstitialPlacement) {
  desktopCalls().record("Ads", "initVungle",
                        {std::string(defaultPlacement), std::string(interstitialPlacement)});
  trace("initVungle(<3 ids>)");
  postToAdSink([](AdNativeSink& sink) { sink.onVungleInitialized(); });
  return true;
}

bool DesktopAds::cacheVungleAd(std::string_view placement) {
  desktopCalls().record("Ads", "cacheVungleAd", {std::string(placement)});
  trace("cacheVungleAd");
  // The placement is copied because the caller's view need not last until the timer fires. Caching
  // it twice reports twice but leaves one entry in the set.
  postAfter(kLoadSeconds, lifetime_.wrap([this, p = std::string(placement)] {
    vungleLoaded_.insert(p);
    reportLoaded("Vungle", p);
  }));
  return true;
}

std::optional<bool> DesktopAds::canShowVungleAd(std::string_view placement) {
  desktopCalls().record("Ads", "canShowVungleAd", {std::string(placement)});
  return vungleLoaded_.find(placement) != vungleLoaded_.end();
}

bool DesktopAds::showVungleAd(std::string_view placement) {
  desktopCalls().record("Ads", "showVungleAd", {std::string(placement)});
  trace("showVungleAd");
  auto it = vungleLoaded_.find(placement);
  if (it == vungleLoaded_.end()) return true;
  std::string p(placement);
  // The sink gets the flag inverted: watched true is passed on as false. The completion is posted
  // ahead of the hide.
  if (!AdScreen::shared().start("Vungle ad", [p](bool watched) {
        postToAdSink([p, watched](AdNativeSink& sink) { sink.onVungleAdCompleted(!watched, p); });
        reportHide("Vungle", p);
      })) {
    return true;
  }
  vungleLoaded_.erase(it);
  reportShow("Vungle", p);
  return true;
}

bool DesktopAds::initAmazon(std::string_view, bool banners, bool interstitials) {
  desktopCalls().record("Ads", "initAmazon", {banners, interstitials});
  trace(std::string("initAmazon(<key>, ") + (banners ? "banners" : "no banners") + ", " +
        (interstitials ? "interstitials" : "no interstitials") + ")");
  return true;
}

bool DesktopAds::cacheAmazonAd(std::string_view adName) {
  desktopCalls().record("Ads", "cacheAmazonAd", {std::string(adName)});
  trace("cacheAmazonAd " + safeText(adName));
  postAfter(kLoadSeconds, lifetime_.wrap([this, name = std::string(adName)] {
    amazonLoaded_.insert(name);
    reportLoaded("Amazon", name);
  }));
  return true;
}

std::optional<bool> DesktopAds::canShowAmazonAd(std::string_view adName) {
  desktopCalls().record("Ads", "canShowAmazonAd", {std::string(adName)});
  return amazonLoaded_.find(adName) != amazonLoaded_.end();
}

bool DesktopAds::showAmazonAd(std::string_view adName) {
  desktopCalls().record("Ads", "showAmazonAd", {std::string(adName)});
  trace("showAmazonAd " + safeText(adName));
  if (amazonLoaded_.find(adName) == amazonLoaded_.end()) return true;
  // A banner only sits there: the host has no call to take it down and reports nothing.
  if (adName != "InterstitialAd") return true;
  if (!AdScreen::shared().start("Amazon interstitial",
                                [](bool) { reportHide("Amazon", "InterstitialAd"); })) {
    return true;
  }
  // Erasing by key needs a std::string, while find takes the view directly through std::less<>.
  amazonLoaded_.erase(std::string(adName));
  reportShow("Amazon", "InterstitialAd");
  return true;
}

}  // namespace host
