/*
 * Picks an ad network for each request and turns the networks' differing reports into the game
 * manager's notifications. Init copies the provider lists and registers this manager as listener
 * and sink; until then the lists are empty and the show calls pick nothing. Update works off the
 * queue that Init, failure reports and close reports fill through ScheduleAdRequest. Show calls go
 * through SelectProvider, and what becomes of the ad comes back through the callbacks. Video
 * callbacks meet in VideoDidShow, VideoCompleted and VideoDidHide, which share videoOutcome_, so
 * the order start, outcome, hide matters.
 */
#include "framework/AdManager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Window.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"
#include "host/Host.h"
#include "host/Log.h"
#include "plugins/Kit.h"

namespace {

// The function-local static is built on first call, so the slot can be used from other static
// initialisers too.
std::unique_ptr<AdManager>& Slot() {
  static std::unique_ptr<AdManager> manager;
  return manager;
}

// Null while no game manager exists; ad reports can arrive then, so callers test the result before
// they notify.
GameManagerBase* Game() { return GameManagerBase::HasInstance() ? GameManagerBase::Instance() : nullptr; }

// Due times are written and compared with this one clock; mixing in another would make loads fire
// early or late.
double Now() { return engine::Clock::shared().now(); }

// Case-sensitive, and it ignores commas: a list holding "MyAdMob" also matches "AdMob", while
// SelectProvider's candidates are compared as whole pieces.
bool Contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// Each listener event writes its own name first; names the networks send go in only as arguments.
void Trace(const char* event) { std::printf("%s\n", event); }

plugins::Kit& Kit() { return plugins::Kit::instance(); }
host::Ads& HostAds() { return host::Host::instance().ads(); }

// The placements Unity Ads is asked for, in order; the readiness query asks one more.
constexpr const char* kUnityPlacements[] = {"", "video", "rewardedVideo", "rewardedVideoZone",
                                            "defaultVideoAndPictureZone"};
// Selection asks only the first four of the five placements. IsUnityAdsReady uses this as an index
// bound, so it must not exceed the array's size.
constexpr int kUnitySelectionPlacements = 4;
// The finish state that counts as watched to the end; unityAdsDidFinish treats every other value
// as skipped.
constexpr int kUnityAdsCompleted = 2;
// Seconds before a first load or a retry; the AdMob delay below is the shorter wait after one of
// its ads has ended.
constexpr double kLoadRetryDelay = 10;
constexpr double kAdMobReloadDelay = 2;
constexpr double kAmazonBannerDelay = 1;

}  // namespace

// A manager made here is not yet initialised; Init is a separate call and nothing in this accessor
// makes it.
AdManager* AdManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<AdManager>();
  return Slot().get();
}

// Call Init on the new manager after this, not before: the assignment destroys the old one, and
// its destructor clears the kit's listeners without checking whose they are.
void AdManager::Install(std::unique_ptr<AdManager> manager) { Slot() = std::move(manager); }

AdManager::~AdManager() {
  // Only Init registers this object anywhere, so a manager that never ran it has nothing to
  // detach.
  if (!initialized_) return;
  // Nothing may report to a manager that is gone.
  host::Host& h = host::Host::instance();
  // Another manager may have become the sink meanwhile, and its registration must survive this
  // one's end.
  if (h.adSink() == this) h.setAdSink(nullptr);
  // Going through the parts allows a test for each plug-in, so that only those present are told to
  // drop their listener.
  const plugins::KitParts& parts = Kit().parts();
  if (parts.adMob) parts.adMob->setListener(nullptr);
  if (parts.adColony) parts.adColony->setListener(nullptr);
  if (parts.chartboost) parts.chartboost->setListener(nullptr);
  if (parts.unityAds) parts.unityAds->setListener(nullptr);
}

// "AdMob,,Vungle" gives "AdMob", "" and "Vungle": the commas at 5 and 6 move start to 6 and then
// 7. A trailing comma leaves start equal to the length, where substr is still valid and yields a
// last empty piece.
std::vector<std::string> AdManager::SplitProviders(const std::string& list) {
  std::vector<std::string> names;
  if (list.empty()) return names;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) {
      names.push_back(list.substr(start));
      return names;
    }
    names.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
}

// --- start-up and the timetable ---

void AdManager::Init() {
  // A second run would queue the first loads again and start the networks twice.
  if (initialized_) return;
  initialized_ = true;
  AppConfig* config = AppConfig::Instance();
  // The split lists are a snapshot used for choosing a network, and their order is the priority in
  // first-ready mode. The readiness queries read AppConfig afresh, so a later change there reaches
  // them but not these lists.
  videoAdProviders_ = SplitProviders(config->getVideoAdProviders());
  interstitialAdProviders_ = SplitProviders(config->getInterstitialAdProviders());
  bannerAdProviders_ = SplitProviders(config->getBannerAdProviders());
  // Set before any host network starts, so that a report raised during start-up already finds its
  // receiver.
  host::Host::instance().setAdSink(this);

  // Tappx has its own switch and platform test; the provider lists play no part in starting it.
  if (config->getEnableTappxInterstitialAds() && IsTappxSupported()) InitTappx();
  if (IsProviderEnabed("AdMob")) {
    Kit().adMob().setGDPR(true);
    Kit().adMob().init();
    Kit().adMob().setListener(this);
  }
  if (IsProviderEnabed("AdColony")) {
    Kit().adColony().init();
    Kit().adColony().setListener(this);
  }
  if (IsProviderEnabed("Chartboost")) {
    Kit().chartboost().init(std::nullopt);
    Kit().chartboost().setListener(this);
    Kit().chartboost().setAutoCacheAds(true);
  }
  if (IsProviderEnabed("UnityAds")) {
    Kit().unityAds().init();
    Kit().unityAds().setListener(this);
  }
  // Either condition, here or below, implies that the Chartboost block above has run, so the
  // plug-in is initialised before it is asked to cache. The video loads now, the interstitial 10
  // seconds later.
  if (config->getEnableVideoAds() && Contains(config->getVideoAdProviders(), "Chartboost"))
    Kit().chartboost().cache(kVideoAd);
  if (config->getEnableInterstitialAds() && Contains(config->getInterstitialAdProviders(), "Chartboost"))
    ScheduleAdRequest("Chartboost", kInterstitialAd, kLoadRetryDelay);
  // The first Vungle load waits for OnVungleInitialized, while InitAmazon queues its own.
  if (IsProviderEnabed("Vungle")) InitVungle();
  if (IsProviderEnabed("Amazon")) InitAmazon();
}

// At clock time 100 a delay of 10 gives a due time of 110, served by the first Update after that
// moment. Equal requests are not merged, and appending may move the vector's storage, so hold no
// reference into it across this call.
void AdManager::ScheduleAdRequest(const std::string& provider, const std::string& adName,
                                  double delaySeconds) {
  scheduledAdRequests_.emplace_back(provider, adName, Now() + delaySeconds);
}

// Goes by position in the list, not by due time: with entries due at 110 and 105, an Update at 111
// serves the one due at 110 if it was added first, and the next call takes the other.
void AdManager::Update(float /*dt*/) {
  for (size_t i = 0; i < scheduledAdRequests_.size(); ++i) {
    if (!(Now() > scheduledAdRequests_[i].dueTime)) continue;
    // Out of the list first: a load may schedule another request.
    ScheduledAdRequest due = std::move(scheduledAdRequests_[i]);
    // Erasing shifts the later entries down, so the index is no longer usable for scanning on; the
    // return below ends the loop. A request for a provider without a branch here is dropped
    // silently.
    scheduledAdRequests_.erase(scheduledAdRequests_.begin() + static_cast<std::ptrdiff_t>(i));
    if (due.provider == "Tappx")
      LoadTappxInterstitial();
    else if (due.provider == "AdMob")
      Kit().adMob().cache(due.adName);
    else if (due.provider == "Chartboost")
      Kit().chartboost().cache(due.adName);
    else if (due.provider == "Vungle")
      CacheVungleAd(due.adName);
    else if (due.provider == "Amazon")
      CacheAmazonAd(due.adName);
    return;
  }
}

// --- which network ---

bool AdManager::IsProviderEnabed(const std::string& provider) {
  // Init starts a network if at least one kind wants it, so a network listed only for banners is
  // started too.
  return IsProviderEnabed(provider, kVideoAd) || IsProviderEnabed(provider, kInterstitialAd) ||
         IsProviderEnabed(provider, kBannerAd);
}

// The kind's switch counts as much as its list: with videos off, a network named only in the video
// list is not enabled. An unknown kind gives false.
bool AdManager::IsProviderEnabed(const std::string& provider, const std::string& adKind) {
  AppConfig* config = AppConfig::Instance();
  if (adKind == kVideoAd)
    return config->getEnableVideoAds() && Contains(config->getVideoAdProviders(), provider);
  if (adKind == kInterstitialAd)
    return config->getEnableInterstitialAds() && Contains(config->getInterstitialAdProviders(), provider);
  if (adKind == kBannerAd)
    return config->getEnableBannerAds() && Contains(config->getBannerAdProviders(), provider);
  return false;
}

// False without a game manager. Init asks only once, so the game manager must exist by then for
// Tappx to be started there.
bool AdManager::IsTappxSupported() {
  GameManagerBase* gm = Game();
  return gm && gm->GetAndroidPlatform() == 1;
}

// One ready placement is enough, and the search stops at the first.
bool AdManager::IsUnityAdsReady(bool withPictureZone) {
  const int count =
      withPictureZone ? static_cast<int>(std::size(kUnityPlacements)) : kUnitySelectionPlacements;
  for (int i = 0; i < count; ++i)
    if (Kit().unityAds().isReady(kUnityPlacements[i])) return true;
  return false;
}

// Names must match exactly, so a list piece with a stray space, such as " Vungle", is never ready.
// Unity Ads ignores adName and answers for its placements as a whole.
bool AdManager::IsReady(const std::string& provider, const std::string& adName) {
  if (provider == "AdMob") return Kit().adMob().isAvailable(adName);
  if (provider == "AdColony") return Kit().adColony().getStatus(adName) == plugins::AdColony::kStatusReady;
  if (provider == "Chartboost") return Kit().chartboost().isAvailable(adName);
  if (provider == "UnityAds") return IsUnityAdsReady(false);
  if (provider == "Vungle") return CanShowVungleAd(adName);
  if (provider == "Amazon") return CanShowAmazonAd(adName);
  return false;
}

std::string AdManager::SelectProvider(const std::vector<std::string>& providers, const std::string& adName,
                                      int mode) {
  // This mode stops at the first ready network; the random mode below has to ask every one.
  if (mode == AdProviderSelectionModeFirstReady) {
    for (const std::string& provider : providers)
      if (IsReady(provider, adName)) return provider;
    return "";
  }
  if (mode != AdProviderSelectionModeRandom) return "";
  std::vector<size_t> ready;
  // Indices are collected rather than names. With AdMob, Vungle and Amazon listed and only Vungle
  // not ready, ready holds 0 and 2; a draw of 7 gives 7 % 2 = 1, so entry 2, Amazon, is chosen. A
  // network listed twice has two chances.
  for (size_t i = 0; i < providers.size(); ++i)
    if (IsReady(providers[i], adName)) ready.push_back(i);
  // Must come before the draw, where an empty list would mean a modulo by zero.
  if (ready.empty()) return "";
  if (ready.size() == 1) return providers[ready[0]];
  return providers[ready[static_cast<size_t>(lrand48()) % ready.size()]];
}

// --- rewarded videos ---

bool AdManager::CanShowVideoAd() {
  // In each pair the list test comes first, so a network that is not configured is never asked.
  // Amazon is absent because it is offered only for interstitials and banners.
  AppConfig* config = AppConfig::Instance();
  if (!config->getEnableVideoAds()) return false;
  const std::string& list = config->getVideoAdProviders();
  return (Contains(list, "AdMob") && Kit().adMob().isAvailable(kVideoAd)) ||
         (Contains(list, "AdColony") &&
          Kit().adColony().getStatus(kVideoAd) == plugins::AdColony::kStatusReady) ||
         (Contains(list, "Chartboost") && Kit().chartboost().isAvailable(kVideoAd)) ||
         (Contains(list, "UnityAds") && IsUnityAdsReady(true)) ||
         (Contains(list, "Vungle") && CanShowVungleAd(kVideoAd));
}

// Chooses afresh, whatever CanShowVideoAd found earlier. If nothing is ready by now, provider is
// empty, no branch matches and no notification follows, so a caller must not count on a hide.
void AdManager::ShowVideoAd() {
  const std::string provider = SelectProvider(videoAdProviders_, kVideoAd, videoAdProviderSelectionMode_);
  if (provider == "AdMob")
    Kit().adMob().show(kVideoAd);
  else if (provider == "AdColony")
    Kit().adColony().show(kVideoAd);
  else if (provider == "Chartboost")
    Kit().chartboost().show(kVideoAd);
  else if (provider == "UnityAds")
    Kit().unityAds().show("");
  else if (provider == "Vungle")
    ShowVungleAd(kVideoAd);
}

void AdManager::VideoDidShow() {
  // An outcome left over from an earlier video must not decide this one.
  videoOutcome_.reset();
  if (GameManagerBase* gm = Game()) gm->OnVideoAdDidShow();
}

// A report that arrives after the hide stays stored until the next VideoDidShow clears it.
void AdManager::VideoCompleted(bool skipped) { videoOutcome_ = skipped; }

void AdManager::VideoDidHide() {
  const bool skipped = videoOutcome_.value_or(true);
  // Cleared before the game is called, so that a handler that leads to another video, or a
  // repeated hide, cannot meet the old outcome again.
  videoOutcome_.reset();
  GameManagerBase* gm = Game();
  if (!gm) return;
  gm->OnVideoAdVideoCompleted(skipped);
  gm->OnVideoAdDidHide();
}

// --- interstitials and banners ---

bool AdManager::IsInterstitialAdReady() {
  // Tappx is not part of this answer; IsTappxInterstitialReady asks for it separately.
  AppConfig* config = AppConfig::Instance();
  if (!config->getEnableInterstitialAds()) return false;
  const std::string& list = config->getInterstitialAdProviders();
  return (Contains(list, "AdMob") && Kit().adMob().isAvailable(kInterstitialAd)) ||
         (Contains(list, "AdColony") &&
          Kit().adColony().getStatus(kInterstitialAd) == plugins::AdColony::kStatusReady) ||
         (Contains(list, "Chartboost") && Kit().chartboost().isAvailable(kInterstitialAd)) ||
         (Contains(list, "Vungle") && CanShowVungleAd(kInterstitialAd)) ||
         (Contains(list, "Amazon") && CanShowAmazonAd(kInterstitialAd));
}

// IsReady does not know Tappx, so it cannot be picked here even when listed; ShowTappxInterstitial
// is its way to the screen.
void AdManager::ShowInterstitialAd() {
  const std::string provider =
      SelectProvider(interstitialAdProviders_, kInterstitialAd, interstitialAdProviderSelectionMode_);
  if (provider == "AdMob")
    Kit().adMob().show(kInterstitialAd);
  else if (provider == "AdColony")
    Kit().adColony().show(kInterstitialAd);
  else if (provider == "Chartboost")
    Kit().chartboost().show(kInterstitialAd);
  else if (provider == "Vungle")
    ShowVungleAd(kInterstitialAd);
  else if (provider == "Amazon")
    ShowAmazonAd(kInterstitialAd);
}

bool AdManager::IsBannerAdReady() {
  AppConfig* config = AppConfig::Instance();
  if (!config->getEnableBannerAds()) return false;
  const std::string& list = config->getBannerAdProviders();
  return (Contains(list, "AdMob") && Kit().adMob().isAvailable(kBannerAd)) ||
         (Contains(list, "Amazon") && CanShowAmazonAd(kBannerAd));
}

void AdManager::ShowBannerAd() {
  const std::string provider = SelectProvider(bannerAdProviders_, kBannerAd, bannerAdProviderSelectionMode_);
  if (provider == "AdMob")
    Kit().adMob().show(kBannerAd);
  else if (provider == "Amazon")
    ShowAmazonAd(kBannerAd);
  // Recorded without waiting for a report from the network. When none was ready the name is empty,
  // which IsBannerAdDisplayed reads as no banner.
  displayedBannerAdProvider_ = provider;
}

void AdManager::HideBannerAd() {
  // An Amazon banner is only forgotten: the host has no call to take it down.
  if (displayedBannerAdProvider_ == "AdMob") Kit().adMob().hide(kBannerAd);
  displayedBannerAdProvider_.clear();
}

int AdManager::GetBannerAdHeight() {
  if (displayedBannerAdProvider_ != "AdMob") return 0;
  const int pixels = Kit().adMob().getCurrBannerHeightInPixel("");
  // Zero or a negative height goes back unchanged, without scaling.
  if (pixels < 1) return pixels;
  // The design width is fixed: pixels to design units by the width.
  const float frameWidth = engine::Window::shared().frameSize().width;
  // Keeps the division below from a zero width, as with a window that has no size yet; the caller
  // then gets raw pixels.
  if (frameWidth <= 0) return pixels;
  const float factor = engine::Window::kDesignWidth / frameWidth;
  // The cast drops the fraction: with a frame twice as wide as the design the factor is 0.5, and
  // 101 pixels become 50.
  return static_cast<int>(factor * static_cast<float>(pixels));
}

// --- the host's networks ---

std::string AdManager::VunglePlacement(const std::string& adName) const {
  // Vungle's host calls take placement ids, so the ad kind is translated here; HostAdKind goes the
  // other way. Kinds without a placement, such as banners, give an empty id.
  AppConfig* config = AppConfig::Instance();
  if (adName == kVideoAd) return config->getVungleDefaultPlacementID();
  if (adName == kInterstitialAd) return config->getVungleInterstitialPlacementID();
  return "";
}

void AdManager::InitTappx() {
  HostAds().initTappx(AppConfig::Instance()->getTappxAppID());
  // Scheduled whether or not the host could start Tappx.
  ScheduleAdRequest("Tappx", kInterstitialAd, kLoadRetryDelay);
}

// Queues no load itself: that waits until the host reports through onVungleInitialized.
void AdManager::InitVungle() {
  AppConfig* config = AppConfig::Instance();
  HostAds().initVungle(config->getVungleAppID(), config->getVungleDefaultPlacementID(),
                       config->getVungleInterstitialPlacementID());
}

void AdManager::InitAmazon() {
  const bool banners = IsProviderEnabed("Amazon", kBannerAd);
  const bool interstitials = IsProviderEnabed("Amazon", kInterstitialAd);
  // A failed start queues nothing, so no Amazon load is attempted. After a start at time 50 the
  // banner is due at 51 and the interstitial at 60, each only if its kind is enabled.
  if (!HostAds().initAmazon(AppConfig::Instance()->getAmazonAdsAppID(), banners, interstitials)) return;
  if (banners) ScheduleAdRequest("Amazon", kBannerAd, kAmazonBannerDelay);
  if (interstitials) ScheduleAdRequest("Amazon", kInterstitialAd, kLoadRetryDelay);
}

void AdManager::LoadTappxInterstitial() { HostAds().cacheTappxAd(); }
void AdManager::CacheVungleAd(const std::string& adName) { HostAds().cacheVungleAd(VunglePlacement(adName)); }
void AdManager::CacheAmazonAd(const std::string& adName) { HostAds().cacheAmazonAd(adName); }
// The host's answer may be absent, and that counts as not ready; the Amazon and Tappx queries do
// the same.
bool AdManager::CanShowVungleAd(const std::string& adName) {
  return HostAds().canShowVungleAd(VunglePlacement(adName)).value_or(false);
}
bool AdManager::CanShowAmazonAd(const std::string& adName) {
  return HostAds().canShowAmazonAd(adName).value_or(false);
}
void AdManager::ShowVungleAd(const std::string& adName) { HostAds().showVungleAd(VunglePlacement(adName)); }
void AdManager::ShowAmazonAd(const std::string& adName) { HostAds().showAmazonAd(adName); }
bool AdManager::IsTappxInterstitialReady() { return HostAds().canShowTappxAd().value_or(false); }
void AdManager::ShowTappxInterstitial() { HostAds().showTappxAd(); }

void AdManager::OnVungleInitialized() {
  // Without an interstitial placement there is nothing to load. No video load is queued here.
  if (!AppConfig::Instance()->getVungleInterstitialPlacementID().empty())
    ScheduleAdRequest("Vungle", kInterstitialAd, kLoadRetryDelay);
}

void AdManager::OnCloseTappxInterstitial() { ScheduleAdRequest("Tappx", kInterstitialAd, kLoadRetryDelay); }

std::string AdManager::HostAdKind(const std::string& provider, const std::string& adName) const {
  if (provider == "Vungle") {
    // The interstitial placement first: an id equal to both names the interstitial.
    AppConfig* config = AppConfig::Instance();
    if (adName == config->getVungleInterstitialPlacementID()) return kInterstitialAd;
    if (adName == config->getVungleDefaultPlacementID()) return kVideoAd;
    return "";
  }
  // A banner name falls through to the empty kind, so showing or hiding one sends the game
  // nothing.
  if (adName == kInterstitialAd || adName == kVideoAd) return adName;
  return "";
}

void AdManager::onAdShow(const std::string& provider, const std::string& adName) {
  const std::string kind = HostAdKind(provider, adName);
  GameManagerBase* gm = Game();
  if (kind == kInterstitialAd && gm) gm->OnInterstitialAdShow();
  // Outside the game manager test on purpose of state: VideoDidShow must clear the old outcome
  // even when nobody is there to notify.
  if (kind == kVideoAd) VideoDidShow();
}

void AdManager::onAdHide(const std::string& provider, const std::string& adName) {
  const std::string kind = HostAdKind(provider, adName);
  GameManagerBase* gm = Game();
  if (kind == kInterstitialAd && gm) gm->OnInterstitialAdClosed();
  if (kind == kVideoAd) VideoDidHide();
  // Only Tappx is queued again from here, after the game has heard of the close.
  if (provider == "Tappx") OnCloseTappxInterstitial();
}

// Names no provider, so the outcome is credited to whichever video is on screen.
void AdManager::onVideoAdCompleted(bool skipped) { VideoCompleted(skipped); }

void AdManager::onVungleInitialized() { OnVungleInitialized(); }

void AdManager::onVungleAdCompleted(bool skipped, const std::string& placement) {
  // Completion of another placement, such as the interstitial's, must not decide a video's
  // outcome.
  if (placement == AppConfig::Instance()->getVungleDefaultPlacementID()) VideoCompleted(skipped);
}

void AdManager::onAdLoaded(const std::string& /*provider*/, const std::string& adName) {
  GameManagerBase* gm = Game();
  if (!gm) return;
  // The name is compared directly with the three kinds, without HostAdKind's translation; one that
  // matches none is dropped.
  if (adName == kBannerAd)
    gm->OnBannerAdLoaded();
  else if (adName == kInterstitialAd)
    gm->OnInterstitialAdLoaded();
  else if (adName == kVideoAd)
    gm->OnVideoAdLoaded();
}

void AdManager::onAdLoadFailed(const std::string& provider, const std::string& adName) {
  // Each failure queues one more try, so a lasting failure repeats every 10 seconds or so without
  // growing delays or a limit.
  if (provider == "Amazon" || provider == "Tappx") ScheduleAdRequest(provider, adName, kLoadRetryDelay);
}

// --- AdMob ---

void AdManager::adViewDidReceiveAd(const std::string& name) {
  Trace("adViewDidReceiveAd");
  GameManagerBase* gm = Game();
  if (!gm) return;
  if (name == kBannerAd)
    gm->OnBannerAdLoaded();
  else if (name == kInterstitialAd)
    gm->OnInterstitialAdLoaded();
  else if (name == kVideoAd)
    gm->OnVideoAdLoaded();
}

void AdManager::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& /*message*/) {
  Trace("adViewDidFailToReceiveAdWithError");
  // Retried under the same name, so whichever ad kind failed is the one loaded again.
  ScheduleAdRequest("AdMob", name, kLoadRetryDelay);
}

void AdManager::adViewWillPresentScreen(const std::string& name) {
  Trace("adViewWillPresentScreen");
  if (name == kInterstitialAd) {
    if (GameManagerBase* gm = Game()) gm->OnInterstitialAdShow();
  } else if (name == kVideoAd) {
    // Presumed skipped until reward() says otherwise; set at each presentation because the flag
    // still holds the previous video's result.
    videoAdSkipped_ = true;
    VideoDidShow();
  }
  // Arms AdMobDismissed for one run. It starts out true, so a dismissal with no presentation
  // before it does nothing.
  adDismissHandled_ = false;
}

void AdManager::adViewDidDismissScreen(const std::string& name) {
  Trace("adViewDidDismissScreen");
  AdMobDismissed(name);
}

void AdManager::adViewWillDismissScreen(const std::string& name) {
  Trace("adViewWillDismissScreen");
  AdMobDismissed(name);
}

// For a watched video, presentation sets skipped to true and reward() turns it to false. The first
// dismissal then stores false, sends outcome and hide, and queues a reload in 2 seconds; the
// second returns at once. A banner takes neither branch but is still reloaded.
void AdManager::AdMobDismissed(const std::string& name) {
  // AdMob may report one ad's end twice; the first report after its presentation acts.
  if (adDismissHandled_) return;
  if (name == kInterstitialAd) {
    if (GameManagerBase* gm = Game()) gm->OnInterstitialAdClosed();
  } else if (name == kVideoAd) {
    VideoCompleted(videoAdSkipped_);
    VideoDidHide();
  }
  ScheduleAdRequest("AdMob", name, kAdMobReloadDelay);
  adDismissHandled_ = true;
}

void AdManager::adViewWillLeaveApplication(const std::string& /*name*/) {
  Trace("adViewWillLeaveApplication");
}

void AdManager::reward(const std::string& /*name*/, const std::string& /*currency*/, double /*amount*/) {
  Trace("reward");
  // Takes effect only if it comes before the first dismissal, which is when AdMobDismissed reads
  // the flag.
  videoAdSkipped_ = false;
}

// --- AdColony ---

void AdManager::onAdColonyChange(const plugins::AdColonyAdInfo& info, bool available) {
  Trace("onAdColonyChange");
  GameManagerBase* gm = Game();
  if (!gm) return;
  if (info.name == kVideoAd) {
    // AdColony reports both directions of a change. A video that becomes unavailable is passed on
    // as a failed load, while for an interstitial only the good news is.
    if (available)
      gm->OnVideoAdLoaded();
    else
      gm->OnVideoAdLoadFailed();
  } else if (info.name == kInterstitialAd && available) {
    gm->OnInterstitialAdLoaded();
  }
}

void AdManager::onAdColonyReward(const plugins::AdColonyAdInfo& info, const std::string& /*currencyName*/,
                                 int /*amount*/, bool success) {
  Trace("onAdColonyReward");
  // Success is inverted into skipped and only stored; the game hears it when onAdColonyFinished
  // sends the hide, so the reward has to come first.
  if (info.name == kVideoAd) VideoCompleted(!success);
}

void AdManager::onAdColonyStarted(const plugins::AdColonyAdInfo& info) {
  Trace("onAdColonyStarted");
  if (info.name == kVideoAd) VideoDidShow();
}

void AdManager::onAdColonyFinished(const plugins::AdColonyAdInfo& info) {
  Trace("onAdColonyFinished");
  if (info.name == kVideoAd) VideoDidHide();
}

// --- Chartboost ---

void AdManager::onChartboostCached(const std::string& name) {
  Trace("onChartboostCached");
  GameManagerBase* gm = Game();
  if (!gm) return;
  if (name == kInterstitialAd)
    gm->OnInterstitialAdLoaded();
  else if (name == kVideoAd)
    gm->OnVideoAdLoaded();
}

// The answer is a veto right: false would keep Chartboost from displaying the ad.
bool AdManager::onChartboostShouldDisplay(const std::string& /*name*/) {
  Trace("onChartboostShouldDisplay");
  return true;
}

void AdManager::onChartboostDisplay(const std::string& name) {
  Trace("onChartboostDisplay");
  if (name == kInterstitialAd) {
    if (GameManagerBase* gm = Game()) gm->OnInterstitialAdShow();
  } else if (name == kVideoAd) {
    // The flag is shared with the AdMob handlers, which works as long as one video is on screen at
    // a time.
    videoAdSkipped_ = true;
    VideoDidShow();
  }
}

void AdManager::onChartboostDismiss(const std::string& name) {
  Trace("onChartboostDismiss");
  if (name == kInterstitialAd) {
    if (GameManagerBase* gm = Game()) gm->OnInterstitialAdClosed();
  } else if (name == kVideoAd) {
    // Sends whatever outcome is stored by now; with neither a reward nor a close before it, the
    // video counts as skipped.
    VideoDidHide();
  }
}

void AdManager::onChartboostClose(const std::string& name) {
  Trace("onChartboostClose");
  if (name == kInterstitialAd) {
    if (GameManagerBase* gm = Game()) gm->OnInterstitialAdClosed();
  } else if (name == kVideoAd) {
    // Without a reward the flag is still true from the display, so closing early stores skipped.
    // The hide itself is left to the dismiss report.
    VideoCompleted(videoAdSkipped_);
  }
}

void AdManager::onChartboostClick(const std::string& /*name*/) { Trace("onChartboostClick"); }

void AdManager::onChartboostReward(const std::string& /*name*/, int /*reward*/) {
  Trace("onChartboostReward");
  videoAdSkipped_ = false;
  // Stored at once as well as in the flag: a dismiss then finds the outcome even if no close came
  // first, and a close that did come writes the same false again.
  VideoCompleted(false);
}

void AdManager::onChartboostFailedToLoad(const std::string& /*name*/, int /*loadError*/) {
  // No reload is queued here; Init switched on Chartboost's own auto-caching.
  Trace("onChartboostFailedToLoad");
}

void AdManager::onChartboostFailToRecordClick(const std::string& /*name*/, int /*clickError*/) {
  Trace("onChartboostFailToRecordClick");
}

void AdManager::onChartboostConfirmation() { Trace("onChartboostConfirmation"); }

void AdManager::onChartboostCompleteStore() { Trace("onChartboostCompleteStore"); }

// --- Unity Ads ---

void AdManager::unityAdsDidClick(const std::string& /*placement*/) { Trace("unityAdsDidClick"); }

void AdManager::unityAdsPlacementStateChanged(const std::string& /*placement*/, int /*oldState*/,
                                              int /*newState*/) {
  // The new state is not kept, since IsUnityAdsReady asks the plug-in each time.
  Trace("unityAdsPlacementStateChanged");
}

void AdManager::unityAdsReady(const std::string& placement) {
  std::printf("unityAdsReady: %s\n", host::safeText(placement).c_str());
  // Every placement counts as a video here, whatever its name.
  if (GameManagerBase* gm = Game()) gm->OnVideoAdLoaded();
}

// An error alone ends nothing for the game: outcome and hide come from unityAdsDidFinish.
void AdManager::unityAdsDidError(int /*error*/, const std::string& /*message*/) { Trace("unityAdsDidError"); }

void AdManager::unityAdsDidStart(const std::string& /*placement*/) {
  Trace("unityAdsDidStart");
  VideoDidShow();
}

void AdManager::unityAdsDidFinish(const std::string& /*placement*/, int finishState) {
  Trace("unityAdsDidFinish");
  // One report carries both outcome and end, so the outcome is stored first for the hide to read.
  // State 2 gives false, watched; 0 or 1 gives true, skipped.
  VideoCompleted(finishState != kUnityAdsCompleted);
  VideoDidHide();
}
