// The JNI adapter in a real Java virtual machine: the game's host calls reach the Java host
// classes by name and signature, the natives they call back reach the game on its main thread
// only, texts cross as UTF-8 both ways, and nothing leaks a local reference.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainQueue.h"
#include "host/Host.h"
#include "host/Log.h"
#include "host/NativeNames.h"
#include "host/jni/JniHost.h"
#include "host/jni/JniStrings.h"

// Checks both directions of the boundary against one Java virtual machine started inside the test
// process. Calls on host::Host go out to Java classes that note what they received, and
// TakeHostCalls fetches those notes. Natives called from Java wait on the main queue and arrive in
// the fixture's Recorder once it is drained. What the VM prints is gathered as well, and TearDown
// fails the test if there is any. The VM, its notes and the method lookups outlive a single test,
// so SetUp empties the notes and the output first. This export is declared here so that a test can
// call it directly from C++.
extern "C" JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnLogin(JNIEnv*, jclass,
                                                                                          jboolean);

namespace {

using host::jni::JniHost;

// The VM may print from threads of its own, so the hook and TakeOutput both hold this lock.
std::mutex g_outputMutex;
std::string g_output;  // what the VM printed (warnings of -Xcheck:jni among it)

// Stands in for vfprintf inside the VM. A message longer than 2047 characters is cut there, yet n
// is still its full length, which is what vfprintf would have returned.
jint JNICALL CaptureOutput(FILE*, const char* format, va_list args) {
  char buffer[2048];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(g_outputMutex);
  g_output.append(buffer);
  return n;
}

std::string TakeOutput() {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  // Taking and emptying happen under one lock, so a line printed meanwhile is neither lost nor
  // returned twice.
  return std::exchange(g_output, std::string());
}

// One VM for the program: a process cannot create a second one.
JNIEnv* Env() {
  // Runs once, on first use. A failed start leaves null here for good, and each later call returns
  // that null. The JNIEnv is valid only on the thread that created the VM, so Env() belongs to the
  // thread that runs the tests.
  static JNIEnv* env = [] {
    // The options hold a bare pointer into this string, so it has to live until JNI_CreateJavaVM
    // has returned.
    std::string classPath = std::string("-Djava.class.path=") + GUSHMORE_JNI_CLASSPATH;
    // With -Xcheck:jni the VM reports wrong use of JNI as printed text, and the vfprintf entry
    // sends that text to CaptureOutput; together they turn such misuse into a test failure. -Xrs
    // makes the VM use fewer signals of the process it shares with the tests.
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
    };
    // Zeroed, so ignoreUnrecognized is false and an option the VM does not know makes the start
    // fail instead of being dropped.
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    // The cast gives both returns the type JNIEnv*, which the lambda needs to deduce its result.
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK)
      return static_cast<JNIEnv*>(nullptr);
    // The adapter gets its VM here. SetUp calls Env() before InstallJniHost, so the VM is known
    // before the first host call of a test.
    host::jni::SetJavaVM(vm);
    return e;
  }();
  return env;
}

// Calls a static method of a test class that takes nothing; a Java exception fails the test.
void CallJava(const char* javaClass, const char* method, const char* signature = "()V") {
  // A failed ASSERT in this helper leaves only the helper; the calling test runs on with the
  // failure recorded.
  JNIEnv* env = Env();
  jclass c = env->FindClass(javaClass);
  ASSERT_NE(c, nullptr) << javaClass;
  jmethodID id = env->GetStaticMethodID(c, method, signature);
  ASSERT_NE(id, nullptr) << method;
  env->CallStaticVoidMethod(c, id);
  // Most JNI calls are forbidden while an exception is pending, so it is cleared before anything
  // else. ADD_FAILURE does not return, so the class reference below is still given back.
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << method << " threw";
  }
  // The test thread is not inside a Java call, so no return to Java frees its local references;
  // they would pile up from test to test.
  env->DeleteLocalRef(c);
}

// For a static method with one int and no result. The signature is fixed, so a method with other
// parameters is not found.
void CallJavaInt(const char* javaClass, const char* method, int value) {
  JNIEnv* env = Env();
  jclass c = env->FindClass(javaClass);
  jmethodID id = env->GetStaticMethodID(c, method, "(I)V");
  env->CallStaticVoidMethod(c, id, static_cast<jint>(value));
  ASSERT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(c);
}

// The lines the Java host classes recorded since the last call.
std::vector<std::string> TakeHostCalls() {
  // Java hands over all its notes as one string with a line for each call, which is split again
  // below.
  JNIEnv* env = Env();
  jclass c = env->FindClass("com/zelbrook/android/HostCalls");
  jmethodID take = env->GetStaticMethodID(c, "take", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(c, take));
  if (env->ExceptionCheck()) env->ExceptionClear();
  std::string all = host::jni::ToUtf8(env, text);
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(c);
  std::vector<std::string> lines;
  std::istringstream in(all);
  // An empty text gives an empty list, and a newline at the very end adds no empty entry. A noted
  // text with a newline inside would become two entries.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The game's side of the natives: what arrived, and on which thread.
class Recorder : public host::AdNativeSink, public host::SocialNativeSink {
 public:
  // The two lists run side by side: threads[i] is the thread on which calls[i] arrived. Clear them
  // together.
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;

  // Texts are joined without quotes, so an empty one shows as nothing: a hide with no ad name
  // reads "onAdHide(Vungle,)".
  void onAdShow(const std::string& p, const std::string& a) override { Add("onAdShow(" + p + "," + a + ")"); }
  void onAdHide(const std::string& p, const std::string& a) override { Add("onAdHide(" + p + "," + a + ")"); }
  void onVideoAdCompleted(bool skipped) override { Add("onVideoAdCompleted(" + B(skipped) + ")"); }
  void onVungleInitialized() override { Add("onVungleInitialized()"); }
  void onVungleAdCompleted(bool skipped, const std::string& p) override {
    Add("onVungleAdCompleted(" + B(skipped) + "," + p + ")");
  }
  void onAdLoaded(const std::string& p, const std::string& a) override {
    Add("onAdLoaded(" + p + "," + a + ")");
  }
  void onAdLoadFailed(const std::string& p, const std::string& a) override {
    Add("onAdLoadFailed(" + p + "," + a + ")");
  }
  void onLogin(bool ok) override { Add("onLogin(" + B(ok) + ")"); }
  void onFetchMeDetails(bool ok) override { Add("onFetchMeDetails(" + B(ok) + ")"); }
  void onFetchFriendsDetails(bool ok) override { Add("onFetchFriendsDetails(" + B(ok) + ")"); }
  void onFetchPendingGameRequest(const std::string& r, const std::string& m, const std::string& t,
                                 const std::string& s) override {
    Add("onFetchPendingGameRequest(" + r + "," + m + "," + t + "," + s + ")");
  }
  void onFetchPendingGameRequests(bool ok) override { Add("onFetchPendingGameRequests(" + B(ok) + ")"); }
  void onDeletePendingGameRequest(bool ok, const std::string& r) override {
    Add("onDeletePendingGameRequest(" + B(ok) + "," + r + ")");
  }
  // The ids may hold commas themselves: code 1 with the ids "1,,2," reads
  // "onGameRequestResult(1,1,,2,)".
  void onGameRequestResult(int code, const std::string& ids) override {
    Add("onGameRequestResult(" + std::to_string(code) + "," + ids + ")");
  }
  void onShareResult(bool ok, const std::string& m) override {
    Add("onShareResult(" + B(ok) + "," + m + ")");
  }

 private:
  static std::string B(bool b) { return b ? "true" : "false"; }
  // Notes the thread that delivers the call, not the Java thread that made it. The lists have no
  // lock, which relies on the adapter delivering on the main thread alone.
  void Add(std::string call) {
    calls.push_back(std::move(call));
    threads.push_back(std::this_thread::get_id());
  }
};

// Every kind of host call once: text arguments and answers, numbers, the missing ones.
void EveryHostCall(host::Host& h) {
  // The answers are dropped, since the caller only asks afterwards which methods were looked up. A
  // new host call has to be added here too, or its lookup goes unproved.
  h.utilities().isTablet();
  h.utilities().getAppPackageName();
  h.utilities().getAppVersionString();
  h.utilities().getAppBuildString();
  h.utilities().generateUUID();
  h.utilities().sendEmail({"r", "s", "b"});
  h.utilities().quitApp();
  h.utilities().getTimeIntervalFromDateInLocalTime("d", "f");
  h.utilities().getTimeIntervalBetweenDates("a", "b");
  h.utilities().timeToDate(1);
  h.ads().initTappx("k");
  h.ads().cacheTappxAd();
  h.ads().canShowTappxAd();
  h.ads().showTappxAd();
  h.ads().initVungle("a", "b", "c");
  h.ads().cacheVungleAd("p");
  h.ads().canShowVungleAd("p");
  h.ads().showVungleAd("p");
  h.ads().initAmazon("k", true, false);
  h.ads().cacheAmazonAd("BannerAd");
  h.ads().canShowAmazonAd("BannerAd");
  h.ads().showAmazonAd("BannerAd");
  h.social().init();
  h.social().isLoggedIn();
  h.social().logIn();
  h.social().logOut();
  h.social().getMeUserId();
  h.social().fetchMeDetails("id");
  h.social().getMeDetails();
  h.social().fetchFriendsDetails("id");
  h.social().getFetchedFriendsCount();
  h.social().getFetchedFriendDetails(0);
  h.social().fetchPendingGameRequests();
  h.social().deletePendingGameRequest("r");
  h.social().appEvent("e");
  h.social().gameRequest("m", "t", "", false);
  h.social().gameRequestActionSend("m", "t", "o", true);
  // Spelled as a string_view on purpose: a plain "to" is a pointer, which converts to bool by a
  // built-in conversion and would pick the overload above.
  h.social().gameRequestActionSend("m", "t", "o", std::string_view("to"));
  h.social().gameRequestActionAskFor("m", "t", "o", true);
  h.gameCircle().isInitialized();
  h.gameCircle().isSignedIn();
  h.gameCircle().signIn();
  h.gameCircle().cloudSyncData();
  h.gameCircle().cloudSetBoolForKey("k", true);
  h.gameCircle().cloudSetIntegerForKey("k", 1);
  h.gameCircle().cloudSetFloatForKey("k", 1);
  h.gameCircle().cloudSetDoubleForKey("k", 1);
  h.gameCircle().cloudSetStringForKey("k", "v");
  h.gameCircle().cloudGetBoolForKey("k", false);
  h.gameCircle().cloudGetIntegerForKey("k", 0);
  h.gameCircle().cloudGetFloatForKey("k", 0);
  h.gameCircle().cloudGetDoubleForKey("k", 0);
  h.gameCircle().cloudGetStringForKey("k", "");
  h.gameCircle().submitScore("cashboard", 1);
  h.gameCircle().updateAchievement("a", 1);
  h.gameCircle().showLeaderboard("");
  h.gameCircle().showAchievements();
}

class JniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the steps below need the VM. On failure gtest skips the test body but
    // still runs TearDown, which therefore does without Env().
    ASSERT_NE(Env(), nullptr) << "the Java virtual machine did not start";
    // Discarded rather than drained, so that a native left over from earlier is not delivered at
    // all, least of all to this test's recorder.
    engine::MainQueue::shared().discard();
    host::jni::InstallJniHost();
    // One recorder serves as both sinks, so ad and social callbacks land in a single list in the
    // order they arrived.
    host::Host::instance().setAdSink(&recorder_);
    host::Host::instance().setSocialSink(&recorder_);
    // Java's notes outlive a test and would otherwise show up in this one's. The output is emptied
    // last, so that what the VM printed while starting is not held against the test.
    TakeHostCalls();
    TakeOutput();
  }
  void TearDown() override {
    // Calls still queued must not run later, when recorder_ no longer exists.
    engine::MainQueue::shared().discard();
    host::install(nullptr, nullptr, nullptr);
    const std::string said = TakeOutput();
    // Only the first 600 characters are shown, to keep the failure readable. Cutting cannot hide a
    // complaint, since a text that is not empty stays so.
    EXPECT_EQ(said.substr(0, 600), "") << "the VM complained";
  }
  host::Host& host() { return host::Host::instance(); }
  Recorder recorder_;
};

TEST_F(JniTest, EveryHostCallReachesItsJavaMethodWithItsArguments) {
  host::Host& h = host();
  EXPECT_EQ(h.utilities().isTablet(), true);
  EXPECT_EQ(h.utilities().getAppPackageName(), "com.zelbrook.gushmore.amazon");
  // A null from Java counts as an answer, the empty string. A method that is missing or throws
  // gives nullopt instead, as the next test shows.
  EXPECT_EQ(h.utilities().getAppVersionString(), "");  // a null string
  EXPECT_EQ(h.utilities().getAppBuildString(), "42");
  EXPECT_TRUE(h.utilities().sendEmail({"help@example.com", "Gushmore", ""}));
  EXPECT_TRUE(h.utilities().quitApp());
  EXPECT_EQ(h.utilities().getTimeIntervalFromDateInLocalTime("d", "f"), 1.5);
  // The Java method is spelled getGetTimeIntervalBetweenDates, as the expected list has it; the
  // lookup goes by that name.
  EXPECT_EQ(h.utilities().getTimeIntervalBetweenDates("a", "b"), -2.25);
  EXPECT_EQ(h.utilities().timeToDate(3.5), "1970-01-01");

  EXPECT_TRUE(h.ads().initTappx("key"));
  EXPECT_TRUE(h.ads().cacheTappxAd());
  EXPECT_EQ(h.ads().canShowTappxAd(), false);
  EXPECT_TRUE(h.ads().showTappxAd());
  EXPECT_TRUE(h.ads().initVungle("app", "DEFAULT-1", "INTERSTITIAL-2"));
  EXPECT_TRUE(h.ads().cacheVungleAd("DEFAULT-1"));
  EXPECT_EQ(h.ads().canShowVungleAd("DEFAULT-1"), true);
  EXPECT_TRUE(h.ads().showVungleAd("DEFAULT-1"));
  EXPECT_TRUE(h.ads().cacheAmazonAd("BannerAd"));
  EXPECT_EQ(h.ads().canShowAmazonAd("BannerAd"), true);
  EXPECT_TRUE(h.ads().showAmazonAd("BannerAd"));

  EXPECT_TRUE(h.social().init());
  EXPECT_EQ(h.social().isLoggedIn(), true);
  EXPECT_TRUE(h.social().logIn());
  EXPECT_TRUE(h.social().logOut());
  EXPECT_EQ(h.social().getMeUserId(), "100000000000001");
  EXPECT_TRUE(h.social().fetchMeDetails("id,name"));
  // The test class hands back the text that fetchMeDetails was given. TextsCrossAsUtf8BothWays
  // builds on this echo.
  EXPECT_EQ(h.social().getMeDetails(), "id,name");
  EXPECT_TRUE(h.social().fetchFriendsDetails("id"));
  EXPECT_EQ(h.social().getFetchedFriendsCount(), 2);
  EXPECT_EQ(h.social().getFetchedFriendDetails(0), "id=7,name=Ann");
  EXPECT_EQ(h.social().getFetchedFriendDetails(1), "");
  EXPECT_TRUE(h.social().fetchPendingGameRequests());
  EXPECT_TRUE(h.social().deletePendingGameRequest("r1"));
  EXPECT_TRUE(h.social().appEvent("gift_send"));
  EXPECT_TRUE(h.social().gameRequest("m", "t", "", true));
  EXPECT_TRUE(h.social().gameRequestActionSend("m", "t", "460357284615023", false));
  EXPECT_TRUE(h.social().gameRequestActionSend("m", "t", "460357284615023", std::string_view("200")));
  EXPECT_TRUE(h.social().gameRequestActionAskFor("m", "t", "460357284615023", true));

  EXPECT_EQ(h.gameCircle().isInitialized(), true);
  EXPECT_EQ(h.gameCircle().isSignedIn(), false);
  EXPECT_TRUE(h.gameCircle().signIn());
  EXPECT_TRUE(h.gameCircle().cloudSetBoolForKey("b", true));
  EXPECT_TRUE(h.gameCircle().cloudSetIntegerForKey("i", -7));
  EXPECT_TRUE(h.gameCircle().cloudSetFloatForKey("f", 0.5f));
  // 1e300 is far beyond the range of a float, so a value narrowed on the way would not come back
  // equal.
  EXPECT_TRUE(h.gameCircle().cloudSetDoubleForKey("d", 1e300));
  EXPECT_TRUE(h.gameCircle().cloudSetStringForKey("s", "x"));
  EXPECT_TRUE(h.gameCircle().cloudSyncData());
  // The fallback differs from the stored value, here false against true and below 0 against -7, so
  // a right answer can only come from Java.
  EXPECT_EQ(h.gameCircle().cloudGetBoolForKey("b", false), true);
  EXPECT_EQ(h.gameCircle().cloudGetIntegerForKey("i", 0), -7);
  EXPECT_EQ(h.gameCircle().cloudGetFloatForKey("f", 0), 0.5f);
  EXPECT_EQ(h.gameCircle().cloudGetDoubleForKey("d", 0), 1e300);
  // The method exists but the key does not, so the fallback 9 goes to Java and comes back as the
  // answer.
  EXPECT_EQ(h.gameCircle().cloudGetIntegerForKey("absent", 9), 9);
  EXPECT_TRUE(h.gameCircle().submitScore("cashboard", 1234));
  EXPECT_TRUE(h.gameCircle().updateAchievement("Cash100", 37.5f));
  EXPECT_TRUE(h.gameCircle().showLeaderboard(""));

  // Each text is noted with its length after a '#', so "key" reads "key#3" and an empty text "#0";
  // this tells an empty text from one that holds only spaces. Numbers are in Java's notation, such
  // as 1.0E300. The entries follow the order of the calls above.
  const std::vector<std::string> expected = {
      "isTablet()",
      "getAppPackageName()",
      "getAppVersionString()",
      "getAppBuildString()",
      "sendEmail(Gushmore#8,#0,help@example.com#16)",
      "quitApp()",
      "getTimeIntervalFromDateInLocalTime(d#1,f#1)",
      "getGetTimeIntervalBetweenDates(a#1,b#1)",
      "timeToDate(3.5)",
      "initTappx(key#3)",
      "cacheTappxAd()",
      "canShowTappxAd()",
      "showTappxAd()",
      "initVungle(app#3,DEFAULT-1#9,INTERSTITIAL-2#14)",
      "cacheVungleAd(DEFAULT-1#9)",
      "canShowVungleAd(DEFAULT-1#9)",
      "showVungleAd(DEFAULT-1#9)",
      "cacheAmazonAd(BannerAd#8)",
      "canShowAmazonAd(BannerAd#8)",
      "showAmazonAd(BannerAd#8)",
      "init()",
      "isLoggedIn()",
      "logIn()",
      "logOut()",
      "getMeUserId()",
      "fetchMeDetails(id,name#7)",
      "getMeDetails()",
      "fetchFriendsDetails(id#2)",
      "getFetchedFriendsCount()",
      "getFetchedFriendDetails(0)",
      "getFetchedFriendDetails(1)",
      "fetchPendingGameRequests()",
      "deletePendingGameRequest(r1#2)",
      "appEvent(gift_send#9)",
      "gameRequest(m#1,t#1,#0,true)",
      "gameRequestActionSend(m#1,t#1,460357284615023#15,false)",
      "gameRequestActionSend(m#1,t#1,460357284615023#15,200#3)",
      "gameRequestActionAskFor(m#1,t#1,460357284615023#15,true)",
      "isInitialized()",
      "isSignedIn()",
      "signIn()",
      "cloudSetBoolForKey(b#1,true)",
      "cloudSetIntegerForKey(i#1,-7)",
      "cloudSetFloatForKey(f#1,0.5)",
      "cloudSetDoubleForKey(d#1,1.0E300)",
      "cloudSetStringForKey(s#1,x#1)",
      "cloudSyncData()",
      "cloudGetBoolForKey(b#1,false)",
      "cloudGetIntegerForKey(i#1,0)",
      "cloudGetFloatForKey(f#1,0.0)",
      "cloudGetDoubleForKey(d#1,0.0)",
      "cloudGetIntegerForKey(absent#6,9)",
      "submitScore(cashboard#9,1234)",
      "updateAchievement(Cash100#7,37.5)",
      "showLeaderboard(#0)",
  };
  // Whole lists are compared, so an extra, missing or reordered call fails as well as a wrong
  // argument.
  EXPECT_EQ(TakeHostCalls(), expected);
}

TEST_F(JniTest, AMissingMethodOrClassOrAThrowingMethodAnswersMissing) {
  host::Host& h = host();
  EXPECT_FALSE(h.ads().initAmazon("key", true, true));
  // The caller's "def" is not filled in when the method is missing; the answer is nullopt, and the
  // fallback is left to whoever asked.
  EXPECT_EQ(h.gameCircle().cloudGetStringForKey("s", "def"), std::nullopt);
  EXPECT_FALSE(h.gameCircle().showAchievements());
  EXPECT_EQ(h.utilities().generateUUID(), std::nullopt);  // it throws
  // A signature the class does not have is as missing as a name it does not have.
  JniHost::Method wrong = JniHost::shared().find(Env(), host::kFacebookManagerClass, "isLoggedIn", "()I");
  // The class is found here and only the method is not, while in the next lookup the class itself
  // is missing.
  EXPECT_EQ(wrong.id, nullptr);
  JniHost::Method noClass = JniHost::shared().find(Env(), "com/zelbrook/android/Nowhere", "x", "()V");
  EXPECT_EQ(noClass.javaClass, nullptr);
  // The host is still there for the next call.
  EXPECT_EQ(h.social().isLoggedIn(), true);
  // The calls to missing methods leave no note, and find only looks up without calling.
  // generateUUID is noted because its Java method did run before it threw.
  EXPECT_EQ(TakeHostCalls(), (std::vector<std::string>{"generateUUID()", "isLoggedIn()"}));
  // An exception left pending would spoil the next JNI call on this thread, so the adapter has to
  // clear what it meets.
  EXPECT_FALSE(Env()->ExceptionCheck());
}

TEST_F(JniTest, EveryHostMethodOfTheBoundaryIsLookedUpBySignature) {
  // After the calls of the tests above (in any order, the cache is per process), plus this one's.
  host::Host& h = host();
  // The argument test leaves out these four because they are missing or throw. What counts below
  // is that a method was looked up, whatever it answered.
  h.utilities().generateUUID();
  h.ads().initAmazon("k", false, false);
  h.gameCircle().cloudGetStringForKey("k", "");
  h.gameCircle().showAchievements();
  JniHost& jni = JniHost::shared();
  // Every method once more, so the check does not depend on the order the tests ran in.
  EveryHostCall(h);
  // The key is class, name and signature together, so an adapter that asks for another signature
  // than the table lists fails here even if the name is right.
  for (const host::HostMethod& m : host::kHostMethods) {
    EXPECT_TRUE(jni.hasLookedUp(m.javaClass, m.name, m.signature))
        << m.javaClass << "." << m.name << m.signature;
  }
  TakeHostCalls();
}

TEST_F(JniTest, NativesReachTheGameOnlyAtTheMainThreadsNextDrainFromAnyJavaThread) {
  // In the order in which the Java side makes the calls. The request's message holds a two-byte
  // and a four-byte character, and its third text is empty.
  const std::vector<std::string> expected = {
      "onAdShow(Vungle,VideoAd)",
      "onAdHide(Vungle,)",
      "onVideoAdCompleted(true)",
      "onVungleInitialized()",
      "onVungleAdCompleted(false,DEFAULT-1)",
      "onAdLoaded(Tappx,InterstitialAd)",
      "onAdLoadFailed(Amazon,BannerAd)",
      "onLogin(true)",
      "onFetchMeDetails(false)",
      "onFetchFriendsDetails(true)",
      "onFetchPendingGameRequest(r1,Gift f\xC3\xBCr dich \xF0\x9F\x8E\x81,,200)",
      "onFetchPendingGameRequests(true)",
      "onDeletePendingGameRequest(false,r1)",
      "onGameRequestResult(1,1,,2,)",
      "onShareResult(false,FB Dialog share need fb app)",
  };
  // Ties the list to the table of exports: a native added there fails here until this list covers
  // it.
  ASSERT_EQ(std::size(host::kNativeExports), expected.size());
  // The second entry makes the same calls from another Java thread, and the outcome must not
  // differ.
  for (const char* entry : {"answerAll", "answerAllFromSecondThread"}) {
    SCOPED_TRACE(entry);
    // Both rounds share one recorder, so the first round's calls have to go before the second is
    // compared.
    recorder_.calls.clear();
    recorder_.threads.clear();
    CallJava("com/zelbrook/android/HostCalls", entry);
    // Nothing has reached the game yet: every call waits on the main queue.
    EXPECT_TRUE(recorder_.calls.empty());
    // One queued task for each native, none merged or dropped.
    EXPECT_EQ(engine::MainQueue::shared().pending(), expected.size());
    engine::MainQueue::shared().drain();
    EXPECT_EQ(recorder_.calls, expected);
    // The recorder runs inside the drain, so even calls made on the second Java thread must show
    // this thread's id.
    for (std::thread::id t : recorder_.threads) EXPECT_EQ(t, std::this_thread::get_id());
  }
}

TEST_F(JniTest, AJavaBooleanCountsAsTrueWhenNotZero) {
  // A jboolean is an unsigned byte, and calling the export from C++ lets the test pass 2.
  // Comparing with JNI_TRUE, which is 1, would take that for false.
  Java_com_zelbrook_android_FacebookManager_nativeOnLogin(Env(), nullptr, 2);
  Java_com_zelbrook_android_FacebookManager_nativeOnLogin(Env(), nullptr, 0);
  engine::MainQueue::shared().drain();
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"onLogin(true)", "onLogin(false)"}));
}

TEST_F(JniTest, TextsCrossAsUtf8BothWays) {
  // back differs from sent only where sent is not valid UTF-8. codePoints is the length Java notes
  // after the '#', counted in characters: "gift", a space, the emoji and "!" make 7, though they
  // are 10 bytes in UTF-8 and 8 units in a Java string.
  struct Case {
    std::string sent;
    std::string back;
    int codePoints;
  };
  // The inner NUL needs the explicit length 3, as a string built from the bare literal would end
  // after "a". In the fifth case each bad byte becomes one U+FFFD, so 4 + 2 + 4 characters make
  // 10. The encoded surrogate gives one for each of its three bytes, and with the 10 characters
  // after it that makes 13.
  const Case cases[] = {
      {"plain", "plain", 5},
      {"Zo\xC3\xAB \xE6\xB2\xB9", "Zo\xC3\xAB \xE6\xB2\xB9", 5},     // two- and three-byte
      {"gift \xF0\x9F\x8E\x81!", "gift \xF0\x9F\x8E\x81!", 7},       // outside the BMP
      {std::string("a\0b", 3), std::string("a\0b", 3), 3},           // an inner NUL
      {"bad \xFF\xC3 end", "bad \xEF\xBF\xBD\xEF\xBF\xBD end", 10},  // not UTF-8
      {"\xED\xA0\x80 surrogate", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD surrogate", 13},  // encoded surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    // One text makes the whole trip: out with this call and back with the next. Java's own note is
    // checked as well, because two opposite conversion errors could cancel out in the round trip.
    ASSERT_TRUE(host().social().fetchMeDetails(c.sent));
    EXPECT_EQ(host().social().getMeDetails(), c.back);
    std::vector<std::string> calls = TakeHostCalls();
    // Fatal, because calls[0] below must exist.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "fetchMeDetails(" + c.back + "#" + std::to_string(c.codePoints) + ")");
  }
}

TEST_F(JniTest, TenThousandHostCallsLeaveNoLocalReference) {
  host::setTraceSink([](std::string_view) {});  // ten thousand "threw" lines
  // callHostTimes is itself a native, the function at the end of the file. Going through Java
  // gives all its rounds a single native frame, whose local references are freed only when it
  // returns.
  CallJavaInt("com/zelbrook/android/HostCalls", "callHostTimes", 10000);
  host::setTraceSink(nullptr);
  TakeHostCalls();
  // -Xcheck:jni reports live local references beyond the frame's capacity; TearDown checks that
  // the VM said nothing.
}

}  // namespace

// The Java side runs this inside one native frame: each host call must give back every local
// reference it made, or the frame's live references grow past its capacity.
extern "C" JNIEXPORT void JNICALL Java_com_zelbrook_android_HostCalls_callHostTimes(JNIEnv*, jclass, jint n) {
  // Each round makes six host calls, so 10000 rounds make 60,000. They cover texts going out and
  // coming back, several texts in one call, and the early ways out: a missing method, a thrown
  // exception and a null answer. A reference forgotten on just one of these paths would add up
  // with each round.
  host::Host& h = host::Host::instance();
  for (jint i = 0; i < n; ++i) {
    h.social().fetchMeDetails("name=Zo\xC3\xAB \xF0\x9F\x8E\x81");
    h.social().getMeDetails();
    h.social().gameRequestActionSend("m", "t", "o", std::string_view("to"));
    h.gameCircle().cloudGetStringForKey("k", "d");  // missing
    h.utilities().generateUUID();                   // throws
    h.utilities().getAppVersionString();            // null
  }
}
