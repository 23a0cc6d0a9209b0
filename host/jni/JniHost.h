#pragma once
// The host application as it is on Android: every host method is a static method of one of the
// host's Java classes, looked up by class path, name and JNI signature once (the answer, found or
// missing, is kept): all of them when the library is loaded (lookUpAll, from JNI_OnLoad, where the
// class loader is the one of the class that loaded the library), any other at its first call. A
// class or method the host lacks makes the call "missing": actions answer false, queries nullopt.
// A method that throws counts as missing too; the exception is cleared. Every local reference a
// call makes is deleted before it returns.
//
// Calls may come from any thread: a thread the game started itself is attached to the VM at its
// first call and detached when it ends. Classes are looked up through the loader that knew the host
// classes at load time, since a thread the game attached only sees the system class loader.
//
// The natives the host calls back are in JniNatives.cpp; they hand every call to the engine's main
// queue, so the game hears the host on its own thread only.
#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "host/Host.h"

namespace host::jni {

// The virtual machine the adapter talks to: the one that loaded the library (JNI_OnLoad), or the
// one a launcher created.
void SetJavaVM(JavaVM* vm);
JavaVM* GetJavaVM();

class JniHost final : public Utilities, public Ads, public Social, public GameCircle {
 public:
  static JniHost& shared();
  Bridge bridge() { return Bridge{this, this, this, this}; }
  // Forgets the looked-up classes and methods (their global references are deleted).
  void forget();
  // Looks up every host method of the boundary (and keeps the class loader of the host classes).
  void lookUpAll(JNIEnv* env);

  // --- com/zelbrook/android/Utilities ---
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

  // --- com/zelbrook/android/AdManager ---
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

  // --- com/zelbrook/android/FacebookManager ---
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

  // --- com/zelbrook/android/GameCircleManager ---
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

  // One static method, looked up once; null class or method when the host lacks it.
  struct Method {
    jclass javaClass = nullptr;  // a global reference, shared by the class's methods
    jmethodID id = nullptr;
  };
  Method find(JNIEnv* env, std::string_view javaClass, std::string_view name, std::string_view signature);
  // Whether a call has looked this method up (found or not).
  bool hasLookedUp(std::string_view javaClass, std::string_view name, std::string_view signature) const;

 private:
  void keepLoaderOf(JNIEnv* env, jclass javaClass);
  jclass classLocked(JNIEnv* env, std::string_view javaClass);
  Method methodLocked(JNIEnv* env, std::string_view javaClass, std::string_view name,
                      std::string_view signature);

  mutable std::mutex mutex_;
  std::map<std::string, jclass, std::less<>> classes_;
  std::map<std::string, Method, std::less<>> methods_;
  jobject loader_ = nullptr;  // a global reference to the host classes' loader, once known
  jmethodID loadClass_ = nullptr;
};

// Installs the JNI host as the game's host application (main thread).
void InstallJniHost();

}  // namespace host::jni
