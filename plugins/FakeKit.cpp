/*
 * Turns service calls into entries of the shared call log and does no ad, score or share work of
 * its own. Commands are just recorded, queries take their result from host::answer, and
 * setListener also stores the pointer. Events travel the other way: a test calls an emit method,
 * which calls the stored listener directly, so the handler has run when emit returns.
 */
#include "plugins/FakeKit.h"

namespace plugins {

namespace {

// Shared by the setListener methods. The slot is taken by reference, so the service's own
// listener_ changes; its type must match the listener's exactly for L to be deduced.
template <class L>
void listen(host::CallLog& log, const char* cls, L*& slot, L* listener) {
  // record returns false for a method marked missing. The slot then keeps its old value, null at
  // first, so the game never becomes reachable for events. Passing null clears the slot.
  if (log.record(cls, "setListener")) slot = listener;
}

}  // namespace

// Tests find and script calls by these class and method strings, so a renamed method needs its
// string changed with it.
void FakeAdMob::setGDPR(bool consent) { log_.record("AdMob", "setGDPR", {consent}); }
void FakeAdMob::init() { log_.record("AdMob", "init"); }
void FakeAdMob::setListener(AdMobListener* l) { listen(log_, "AdMob", listener_, l); }
void FakeAdMob::cache(const std::string& name) { log_.record("AdMob", "cache", {name}); }
void FakeAdMob::show(const std::string& name) { log_.record("AdMob", "show", {name}); }
void FakeAdMob::hide(const std::string& name) { log_.record("AdMob", "hide", {name}); }
bool FakeAdMob::isAvailable(const std::string& name) {
  // host::answer returns an optional, and value_or turns an empty one into the plain result the
  // interface needs. The other queries work the same way.
  return host::answer(log_, "AdMob", "isAvailable", {name}, false).value_or(false);
}
int FakeAdMob::getCurrBannerHeightInPixel(const std::string& name) {
  return host::answer(log_, "AdMob", "getCurrBannerHeightInPixel", {name}, 0).value_or(0);
}

void FakeAdColony::init() { log_.record("AdColony", "init"); }
void FakeAdColony::setListener(AdColonyListener* l) { listen(log_, "AdColony", listener_, l); }
int FakeAdColony::getStatus(const std::string& name) {
  return host::answer(log_, "AdColony", "getStatus", {name}, 0).value_or(0);
}
void FakeAdColony::show(const std::string& name) { log_.record("AdColony", "show", {name}); }

void FakeChartboost::init(const std::optional<std::string>& configuration) {
  std::vector<host::Arg> args;
  // No configuration gives an entry without arguments, and an empty one gives an entry with one
  // empty string, so a test can tell them apart. DesktopChartboost records both alike.
  if (configuration) args.emplace_back(*configuration);
  log_.record("Chartboost", "init", std::move(args));
}
void FakeChartboost::setListener(ChartboostListener* l) { listen(log_, "Chartboost", listener_, l); }
// Only recorded: no load follows a video here, whatever the setting.
void FakeChartboost::setAutoCacheAds(bool on) { log_.record("Chartboost", "setAutoCacheAds", {on}); }
void FakeChartboost::cache(const std::string& name) { log_.record("Chartboost", "cache", {name}); }
void FakeChartboost::show(const std::string& name) { log_.record("Chartboost", "show", {name}); }
bool FakeChartboost::isAvailable(const std::string& name) {
  return host::answer(log_, "Chartboost", "isAvailable", {name}, false).value_or(false);
}

void FakeUnityAds::init() { log_.record("UnityAds", "init"); }
void FakeUnityAds::setListener(UnityAdsListener* l) { listen(log_, "UnityAds", listener_, l); }
bool FakeUnityAds::isReady(const std::string& placement) {
  // Readiness comes from the script alone; earlier init or show calls do not change it.
  return host::answer(log_, "UnityAds", "isReady", {placement}, false).value_or(false);
}
void FakeUnityAds::show(const std::string& placement) { log_.record("UnityAds", "show", {placement}); }

void FakeGameServices::init() { log_.record("GameServices", "init"); }
void FakeGameServices::setListener(GameServicesListener* l) { listen(log_, "GameServices", listener_, l); }
// Does not make isSignedIn true and sends no report. A test scripts that answer and fires
// onConnectionStatusChanged through listener().
void FakeGameServices::signIn(bool showDialogs) { log_.record("GameServices", "signIn", {showDialogs}); }
bool FakeGameServices::isSignedIn() {
  return host::answer(log_, "GameServices", "isSignedIn", {}, false).value_or(false);
}
void FakeGameServices::submitScore(const std::string& board, int score) {
  // Scores are not compared or kept, so no onScoreSubmitted follows.
  log_.record("GameServices", "submitScore", {board, score});
}
void FakeGameServices::incrementAchievement(const std::string& name, int steps) {
  log_.record("GameServices", "incrementAchievement", {name, steps});
}
void FakeGameServices::unlockAchievement(const std::string& name) {
  log_.record("GameServices", "unlockAchievement", {name});
}
void FakeGameServices::showAllLeaderboards() { log_.record("GameServices", "showAllLeaderboards"); }
void FakeGameServices::showLeaderboard(const std::string& name) {
  log_.record("GameServices", "showLeaderboard", {name});
}
void FakeGameServices::showAchievements() { log_.record("GameServices", "showAchievements"); }
void FakeGameServices::saveGame(const std::string& name, const std::vector<uint8_t>& data) {
  // Built from the byte range, so zero bytes survive and the string is as long as the data.
  // DesktopGameServices records just the size.
  log_.record("GameServices", "saveGame", {name, std::string(data.begin(), data.end())});
}
void FakeGameServices::loadGameNames() { log_.record("GameServices", "loadGameNames"); }
// Nothing is looked up. A test that wants a loaded or failed save fires that callback itself.
void FakeGameServices::loadGame(const std::string& name) { log_.record("GameServices", "loadGame", {name}); }

void FakeShare::init() { log_.record("Share", "init"); }
void FakeShare::setListener(ShareListener* l) { listen(log_, "Share", listener_, l); }
void FakeShare::share(const ShareRecord& r) {
  log_.record("Share", "share", {r.text, r.title, r.imagePath, r.link, r.platform});
}

void FakeReview::init() { log_.record("Review", "init"); }
void FakeReview::rate() { log_.record("Review", "rate"); }
void FakeReview::significantEvent() { log_.record("Review", "significantEvent"); }

void FakePush::init() { log_.record("Push", "init"); }
void FakePush::setListener(PushListener* l) { listen(log_, "Push", listener_, l); }

KitParts FakeKit::parts() {
  // The pointers lead into this object, so it must outlive their use by Kit. Their order has to
  // match the fields of KitParts.
  return KitParts{&adMob, &adColony, &chartboost, &unityAds, &gameServices, &share, &review, &push};
}

void FakeKit::emitUnityAdsReady(const std::string& p) {
  // The listener is looked up at the moment of the event, and without one the event is dropped.
  // The other emit methods do the same.
  if (auto* l = unityAds.listener()) l->unityAdsReady(p);
}
void FakeKit::emitUnityAdsStart(const std::string& p) {
  if (auto* l = unityAds.listener()) l->unityAdsDidStart(p);
}
void FakeKit::emitUnityAdsFinish(const std::string& p, int state) {
  // The state is passed on unchecked, so a test can send kUnityAdsCompleted, kUnityAdsSkipped or
  // any other number.
  if (auto* l = unityAds.listener()) l->unityAdsDidFinish(p, state);
}
void FakeKit::emitAdMobPresent(const std::string& name) {
  if (auto* l = adMob.listener()) l->adViewWillPresentScreen(name);
}
void FakeKit::emitAdMobDismiss(const std::string& name) {
  // Sends the "did dismiss" event alone; adViewWillDismissScreen has to be fired through
  // listener().
  if (auto* l = adMob.listener()) l->adViewDidDismissScreen(name);
}
void FakeKit::emitChartboostCached(const std::string& name) {
  if (auto* l = chartboost.listener()) l->onChartboostCached(name);
}
void FakeKit::emitChartboostReward(const std::string& name, int reward) {
  // Sends the reward alone. DesktopChartboost follows it with close and dismiss, which a test
  // fires itself if the game waits for them.
  if (auto* l = chartboost.listener()) l->onChartboostReward(name, reward);
}
void FakeKit::emitShareState(const ShareResponse& response) {
  // Delivers one state and queues no follow-up, so after a platform-chosen state the test emits
  // the final one too.
  if (auto* l = share.listener()) l->onShareState(response);
}

}  // namespace plugins
