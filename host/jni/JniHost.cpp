/*
 * Carries the game's calls to static Java methods of the host application through JNI. A wrapper
 * such as sendEmail names a class, a method and a signature, and a typed helper (Action, Bool,
 * Text and so on) hands them to Call, which gets the thread's JNIEnv, finds the method, converts
 * the arguments and makes the call. Lookups go through JniHost's caches of global class references
 * and method ids, guarded by one mutex. SetJavaVM has to come first, since without a VM each call
 * counts as missing; lookUpAll then fills the caches and keeps the class loader for later lookups.
 */
#include "host/jni/JniHost.h"

#include <pthread.h>

#include <initializer_list>
#include <variant>
#include <vector>

#include "host/Log.h"
#include "host/NativeNames.h"
#include "host/jni/JniStrings.h"

namespace host::jni {

namespace {

// Null until SetJavaVM. CurrentEnv reads it without a lock, so it has to be set before other
// threads call the host.
JavaVM* g_vm = nullptr;

using Arg = std::variant<bool, int, float, double, std::string_view>;
// Picks the JNI call, and has to agree with the type that ends the signature: Void with V, Boolean
// with Z, Int with I, Float with F, Double with D. The code does not compare the two.
enum class Returns { Void, Boolean, Int, Float, Double, String };

struct Answer {
  bool made = false;  // the method exists and returned normally
  // A union: only the field that matches Returns is filled, and a String answer goes into text
  // instead.
  jvalue value{};
  std::string text;
};

// A thread the game started itself is attached at its first host call and detached when it ends
// (not after each call: attaching makes a new Java thread object every time).
class ThreadAttachment {
 public:
  // Runs at the end of the thread, because CurrentEnv keeps the object thread_local. vm_ is set
  // only after a successful attach, so a failed one detaches nothing.
  ~ThreadAttachment() {
    if (vm_) vm_->DetachCurrentThread();
  }
  JNIEnv* attach(JavaVM* vm) {
    // A Linux thread name takes at most 16 bytes with its terminator, so it fits.
    char name[32] = "gushmore";
    pthread_getname_np(pthread_self(), name, sizeof name);
    JavaVMAttachArgs args{JNI_VERSION_1_6, name, nullptr};
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    vm_ = vm;
    return env;
  }

 private:
  JavaVM* vm_ = nullptr;
};

// A JNIEnv is valid only on its own thread, so it is asked for at each call. GetEnv comes first: a
// thread that Java already knows must not be attached, and later detached, by us. Once a game
// thread has been attached below, GetEnv answers for it too. Null without a VM or when attaching
// fails.
JNIEnv* CurrentEnv() {
  if (!g_vm) return nullptr;
  JNIEnv* env = nullptr;
  if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
  thread_local ThreadAttachment attachment;
  return attachment.attach(g_vm);
}

// made stays false, with no difference between the cases, when there is no env, the class or
// method is not found, an argument string cannot be made or the Java method throws. The arguments
// have to follow the signature in order and type: "(Ljava/lang/String;ZZ)V" needs a string_view
// and two bools. The mutex is held only inside find, so Java code that calls back into JniHost
// during the call does not block on it.
Answer Call(std::string_view javaClass, std::string_view name, std::string_view signature, Returns returns,
            std::initializer_list<Arg> args) {
  Answer answer;
  JNIEnv* env = CurrentEnv();
  if (!env) return answer;
  const JniHost::Method method = JniHost::shared().find(env, javaClass, name, signature);
  if (!method.id) return answer;

  std::vector<jvalue> values;
  // Holds the argument strings until Call returns, as the jvalues carry only bare handles. A
  // thread attached from native code has no return to Java that would free such local references.
  std::vector<LocalRef> strings;
  values.reserve(args.size());
  strings.reserve(args.size());
  for (const Arg& arg : args) {
    jvalue v{};
    // A variant holds one alternative, so exactly one of these five tests matches. A float stays a
    // float here: the JNI calls ending in A read the jvalue field as it is, without the promotion
    // to double that variadic arguments get.
    if (const bool* b = std::get_if<bool>(&arg)) v.z = *b ? JNI_TRUE : JNI_FALSE;
    if (const int* i = std::get_if<int>(&arg)) v.i = *i;
    if (const float* f = std::get_if<float>(&arg)) v.f = *f;
    if (const double* d = std::get_if<double>(&arg)) v.d = *d;
    if (const std::string_view* s = std::get_if<std::string_view>(&arg)) {
      jstring text = NewJavaString(env, *s);
      if (!text) {  // out of memory in the VM: the call is not made
        env->ExceptionClear();
        return answer;
      }
      strings.emplace_back(env, text);
      v.l = text;
    }
    values.push_back(v);
  }

  jclass c = method.javaClass;
  jmethodID id = method.id;
  const jvalue* a = values.data();
  switch (returns) {
    case Returns::Void:
      env->CallStaticVoidMethodA(c, id, a);
      break;
    case Returns::Boolean:
      answer.value.z = env->CallStaticBooleanMethodA(c, id, a);
      break;
    case Returns::Int:
      answer.value.i = env->CallStaticIntMethodA(c, id, a);
      break;
    case Returns::Float:
      answer.value.f = env->CallStaticFloatMethodA(c, id, a);
      break;
    case Returns::Double:
      answer.value.d = env->CallStaticDoubleMethodA(c, id, a);
      break;
    case Returns::String: {
      LocalRef result(env, env->CallStaticObjectMethodA(c, id, a));
      // The string may not be read through JNI while an exception is pending, so the check comes
      // before the conversion.
      if (!env->ExceptionCheck()) answer.text = ToUtf8(env, static_cast<jstring>(result.get()));
      break;
    }
  }
  if (env->ExceptionCheck()) {
    // A pending exception would make the thread's next JNI calls invalid. As made stays false, the
    // value stored above, which means nothing after a throw, is not used by the helpers.
    env->ExceptionClear();
    trace(std::string(javaClass) + "." + std::string(name) + " threw; taken as missing");
    return answer;
  }
  answer.made = true;
  return answer;
}

// True means that the method exists and returned without throwing, not that what it started has
// succeeded.
bool Action(std::string_view cls, std::string_view name, std::string_view sig,
            std::initializer_list<Arg> args = {}) {
  return Call(cls, name, sig, Returns::Void, args).made;
}

// The optional itself tests true when the host answered false, so callers have to look at its
// value as well.
std::optional<bool> Bool(std::string_view cls, std::string_view name, std::string_view sig,
                         std::initializer_list<Arg> args = {}) {
  Answer a = Call(cls, name, sig, Returns::Boolean, args);
  return a.made ? std::optional<bool>(a.value.z != JNI_FALSE) : std::nullopt;
}

std::optional<int> Int(std::string_view cls, std::string_view name, std::string_view sig,
                       std::initializer_list<Arg> args = {}) {
  Answer a = Call(cls, name, sig, Returns::Int, args);
  return a.made ? std::optional<int>(a.value.i) : std::nullopt;
}

std::optional<float> Float(std::string_view cls, std::string_view name, std::string_view sig,
                           std::initializer_list<Arg> args = {}) {
  Answer a = Call(cls, name, sig, Returns::Float, args);
  return a.made ? std::optional<float>(a.value.f) : std::nullopt;
}

std::optional<double> Double(std::string_view cls, std::string_view name, std::string_view sig,
                             std::initializer_list<Arg> args = {}) {
  Answer a = Call(cls, name, sig, Returns::Double, args);
  return a.made ? std::optional<double>(a.value.d) : std::nullopt;
}

std::optional<std::string> Text(std::string_view cls, std::string_view name, std::string_view sig,
                                std::initializer_list<Arg> args = {}) {
  Answer a = Call(cls, name, sig, Returns::String, args);
  return a.made ? std::optional<std::string>(std::move(a.text)) : std::nullopt;
}

constexpr std::string_view U = kUtilitiesClass;
constexpr std::string_view A = kAdManagerClass;
constexpr std::string_view F = kFacebookManagerClass;
constexpr std::string_view G = kGameCircleManagerClass;

}  // namespace

void SetJavaVM(JavaVM* vm) {
  // Has to run before g_vm changes: the global references can only be deleted through the VM that
  // made them. Setting the same VM again keeps the caches.
  if (vm != g_vm) JniHost::shared().forget();
  g_vm = vm;
}

JavaVM* GetJavaVM() { return g_vm; }

JniHost& JniHost::shared() {
  static JniHost host;
  return host;
}

// The methods go together with the classes, because each Method carries the same global class
// reference and its id is valid only while that class stays loaded.
void JniHost::forget() {
  std::lock_guard<std::mutex> lock(mutex_);
  JNIEnv* env = CurrentEnv();
  for (auto& [name, javaClass] : classes_) {
    if (env && javaClass) env->DeleteGlobalRef(javaClass);
  }
  if (env && loader_) env->DeleteGlobalRef(loader_);
  loader_ = nullptr;
  loadClass_ = nullptr;
  classes_.clear();
  methods_.clear();
}

// Has to run where FindClass can see the host classes, since the loader is taken from the first
// class found that way. A class or method that is missing does not stop the pass.
void JniHost::lookUpAll(JNIEnv* env) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const HostMethod& m : kHostMethods) {
    const jclass javaClass = classLocked(env, m.javaClass);
    // The loader that knows the host classes answers every later lookup, from any thread: on a
    // phone the system loader, which FindClass uses on a thread the game attached, does not.
    if (javaClass && !loader_) keepLoaderOf(env, javaClass);
    // Called for the entry it leaves in methods_; the answer itself is not needed here.
    methodLocked(env, m.javaClass, m.name, m.signature);
  }
}

// Asks the class for its loader and keeps that as a global reference, as a local one is bound to
// this thread and call. loader_ is set last, so a loader_ that is not null comes with a valid
// loadClass_, which classLocked relies on. After a failure loader_ stays null, FindClass remains
// in use and the next class found by lookUpAll tries again.
void JniHost::keepLoaderOf(JNIEnv* env, jclass javaClass) {
  LocalRef classClass(env, env->FindClass("java/lang/Class"));
  if (!classClass.get()) return env->ExceptionClear();
  jmethodID getLoader =
      env->GetMethodID(static_cast<jclass>(classClass.get()), "getClassLoader", "()Ljava/lang/ClassLoader;");
  if (!getLoader) return env->ExceptionClear();
  LocalRef loader(env, env->CallObjectMethod(javaClass, getLoader));
  if (env->ExceptionCheck() || !loader.get()) return env->ExceptionClear();
  LocalRef loaderClass(env, env->GetObjectClass(loader.get()));
  loadClass_ = env->GetMethodID(static_cast<jclass>(loaderClass.get()), "loadClass",
                                "(Ljava/lang/String;)Ljava/lang/Class;");
  if (!loadClass_) return env->ExceptionClear();
  loader_ = env->NewGlobalRef(loader.get());
}

// The caller holds mutex_, which a thread cannot lock twice, so the Locked methods must not take
// it themselves. The reference returned belongs to classes_; callers do not delete it.
jclass JniHost::classLocked(JNIEnv* env, std::string_view javaClass) {
  if (auto it = classes_.find(javaClass); it != classes_.end()) return it->second;
  jobject local = nullptr;
  if (loader_) {
    std::string dotted(javaClass);
    // loadClass wants dots where FindClass wants slashes: com/zelbrook/android/Utilities becomes
    // com.zelbrook.android.Utilities.
    for (char& c : dotted)
      if (c == '/') c = '.';
    LocalRef name(env, NewJavaString(env, dotted));
    // If the name could not be made, local stays null and the check below clears the exception and
    // answers null.
    if (name.get()) local = env->CallObjectMethod(loader_, loadClass_, name.get());
  } else {
    local = env->FindClass(std::string(javaClass).c_str());
  }
  LocalRef found(env, local);
  if (env->ExceptionCheck() || !found.get()) {
    // Not kept: a class the host loads later is found then.
    env->ExceptionClear();
    return nullptr;
  }
  // A local reference would be of no use to later calls or other threads, so the cache holds a
  // global one.
  auto global = static_cast<jclass>(env->NewGlobalRef(found.get()));
  if (global) classes_.emplace(std::string(javaClass), global);
  return global;
}

JniHost::Method JniHost::methodLocked(JNIEnv* env, std::string_view javaClass, std::string_view name,
                                      std::string_view signature) {
  // Looks like com/zelbrook/android/Utilities.isTablet()Z. With the signature in it, overloads
  // such as the two gameRequestActionSend get entries of their own.
  std::string key = std::string(javaClass) + "." + std::string(name) + std::string(signature);
  if (auto it = methods_.find(key); it != methods_.end()) return it->second;
  const jclass global = classLocked(env, javaClass);
  // No entry is left for a missing class, so the next call searches again. A method missing from a
  // class that was found is kept below with a null id and not searched for again.
  if (!global) return {};
  jmethodID id = env->GetStaticMethodID(global, std::string(name).c_str(), std::string(signature).c_str());
  // A failed search leaves a NoSuchMethodError pending, which has to go before the next JNI call.
  if (!id) env->ExceptionClear();
  Method method{global, id};
  methods_.emplace(std::move(key), method);
  return method;
}

JniHost::Method JniHost::find(JNIEnv* env, std::string_view javaClass, std::string_view name,
                              std::string_view signature) {
  std::lock_guard<std::mutex> lock(mutex_);
  return methodLocked(env, javaClass, name, signature);
}

// True after a lookup that found the class, even if the method was missing from it. The key has to
// be put together exactly as in methodLocked.
bool JniHost::hasLookedUp(std::string_view javaClass, std::string_view name,
                          std::string_view signature) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return methods_.count(std::string(javaClass) + "." + std::string(name) + std::string(signature)) > 0;
}

void InstallJniHost() { Host::instance().install(JniHost::shared().bridge()); }

// --- com/zelbrook/android/Utilities ---
std::optional<bool> JniHost::isTablet() { return Bool(U, "isTablet", "()Z"); }
std::optional<std::string> JniHost::getAppPackageName() {
  return Text(U, "getAppPackageName", "()Ljava/lang/String;");
}
std::optional<std::string> JniHost::getAppVersionString() {
  return Text(U, "getAppVersionString", "()Ljava/lang/String;");
}
std::optional<std::string> JniHost::getAppBuildString() {
  return Text(U, "getAppBuildString", "()Ljava/lang/String;");
}
std::optional<std::string> JniHost::generateUUID() { return Text(U, "generateUUID", "()Ljava/lang/String;"); }
bool JniHost::sendEmail(const EmailRequest& email) {
  // The host takes subject, body, recipient.
  return Action(
      U, "sendEmail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
      {std::string_view(email.subject), std::string_view(email.body), std::string_view(email.recipient)});
}
bool JniHost::quitApp() { return Action(U, "quitApp", "()V"); }
std::optional<double> JniHost::getTimeIntervalFromDateInLocalTime(std::string_view date,
                                                                  std::string_view format) {
  return Double(U, "getTimeIntervalFromDateInLocalTime", "(Ljava/lang/String;Ljava/lang/String;)D",
                {date, format});
}
std::optional<double> JniHost::getTimeIntervalBetweenDates(std::string_view a, std::string_view b) {
  // The name is looked up letter by letter, so a tidied spelling would only give nullopt.
  return Double(U, "getGetTimeIntervalBetweenDates", "(Ljava/lang/String;Ljava/lang/String;)D", {a, b});
}
std::optional<std::string> JniHost::timeToDate(double seconds) {
  return Text(U, "timeToDate", "(D)Ljava/lang/String;", {seconds});
}

// --- com/zelbrook/android/AdManager ---
bool JniHost::initTappx(std::string_view key) {
  return Action(A, "initTappx", "(Ljava/lang/String;)V", {key});
}
bool JniHost::cacheTappxAd() { return Action(A, "cacheTappxAd", "()V"); }
std::optional<bool> JniHost::canShowTappxAd() { return Bool(A, "canShowTappxAd", "()Z"); }
bool JniHost::showTappxAd() { return Action(A, "showTappxAd", "()V"); }
// All three are strings, so a swapped pair would still match the signature; the order here is the
// one the host gets.
bool JniHost::initVungle(std::string_view appId, std::string_view defaultPlacement,
                         std::string_view interstitialPlacement) {
  return Action(A, "initVungle", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                {appId, defaultPlacement, interstitialPlacement});
}
bool JniHost::cacheVungleAd(std::string_view placement) {
  return Action(A, "cacheVungleAd", "(Ljava/lang/String;)V", {placement});
}
std::optional<bool> JniHost::canShowVungleAd(std::string_view placement) {
  return Bool(A, "canShowVungleAd", "(Ljava/lang/String;)Z", {placement});
}
bool JniHost::showVungleAd(std::string_view placement) {
  return Action(A, "showVungleAd", "(Ljava/lang/String;)V", {placement});
}
bool JniHost::initAmazon(std::string_view key, bool banners, bool interstitials) {
  return Action(A, "initAmazon", "(Ljava/lang/String;ZZ)V", {key, banners, interstitials});
}
bool JniHost::cacheAmazonAd(std::string_view adName) {
  return Action(A, "cacheAmazonAd", "(Ljava/lang/String;)V", {adName});
}
std::optional<bool> JniHost::canShowAmazonAd(std::string_view adName) {
  return Bool(A, "canShowAmazonAd", "(Ljava/lang/String;)Z", {adName});
}
bool JniHost::showAmazonAd(std::string_view adName) {
  return Action(A, "showAmazonAd", "(Ljava/lang/String;)V", {adName});
}

// --- com/zelbrook/android/FacebookManager ---
bool JniHost::init() { return Action(F, "init", "()V"); }
std::optional<bool> JniHost::isLoggedIn() { return Bool(F, "isLoggedIn", "()Z"); }
bool JniHost::logIn() { return Action(F, "logIn", "()V"); }
bool JniHost::logOut() { return Action(F, "logOut", "()V"); }
std::optional<std::string> JniHost::getMeUserId() { return Text(F, "getMeUserId", "()Ljava/lang/String;"); }
bool JniHost::fetchMeDetails(std::string_view fields) {
  return Action(F, "fetchMeDetails", "(Ljava/lang/String;)V", {fields});
}
std::optional<std::string> JniHost::getMeDetails() { return Text(F, "getMeDetails", "()Ljava/lang/String;"); }
bool JniHost::fetchFriendsDetails(std::string_view fields) {
  return Action(F, "fetchFriendsDetails", "(Ljava/lang/String;)V", {fields});
}
std::optional<int> JniHost::getFetchedFriendsCount() { return Int(F, "getFetchedFriendsCount", "()I"); }
// If the host throws for an index, the answer is nullopt, the same as for a missing method.
std::optional<std::string> JniHost::getFetchedFriendDetails(int index) {
  return Text(F, "getFetchedFriendDetails", "(I)Ljava/lang/String;", {index});
}
bool JniHost::fetchPendingGameRequests() { return Action(F, "fetchPendingGameRequests", "()V"); }
bool JniHost::deletePendingGameRequest(std::string_view requestId) {
  return Action(F, "deletePendingGameRequest", "(Ljava/lang/String;)V", {requestId});
}
bool JniHost::appEvent(std::string_view name) {
  return Action(F, "appEvent", "(Ljava/lang/String;)V", {name});
}
bool JniHost::gameRequest(std::string_view message, std::string_view title, std::string_view data,
                          bool flag) {
  return Action(F, "gameRequest", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V",
                {message, title, data, flag});
}
bool JniHost::gameRequestActionSend(std::string_view message, std::string_view title,
                                    std::string_view objectId, bool flag) {
  return Action(F, "gameRequestActionSend", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V",
                {message, title, objectId, flag});
}
// Pass the recipient as a string_view or std::string: a string literal converts to bool more
// readily and would pick the overload with the flag.
bool JniHost::gameRequestActionSend(std::string_view message, std::string_view title,
                                    std::string_view objectId, std::string_view recipientId) {
  return Action(F, "gameRequestActionSend",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                {message, title, objectId, recipientId});
}
bool JniHost::gameRequestActionAskFor(std::string_view message, std::string_view title,
                                      std::string_view objectId, bool flag) {
  return Action(F, "gameRequestActionAskFor", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V",
                {message, title, objectId, flag});
}

// --- com/zelbrook/android/GameCircleManager ---
std::optional<bool> JniHost::isInitialized() { return Bool(G, "isInitialized", "()Z"); }
std::optional<bool> JniHost::isSignedIn() { return Bool(G, "isSignedIn", "()Z"); }
bool JniHost::signIn() { return Action(G, "signIn", "()V"); }
bool JniHost::cloudSyncData() { return Action(G, "cloudSyncData", "()V"); }
bool JniHost::cloudSetBoolForKey(std::string_view key, bool value) {
  return Action(G, "cloudSetBoolForKey", "(Ljava/lang/String;Z)V", {key, value});
}
bool JniHost::cloudSetIntegerForKey(std::string_view key, int value) {
  return Action(G, "cloudSetIntegerForKey", "(Ljava/lang/String;I)V", {key, value});
}
// The value has to stay a float. As a double it would fill another field of the jvalue than the
// one Java reads for F.
bool JniHost::cloudSetFloatForKey(std::string_view key, float value) {
  return Action(G, "cloudSetFloatForKey", "(Ljava/lang/String;F)V", {key, value});
}
bool JniHost::cloudSetDoubleForKey(std::string_view key, double value) {
  return Action(G, "cloudSetDoubleForKey", "(Ljava/lang/String;D)V", {key, value});
}
bool JniHost::cloudSetStringForKey(std::string_view key, std::string_view value) {
  return Action(G, "cloudSetStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
}
// In the cloudGet methods def is only handed to the host. When the call cannot be made the answer
// is nullopt, not def, so the caller needs a fallback of its own.
std::optional<bool> JniHost::cloudGetBoolForKey(std::string_view key, bool def) {
  return Bool(G, "cloudGetBoolForKey", "(Ljava/lang/String;Z)Z", {key, def});
}
std::optional<int> JniHost::cloudGetIntegerForKey(std::string_view key, int def) {
  return Int(G, "cloudGetIntegerForKey", "(Ljava/lang/String;I)I", {key, def});
}
std::optional<float> JniHost::cloudGetFloatForKey(std::string_view key, float def) {
  return Float(G, "cloudGetFloatForKey", "(Ljava/lang/String;F)F", {key, def});
}
std::optional<double> JniHost::cloudGetDoubleForKey(std::string_view key, double def) {
  return Double(G, "cloudGetDoubleForKey", "(Ljava/lang/String;D)D", {key, def});
}
std::optional<std::string> JniHost::cloudGetStringForKey(std::string_view key, std::string_view def) {
  return Text(G, "cloudGetStringForKey", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
              {key, def});
}
bool JniHost::submitScore(std::string_view board, int score) {
  return Action(G, "submitScore", "(Ljava/lang/String;I)V", {board, score});
}
// percent is passed on as given, without a range check.
bool JniHost::updateAchievement(std::string_view name, float percent) {
  return Action(G, "updateAchievement", "(Ljava/lang/String;F)V", {name, percent});
}
bool JniHost::showLeaderboard(std::string_view name) {
  return Action(G, "showLeaderboard", "(Ljava/lang/String;)V", {name});
}
bool JniHost::showAchievements() { return Action(G, "showAchievements", "()V"); }

}  // namespace host::jni
