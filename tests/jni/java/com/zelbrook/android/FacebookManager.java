package com.zelbrook.android;

// The host's social network as a test plays them: getMeDetails answers the text the last
// fetchMeDetails was given, so a text can go to Java and back.
public final class FacebookManager {
  private static String details = "";

  private FacebookManager() {}

  public static void init() {
    HostCalls.record("init");
  }

  public static boolean isLoggedIn() {
    HostCalls.record("isLoggedIn");
    return true;
  }

  public static void logIn() {
    HostCalls.record("logIn");
  }

  public static void logOut() {
    HostCalls.record("logOut");
  }

  public static String getMeUserId() {
    HostCalls.record("getMeUserId");
    return "100000000000001";
  }

  public static void fetchMeDetails(String fields) {
    HostCalls.record("fetchMeDetails", fields);
    details = fields;
  }

  public static String getMeDetails() {
    HostCalls.record("getMeDetails");
    return details;
  }

  public static void fetchFriendsDetails(String fields) {
    HostCalls.record("fetchFriendsDetails", fields);
  }

  public static int getFetchedFriendsCount() {
    HostCalls.record("getFetchedFriendsCount");
    return 2;
  }

  public static String getFetchedFriendDetails(int index) {
    HostCalls.record("getFetchedFriendDetails", index);
    return index == 0 ? "id=7,name=Ann" : null;
  }

  public static void fetchPendingGameRequests() {
    HostCalls.record("fetchPendingGameRequests");
  }

  public static void deletePendingGameRequest(String requestId) {
    HostCalls.record("deletePendingGameRequest", requestId);
  }

  public static void appEvent(String name) {
    HostCalls.record("appEvent", name);
  }

  public static void gameRequest(String message, String title, String data, boolean flag) {
    HostCalls.record("gameRequest", message, title, data, flag);
  }

  public static void gameRequestActionSend(String message, String title, String objectId, boolean flag) {
    HostCalls.record("gameRequestActionSend", message, title, objectId, flag);
  }

  public static void gameRequestActionSend(String message, String title, String objectId, String recipientId) {
    HostCalls.record("gameRequestActionSend", message, title, objectId, recipientId);
  }

  public static void gameRequestActionAskFor(String message, String title, String objectId, boolean flag) {
    HostCalls.record("gameRequestActionAskFor", message, title, objectId, flag);
  }

  static void answerAll() {
    nativeOnLogin(true);
    nativeOnFetchMeDetails(false);
    nativeOnFetchFriendsDetails(true);
    nativeOnFetchPendingGameRequest("r1", "Gift f\u00fcr dich \ud83c\udf81", null, "200");
    nativeOnFetchPendingGameRequests(true);
    nativeOnDeletePendingGameRequest(false, "r1");
    nativeOnGameRequestResult(1, "1,,2,");
    nativeOnShareResult(false, "FB Dialog share need fb app");
  }

  public static native void nativeOnLogin(boolean ok);
  public static native void nativeOnFetchMeDetails(boolean ok);
  public static native void nativeOnFetchFriendsDetails(boolean ok);
  public static native void nativeOnFetchPendingGameRequest(String requestId, String message, String third,
                                                            String senderId);
  public static native void nativeOnFetchPendingGameRequests(boolean ok);
  public static native void nativeOnDeletePendingGameRequest(boolean ok, String requestId);
  public static native void nativeOnGameRequestResult(int code, String recipientIds);
  public static native void nativeOnShareResult(boolean ok, String message);
}
