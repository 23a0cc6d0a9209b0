// Rewarded videos played through the program as a player would: a screen that offers one shows it
// on the build's network, a video watched to the end pays once, a skipped one nothing; and the ad
// networks' keys never reach the output or any file the game writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "tests/support/ProgramRun.h"

namespace {

using Lines = std::vector<std::string>;

// The investors screen's temporary hire, in a company whose science lab stands (the investors are
// locked before): the investors screen, then the video button (54).
std::string HireByVideo(const std::string& ending) {
  return "frames 5\n"
         "set Platform9_NumOfItems int 1\n"
         "set Platform9_State int 4\n"
         "restart\n"
         "frames 5\n"
         "seconds 3\n"     // the network's first video loads
         "game show 15\n"  // over the welcome back the lab's oil brings
         "seconds 1\n"     // its buttons pop in
         "press 15 54\n"
         "frames 2\n"
         "host ad\n" +
         ending +
         "frames 5\n"
         "host ad\n"
         "host ad-watched\n"  // no second video: nothing more to pay
         "frames 5\n"
         "restart\n"
         "frames 5\n"
         "get InvestorTemporaryHiredIndex\n"
         "get Task98_NumAchieved\n";
}

struct Build {
  const char* package;
  const char* network;
};

class AdRunnerTest : public ::testing::TestWithParam<Build> {};

TEST_P(AdRunnerTest, AWatchedVideoHiresTheInvestorOnce) {
  ScratchFolder folder;
  ProgramRun run = runGameScript(HireByVideo("host ad-watched\n"), folder,
                                 std::string("--clock 1000000 --seed 3 --package ") + GetParam().package);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.out, "ad="),
            (Lines{std::string("ad=showing ") + GetParam().network, "ad=none"}));
  EXPECT_EQ(linesStartingWith(run.out, "InvestorTemporaryHiredIndex="),
            Lines{"InvestorTemporaryHiredIndex=0"});
  EXPECT_EQ(linesStartingWith(run.out, "Task98_NumAchieved="), Lines{"Task98_NumAchieved=1"});
  EXPECT_NE(run.err.find("host: no ad is showing"), std::string::npos);
}

// Never hired: the saved values stay at their defaults (or were never written).
void ExpectNothingPaid(const ProgramRun& run) {
  const Lines index = linesStartingWith(run.out, "InvestorTemporaryHiredIndex=");
  const Lines task = linesStartingWith(run.out, "Task98_NumAchieved=");
  ASSERT_EQ(index.size(), 1u);
  ASSERT_EQ(task.size(), 1u);
  EXPECT_TRUE(index[0] == "InvestorTemporaryHiredIndex=-1" ||
              index[0] == "InvestorTemporaryHiredIndex=<absent>")
      << index[0];
  EXPECT_TRUE(task[0] == "Task98_NumAchieved=0" || task[0] == "Task98_NumAchieved=<absent>") << task[0];
}

// Skipped by the script, by Esc or by a tap on the panel's Skip control (the middle of the
// window, a quarter of its height from the bottom: 768 x 1024 pixels by default).
TEST_P(AdRunnerTest, ASkippedVideoPaysNothing) {
  for (const char* skip : {"host ad-skipped\n", "key escape\n", "tap 384 768\n"}) {
    SCOPED_TRACE(skip);
    ScratchFolder folder;
    ProgramRun run = runGameScript(HireByVideo(skip), folder,
                                   std::string("--clock 1000000 --seed 3 --package ") + GetParam().package);
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectNothingPaid(run);
    // Ended at once, not by the 3 s running out.
    EXPECT_EQ(linesStartingWith(run.out, "ad="),
              (Lines{std::string("ad=showing ") + GetParam().network, "ad=none"}));
  }
}

// The panel covers the frozen game while the ad is up: the window's corner turns to the panel's
// dark blue, and back when the ad has gone.
TEST_P(AdRunnerTest, AScreenshotDuringTheAdShowsItsPanel) {
  ScratchFolder folder;
  const std::string before = folder.path() + "/before.png", during = folder.path() + "/during.png",
                    after = folder.path() + "/after.png";
  std::string script =
      HireByVideo("screenshot " + during + "\nkey escape\nframes 5\nscreenshot " + after + "\n");
  script.replace(script.find("press 15 54"), 0, "screenshot " + before + "\n");
  ProgramRun run =
      runGameScript(script, folder, std::string("--clock 1000000 --seed 3 --package ") + GetParam().package);
  ASSERT_EQ(run.status, 0) << run.err;
  if (run.err.find("screenshot: not available") != std::string::npos)
    GTEST_SKIP() << "no drawing in this build";
  auto corner = [](const std::string& path) {
    engine::Image image;
    EXPECT_TRUE(image.loadFile(path)) << path;
    const std::vector<uint8_t>& p = image.data();
    const size_t at = (size_t(image.width()) * 20 + 20) * size_t(image.channels());
    return p.size() > at + 2 ? std::vector<int>{p[at], p[at + 1], p[at + 2]} : std::vector<int>{};
  };
  const std::vector<int> b = corner(before), d = corner(during), a = corner(after);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NE(d, b);
  EXPECT_EQ(a, b);
  EXPECT_LE(d[0], 40);
  EXPECT_LE(d[1], 50);
  EXPECT_LE(d[2], 60);
}

// A relaunch before the first video has loaded starts the networks afresh, as a new process
// would: the relaunched game still gets its videos.
TEST_P(AdRunnerTest, AVideoStillLoadsAfterAnEarlyRelaunch) {
  for (const char* end : {"restart\n", "crash\n"}) {
    ScratchFolder folder;
    ProgramRun run = runGameScript(std::string("frames 5\n") + end + HireByVideo("host ad-watched\n"), folder,
                                   std::string("--clock 1000000 --seed 3 --package ") + GetParam().package);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(linesStartingWith(run.out, "ad="),
              (Lines{std::string("ad=showing ") + GetParam().network, "ad=none"}))
        << end;
    EXPECT_EQ(linesStartingWith(run.out, "InvestorTemporaryHiredIndex="),
              Lines{"InvestorTemporaryHiredIndex=0"})
        << end;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, AdRunnerTest,
                         ::testing::Values(Build{"com.zelbrook.gushmore", "Unity Ads video"},
                                           Build{"com.zelbrook.amazon.gushmore", "Chartboost video"}));

// The values of the settings file's ad keys (ads.*).
Lines AdKeys() {
  std::ifstream in(std::string(GUSHMORE_TEST_DIR) + "/../../assets/ad_settings.tsv");
  Lines keys;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("ads.", 0) != 0) continue;
    const size_t tab = line.find('\t');
    if (tab != std::string::npos && tab + 1 < line.size()) keys.push_back(line.substr(tab + 1));
  }
  return keys;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AdKeys, NeverInTheOutputOrTheDataFolder) {
  const Lines keys = AdKeys();
  ASSERT_EQ(keys.size(), 5u);
  for (const char* package : {"com.zelbrook.gushmore", "com.zelbrook.amazon.gushmore"}) {
    ScratchFolder folder;
    // Long enough for every scheduled load (ten seconds and more), a video, a save and a restart.
    ProgramRun run = runGameScript(HireByVideo("host ad-watched\n") + "seconds 25\ngame save\nscreenshot " +
                                       folder.data() + "/shot.png\n",
                                   folder, std::string("--clock 1000000 --seed 3 --package ") + package);
    ASSERT_EQ(run.status, 0) << run.err;
    int files = 0;
    for (const std::string& key : keys) {
      EXPECT_EQ(run.out.find(key), std::string::npos) << package;
      EXPECT_EQ(run.err.find(key), std::string::npos) << package;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
      if (!entry.is_regular_file()) continue;
      ++files;
      const std::string text = Contents(entry.path());
      for (const std::string& key : keys) EXPECT_EQ(text.find(key), std::string::npos) << entry.path();
    }
    EXPECT_GE(files, 2) << package;  // the settings database and the picture at least
  }
}

}  // namespace
