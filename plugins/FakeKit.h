/*
 * Puts eight fake services into one object that is itself their call log, so calls to different
 * services land in a single ordered record. A test gives parts() to Kit, lets the game run against
 * the plug-in interfaces, then reads the log or sends events back. The services hold no behaviour
 * beyond their listener pointer, so what the game sees depends on the script and on the events the
 * test fires.
 */
#pragma once
// A scriptable plug-in kit for tests: every service records its calls (class names "AdMob",
// "AdColony", "Chartboost", "UnityAds", "GameServices", "Share", "Review", "Push") into one shared
// CallLog, queries answer what was scripted (else false or 0; "Chartboost.isAvailable" and so on
// pick one service), a method marked missing does nothing and answers false or 0, and the test
// fires any listener callback itself, synchronously, through the listener the game registered.
#include <string>

#include "host/CallLog.h"
#include "plugins/Kit.h"

namespace plugins {

// Unlike DesktopAdMob, which has empty bodies for cache, show and hide, this one records them, so
// tests can check banner and interstitial calls.
class FakeAdMob : public AdMob {
 public:
  explicit FakeAdMob(host::CallLog& log) : log_(log) {}
  void setGDPR(bool consent) override;
  void init() override;
  void setListener(AdMobListener* listener) override;
  void cache(const std::string& name) override;
  void show(const std::string& name) override;
  void hide(const std::string& name) override;
  bool isAvailable(const std::string& name) override;
  int getCurrBannerHeightInPixel(const std::string& name) override;
  // Null until the game's setListener call has been recorded and accepted. Tests use it for events
  // that have no emit method.
  AdMobListener* listener() const { return listener_; }

 private:
  // Borrowed from the owner, which must outlive the service.
  host::CallLog& log_;
  AdMobListener* listener_ = nullptr;
};

class FakeAdColony : public AdColony {
 public:
  explicit FakeAdColony(host::CallLog& log) : log_(log) {}
  void init() override;
  void setListener(AdColonyListener* listener) override;
  // An unscripted status is 0, the same as DesktopAdColony gives.
  int getStatus(const std::string& name) override;
  void show(const std::string& name) override;
  // The only way to send AdColony events, as FakeKit has no emit method for them.
  AdColonyListener* listener() const { return listener_; }

 private:
  host::CallLog& log_;
  AdColonyListener* listener_ = nullptr;
};

// Keeps no set of loaded videos: cache does not make isAvailable true, and show neither asks
// onChartboostShouldDisplay nor uses anything up.
class FakeChartboost : public Chartboost {
 public:
  explicit FakeChartboost(host::CallLog& log) : log_(log) {}
  void init(const std::optional<std::string>& configuration) override;
  void setListener(ChartboostListener* listener) override;
  void setAutoCacheAds(bool on) override;
  void cache(const std::string& name) override;
  void show(const std::string& name) override;
  bool isAvailable(const std::string& name) override;
  ChartboostListener* listener() const { return listener_; }

 private:
  host::CallLog& log_;
  ChartboostListener* listener_ = nullptr;
};

// Has no load timer or ready flag. A test scripts isReady and emits the ready event separately, so
// it can also make the two disagree.
class FakeUnityAds : public UnityAds {
 public:
  explicit FakeUnityAds(host::CallLog& log) : log_(log) {}
  void init() override;
  void setListener(UnityAdsListener* listener) override;
  bool isReady(const std::string& placement) override;
  void show(const std::string& placement) override;
  UnityAdsListener* listener() const { return listener_; }

 private:
  host::CallLog& log_;
  UnityAdsListener* listener_ = nullptr;
};

// Stores no scores, steps or saves, and reads no file, so tests do not affect each other through
// kept data.
class FakeGameServices : public GameServices {
 public:
  explicit FakeGameServices(host::CallLog& log) : log_(log) {}
  void init() override;
  void setListener(GameServicesListener* listener) override;
  void signIn(bool showDialogs) override;
  // Answered from the script, independent of signIn.
  bool isSignedIn() override;
  void submitScore(const std::string& board, int score) override;
  void incrementAchievement(const std::string& name, int steps) override;
  void unlockAchievement(const std::string& name) override;
  void showAllLeaderboards() override;
  void showLeaderboard(const std::string& name) override;
  void showAchievements() override;
  // Recorded with the record's bytes as a string argument.
  void saveGame(const std::string& name, const std::vector<uint8_t>& data) override;
  void loadGameNames() override;
  void loadGame(const std::string& name) override;
  GameServicesListener* listener() const { return listener_; }

 private:
  host::CallLog& log_;
  GameServicesListener* listener_ = nullptr;
};

// Has no queue of answers like DesktopShare: a share stays unanswered until the test calls
// emitShareState.
class FakeShare : public Share {
 public:
  explicit FakeShare(host::CallLog& log) : log_(log) {}
  void init() override;
  void setListener(ShareListener* listener) override;
  // Recorded as text, title, image path, link, platform.
  void share(const ShareRecord& record) override;
  ShareListener* listener() const { return listener_; }

 private:
  host::CallLog& log_;
  ShareListener* listener_ = nullptr;
};

// Keeps no listener, since nothing is reported back for its calls.
class FakeReview : public Review {
 public:
  explicit FakeReview(host::CallLog& log) : log_(log) {}
  void init() override;
  void rate() override;
  void significantEvent() override;

 private:
  host::CallLog& log_;
};

// Lets a test deliver notifications through listener(), which DesktopPush never does.
class FakePush : public Push {
 public:
  explicit FakePush(host::CallLog& log) : log_(log) {}
  void init() override;
  void setListener(PushListener* listener) override;
  PushListener* listener() const { return listener_; }

 private:
  host::CallLog& log_;
  PushListener* listener_ = nullptr;
};

// Derives from CallLog so that a test can script, mark methods missing and read calls on the kit
// itself.
class FakeKit : public host::CallLog {
 public:
  // Gives pointers to the members below, so the kit has to stay alive while it is installed.
  KitParts parts();

  // A few common events; anything else goes through the service's listener().
  void emitUnityAdsReady(const std::string& placement);
  void emitUnityAdsStart(const std::string& placement);
  // finishState decides what the game sees as the outcome: kUnityAdsCompleted for a watched video,
  // kUnityAdsSkipped for a skipped one.
  void emitUnityAdsFinish(const std::string& placement, int finishState);
  void emitAdMobPresent(const std::string& name);
  void emitAdMobDismiss(const std::string& name);
  void emitChartboostCached(const std::string& name);
  void emitChartboostReward(const std::string& name, int reward);
  void emitShareState(const ShareResponse& response);

  // The CallLog base is built before the members and destroyed after them, so the reference each
  // service takes from *this is valid for its whole life.
  FakeAdMob adMob{*this};
  FakeAdColony adColony{*this};
  FakeChartboost chartboost{*this};
  FakeUnityAds unityAds{*this};
  FakeGameServices gameServices{*this};
  FakeShare share{*this};
  FakeReview review{*this};
  FakePush push{*this};
};

}  // namespace plugins
