/*
 * Implements the four host interfaces in one object that does nothing, so callers can go through
 * an interface reference without testing for null. Actions and queries fail differently: an action
 * returns false, while a query returns an empty optional, which a caller can tell apart from a
 * real answer of false, zero or empty text. Arguments are ignored and no state is kept, so the
 * order of calls makes no difference.
 */
#pragma once
// A host application without any of the bridge classes: every action answers false and every query
// nullopt. Host::instance() uses it for whatever nobody installed.
#include "host/Ads.h"
#include "host/GameCircle.h"
#include "host/Social.h"
#include "host/Utilities.h"

namespace host {

// A new pure virtual method in one of the four interfaces needs an override here too, or this
// class becomes abstract and can no longer be created.
class AbsentHost final : public Utilities, public Ads, public Social, public GameCircle {
 public:
  // Hands out a reference, so the caller never owns or deletes the object. One instance can serve
  // all four interfaces because the class adds no data members.
  static AbsentHost& shared();

  // For optional<bool>, {} means nullopt and not false. Testing the optional itself asks whether
  // there was an answer; value_or(false) turns a missing answer into no.
  std::optional<bool> isTablet() override { return {}; }
  std::optional<std::string> getAppPackageName() override { return {}; }
  std::optional<std::string> getAppVersionString() override { return {}; }
  std::optional<std::string> getAppBuildString() override { return {}; }
  std::optional<std::string> generateUUID() override { return {}; }
  bool sendEmail(const EmailRequest&) override { return false; }
  bool quitApp() override { return false; }
  // An empty result keeps "no answer" apart from an interval of 0 seconds, which would mean two
  // equal times.
  std::optional<double> getTimeIntervalFromDateInLocalTime(std::string_view, std::string_view) override {
    return {};
  }
  std::optional<double> getTimeIntervalBetweenDates(std::string_view, std::string_view) override {
    return {};
  }
  std::optional<std::string> timeToDate(double) override { return {}; }

  // Nothing in this class calls an AdNativeSink, so after a false from these ad methods no
  // onAdLoaded or onAdHide will come from here. A caller that waits for one must check the result
  // first.
  bool initTappx(std::string_view) override { return false; }
  bool cacheTappxAd() override { return false; }
  std::optional<bool> canShowTappxAd() override { return {}; }
  bool showTappxAd() override { return false; }
  bool initVungle(std::string_view, std::string_view, std::string_view) override { return false; }
  bool cacheVungleAd(std::string_view) override { return false; }
  std::optional<bool> canShowVungleAd(std::string_view) override { return {}; }
  bool showVungleAd(std::string_view) override { return false; }
  bool initAmazon(std::string_view, bool, bool) override { return false; }
  bool cacheAmazonAd(std::string_view) override { return false; }
  std::optional<bool> canShowAmazonAd(std::string_view) override { return {}; }
  bool showAmazonAd(std::string_view) override { return false; }

  bool init() override { return false; }
  std::optional<bool> isLoggedIn() override { return {}; }
  bool logIn() override { return false; }
  bool logOut() override { return false; }
  std::optional<std::string> getMeUserId() override { return {}; }
  bool fetchMeDetails(std::string_view) override { return false; }
  std::optional<std::string> getMeDetails() override { return {}; }
  bool fetchFriendsDetails(std::string_view) override { return false; }
  // Empty rather than 0, so a caller can tell an absent host from a player who has no friends to
  // list.
  std::optional<int> getFetchedFriendsCount() override { return {}; }
  std::optional<std::string> getFetchedFriendDetails(int) override { return {}; }
  bool fetchPendingGameRequests() override { return false; }
  bool deletePendingGameRequest(std::string_view) override { return false; }
  bool appEvent(std::string_view) override { return false; }
  bool gameRequest(std::string_view, std::string_view, std::string_view, bool) override { return false; }
  bool gameRequestActionSend(std::string_view, std::string_view, std::string_view, bool) override {
    return false;
  }
  // Differs from the overload above only in its last parameter. A string literal passed there
  // picks the bool version, because pointer to bool is a standard conversion and outranks building
  // a string_view; pass a std::string_view or std::string to reach this one.
  bool gameRequestActionSend(std::string_view, std::string_view, std::string_view,
                             std::string_view) override {
    return false;
  }
  bool gameRequestActionAskFor(std::string_view, std::string_view, std::string_view, bool) override {
    return false;
  }

  std::optional<bool> isInitialized() override { return {}; }
  std::optional<bool> isSignedIn() override { return {}; }
  bool signIn() override { return false; }
  bool cloudSyncData() override { return false; }
  // The setters store nothing, so a value set here can't be read back through the getters below.
  bool cloudSetBoolForKey(std::string_view, bool) override { return false; }
  bool cloudSetIntegerForKey(std::string_view, int) override { return false; }
  bool cloudSetFloatForKey(std::string_view, float) override { return false; }
  bool cloudSetDoubleForKey(std::string_view, double) override { return false; }
  bool cloudSetStringForKey(std::string_view, std::string_view) override { return false; }
  // The getters ignore the caller's default as well: cloudGetIntegerForKey(key, 5) gives nullopt,
  // not 5, so the caller has to apply its own fallback.
  std::optional<bool> cloudGetBoolForKey(std::string_view, bool) override { return {}; }
  std::optional<int> cloudGetIntegerForKey(std::string_view, int) override { return {}; }
  std::optional<float> cloudGetFloatForKey(std::string_view, float) override { return {}; }
  std::optional<double> cloudGetDoubleForKey(std::string_view, double) override { return {}; }
  std::optional<std::string> cloudGetStringForKey(std::string_view, std::string_view) override { return {}; }
  bool submitScore(std::string_view, int) override { return false; }
  bool updateAchievement(std::string_view, float) override { return false; }
  bool showLeaderboard(std::string_view) override { return false; }
  bool showAchievements() override { return false; }
};

}  // namespace host
