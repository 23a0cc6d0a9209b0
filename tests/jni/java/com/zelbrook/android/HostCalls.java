package com.zelbrook.android;

import java.util.ArrayList;
import java.util.List;

// What the host classes heard from the game, in order, one line a call: the method name, then its
// arguments; a text argument is followed by its number of characters as Java counts code points.
public final class HostCalls {
  static {
    System.loadLibrary("gushmore");
  }

  private static final List<String> calls = new ArrayList<>();
  // For each call, the thread it came from: "method thread-name thread-id".
  private static final List<String> threads = new ArrayList<>();

  private HostCalls() {}

  static synchronized void record(String method, Object... args) {
    StringBuilder line = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(',');
      Object a = args[i];
      if (a instanceof String) {
        String s = (String) a;
        line.append(s).append('#').append(s.codePointCount(0, s.length()));
      } else {
        line.append(a);
      }
    }
    calls.add(line.append(')').toString());
    Thread t = Thread.currentThread();
    threads.add(method + " " + t.getName() + " " + t.getId());
  }

  // The lines since the last take, joined by newlines.
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    threads.clear();
    return all;
  }

  // The threads of the calls since the last take, one line a call.
  public static synchronized List<String> takeThreads() {
    List<String> all = new ArrayList<>(threads);
    calls.clear();
    threads.clear();
    return all;
  }

  // Every native of both classes, called from this thread, then again from a second one.
  public static void answerAll() {
    AdManager.answerAll();
    FacebookManager.answerAll();
  }

  public static void answerAllFromSecondThread() throws InterruptedException {
    Thread second = new Thread(HostCalls::answerAll, "second");
    second.start();
    second.join();
  }

  // Runs the game's host calls n times inside one native frame (the test program defines it).
  public static native void callHostTimes(int n);
}
