package com.zelbrook.android;

import java.util.HashMap;
import java.util.Map;

// The host's Amazon game services as a test plays them: a map of values; it has no
// cloudGetStringForKey and no showAchievements.
public final class GameCircleManager {
  private static final Map<String, Object> values = new HashMap<>();

  private GameCircleManager() {}

  public static boolean isInitialized() {
    HostCalls.record("isInitialized");
    return true;
  }

  public static boolean isSignedIn() {
    HostCalls.record("isSignedIn");
    return false;
  }

  public static void signIn() {
    HostCalls.record("signIn");
  }

  public static void cloudSyncData() {
    HostCalls.record("cloudSyncData");
  }

  public static void cloudSetBoolForKey(String key, boolean value) {
    HostCalls.record("cloudSetBoolForKey", key, value);
    values.put(key, value);
  }

  public static void cloudSetIntegerForKey(String key, int value) {
    HostCalls.record("cloudSetIntegerForKey", key, value);
    values.put(key, value);
  }

  public static void cloudSetFloatForKey(String key, float value) {
    HostCalls.record("cloudSetFloatForKey", key, value);
    values.put(key, value);
  }

  public static void cloudSetDoubleForKey(String key, double value) {
    HostCalls.record("cloudSetDoubleForKey", key, value);
    values.put(key, value);
  }

  public static void cloudSetStringForKey(String key, String value) {
    HostCalls.record("cloudSetStringForKey", key, value);
    values.put(key, value);
  }

  public static boolean cloudGetBoolForKey(String key, boolean def) {
    HostCalls.record("cloudGetBoolForKey", key, def);
    Object v = values.get(key);
    return v instanceof Boolean ? (Boolean) v : def;
  }

  public static int cloudGetIntegerForKey(String key, int def) {
    HostCalls.record("cloudGetIntegerForKey", key, def);
    Object v = values.get(key);
    return v instanceof Integer ? (Integer) v : def;
  }

  public static float cloudGetFloatForKey(String key, float def) {
    HostCalls.record("cloudGetFloatForKey", key, def);
    Object v = values.get(key);
    return v instanceof Float ? (Float) v : def;
  }

  public static double cloudGetDoubleForKey(String key, double def) {
    HostCalls.record("cloudGetDoubleForKey", key, def);
    Object v = values.get(key);
    return v instanceof Double ? (Double) v : def;
  }

  public static void submitScore(String board, int score) {
    HostCalls.record("submitScore", board, score);
  }

  public static void updateAchievement(String name, float percent) {
    HostCalls.record("updateAchievement", name, percent);
  }

  public static void showLeaderboard(String name) {
    HostCalls.record("showLeaderboard", name);
  }
}
