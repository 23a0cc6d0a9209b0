package com.zelbrook.android;

// The host's ad networks as a test plays them; it has no initAmazon.
public final class AdManager {
  private AdManager() {}

  public static void initTappx(String key) {
    HostCalls.record("initTappx", key);
  }

  public static void cacheTappxAd() {
    HostCalls.record("cacheTappxAd");
  }

  public static boolean canShowTappxAd() {
    HostCalls.record("canShowTappxAd");
    return false;
  }

  public static void showTappxAd() {
    HostCalls.record("showTappxAd");
  }

  public static void initVungle(String appId, String defaultPlacement, String interstitialPlacement) {
    HostCalls.record("initVungle", appId, defaultPlacement, interstitialPlacement);
  }

  public static void cacheVungleAd(String placement) {
    HostCalls.record("cacheVungleAd", placement);
  }

  public static boolean canShowVungleAd(String placement) {
    HostCalls.record("canShowVungleAd", placement);
    return true;
  }

  public static void showVungleAd(String placement) {
    HostCalls.record("showVungleAd", placement);
  }

  public static void cacheAmazonAd(String adName) {
    HostCalls.record("cacheAmazonAd", adName);
  }

  public static boolean canShowAmazonAd(String adName) {
    HostCalls.record("canShowAmazonAd", adName);
    return true;
  }

  public static void showAmazonAd(String adName) {
    HostCalls.record("showAmazonAd", adName);
  }

  static void answerAll() {
    nativeOnAdShow("Vungle", "VideoAd");
    nativeOnAdHide("Vungle", null);
    nativeOnVideoAdCompleted(true);
    nativeOnVungleInitialized();
    nativeOnVungleAdCompleted(false, "DEFAULT-1");
    nativeOnAdLoaded("Tappx", "InterstitialAd");
    nativeOnAdLoadFailed("Amazon", "BannerAd");
  }

  public static native void nativeOnAdShow(String provider, String adName);
  public static native void nativeOnAdHide(String provider, String adName);
  public static native void nativeOnVideoAdCompleted(boolean skipped);
  public static native void nativeOnVungleInitialized();
  public static native void nativeOnVungleAdCompleted(boolean skipped, String placement);
  public static native void nativeOnAdLoaded(String provider, String adName);
  public static native void nativeOnAdLoadFailed(String provider, String adName);
}
