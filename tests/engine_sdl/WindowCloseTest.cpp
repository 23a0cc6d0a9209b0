// The game's window destroyed by another X client (xdotool windowclose), on an X server of its own
// with no window manager: the game quits as a close does, and the next launch has what was played.
// So it has when the X server itself goes away, and when the window goes just before the GL driver
// asks its size (a preloaded XGetGeometry destroys it then): the driver must not draw at a size
// nobody gave it. Beside it, in the same set-up: another client's window taking the focus, and SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"

#ifndef GUSHMORE_WINDOW_GONE_PRELOAD
#define GUSHMORE_WINDOW_GONE_PRELOAD ""  // built without X11: no preload
#endif

namespace {

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t colon = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

// Reads what fd says until want appears or the time is up.
bool ReadUntil(int fd, const std::string& want, std::string& said, int milliseconds) {
  char buffer[4096];
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (said.find(want) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 20) < 0) return false;
    if (!(ready.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    said.append(buffer, size_t(n));
  }
  return said.find(want) != std::string::npos;
}

// A child process with its standard error (and, for the X server, its display number) on a pipe.
struct Child {
  pid_t pid = -1;
  int err = -1;
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (err >= 0) close(err);
  }
  // The exit status, or -1 when it did not end in time (it is then killed).
  int Wait(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
};

// Starts the X server on a free display; its number, or "" when it did not come up.
std::string StartServer(Child& server) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  server.pid = fork();
  if (server.pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1100x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  server.err = fds[0];
  std::string said;
  if (!ReadUntil(server.err, "\n", said, 20000)) return {};
  return ":" + said.substr(0, said.find('\n'));
}

std::string OnDisplay(const std::string& display, const std::string& command) {
  std::string out;
  if (FILE* p = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// A child program on the display, saying nothing; pid -1 when it could not be started.
void StartOnDisplay(Child& child, const std::string& display, const char* const argv[]) {
  child.pid = fork();
  if (child.pid == 0) {
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    setenv("DISPLAY", display.c_str(), 1);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The game in its window on an X server of its own with no window manager, launched on a saved game
// one oil tap short of the next tap level. What it writes on standard error is read as it comes, so
// that nothing of it waits on a buffer at exit.
class GameInAWindow : public ::testing::Test {
 protected:
  // Every start of play (the launch and each return from the background, where the welcome-back
  // screen shows) fetches the pending game requests.
  static constexpr const char* kPlayBegins = "host: social fetchPendingGameRequests";

  // Starts the X server and the game, with `env` set in the game's environment, and waits for play.
  void Launch(const std::vector<std::pair<std::string, std::string>>& env = {}) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
      GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them); not tested";
    std::ofstream(folder_.path() + "/before.script")
        << "frames 5\nset TapOilCounter int 49\nset TapOilTutorialDone bool true\n";
    ProgramRun before = runProgram(
        "--headless --data '" + folder_.data() + "' --script '" + folder_.path() + "/before.script'",
        folder_);
    ASSERT_EQ(before.status, 0) << before.err;
    display_ = StartServer(server_);
    ASSERT_FALSE(display_.empty()) << "the X server did not start";

    int err[2];
    ASSERT_EQ(pipe(err), 0);
    game_.pid = fork();
    ASSERT_GE(game_.pid, 0);
    if (game_.pid == 0) {
      int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(err[1], 2);
      close(err[0]);
      setenv("DISPLAY", display_.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("SDL_VIDEODRIVER");
      unsetenv("WAYLAND_DISPLAY");
      // What the GL driver and D-Bus keep for the life of the process is not these tests' matter.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      const std::string data = folder_.data();
      execl(GUSHMORE_BINARY, GUSHMORE_BINARY, "--data", data.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(err[1]);
    game_.err = err[0];
    ASSERT_TRUE(ReadUntil(game_.err, kPlayBegins, said_, 40000)) << said_;
    window_ = OnDisplay("xdotool search --sync --limit 1 --name Gushmore");
    ASSERT_FALSE(window_.empty()) << said_;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }

  std::string OnDisplay(const std::string& command) const { return ::OnDisplay(display_, command); }

  // The level-up tap and three more, on the oil (the window shows the frame at its own size).
  void TapTheOilFourTimes() {
    for (int i = 0; i < 4; ++i) {
      OnDisplay("xdotool mousemove --window " + window_ + " 384 700 click 1");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  // The game's exit status once it ends by itself, with all it said in said_.
  int Ended() {
    const int status = game_.Wait(30000);
    ReadUntil(game_.err, "\x01", said_, 100);  // what it said on its way out
    return status;
  }

  // SIGTERM; the exit status.
  int Stop() {
    kill(game_.pid, SIGTERM);
    return Ended();
  }

  // The taps as the next launch reads them from the save.
  std::vector<std::string> SavedTaps() {
    std::ofstream(folder_.path() + "/after.script") << "get TapOilLevel\nget TapOilCounter\n";
    ProgramRun after = runProgram(
        "--headless --data '" + folder_.data() + "' --script '" + folder_.path() + "/after.script'", folder_);
    return linesStartingWith(after.out, "TapOil");
  }

  static std::vector<std::string> FourTaps() { return {"TapOilLevel=1", "TapOilCounter=3"}; }

  ScratchFolder folder_;
  Child server_;  // declared before the game, ended after it
  Child game_;
  std::string display_, window_, said_;
};

// How the window goes, and the game's exit status then: closed as a close does (0), also when it
// goes just before the GL driver asks its size, or with the display gone, ended by the handler that
// must not return (1).
enum class Way { Closed, ServerGone, GoneBeforeItsSize };
struct Ending {
  const char* name;
  Way way;
  int status;
};

void PrintTo(const Ending& ending, std::ostream* os) { *os << ending.name; }

class WindowCloseTest : public GameInAWindow, public ::testing::WithParamInterface<Ending> {};

TEST_P(WindowCloseTest, WhatWasPlayedIsSaved) {
  const Way way = GetParam().way;
  if (way == Way::GoneBeforeItsSize && !*GUSHMORE_WINDOW_GONE_PRELOAD)
    GTEST_SKIP() << "built without X11, so without the preload; not tested";
  const std::string trigger = folder_.path() + "/window-gone";
  if (way == Way::GoneBeforeItsSize)
    Launch({{"LD_PRELOAD", GUSHMORE_WINDOW_GONE_PRELOAD}, {"GUSHMORE_TEST_WINDOW_GONE", trigger}});
  else
    Launch();
  if (IsSkipped() || HasFatalFailure()) return;
  TapTheOilFourTimes();
  if (way == Way::ServerGone) {
    kill(server_.pid, SIGKILL);
    waitpid(server_.pid, nullptr, 0);
    server_.pid = -1;
  } else if (way == Way::GoneBeforeItsSize) {
    std::ofstream{trigger};
  } else {
    OnDisplay("xdotool windowclose " + window_);
  }
  EXPECT_EQ(Ended(), GetParam().status) << said_;
  if (way == Way::GoneBeforeItsSize) {
    EXPECT_NE(said_.find("test: destroyed the window just before XGetGeometry"), std::string::npos) << said_;
  }
  EXPECT_EQ(SavedTaps(), FourTaps()) << said_;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Endings, WindowCloseTest,
                         ::testing::Values(
                             Ending{"WindowClosed", Way::Closed, 0},
                             Ending{"DisplayGone", Way::ServerGone, 1},
                             Ending{"WindowGoneBeforeItsSizeIsAsked", Way::GoneBeforeItsSize, 0}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });
// clang-format on

// Each test ends the game with SIGTERM.
class WindowPlayTest : public GameInAWindow {
 protected:
  void SetUp() override { Launch(); }
};

// Another X client's window takes the focus for a few seconds: the game neither goes to the
// background nor greets the player back. Taps made meanwhile count (the background takes none) and
// play begins only once (a return from the background begins it again).
TEST_F(WindowPlayTest, AnotherWindowTakingTheFocusLeavesTheGameRunning) {
  if (!OnPath("xmessage"))
    GTEST_SKIP() << "xmessage is not installed (tools/setup.sh installs it); not tested";
  // With no window manager, the focus is wherever a client puts it.
  OnDisplay("xdotool windowfocus --sync " + window_);
  ASSERT_EQ(OnDisplay("xdotool getwindowfocus"), window_);
  Child other;
  const char* const xmessage[] = {"xmessage", "-title",         "Elsewhere", "-geometry",
                                  "+0+0",     "another window", nullptr};
  StartOnDisplay(other, display_, xmessage);
  ASSERT_GT(other.pid, 0);
  const std::string elsewhere = OnDisplay("xdotool search --sync --limit 1 --name Elsewhere");
  ASSERT_FALSE(elsewhere.empty());
  OnDisplay("xdotool windowfocus --sync " + elsewhere);
  ASSERT_EQ(OnDisplay("xdotool getwindowfocus"), elsewhere);

  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  TapTheOilFourTimes();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_EQ(OnDisplay("xdotool getwindowfocus"), elsewhere) << "the taps moved the focus";
  OnDisplay("xdotool windowfocus --sync " + window_);
  ASSERT_EQ(OnDisplay("xdotool getwindowfocus"), window_);
  // Long enough for a return from the background to have begun play again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  EXPECT_EQ(Stop(), 143) << said_;
  EXPECT_EQ(Count(said_, kPlayBegins), 1u) << said_;
  EXPECT_EQ(SavedTaps(), FourTaps()) << said_;
}

// SIGTERM in the window says so, as headless, and saves what was played on the way out.
TEST_F(WindowPlayTest, SigtermSaysSoAndSavesWhatWasPlayed) {
  TapTheOilFourTimes();
  EXPECT_EQ(Stop(), 143) << said_;
  EXPECT_NE(said_.find("gushmore: stopped by signal 15; the game saves and quits\n"), std::string::npos)
      << said_;
  EXPECT_EQ(SavedTaps(), FourTaps()) << said_;
}

}  // namespace
