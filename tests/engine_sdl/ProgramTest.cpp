// The built program with the desktop backend: a headless screenshot shows the scene, without a
// display the window refuses with a pointer to --headless, and a stop signal saves the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/Image.h"
#include "tests/support/ProgramRun.h"

namespace {

struct Pixel {
  int r, g, b;
};

Pixel pixelAt(const engine::Image& image, int x, int y) {
  const uint8_t* p =
      &image.data()[(size_t(y) * size_t(image.width()) + size_t(x)) * size_t(image.channels())];
  return {p[0], p[1], p[2]};
}

TEST(ProgramTest, HeadlessScreenshotShowsTheDemoScene) {
  ScratchFolder folder;
  std::string shot = folder.path() + "/out.png";
  ProgramRun r = runScript("frames 2\nscreenshot " + shot + "\n", folder, "--frame 384x512");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("screenshot " + shot), std::string::npos) << r.out;

  engine::Image image;
  ASSERT_TRUE(image.loadFile(shot));
  ASSERT_EQ(image.width(), 384);
  ASSERT_EQ(image.height(), 512);
  EXPECT_EQ(image.channels(), 3);
  // The tinted backdrop fills the top corners; the ground covers the bottom.
  for (auto [x, y] : {std::pair{2, 2}, std::pair{381, 2}}) {
    Pixel p = pixelAt(image, x, y);
    EXPECT_EQ(p.r, 30) << x << "," << y;
    EXPECT_EQ(p.g, 60) << x << "," << y;
    EXPECT_EQ(p.b, 110) << x << "," << y;
  }
  Pixel ground = pixelAt(image, 192, 508);
  EXPECT_FALSE(ground.r == 30 && ground.g == 60 && ground.b == 110);
  EXPECT_GT(ground.r, ground.b) << "brown earth";
  // The green button sits in the middle of the window.
  Pixel button = pixelAt(image, 192, 256);
  EXPECT_GT(button.g, button.r + 40);
  EXPECT_GT(button.g, button.b + 40);
  // The label's white letters are somewhere on the row band above it.
  bool white = false;
  for (int y = 170; y < 195 && !white; ++y)
    for (int x = 120; x < 264 && !white; ++x) {
      Pixel p = pixelAt(image, x, y);
      white = p.r > 220 && p.g > 220 && p.b > 220;
    }
  EXPECT_TRUE(white) << "no label text found above the button";
}

TEST(ProgramTest, WithoutADisplayTheWindowPointsToHeadless) {
  ScratchFolder folder;
  ProgramRun r = runProgram("--demo --data '" + folder.data() + "'", folder, "/dev/null",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// A window started on a data folder that another game is using says so (on standard error and, for
// a moment, in the window) and closes with status 2, saving nothing; also when the first game's
// lock file was deleted or replaced by a link while it runs.
TEST(ProgramTest, TheWindowOnABusyDataFolderSaysSoAndCloses) {
  // clang-format off
  const char* const lockFileChanges[] = {
      "",
      "deleted",
      "a link",
  };
  // clang-format on
  for (const std::string change : lockFileChanges) {
    SCOPED_TRACE(change);
    ScratchFolder folder;
    WaitingProgram first(folder);
    ASSERT_TRUE(first.Run("frames 1\npress 0 1\nbackground\nforeground\n")) << first.Output();
    const std::string lock = folder.data() + "/gushmore.lock";
    if (!change.empty()) std::filesystem::remove(lock);
    if (change == "a link") std::filesystem::create_symlink(folder.path() + "/elsewhere", lock);
    ProgramRun window = runProgram("--demo --data '" + folder.data() + "'", folder, "/dev/null",
                                   "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.err.find("gushmore: another game is using the data folder " + folder.data() + "\n"),
              std::string::npos)
        << window.err;
    ASSERT_TRUE(first.Run("get demo.presses\n")) << first.Output();
    EXPECT_NE(first.Output().find("demo.presses=1\n"), std::string::npos) << first.Output();
    EXPECT_EQ(first.Close(), 0);
  }
}

// In the window (SDL's dummy video driver, so no display is needed) SIGTERM ends the game as closing
// the window does: a new game, never saved before, has its time stamp on disk afterwards.
TEST(ProgramTest, TheWindowSavesWhenStoppedBySignal) {
  ScratchFolder folder;
  const std::string data = folder.data();
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(err[1], 2);
    close(err[0]);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(GUSHMORE_BINARY, GUSHMORE_BINARY, "--data", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(err[1]);
  // The game is made when play starts, and play starts by asking for the pending requests; until
  // then there is no game to save (a slow machine may take seconds to get there).
  std::string said;
  const std::string playing = "host: social fetchPendingGameRequests";
  char buffer[4096];
  for (int i = 0; i < 2000 && said.find(playing) == std::string::npos; ++i) {
    pollfd ready{err[0], POLLIN, 0};
    if (poll(&ready, 1, 10) < 0) break;
    if (!(ready.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = read(err[0], buffer, sizeof buffer);
    if (n <= 0) break;
    said.append(buffer, size_t(n));
  }
  EXPECT_NE(said.find(playing), std::string::npos) << said;
  kill(pid, SIGTERM);
  // What it says on its way out is read too, so that it never waits on a full pipe.
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  std::ofstream(folder.path() + "/read.script") << "get Timestamp\n";
  ProgramRun read =
      runProgram("--headless --data '" + data + "' --script '" + folder.path() + "/read.script'", folder);
  ASSERT_EQ(linesStartingWith(read.out, "Timestamp=").size(), 1u) << read.out;
  EXPECT_NE(read.out, "Timestamp=<absent>\n");
}

}  // namespace
