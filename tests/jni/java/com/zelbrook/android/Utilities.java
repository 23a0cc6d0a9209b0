package com.zelbrook.android;

// The host's utilities as a test plays them. generateUUID throws, and getAppVersionString answers
// null, so the game's side can be seen handling both.
public final class Utilities {
  private Utilities() {}

  public static boolean isTablet() {
    HostCalls.record("isTablet");
    return true;
  }

  public static String getAppPackageName() {
    HostCalls.record("getAppPackageName");
    return "com.zelbrook.gushmore.amazon";
  }

  public static String getAppVersionString() {
    HostCalls.record("getAppVersionString");
    return null;
  }

  public static String getAppBuildString() {
    HostCalls.record("getAppBuildString");
    return "42";
  }

  public static String generateUUID() {
    HostCalls.record("generateUUID");
    throw new IllegalStateException("no randomness today");
  }

  public static void sendEmail(String subject, String body, String recipient) {
    HostCalls.record("sendEmail", subject, body, recipient);
  }

  public static void quitApp() {
    HostCalls.record("quitApp");
  }

  public static double getTimeIntervalFromDateInLocalTime(String date, String format) {
    HostCalls.record("getTimeIntervalFromDateInLocalTime", date, format);
    return 1.5;
  }

  public static double getGetTimeIntervalBetweenDates(String a, String b) {
    HostCalls.record("getGetTimeIntervalBetweenDates", a, b);
    return -2.25;
  }

  public static String timeToDate(double seconds) {
    HostCalls.record("timeToDate", seconds);
    return "1970-01-01";
  }
}
