// The save through the program itself, on a fresh data folder: what the background save writes,
// a restart and a crash, and the process killed at random instants during play and autosave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/RunnerSupport.h"

namespace {

using runner::DataFolder;
using runner::Lines;
using runner::RunScript;

TEST(RunnerSave, BackgroundWritesTheTimeStampButNoDefaultValue) {
  DataFolder data;
  int status = 0;
  std::string out =
      RunScript(data.path(), "frames 3\nbackground\nget Timestamp\nget Cash\nget Oil\n", &status);
  EXPECT_EQ(status, 0);
  // The runner's clock starts at 1000000 and each frame moves it by 1/60 s.
  EXPECT_EQ(Lines(out, "Timestamp="), std::vector<std::string>{"Timestamp=1000000.050000"});
  EXPECT_EQ(Lines(out, "Cash="), std::vector<std::string>{"Cash=<absent>"});
  EXPECT_EQ(Lines(out, "Oil="), std::vector<std::string>{"Oil=<absent>"});
}

TEST(RunnerSave, SavedCashSurvivesRestartAndBackground) {
  DataFolder data;
  std::string out =
      RunScript(data.path(),
                "set Cash int 250\nrestart\nframes 3\nbackground\nget Cash\ngame cash\nforeground\n"
                "restart\nframes 3\ngame cash\n");
  EXPECT_EQ(Lines(out, "Cash="), (std::vector<std::string>{"Cash=250", "Cash=250", "Cash=250"}));
}

TEST(RunnerSave, CrashLosesOnlyWhatTheLastSaveDidNotHold) {
  DataFolder data;
  std::string out =
      RunScript(data.path(),
                "set Cash int 250\nrestart\nframes 3\nbackground\nforeground\n"
                "game add-cash 5\ngame cash\ncrash\nframes 3\nget Cash\ngame cash\n"  // 5 never saved
                "game add-cash 7\nbackground\ncrash\nframes 3\nget Cash\ngame cash\n");
  EXPECT_EQ(Lines(out, "Cash="),
            (std::vector<std::string>{"Cash=255", "Cash=250", "Cash=250", "Cash=257", "Cash=257"}));
}

TEST(RunnerSave, AutosaveKeepsPlayAcrossACrash) {
  DataFolder data;
  std::string out =
      RunScript(data.path(), "frames 3\ngame add-cash 9\nseconds 61\ncrash\nframes 3\ngame cash\nget Cash\n");
  EXPECT_EQ(Lines(out, "Cash="), (std::vector<std::string>{"Cash=9", "Cash=9"}));
}

TEST(RunnerSave, CloudRoundTripOnTheAmazonBuild) {
  DataFolder data;
  const std::string amazon = "--package com.zelbrook.gushmore.amazon";
  std::string out = RunScript(data.path(),
                              "set Cash int 250\nrestart\nframes 3\ngame cloud-save\n"
                              "game add-cash 50\nbackground\nforeground\nrestart\nframes 3\ngame cash\n"
                              "game cloud-load\ngame cash\n",
                              nullptr, 1000000, amazon);
  EXPECT_EQ(Lines(out, "Cash="), (std::vector<std::string>{"Cash=300", "Cash=250"}));
  // The default store build has no cloud to load from: the game stays as it is.
  DataFolder other;
  out = RunScript(other.path(), "frames 3\ngame add-cash 5\ngame cloud-save\ngame cloud-load\ngame cash\n");
  EXPECT_EQ(Lines(out, "Cash="), std::vector<std::string>{"Cash=5"});
}

// The program runs a script from a pipe; the test reads its answers as they come.
class LiveProgram {
 public:
  // beforeStart runs in the child, just before the program replaces it (a mount, a limit).
  // Standard error goes to errPath ("": nowhere).
  LiveProgram(const std::string& data, long clock, const std::function<void()>& beforeStart = {},
              const std::string& errPath = "") {
    const std::string clockText = std::to_string(clock);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (beforeStart) beforeStart();
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open(errPath.empty() ? "/dev/null" : errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, 2);
      close(in[1]);
      close(out[0]);
      execl(GUSHMORE_BINARY, GUSHMORE_BINARY, "--headless", "--data", data.c_str(), "--clock",
            clockText.c_str(), "--script", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toProgram_ = in[1];
    fromProgram_ = out[0];
    fcntl(fromProgram_, F_SETFL, O_NONBLOCK);
  }
  ~LiveProgram() {
    Kill();
    if (toProgram_ >= 0) close(toProgram_);
    if (fromProgram_ >= 0) close(fromProgram_);
  }
  void Send(const std::string& text) {
    if (toProgram_ >= 0 && write(toProgram_, text.data(), text.size()) < 0) toProgram_ = -1;
  }
  // Everything printed so far.
  const std::string& Output() {
    char buffer[4096];
    for (ssize_t n; (n = read(fromProgram_, buffer, sizeof buffer)) > 0;) output_.append(buffer, n);
    return output_;
  }
  pid_t Pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Waits (up to about 20 s) until the output holds text.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 2000 && Output().find(text) == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Output().find(text) != std::string::npos;
  }
  // Sends the signal and waits for the program to end; its wait status.
  int Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int toProgram_ = -1;
  int fromProgram_ = -1;
  std::string output_;
};

// Waits (up to about 20 s) until the file or its write-ahead log is written again.
bool WaitForAWrite(const std::string& file) {
  auto written = [&file] {
    std::error_code ec;
    auto last = std::filesystem::file_time_type::min();
    for (const std::string& name : {file, file + "-wal"})
      last = std::max(last, std::filesystem::last_write_time(name, ec));
    return last;
  };
  const auto before = written();
  for (int i = 0; i < 2000 && written() == before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return written() != before;
}

double ValueOf(const std::string& line) {
  return std::strtod(line.substr(line.find('=') + 1).c_str(), nullptr);
}

TEST(RunnerSave, KilledAtRandomInstantsTheNextStartLoadsTheLastCompletedSave) {
  DataFolder data;
  std::mt19937 random(20261227);
  double lastStamp = 0;  // the newest save seen complete on disk
  double cashAtLastStamp = 0;
  for (int round = 0; round < 50; ++round) {
    // Each run starts later than the last one ended, as real time would.
    const long runClock = 2000000 + 100000L * round;  // a run plays at most 200 x 61 s
    {
      LiveProgram program(data.path(), runClock);
      // Play: earn cash, let the autosave run, go to the background and back, check the disk.
      std::string script = "frames 3\n";
      for (int i = 0; i < 200; ++i)
        script += "game add-cash 1\nseconds 61\nget Timestamp\nget Cash\n" +
                  std::string(i % 5 == 4 ? "background\nforeground\n" : "");
      program.Send(script);
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1000));
      program.Kill();
      // Every pair the program printed was on disk at that moment: the newest is a lower bound.
      std::vector<std::string> stamps = Lines(program.Output(), "Timestamp=");
      std::vector<std::string> cash = Lines(program.Output(), "Cash=");
      size_t pairs = std::min(stamps.size(), cash.size());
      if (pairs > 0 && stamps[pairs - 1] != "Timestamp=<absent>") {
        ASSERT_GE(ValueOf(stamps[pairs - 1]), lastStamp) << "round " << round;
        lastStamp = ValueOf(stamps[pairs - 1]);
        cashAtLastStamp = ValueOf(cash[pairs - 1]);
      }
    }
    // The next start loads a whole save, never older than the last one seen complete.
    // The disk as the killed process left it, then the game loaded from it.
    std::string out =
        RunScript(data.path(), "get Timestamp\nget Cash\nframes 3\ngame cash\n", nullptr, runClock + 50000);
    std::vector<std::string> stamp = Lines(out, "Timestamp=");
    std::vector<std::string> cash = Lines(out, "Cash=");
    ASSERT_EQ(stamp.size(), 1u) << out;
    ASSERT_EQ(cash.size(), 2u) << out;
    if (lastStamp > 0) {
      ASSERT_NE(stamp[0], "Timestamp=<absent>") << "round " << round;
      EXPECT_GE(ValueOf(stamp[0]), lastStamp) << "round " << round;
      EXPECT_GE(cash[0] == "Cash=<absent>" ? 0 : ValueOf(cash[0]), cashAtLastStamp) << "round " << round;
    }
    // The game runs on exactly what is on disk.
    EXPECT_EQ(cash[1], cash[0] == "Cash=<absent>" ? "Cash=0" : cash[0]) << "round " << round;
    // The check run's own quit saved again: that save is the new lower bound.
    std::string after = RunScript(data.path(), "get Timestamp\nget Cash\n", nullptr, runClock + 60000);
    std::vector<std::string> s2 = Lines(after, "Timestamp=");
    std::vector<std::string> c2 = Lines(after, "Cash=");
    if (!s2.empty() && s2[0] != "Timestamp=<absent>") {
      lastStamp = ValueOf(s2[0]);
      cashAtLastStamp = c2.empty() || c2[0] == "Cash=<absent>" ? 0 : ValueOf(c2[0]);
    }
  }
  EXPECT_GT(lastStamp, 0);
}

// SIGTERM while the runner waits for its next line, and SIGINT in the middle of a long run of
// frames, end the game as closing it does: it saves first. A derrick bought a moment before and the
// oil of the last second are in the save, exactly as a background save at that instant has them.
TEST(RunnerSave, StopSignalsSaveOnTheWayOut) {
  const std::string play = "set Oil string 100000\nrestart\nseconds 1\npress 0 38\nseconds 4\n";
  const char* keys[] = {"Timestamp", "Oil", "Platform0_State", "Platform0_OilOnStack"};
  std::string read;
  for (const char* key : keys) read += std::string("get ") + key + "\n";

  DataFolder control;
  const std::string expected = RunScript(control.path(), play + "background\n" + read, nullptr, 5000);
  ASSERT_EQ(Lines(expected, "Platform0_State="), std::vector<std::string>{"Platform0_State=4"}) << expected;
  ASSERT_EQ(Lines(expected, "Platform0_OilOnStack=0"), std::vector<std::string>{}) << expected;

  DataFolder waiting;
  {
    LiveProgram program(waiting.path(), 5000);
    program.Send(play + "echo ready\n");
    ASSERT_TRUE(program.WaitFor("ready\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // now in the read of the next line
    const int status = program.Stop(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  }
  EXPECT_EQ(RunScript(waiting.path(), read, nullptr, 9000), expected);

  DataFolder playing;
  {
    LiveProgram program(playing.path(), 5000);
    program.Send(play + "echo ready\nseconds 100000\n");
    ASSERT_TRUE(program.WaitFor("ready\n"));
    // In the middle of the long run: an autosave of it reaches the disk (a slow machine may take a
    // while to play the minute).
    ASSERT_TRUE(WaitForAWrite(playing.path() + "/settings.sqlite"));
    const int status = program.Stop(SIGINT);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
  }
  const std::string saved = RunScript(playing.path(), read, nullptr, 900000);
  EXPECT_EQ(Lines(saved, "Platform0_State="), std::vector<std::string>{"Platform0_State=4"}) << saved;
  std::vector<std::string> stamp = Lines(saved, "Timestamp=");
  ASSERT_EQ(stamp.size(), 1u) << saved;
  EXPECT_GT(ValueOf(stamp[0]), 5005.0) << saved;  // later than the build: the last frames are in it
}

// A folder the test makes unwritable in a mount namespace of the child's own (as root), so that
// nothing outside the child ever sees the mount.
bool CanMountInAChild() {
  if (geteuid() != 0) return false;
  pid_t pid = fork();
  if (pid == 0)
    _exit(unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0
                                                                                                       : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MountInTheChild(const std::string& source, const std::string& target, const char* type,
                     unsigned long flags, const char* options) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount(source.c_str(), target.c_str(), type, flags, options) != 0)
    _exit(97);
}

// A saved game with 250 cash in data.
void SaveAGameWith250Cash(const std::string& data) {
  RunScript(data, "set Cash int 250\nrestart\nseconds 1\nbackground\n", nullptr, 5000);
}

bool ShowsTheNotice(const std::string& tree) {
  return tree.find("Progress is not being saved") != std::string::npos;
}
bool ShowsCash(const std::string& tree, const std::string& cash) {
  return tree.find("\"text\":\"" + cash + "\"") != std::string::npos;
}

// On a full disk the saved game still loads and plays, the window says that progress is not being
// saved, and once there is room again the next save writes everything played meanwhile.
TEST(RunnerSave, AFullDiskLoadsTheSaveShowsTheNoticeAndSavesOnceThereIsRoom) {
  DataFolder saved;
  SaveAGameWith250Cash(saved.path());
  DataFolder disk;
  const bool tmpfs = CanMountInAChild();
  const std::string settings = saved.path() + "/settings.sqlite";
  if (!tmpfs) std::filesystem::copy_file(settings, disk.path() + "/settings.sqlite");
  const std::string filler = disk.path() + "/filler";
  const std::string errPath = saved.path() + "/stderr.txt";
  LiveProgram program(
      disk.path(), 6000,
      [&] {
        if (tmpfs) {
          // A small disk holding the save, then filled to the last block.
          MountInTheChild("tmpfs", disk.path(), "tmpfs", 0, "size=1m");
          std::filesystem::copy_file(settings, disk.path() + "/settings.sqlite");
          std::ofstream fill(filler, std::ios::binary);
          std::string block(4096, '\0');
          while (fill.write(block.data(), block.size())) {
          }
        } else {
          // No mount here: a file-size limit of 0 fails every write that grows a file, as a full disk does.
          rlimit none{0, RLIM_INFINITY};
          setrlimit(RLIMIT_FSIZE, &none);
        }
      },
      errPath);
  program.Send("seconds 1\ntree\ngame add-cash 5\ngame save\necho full\n");
  ASSERT_TRUE(program.WaitFor("full\n")) << program.Output();
  const std::string full = program.Output();
  EXPECT_TRUE(ShowsCash(full, "250")) << full;
  EXPECT_TRUE(ShowsTheNotice(full)) << full;
  if (tmpfs) {
    // A full disk is called so, in the band and on standard error, not by SQLite's name for it.
    EXPECT_NE(full.find("Progress is not being saved: the disk is full."), std::string::npos) << full;
    std::ifstream in(errPath);
    const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(err.find("settings: cannot write " + disk.path() + "/settings.sqlite (the disk is full)"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("disk I/O error"), std::string::npos) << err;
  }

  // Room again: the filler goes (seen through the child's own root), or the limit is lifted.
  if (tmpfs) {
    std::error_code ec;
    std::filesystem::remove("/proc/" + std::to_string(program.Pid()) + "/root" + filler, ec);
    ASSERT_FALSE(ec) << ec.message();
  } else {
    rlimit any{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(prlimit(program.Pid(), RLIMIT_FSIZE, &any, nullptr), 0);
  }
  program.Send("game add-cash 1\ngame save\necho room\ntree\nget Cash\necho done\n");
  ASSERT_TRUE(program.WaitFor("done\n")) << program.Output();
  const std::string room = program.Output().substr(program.Output().find("room\n"));
  EXPECT_FALSE(ShowsTheNotice(room)) << room;
  EXPECT_EQ(Lines(room, "Cash="), std::vector<std::string>{"Cash=256"}) << room;
}

// A save that is not a settings database is set aside: the game says so with the stand-ins' notice,
// and standard error gives the reason and the name it is kept as in one line.
TEST(RunnerSave, ADamagedSaveIsSetAsideWithANoticeAndOneLine) {
  DataFolder data;
  const std::string garbage = "not a settings database, only words\n";
  std::ofstream(data.path() + "/settings.sqlite", std::ios::binary) << garbage;
  std::string err;
  const std::string out = RunScript(
      data.path(), "frames 3\nhost notice\ngame cash\nkey escape\nhost notice\n", nullptr, 1000000, "", &err);
  EXPECT_EQ(Lines(out, "notice="),
            (std::vector<std::string>{"notice=Damaged save set aside", "notice=none"}));
  EXPECT_EQ(Lines(out, "Cash="), std::vector<std::string>{"Cash=0"});  // a new company
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    if (entry.path().filename().string().rfind("settings.sqlite.broken-", 0) == 0)
      kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), garbage);
  std::vector<std::string> said;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (line.find("settings.sqlite") != std::string::npos) said.push_back(line);
  ASSERT_EQ(said.size(), 1u) << err;
  EXPECT_NE(said[0].find("(file is not a database)"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("moved it to " + kept[0]), std::string::npos) << said[0];
}

// A read-only copy of a saved game: it loads and plays with the notice up, and the file is left as
// it was.
TEST(RunnerSave, AReadOnlySaveLoadsWithTheNotice) {
  DataFolder data;
  SaveAGameWith250Cash(data.path());
  const bool mountable = CanMountInAChild();
  namespace fs = std::filesystem;
  if (!mountable) {
    fs::permissions(data.path() + "/settings.sqlite", fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(data.path(), fs::perms::owner_read | fs::perms::owner_exec);
  }
  {
    LiveProgram program(data.path(), 6000, [&] {
      if (!mountable) return;
      MountInTheChild(data.path(), data.path(), nullptr, MS_BIND, nullptr);
      if (mount(nullptr, data.path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        _exit(97);
    });
    program.Send("seconds 1\ngame add-cash 5\ngame save\nframes 1\ntree\necho done\n");
    ASSERT_TRUE(program.WaitFor("done\n")) << program.Output();
    EXPECT_TRUE(ShowsCash(program.Output(), "255")) << program.Output();
    EXPECT_TRUE(ShowsTheNotice(program.Output())) << program.Output();
  }
  if (!mountable) fs::permissions(data.path(), fs::perms::owner_all);
  EXPECT_EQ(Lines(RunScript(data.path(), "get Cash\n"), "Cash="), std::vector<std::string>{"Cash=250"});
}

}  // namespace
