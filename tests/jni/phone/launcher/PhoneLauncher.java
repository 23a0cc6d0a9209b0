package launcher;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;

// Plays a phone's application start: the host classes and the class that loads the game's library
// live in a class loader of their own, not on the system class path. Argument: the folder of those
// classes. The game writes in a fresh folder, removed afterwards. The library's temporary folder
// (TMPDIR; the test gives it one of its own) holds nothing new afterwards: the game makes no folder
// of its own there. Exit status 0 when every check held.
public final class PhoneLauncher {
  private PhoneLauncher() {}

  public static void main(String[] args) throws Exception {
    URL classes = new File(args[0]).toURI().toURL();
    String tmpdir = System.getenv("TMPDIR");
    Path tmp = Path.of(tmpdir != null && !tmpdir.isEmpty() ? tmpdir : "/tmp");
    Files.createDirectories(tmp);
    List<String> before = names(tmp);
    Path data = Files.createTempDirectory(tmp, "gushmore-phone");
    Object problem;
    try (URLClassLoader application =
        new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
      Class<?> library = Class.forName("com.zelbrook.android.GameLibrary", true, application);
      Method run = library.getMethod("run", String.class);
      problem = run.invoke(null, data.toString());
    } finally {
      try (Stream<Path> files = Files.walk(data)) {
        files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
      }
    }
    List<String> after = names(tmp);
    if (problem == null && !after.equals(before)) {
      problem = "the temporary folder " + tmp + " held " + before + " before the game and " + after + " after";
    }
    if (problem != null) {
      System.out.println("FAILED: " + problem);
      System.exit(1);
    }
    System.out.println("the game's library ran as a phone loads it");
  }

  private static List<String> names(Path folder) throws Exception {
    try (Stream<Path> all = Files.list(folder)) {
      return all.map(p -> p.getFileName().toString()).sorted().collect(Collectors.toList());
    }
  }
}
