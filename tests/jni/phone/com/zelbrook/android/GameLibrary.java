package com.zelbrook.android;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.stream.Stream;

// Loads the game's library as a phone's application does, from a class of the application's own
// class loader, starts the game on the library's thread, calls every native while it runs, and
// checks that the game's host calls reached the host classes from the game's thread, attached once
// and detached when the game ended. A folder the game cannot use is refused, before the first game
// and after it, and a later start saves in its own folder alone. run() answers what went wrong, or
// null.
public final class GameLibrary {
  static {
    System.loadLibrary("gushmore");
  }

  private static final String GAME_THREAD = "gushmore-game";
  private static final long WAIT_MILLIS = 60_000;

  private GameLibrary() {}

  public static native boolean nativeStart(String writableFolder);

  public static native void nativeStop();

  // scratch: an empty folder of the caller's, removed by it afterwards.
  public static String run(String scratch) throws InterruptedException, IOException {
    try {
      ClassLoader.getSystemClassLoader().loadClass("com.zelbrook.android.Utilities");
      return "the system class loader knows the host classes; a phone's does not";
    } catch (ClassNotFoundException expected) {
      // as on a phone
    }
    Path plainFile = Files.writeString(Path.of(scratch, "plain"), "x");
    String[] unusable = {null, "", "/proc/gushmore", plainFile.resolve("data").toString()};
    String problem = refusesEvery(unusable, "before any game");
    if (problem != null) return problem;

    Path first = Path.of(scratch, "first");
    problem = runEveryNative(first.toString());
    if (problem != null) return problem;
    if (!Files.isRegularFile(first.resolve("settings.sqlite"))) return "the game saved nothing in " + first;

    // The first game's folder is still the engine's: a refused start must not play on it.
    Map<String, String> firstAfterItsGame = listing(first);
    problem = refusesEvery(unusable, "after a game");
    if (problem != null) return problem;
    Path second = Path.of(scratch, "second");
    if (!nativeStart(second.toString())) return "a start after the refused ones did not start";
    List<String> calls = new ArrayList<>();
    boolean launched = waitFor(calls, "getAppPackageName");
    nativeStop();
    HostCalls.takeThreads();
    if (!launched) return "the second game made no host call";
    if (!Files.isRegularFile(second.resolve("settings.sqlite"))) return "the second game saved nothing in " + second;
    if (!listing(first).equals(firstAfterItsGame)) return "the second game wrote in the first game's folder";
    return null;
  }

  private static String refusesEvery(String[] folders, String when) {
    for (String folder : folders) {
      if (nativeStart(folder)) {
        nativeStop();
        return "a start on the unusable folder \"" + folder + "\" " + when + " was taken";
      }
    }
    if (!HostCalls.takeThreads().isEmpty()) return "a refused start made host calls " + when;
    return null;
  }

  // Every file under the folder with its size and time of change.
  private static Map<String, String> listing(Path folder) throws IOException {
    Map<String, String> files = new TreeMap<>();
    try (Stream<Path> all = Files.walk(folder)) {
      for (Path p : (Iterable<Path>) all::iterator) {
        files.put(folder.relativize(p).toString(), Files.size(p) + " " + Files.getLastModifiedTime(p));
      }
    }
    return files;
  }

  private static String runEveryNative(String writableFolder) throws InterruptedException {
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
