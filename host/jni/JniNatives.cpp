// The natives the host's Java classes call. Each copies its arguments into the game's own texts
// (a null string is "", a jboolean is true when not 0), lets go of every Java reference before it
// returns, and posts the call to the engine's main queue: the networks' SDKs call from threads of
// their own, and the game's state is only ever touched on its main thread.
#include <jni.h>

#include "host/Host.h"
#include "host/jni/JniHost.h"
#include "host/jni/JniStrings.h"

using host::jni::ToUtf8;

namespace {

bool Flag(jboolean value) { return value != JNI_FALSE; }

void PostAd(std::function<void(host::AdNativeSink&)> call) { host::postToAdSink(std::move(call)); }
void PostSocial(std::function<void(host::SocialNativeSink&)> call) {
  host::postToSocialSink(std::move(call));
}

// Keeps the VM, looks every host method up while FindClass uses the loader of the class that loads
// the library, and makes the JNI host the game's host.
jint OnLoad(JavaVM* vm, jint version) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  host::jni::SetJavaVM(vm);
  host::jni::JniHost::shared().lookUpAll(env);
  host::jni::InstallJniHost();
  return version;
}

}  // namespace

extern "C" {

// The library is linked into the program (System.loadLibrary("gushmore") finds it there), or
// loaded as a shared library of its own.
JNIEXPORT jint JNICALL JNI_OnLoad_gushmore(JavaVM* vm, void*) { return OnLoad(vm, JNI_VERSION_1_8); }

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return OnLoad(vm, JNI_VERSION_1_6); }

// --- com.zelbrook.android.AdManager ---

JNIEXPORT void JNICALL Java_com_zelbrook_android_AdManager_nativeOnAdShow(JNIEnv* env, jclass,
                                                                          jstring provider, jstring adName) {
  PostAd([p = ToUtf8(env, provider), a = ToUtf8(env, adName)](host::AdNativeSink& s) { s.onAdShow(p, a); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_AdManager_nativeOnAdHide(JNIEnv* env, jclass,
                                                                          jstring provider, jstring adName) {
  PostAd([p = ToUtf8(env, provider), a = ToUtf8(env, adName)](host::AdNativeSink& s) { s.onAdHide(p, a); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_AdManager_nativeOnVideoAdCompleted(JNIEnv*, jclass,
                                                                                    jboolean skipped) {
  PostAd([k = Flag(skipped)](host::AdNativeSink& s) { s.onVideoAdCompleted(k); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_AdManager_nativeOnVungleInitialized(JNIEnv*, jclass) {
  PostAd([](host::AdNativeSink& s) { s.onVungleInitialized(); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_AdManager_nativeOnVungleAdCompleted(JNIEnv* env, jclass,
                                                                                     jboolean skipped,
                                                                                     jstring placement) {
  PostAd([k = Flag(skipped), p = ToUtf8(env, placement)](host::AdNativeSink& s) {
    s.onVungleAdCompleted(k, p);
  });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_AdManager_nativeOnAdLoaded(JNIEnv* env, jclass,
                                                                            jstring provider,
                                                                            jstring adName) {
  PostAd([p = ToUtf8(env, provider), a = ToUtf8(env, adName)](host::AdNativeSink& s) { s.onAdLoaded(p, a); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_AdManager_nativeOnAdLoadFailed(JNIEnv* env, jclass,
                                                                                jstring provider,
                                                                                jstring adName) {
  PostAd([p = ToUtf8(env, provider), a = ToUtf8(env, adName)](host::AdNativeSink& s) {
    s.onAdLoadFailed(p, a);
  });
}

// --- com.zelbrook.android.FacebookManager ---

JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnLogin(JNIEnv*, jclass, jboolean ok) {
  PostSocial([o = Flag(ok)](host::SocialNativeSink& s) { s.onLogin(o); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnFetchMeDetails(JNIEnv*, jclass,
                                                                                        jboolean ok) {
  PostSocial([o = Flag(ok)](host::SocialNativeSink& s) { s.onFetchMeDetails(o); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnFetchFriendsDetails(JNIEnv*, jclass,
                                                                                             jboolean ok) {
  PostSocial([o = Flag(ok)](host::SocialNativeSink& s) { s.onFetchFriendsDetails(o); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnFetchPendingGameRequest(
    JNIEnv* env, jclass, jstring requestId, jstring message, jstring third, jstring senderId) {
  PostSocial(
      [r = ToUtf8(env, requestId), m = ToUtf8(env, message), t = ToUtf8(env, third),
       f = ToUtf8(env, senderId)](host::SocialNativeSink& s) { s.onFetchPendingGameRequest(r, m, t, f); });
}

JNIEXPORT void JNICALL
Java_com_zelbrook_android_FacebookManager_nativeOnFetchPendingGameRequests(JNIEnv*, jclass, jboolean ok) {
  PostSocial([o = Flag(ok)](host::SocialNativeSink& s) { s.onFetchPendingGameRequests(o); });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnDeletePendingGameRequest(
    JNIEnv* env, jclass, jboolean ok, jstring requestId) {
  PostSocial([o = Flag(ok), r = ToUtf8(env, requestId)](host::SocialNativeSink& s) {
    s.onDeletePendingGameRequest(o, r);
  });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnGameRequestResult(
    JNIEnv* env, jclass, jint code, jstring recipientIds) {
  PostSocial([c = static_cast<int>(code), r = ToUtf8(env, recipientIds)](host::SocialNativeSink& s) {
    s.onGameRequestResult(c, r);
  });
}

JNIEXPORT void JNICALL Java_com_zelbrook_android_FacebookManager_nativeOnShareResult(JNIEnv* env, jclass,
                                                                                     jboolean ok,
                                                                                     jstring message) {
  PostSocial([o = Flag(ok), m = ToUtf8(env, message)](host::SocialNativeSink& s) { s.onShareResult(o, m); });
}

}  // extern "C"
