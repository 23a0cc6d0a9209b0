/*
 * Two constant tables describe the Java boundary in both directions: kHostMethods for calls from
 * the game into Java, kNativeExports for calls from Java into the game. They are plain strings, so
 * the compiler does not check them against the Java classes or the sink interfaces; a rename on
 * either side has to be repeated here by hand. The views all cover whole string literals, so their
 * data() is null-terminated and can go straight to JNI functions that take C strings.
 */
#pragma once
// Every name that crosses the Java boundary, in one place, so that an Android adapter can be written
// against them: the host's static methods (class path, name, JNI signature) and the natives the
// game exports (plain extern "C" names taking (JNIEnv*, jclass) first, then the Java arguments).
// Each native maps one to one onto a method of AdNativeSink or SocialNativeSink: an adapter converts
// the Java arguments (a null string is "", a jboolean counts as true when not 0) and hands the call
// over with postToAdSink / postToSocialSink, since the networks' SDKs call from their own threads.
#include <string_view>

namespace host {

// Class paths use slashes, the form JNI's FindClass takes; the dotted Java form would not be
// found. The same paths, with underscores for the slashes, stand inside the symbols of
// kNativeExports, so a moved class changes both.
inline constexpr std::string_view kUtilitiesClass = "com/zelbrook/android/Utilities";
inline constexpr std::string_view kAdManagerClass = "com/zelbrook/android/AdManager";
inline constexpr std::string_view kFacebookManagerClass = "com/zelbrook/android/FacebookManager";
inline constexpr std::string_view kGameCircleManagerClass = "com/zelbrook/android/GameCircleManager";

// One static Java method. All three parts are needed to find it, because Java allows several
// methods of one name that differ only in their arguments.
struct HostMethod {
  std::string_view javaClass;
  std::string_view name;
  std::string_view signature;
};

// Look entries up by name and signature together: gameRequestActionSend stands here twice, once
// ending in a boolean and once in a fourth string. GetStaticMethodID matches both texts exactly,
// and on a mismatch returns null with a Java exception pending, which must be cleared before most
// other JNI calls. Many actions are void in Java while the C++ interface answers bool; for
// GameCircle that bool tells whether the host has the method, not whether the action succeeded.
// The cloudGet methods take their default in the type they return, as in "(Ljava/lang/String;I)I".
inline constexpr HostMethod kHostMethods[] = {
    {kUtilitiesClass, "isTablet", "()Z"},
    {kUtilitiesClass, "getAppPackageName", "()Ljava/lang/String;"},
    {kUtilitiesClass, "getAppVersionString", "()Ljava/lang/String;"},
    {kUtilitiesClass, "getAppBuildString", "()Ljava/lang/String;"},
    {kUtilitiesClass, "generateUUID", "()Ljava/lang/String;"},
    // Arguments in the order subject, body, recipient.
    {kUtilitiesClass, "sendEmail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {kUtilitiesClass, "quitApp", "()V"},
    {kUtilitiesClass, "getTimeIntervalFromDateInLocalTime", "(Ljava/lang/String;Ljava/lang/String;)D"},
    {kUtilitiesClass, "getGetTimeIntervalBetweenDates", "(Ljava/lang/String;Ljava/lang/String;)D"},
    {kUtilitiesClass, "timeToDate", "(D)Ljava/lang/String;"},

    {kAdManagerClass, "initTappx", "(Ljava/lang/String;)V"},
    {kAdManagerClass, "cacheTappxAd", "()V"},
    {kAdManagerClass, "canShowTappxAd", "()Z"},
    {kAdManagerClass, "showTappxAd", "()V"},
    {kAdManagerClass, "initVungle", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {kAdManagerClass, "cacheVungleAd", "(Ljava/lang/String;)V"},
    {kAdManagerClass, "canShowVungleAd", "(Ljava/lang/String;)Z"},
    {kAdManagerClass, "showVungleAd", "(Ljava/lang/String;)V"},
    {kAdManagerClass, "initAmazon", "(Ljava/lang/String;ZZ)V"},
    {kAdManagerClass, "cacheAmazonAd", "(Ljava/lang/String;)V"},
    {kAdManagerClass, "canShowAmazonAd", "(Ljava/lang/String;)Z"},
    {kAdManagerClass, "showAmazonAd", "(Ljava/lang/String;)V"},

    {kFacebookManagerClass, "init", "()V"},
    {kFacebookManagerClass, "isLoggedIn", "()Z"},
    {kFacebookManagerClass, "logIn", "()V"},
    {kFacebookManagerClass, "logOut", "()V"},
    {kFacebookManagerClass, "getMeUserId", "()Ljava/lang/String;"},
    {kFacebookManagerClass, "fetchMeDetails", "(Ljava/lang/String;)V"},
    {kFacebookManagerClass, "getMeDetails", "()Ljava/lang/String;"},
    {kFacebookManagerClass, "fetchFriendsDetails", "(Ljava/lang/String;)V"},
    {kFacebookManagerClass, "getFetchedFriendsCount", "()I"},
    {kFacebookManagerClass, "getFetchedFriendDetails", "(I)Ljava/lang/String;"},
    {kFacebookManagerClass, "fetchPendingGameRequests", "()V"},
    {kFacebookManagerClass, "deletePendingGameRequest", "(Ljava/lang/String;)V"},
    {kFacebookManagerClass, "appEvent", "(Ljava/lang/String;)V"},
    {kFacebookManagerClass, "gameRequest", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V"},
    {kFacebookManagerClass, "gameRequestActionSend",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V"},
    {kFacebookManagerClass, "gameRequestActionSend",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {kFacebookManagerClass, "gameRequestActionAskFor",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V"},

    {kGameCircleManagerClass, "isInitialized", "()Z"},
    {kGameCircleManagerClass, "isSignedIn", "()Z"},
    {kGameCircleManagerClass, "signIn", "()V"},
    {kGameCircleManagerClass, "cloudSyncData", "()V"},
    {kGameCircleManagerClass, "cloudSetBoolForKey", "(Ljava/lang/String;Z)V"},
    {kGameCircleManagerClass, "cloudSetIntegerForKey", "(Ljava/lang/String;I)V"},
    {kGameCircleManagerClass, "cloudSetFloatForKey", "(Ljava/lang/String;F)V"},
    {kGameCircleManagerClass, "cloudSetDoubleForKey", "(Ljava/lang/String;D)V"},
    {kGameCircleManagerClass, "cloudSetStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {kGameCircleManagerClass, "cloudGetBoolForKey", "(Ljava/lang/String;Z)Z"},
    {kGameCircleManagerClass, "cloudGetIntegerForKey", "(Ljava/lang/String;I)I"},
    {kGameCircleManagerClass, "cloudGetFloatForKey", "(Ljava/lang/String;F)F"},
    {kGameCircleManagerClass, "cloudGetDoubleForKey", "(Ljava/lang/String;D)D"},
    {kGameCircleManagerClass, "cloudGetStringForKey",
     "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
    {kGameCircleManagerClass, "submitScore", "(Ljava/lang/String;I)V"},
    {kGameCircleManagerClass, "updateAchievement", "(Ljava/lang/String;F)V"},
    {kGameCircleManagerClass, "showLeaderboard", "(Ljava/lang/String;)V"},
    {kGameCircleManagerClass, "showAchievements", "()V"},
};

// One function that Java calls. The second parameter is a jclass rather than a jobject because the
// Java side declares these natives static.
struct NativeExport {
  std::string_view symbol;      // the exported C name
  std::string_view javaArgs;    // the arguments after (JNIEnv*, jclass), as a JNI signature
  // A label for the reader or a tool; it does not bind the export to the method.
  std::string_view sinkMethod;  // the AdNativeSink / SocialNativeSink method it forwards to
};

// Symbols follow JNI's short naming rule: "Java_", the class path with underscores for slashes,
// another underscore, then the method name. So nativeOnLogin of
// com/zelbrook/android/FacebookManager becomes
// Java_com_zelbrook_android_FacebookManager_nativeOnLogin. The short form suffices while no native
// is overloaded; an overload would need its argument types added to the symbol. Mind the pair that
// differs by one letter: nativeOnFetchPendingGameRequest carries four strings,
// nativeOnFetchPendingGameRequests a single boolean.
inline constexpr NativeExport kNativeExports[] = {
    {"Java_com_zelbrook_android_AdManager_nativeOnAdShow", "(Ljava/lang/String;Ljava/lang/String;)V",
     "AdNativeSink::onAdShow"},
    {"Java_com_zelbrook_android_AdManager_nativeOnAdHide", "(Ljava/lang/String;Ljava/lang/String;)V",
     "AdNativeSink::onAdHide"},
    {"Java_com_zelbrook_android_AdManager_nativeOnVideoAdCompleted", "(Z)V",
     "AdNativeSink::onVideoAdCompleted"},
    {"Java_com_zelbrook_android_AdManager_nativeOnVungleInitialized", "()V",
     "AdNativeSink::onVungleInitialized"},
    {"Java_com_zelbrook_android_AdManager_nativeOnVungleAdCompleted", "(ZLjava/lang/String;)V",
     "AdNativeSink::onVungleAdCompleted"},
    {"Java_com_zelbrook_android_AdManager_nativeOnAdLoaded", "(Ljava/lang/String;Ljava/lang/String;)V",
     "AdNativeSink::onAdLoaded"},
    {"Java_com_zelbrook_android_AdManager_nativeOnAdLoadFailed", "(Ljava/lang/String;Ljava/lang/String;)V",
     "AdNativeSink::onAdLoadFailed"},

    {"Java_com_zelbrook_android_FacebookManager_nativeOnLogin", "(Z)V", "SocialNativeSink::onLogin"},
    {"Java_com_zelbrook_android_FacebookManager_nativeOnFetchMeDetails", "(Z)V",
     "SocialNativeSink::onFetchMeDetails"},
    {"Java_com_zelbrook_android_FacebookManager_nativeOnFetchFriendsDetails", "(Z)V",
     "SocialNativeSink::onFetchFriendsDetails"},
    {"Java_com_zelbrook_android_FacebookManager_nativeOnFetchPendingGameRequest",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "SocialNativeSink::onFetchPendingGameRequest"},
    {"Java_com_zelbrook_android_FacebookManager_nativeOnFetchPendingGameRequests", "(Z)V",
     "SocialNativeSink::onFetchPendingGameRequests"},
    {"Java_com_zelbrook_android_FacebookManager_nativeOnDeletePendingGameRequest", "(ZLjava/lang/String;)V",
     "SocialNativeSink::onDeletePendingGameRequest"},
    {"Java_com_zelbrook_android_FacebookManager_nativeOnGameRequestResult", "(ILjava/lang/String;)V",
     "SocialNativeSink::onGameRequestResult"},
    {"Java_com_zelbrook_android_FacebookManager_nativeOnShareResult", "(ZLjava/lang/String;)V",
     "SocialNativeSink::onShareResult"},
};

}  // namespace host
