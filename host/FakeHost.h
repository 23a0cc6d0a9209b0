#pragma once
// A scriptable host for tests: every call of the four classes is recorded (class names as the
// host's: "Utilities", "AdManager", "FacebookManager", "GameCircleManager"), any method can be
// marked missing, queries answer what was scripted (else false, 0 or ""), and the cloud store keeps
// a real typed map so that a save reads back. The test delivers every callback itself, at once, to
// the sinks installed in Host::instance(), or switches on auto answers (see setAutoAnswer).
#include <map>
#include <string>
#include <vector>

#include "host/CallLog.h"
#include "host/DesktopSocial.h"
#include "host/Host.h"

namespace host {

class FakeHost : public Utilities, public Ads, public Social, public GameCircle, public CallLog {
 public:
  Bridge bridge() { return Bridge{this, this, this, this}; }

  // Utilities
  std::optional<bool> isTablet() override;
  std::optional<std::string> getAppPackageName() override;
  std::optional<std::string> getAppVersionString() override;
  std::optional<std::string> getAppBuildString() override;
  std::optional<std::string> generateUUID() override;
  bool sendEmail(const EmailRequest& email) override;
  bool quitApp() override;
  std::optional<double> getTimeIntervalFromDateInLocalTime(std::string_view date,
                                                           std::string_view format) override;
  std::optional<double> getTimeIntervalBetweenDates(std::string_view a, std::string_view b) override;
  std::optional<std::string> timeToDate(double seconds) override;

  // Ads
  bool initTappx(std::string_view key) override;
  bool cacheTappxAd() override;
  std::optional<bool> canShowTappxAd() override;
  bool showTappxAd() override;
  bool initVungle(std::string_view appId, std::string_view defaultPlacement,
                  std::string_view interstitialPlacement) override;
  bool cacheVungleAd(std::string_view placement) override;
  std::optional<bool> canShowVungleAd(std::string_view placement) override;
  bool showVungleAd(std::string_view placement) override;
  bool initAmazon(std::string_view key, bool banners, bool interstitials) override;
  bool cacheAmazonAd(std::string_view adName) override;
  std::optional<bool> canShowAmazonAd(std::string_view adName) override;
  bool showAmazonAd(std::string_view adName) override;

  // Social
  bool init() override;
  std::optional<bool> isLoggedIn() override;
  bool logIn() override;
  bool logOut() override;
  std::optional<std::string> getMeUserId() override;
  bool fetchMeDetails(std::string_view fields) override;
  std::optional<std::string> getMeDetails() override;
  bool fetchFriendsDetails(std::string_view fields) override;
  std::optional<int> getFetchedFriendsCount() override;
  std::optional<std::string> getFetchedFriendDetails(int index) override;
  bool fetchPendingGameRequests() override;
  bool deletePendingGameRequest(std::string_view requestId) override;
  bool appEvent(std::string_view name) override;
  bool gameRequest(std::string_view message, std::string_view title, std::string_view data,
                   bool flag) override;
  bool gameRequestActionSend(std::string_view message, std::string_view title, std::string_view objectId,
                             bool flag) override;
  bool gameRequestActionSend(std::string_view message, std::string_view title, std::string_view objectId,
                             std::string_view recipientId) override;
  bool gameRequestActionAskFor(std::string_view message, std::string_view title, std::string_view objectId,
                               bool flag) override;

  // GameCircle
  std::optional<bool> isInitialized() override;
  std::optional<bool> isSignedIn() override;
  bool signIn() override;
  bool cloudSyncData() override;
  bool cloudSetBoolForKey(std::string_view key, bool value) override;
  bool cloudSetIntegerForKey(std::string_view key, int value) override;
  bool cloudSetFloatForKey(std::string_view key, float value) override;
  bool cloudSetDoubleForKey(std::string_view key, double value) override;
  bool cloudSetStringForKey(std::string_view key, std::string_view value) override;
  std::optional<bool> cloudGetBoolForKey(std::string_view key, bool def) override;
  std::optional<int> cloudGetIntegerForKey(std::string_view key, int def) override;
  std::optional<float> cloudGetFloatForKey(std::string_view key, float def) override;
  std::optional<double> cloudGetDoubleForKey(std::string_view key, double def) override;
  std::optional<std::string> cloudGetStringForKey(std::string_view key, std::string_view def) override;
  bool submitScore(std::string_view board, int score) override;
  bool updateAchievement(std::string_view name, float percent) override;
  bool showLeaderboard(std::string_view name) override;
  bool showAchievements() override;

  // The cloud values held, by key.
  const std::map<std::string, Arg, std::less<>>& cloud() const { return cloud_; }

  // Auto answers: every call the host answers gets its answer posted on the main queue, as a
  // working host would send it (a missing method gets none). The answers come from the script:
  // "onLogin", "onFetchMeDetails", "onFetchFriendsDetails", "onDeletePendingGameRequest" (bool,
  // default true), "onGameRequestResult" (int host code, default 1) with "recipientIds" (default ""),
  // "videoSkipped" (bool, default false) for a shown Vungle video, and pendingRequests for a fetch.
  // Loads always succeed; a shown ad reports its show, its outcome (Vungle) and its hide.
  void setAutoAnswer(bool on) { autoAnswer_ = on; }
  std::vector<PendingRequest> pendingRequests;

  // Deliveries to the installed sinks, synchronous (nothing happens without a sink).
  void deliverAdShow(const std::string& provider, const std::string& adName);
  void deliverAdHide(const std::string& provider, const std::string& adName);
  void deliverVideoAdCompleted(bool skipped);
  void deliverVungleInitialized();
  void deliverVungleAdCompleted(bool skipped, const std::string& placement);
  void deliverAdLoaded(const std::string& provider, const std::string& adName);
  void deliverAdLoadFailed(const std::string& provider, const std::string& adName);
  void deliverLogin(bool ok);
  void deliverFetchMeDetails(bool ok);
  void deliverFetchFriendsDetails(bool ok);
  // Each request, then the end of the fetch with ok.
  void deliverPending(const std::vector<PendingRequest>& requests, bool ok);
  void deliverDeletePendingGameRequest(bool ok, const std::string& requestId);
  void deliverGameRequestResult(int hostCode, const std::string& recipientIds);
  void deliverShareResult(bool ok, const std::string& message);

 private:
  bool act(std::string_view cls, std::string_view method, std::vector<Arg> args = {}) {
    return record(cls, method, std::move(args));
  }
  template <class T>
  std::optional<T> cloudGet(std::string_view method, std::string_view key, T def);

  bool answerRequest(std::string_view method, std::vector<Arg> args);
  bool answerAd(std::string_view method, std::vector<Arg> args, std::string provider, std::string adName,
                bool show);

  std::map<std::string, Arg, std::less<>> cloud_;
  bool autoAnswer_ = false;
};

}  // namespace host
