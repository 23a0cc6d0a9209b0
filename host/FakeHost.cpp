/*
 * Plays all four host interfaces for tests. Calls from the game go through record(), directly or
 * by way of act() and answer(); a method marked missing makes an action return false and a cloud
 * read return nullopt, with no further effect. Callbacks reach the game by two routes: with auto
 * answers on, a call posts its callback to the queue with values read from the script at the time
 * of the call, while the deliver methods call the installed sink before they return. Apart from
 * the cloud map, calls change no state that later queries would see.
 */
#include "host/FakeHost.h"

namespace host {

namespace {

// Scripted callback results are looked up under these names too, so a test must script "onLogin"
// for "FacebookManager", not for Social.
constexpr std::string_view kU = "Utilities";
constexpr std::string_view kA = "AdManager";
constexpr std::string_view kS = "FacebookManager";
constexpr std::string_view kG = "GameCircleManager";

// Makes an owned copy, needed wherever a value outlives the call: in the log, in the cloud map and
// in posted callbacks.
std::string s(std::string_view v) { return std::string(v); }

// Looks the sink up at each delivery, so a test may install, replace or remove it between two
// deliveries.
template <class F>
void ad(F f) {
  if (AdNativeSink* sink = Host::instance().adSink()) f(*sink);
}

template <class F>
void social(F f) {
  if (SocialNativeSink* sink = Host::instance().socialSink()) f(*sink);
}

}  // namespace

std::optional<bool> FakeHost::isTablet() { return answer(*this, kU, "isTablet", {}, false); }
// The type is spelled out here and in the other text queries because the "" default is a character
// literal, not a std::string.
std::optional<std::string> FakeHost::getAppPackageName() {
  return answer<std::string>(*this, kU, "getAppPackageName", {}, "");
}
std::optional<std::string> FakeHost::getAppVersionString() {
  return answer<std::string>(*this, kU, "getAppVersionString", {}, "");
}
std::optional<std::string> FakeHost::getAppBuildString() {
  return answer<std::string>(*this, kU, "getAppBuildString", {}, "");
}
std::optional<std::string> FakeHost::generateUUID() {
  return answer<std::string>(*this, kU, "generateUUID", {}, "");
}
bool FakeHost::sendEmail(const EmailRequest& e) {
  // Recorded as subject, body, recipient; a test that checks arguments by position depends on this
  // order.
  return act(kU, "sendEmail", {e.subject, e.body, e.recipient});
}
bool FakeHost::quitApp() { return act(kU, "quitApp"); }
std::optional<double> FakeHost::getTimeIntervalFromDateInLocalTime(std::string_view date,
                                                                   std::string_view format) {
  return answer(*this, kU, "getTimeIntervalFromDateInLocalTime", {s(date), s(format)}, 0.0);
}
std::optional<double> FakeHost::getTimeIntervalBetweenDates(std::string_view a, std::string_view b) {
  return answer(*this, kU, "getTimeIntervalBetweenDates", {s(a), s(b)}, 0.0);
}
std::optional<std::string> FakeHost::timeToDate(double seconds) {
  return answer<std::string>(*this, kU, "timeToDate", {seconds}, "");
}

bool FakeHost::initTappx(std::string_view key) { return act(kA, "initTappx", {s(key)}); }
// Tappx calls carry no ad name, so their callbacks report the fixed name "InterstitialAd"; Vungle
// and Amazon report the name they were called with.
bool FakeHost::cacheTappxAd() { return answerAd("cacheTappxAd", {}, "Tappx", "InterstitialAd", false); }
std::optional<bool> FakeHost::canShowTappxAd() { return answer(*this, kA, "canShowTappxAd", {}, false); }
bool FakeHost::showTappxAd() { return answerAd("showTappxAd", {}, "Tappx", "InterstitialAd", true); }
bool FakeHost::initVungle(std::string_view appId, std::string_view def, std::string_view inter) {
  if (!act(kA, "initVungle", {s(appId), s(def), s(inter)})) return false;
  // Vungle is the one network here whose start-up is answered by a callback, so the other init
  // calls only record.
  if (autoAnswer_) postToAdSink([](AdNativeSink& k) { k.onVungleInitialized(); });
  return true;
}
bool FakeHost::cacheVungleAd(std::string_view p) {
  return answerAd("cacheVungleAd", {s(p)}, "Vungle", s(p), false);
}
std::optional<bool> FakeHost::canShowVungleAd(std::string_view p) {
  return answer(*this, kA, "canShowVungleAd", {s(p)}, false);
}
bool FakeHost::showVungleAd(std::string_view p) {
  return answerAd("showVungleAd", {s(p)}, "Vungle", s(p), true);
}
bool FakeHost::initAmazon(std::string_view key, bool banners, bool interstitials) {
  return act(kA, "initAmazon", {s(key), banners, interstitials});
}
bool FakeHost::cacheAmazonAd(std::string_view n) {
  return answerAd("cacheAmazonAd", {s(n)}, "Amazon", s(n), false);
}
std::optional<bool> FakeHost::canShowAmazonAd(std::string_view n) {
  return answer(*this, kA, "canShowAmazonAd", {s(n)}, false);
}
bool FakeHost::showAmazonAd(std::string_view n) {
  return answerAd("showAmazonAd", {s(n)}, "Amazon", s(n), true);
}

bool FakeHost::init() { return act(kS, "init"); }
std::optional<bool> FakeHost::isLoggedIn() { return answer(*this, kS, "isLoggedIn", {}, false); }
// A successful answer doesn't change isLoggedIn() or getMeUserId(); a test that needs them to
// agree must script them as well.
bool FakeHost::logIn() {
  if (!act(kS, "logIn")) return false;
  // Read now rather than when the callback runs, so changing the script after the call doesn't
  // alter an answer already posted.
  bool ok = result(kS, "onLogin", true);
  if (autoAnswer_) postToSocialSink([ok](SocialNativeSink& k) { k.onLogin(ok); });
  return true;
}
bool FakeHost::logOut() { return act(kS, "logOut"); }
std::optional<std::string> FakeHost::getMeUserId() {
  return answer<std::string>(*this, kS, "getMeUserId", {}, "");
}
bool FakeHost::fetchMeDetails(std::string_view f) {
  if (!act(kS, "fetchMeDetails", {s(f)})) return false;
  bool ok = result(kS, "onFetchMeDetails", true);
  if (autoAnswer_) postToSocialSink([ok](SocialNativeSink& k) { k.onFetchMeDetails(ok); });
  return true;
}
std::optional<std::string> FakeHost::getMeDetails() {
  return answer<std::string>(*this, kS, "getMeDetails", {}, "");
}
bool FakeHost::fetchFriendsDetails(std::string_view f) {
  if (!act(kS, "fetchFriendsDetails", {s(f)})) return false;
  bool ok = result(kS, "onFetchFriendsDetails", true);
  if (autoAnswer_) postToSocialSink([ok](SocialNativeSink& k) { k.onFetchFriendsDetails(ok); });
  return true;
}
// Count and details come from their own scripted answers; fetchFriendsDetails() doesn't fill them.
std::optional<int> FakeHost::getFetchedFriendsCount() {
  return answer(*this, kS, "getFetchedFriendsCount", {}, 0);
}
std::optional<std::string> FakeHost::getFetchedFriendDetails(int i) {
  return answer<std::string>(*this, kS, "getFetchedFriendDetails", {i}, "");
}
bool FakeHost::fetchPendingGameRequests() {
  if (!act(kS, "fetchPendingGameRequests")) return false;
  if (autoAnswer_) {
    // Copies the list into the callback, so the answer shows the requests as they stood at the
    // call even if the test edits pendingRequests before the queue runs.
    postToSocialSink([requests = pendingRequests](SocialNativeSink& k) {
      for (const PendingRequest& r : requests)
        k.onFetchPendingGameRequest(r.requestId, r.message, r.third, r.senderId);
      // Sent after the last request, and also for an empty list, so the game can tell that the
      // fetch has ended.
      k.onFetchPendingGameRequests(true);
    });
  }
  return true;
}
// Leaves pendingRequests alone: a deleted request comes back at the next automatic fetch unless
// the test removes it from the list.
bool FakeHost::deletePendingGameRequest(std::string_view id) {
  if (!act(kS, "deletePendingGameRequest", {s(id)})) return false;
  bool ok = result(kS, "onDeletePendingGameRequest", true);
  if (autoAnswer_)
    postToSocialSink([ok, id = s(id)](SocialNativeSink& k) { k.onDeletePendingGameRequest(ok, id); });
  return true;
}
bool FakeHost::appEvent(std::string_view name) { return act(kS, "appEvent", {s(name)}); }
bool FakeHost::gameRequest(std::string_view m, std::string_view t, std::string_view d, bool f) {
  return answerRequest("gameRequest", {s(m), s(t), s(d), f});
}
bool FakeHost::gameRequestActionSend(std::string_view m, std::string_view t, std::string_view o, bool f) {
  return answerRequest("gameRequestActionSend", {s(m), s(t), s(o), f});
}
// Logged under the same method name as the overload above; only the fourth argument, text here and
// a bool there, tells the two apart in the record.
bool FakeHost::gameRequestActionSend(std::string_view m, std::string_view t, std::string_view o,
                                     std::string_view recipient) {
  return answerRequest("gameRequestActionSend", {s(m), s(t), s(o), s(recipient)});
}
bool FakeHost::gameRequestActionAskFor(std::string_view m, std::string_view t, std::string_view o, bool f) {
  return answerRequest("gameRequestActionAskFor", {s(m), s(t), s(o), f});
}

// Shared by all the game request calls, so one scripted "onGameRequestResult" and one
// "recipientIds" serve them all, whichever was called.
bool FakeHost::answerRequest(std::string_view method, std::vector<Arg> args) {
  if (!act(kS, method, std::move(args))) return false;
  int code = result(kS, "onGameRequestResult", 1);
  std::string ids = result<std::string>(kS, "recipientIds", "");
  if (autoAnswer_) postToSocialSink([code, ids](SocialNativeSink& k) { k.onGameRequestResult(code, ids); });
  return true;
}

// Common path of the cache and show calls. False means only that the method is missing; without
// auto answers a recorded call returns true and the test delivers the outcome itself.
bool FakeHost::answerAd(std::string_view method, std::vector<Arg> args, std::string provider,
                        std::string adName, bool show) {
  if (!act(kA, method, std::move(args))) return false;
  if (!autoAnswer_) return true;
  if (!show) {
    postToAdSink([provider, adName](AdNativeSink& k) { k.onAdLoaded(provider, adName); });
    return true;
  }
  bool skipped = result(kA, "videoSkipped", false);
  // Show, outcome and hide travel in one posted callback, so they arrive in this order with no
  // other queued work between them.
  postToAdSink([provider, adName, skipped](AdNativeSink& k) {
    k.onAdShow(provider, adName);
    // Only Vungle reports an outcome, so a scripted "videoSkipped" has no effect on Tappx or
    // Amazon.
    if (provider == "Vungle") k.onVungleAdCompleted(skipped, adName);
    k.onAdHide(provider, adName);
  });
  return true;
}

std::optional<bool> FakeHost::isInitialized() { return answer(*this, kG, "isInitialized", {}, false); }
std::optional<bool> FakeHost::isSignedIn() { return answer(*this, kG, "isSignedIn", {}, false); }
// Only records; isSignedIn() keeps its scripted answer afterwards.
bool FakeHost::signIn() { return act(kG, "signIn"); }
bool FakeHost::cloudSyncData() { return act(kG, "cloudSyncData"); }

// As in the other setters, a missing method returns before the store, so the key keeps its earlier
// value. The value is held with its own type, which decides the getter that can read it back.
bool FakeHost::cloudSetBoolForKey(std::string_view key, bool v) {
  if (!act(kG, "cloudSetBoolForKey", {s(key), v})) return false;
  cloud_[s(key)] = v;
  return true;
}
bool FakeHost::cloudSetIntegerForKey(std::string_view key, int v) {
  if (!act(kG, "cloudSetIntegerForKey", {s(key), v})) return false;
  cloud_[s(key)] = v;
  return true;
}
bool FakeHost::cloudSetFloatForKey(std::string_view key, float v) {
  if (!act(kG, "cloudSetFloatForKey", {s(key), v})) return false;
  cloud_[s(key)] = v;
  return true;
}
bool FakeHost::cloudSetDoubleForKey(std::string_view key, double v) {
  if (!act(kG, "cloudSetDoubleForKey", {s(key), v})) return false;
  cloud_[s(key)] = v;
  return true;
}
bool FakeHost::cloudSetStringForKey(std::string_view key, std::string_view v) {
  if (!act(kG, "cloudSetStringForKey", {s(key), s(v)})) return false;
  cloud_[s(key)] = s(v);
  return true;
}

// The typed map answers first, then a scripted answer, then the caller's default.
template <class T>
std::optional<T> FakeHost::cloudGet(std::string_view method, std::string_view key, T def) {
  // The default goes into the record as well, so a test can check what the game would have fallen
  // back on.
  if (!record(kG, method, {s(key), Arg(def)})) return std::nullopt;
  // Searching by string_view without building a string works because the map compares with
  // std::less<>.
  auto it = cloud_.find(key);
  if (it != cloud_.end()) {
    // The held type must match exactly, with no conversion: after cloudSetIntegerForKey("k", 5),
    // cloudGetFloatForKey("k", 1.0f) answers 1.0, and a scripted answer isn't consulted either.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
  }
  // Scripted by method, not by key, so one scripted answer serves every key the map doesn't hold.
  return result<T>(kG, method, def);
}

std::optional<bool> FakeHost::cloudGetBoolForKey(std::string_view key, bool def) {
  return cloudGet("cloudGetBoolForKey", key, def);
}
std::optional<int> FakeHost::cloudGetIntegerForKey(std::string_view key, int def) {
  return cloudGet("cloudGetIntegerForKey", key, def);
}
std::optional<float> FakeHost::cloudGetFloatForKey(std::string_view key, float def) {
  return cloudGet("cloudGetFloatForKey", key, def);
}
std::optional<double> FakeHost::cloudGetDoubleForKey(std::string_view key, double def) {
  return cloudGet("cloudGetDoubleForKey", key, def);
}
std::optional<std::string> FakeHost::cloudGetStringForKey(std::string_view key, std::string_view def) {
  // Converting the default makes T std::string, the type cloudSetStringForKey() stores.
  return cloudGet("cloudGetStringForKey", key, s(def));
}
bool FakeHost::submitScore(std::string_view board, int score) {
  return act(kG, "submitScore", {s(board), score});
}
bool FakeHost::updateAchievement(std::string_view name, float percent) {
  return act(kG, "updateAchievement", {s(name), percent});
}
bool FakeHost::showLeaderboard(std::string_view name) { return act(kG, "showLeaderboard", {s(name)}); }
bool FakeHost::showAchievements() { return act(kG, "showAchievements"); }

// Capturing by reference is fine in the deliver methods because the lambda runs before they
// return; the posted callbacks above must copy instead.
void FakeHost::deliverAdShow(const std::string& p, const std::string& n) {
  ad([&](AdNativeSink& k) { k.onAdShow(p, n); });
}
void FakeHost::deliverAdHide(const std::string& p, const std::string& n) {
  ad([&](AdNativeSink& k) { k.onAdHide(p, n); });
}
// Auto answers don't send this callback, so a test that needs it must deliver it here.
void FakeHost::deliverVideoAdCompleted(bool skipped) {
  ad([&](AdNativeSink& k) { k.onVideoAdCompleted(skipped); });
}
void FakeHost::deliverVungleInitialized() {
  ad([](AdNativeSink& k) { k.onVungleInitialized(); });
}
void FakeHost::deliverVungleAdCompleted(bool skipped, const std::string& placement) {
  ad([&](AdNativeSink& k) { k.onVungleAdCompleted(skipped, placement); });
}
void FakeHost::deliverAdLoaded(const std::string& p, const std::string& n) {
  ad([&](AdNativeSink& k) { k.onAdLoaded(p, n); });
}
// The only way to a failed load, since automatic loads succeed.
void FakeHost::deliverAdLoadFailed(const std::string& p, const std::string& n) {
  ad([&](AdNativeSink& k) { k.onAdLoadFailed(p, n); });
}
void FakeHost::deliverLogin(bool ok) {
  social([&](SocialNativeSink& k) { k.onLogin(ok); });
}
void FakeHost::deliverFetchMeDetails(bool ok) {
  social([&](SocialNativeSink& k) { k.onFetchMeDetails(ok); });
}
void FakeHost::deliverFetchFriendsDetails(bool ok) {
  social([&](SocialNativeSink& k) { k.onFetchFriendsDetails(ok); });
}
// Takes its own list and ignores pendingRequests. With ok false the requests are still delivered
// first, which lets a test play a fetch that breaks off partway.
void FakeHost::deliverPending(const std::vector<PendingRequest>& requests, bool ok) {
  social([&](SocialNativeSink& k) {
    for (const PendingRequest& r : requests)
      k.onFetchPendingGameRequest(r.requestId, r.message, r.third, r.senderId);
    k.onFetchPendingGameRequests(ok);
  });
}
void FakeHost::deliverDeletePendingGameRequest(bool ok, const std::string& id) {
  social([&](SocialNativeSink& k) { k.onDeletePendingGameRequest(ok, id); });
}
void FakeHost::deliverGameRequestResult(int code, const std::string& ids) {
  social([&](SocialNativeSink& k) { k.onGameRequestResult(code, ids); });
}
// No call of this class posts a share result, so it reaches the game only from here.
void FakeHost::deliverShareResult(bool ok, const std::string& message) {
  social([&](SocialNativeSink& k) { k.onShareResult(ok, message); });
}

}  // namespace host
