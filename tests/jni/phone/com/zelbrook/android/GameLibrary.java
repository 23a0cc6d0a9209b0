package com.zelbrook.android;

import java.util.ArrayList;
import java.util.List;
import java.util.Set;

// Loads the game's library as a phone's application does, from a class of the application's own
// class loader, starts the game on the library's thread, calls every native while it runs, and
// checks that the game's host calls reached the host classes from the game's thread, attached once
// and detached when the game ended. run() answers what went wrong, or null.
public final class GameLibrary {
  static {
    System.loadLibrary("gushmore");
  }

  private static final String GAME_THREAD = "gushmore-game";
  private static final long WAIT_MILLIS = 60_000;

  private GameLibrary() {}

  public static native boolean nativeStart(String writableFolder);

  public static native void nativeStop();

  public static String run(String writableFolder) throws InterruptedException {
    try {
      ClassLoader.getSystemClassLoader().loadClass("com.zelbrook.android.Utilities");
      return "the system class loader knows the host classes; a phone's does not";
    } catch (ClassNotFoundException expected) {
      // as on a phone
    }
    if (!nativeStart(writableFolder)) return "the game did not start";
    if (nativeStart(writableFolder)) return "a second start while the game runs was taken";
    List<String> calls = new ArrayList<>();
    // The launch asks the host which package it is and whether it runs on a tablet.
    if (!waitFor(calls, "getAppPackageName") || !waitFor(calls, "isTablet")) {
      nativeStop();
      return "the game's launch made no host call: " + calls;
    }
    // Every native, from this thread and from another Java thread; the game hears them on its own
    // thread, and answering the fetched friends it asks the host how many there are.
    HostCalls.answerAll();
    HostCalls.answerAllFromSecondThread();
    boolean askedForFriends = waitFor(calls, "getFetchedFriendsCount");
    nativeStop();
    nativeStop();  // a second stop does nothing
    calls.addAll(HostCalls.takeThreads());
    if (!askedForFriends) return "the game did not answer the fetched friends native: " + calls;

    String gameThreadId = null;
    for (String call : calls) {
      String[] parts = call.split(" ");
      if (!parts[1].equals(GAME_THREAD)) return "a host call came from another thread: " + call;
      if (gameThreadId == null) gameThreadId = parts[2];
      if (!parts[2].equals(gameThreadId)) return "the game's thread was attached again: " + calls;
    }
    Set<Thread> alive = Thread.getAllStackTraces().keySet();
    for (Thread t : alive) {
      if (t.getName().equals(GAME_THREAD)) return "the game's thread is still attached after its end";
    }
    System.out.println(calls.size() + " host calls, all from the game's thread " + GAME_THREAD);
    return null;
  }

  // Collects the host calls until one of the method comes, or the wait ends.
  private static boolean waitFor(List<String> calls, String method) throws InterruptedException {
    long end = System.currentTimeMillis() + WAIT_MILLIS;
    while (System.currentTimeMillis() < end) {
      calls.addAll(HostCalls.takeThreads());
      for (String call : calls) {
        if (call.startsWith(method + " ")) return true;
      }
      Thread.sleep(20);
    }
    return false;
  }
}
