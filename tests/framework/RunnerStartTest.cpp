// The program, headless on an empty data folder, runs the loading scene and reaches the menu scene.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status = -1;
  std::vector<std::string> lines;   // standard output: the runner's report lines
  std::vector<std::string> traces;  // standard error: messages and the application's trace lines
};

class RunnerStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gushmore-framework-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Outcome Play(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir + "/script.txt") << script;
    std::string out = dir + "/out.txt", err = dir + "/err.txt";
    std::string command = std::string("'") + GUSHMORE_BINARY + "' --headless --clock 5000 --data '" + dir +
                          "/data' --script '" + dir + "/script.txt' " + extra + " >'" + out + "' 2>'" + err +
                          "'";
    Outcome run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.lines = ReadLines(out);
    run.traces = ReadLines(err);
    return run;
  }
  static std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  std::string dir;
};

TEST_F(RunnerStartTest, AnEmptyDataFolderReachesTheMenuScene) {
  Outcome run = Play("menus\nframes 1\nmenus\nframes 1\nmenus\nframes 10\nmenus\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Starting(run.lines, "menus"),
            (std::vector<std::string>{"menus full=-1 overlay=-1", "menus full=-1 overlay=-1",
                                      "menus full=0 overlay=-1", "menus full=0 overlay=-1"}));
}

TEST_F(RunnerStartTest, BackgroundAndForegroundAndRestartKeepTheMenuScene) {
  Outcome run = Play(
      "frames 2\nbackground\nbackground\nforeground\nforeground\nframes 1\nmenus\nrestart\nframes 2\nmenus\n"
      "crash\nframes 2\nmenus\nget MusicOn\n",
      "--package com.amazon.gushmore");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Starting(run.lines, "menus"),
            (std::vector<std::string>{"menus full=0 overlay=-1", "menus full=0 overlay=-1",
                                      "menus full=0 overlay=-1"}));
  // Headless, the application's trace lines go to standard error, apart from the report lines.
  EXPECT_EQ(Starting(run.lines, "GameManagerBase::"), std::vector<std::string>{});
  EXPECT_EQ(Starting(run.traces, "GameManagerBase::"),
            (std::vector<std::string>{"GameManagerBase::OnApplicationEnterBackground()",
                                      "GameManagerBase::OnApplicationEnterBackground()",
                                      "GameManagerBase::OnApplicationEnterForeground()",
                                      "GameManagerBase::OnApplicationEnterForeground()"}));
  // The switches were only read: nothing was written for them.
  EXPECT_EQ(Starting(run.lines, "MusicOn"), (std::vector<std::string>{"MusicOn=<absent>"}));
}

}  // namespace
