// The town played through the program: the first house bought on the town screen, built with its
// time, finished for cash or shortened by a watched video, as the save shows; a hostile save that
// loads as a valid town; drags that take the column to its bottom and back to its top.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/RunnerSupport.h"

namespace {

const std::string kBuyFirstHouse =
    "frames 10\n"
    "game add-cash 30\n"
    "game show 26\n"
    "frames 30\n"
    "press 26 4\n"
    "game cash\n"
    "game save\n"
    "get TownLevel1_Building1State\n";

TEST(TownRunnerTest, TheFirstHouseIsBuiltWithItsTime) {
  runner::DataFolder data;
  const std::string out = runner::RunScript(data.path(), kBuyFirstHouse +
                                                             "sleep 2881\n"
                                                             "foreground\n"
                                                             "frames 5\n"
                                                             "game save\n"
                                                             "get TownLevel1_Building1State\n"
                                                             "get TownLevel1_Building2State\n");
  EXPECT_NE(out.find("Cash=18\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TownLevel1_Building1State=2\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TownLevel1_Building1State=3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TownLevel1_Building2State=1\n"), std::string::npos) << out;
}

TEST(TownRunnerTest, FinishingForCashChargesOnePerStartedFiveMinutes) {
  runner::DataFolder data;
  // 48 minutes left: 10 cash.
  const std::string out = runner::RunScript(data.path(), kBuyFirstHouse +
                                                             "press 26 41\n"
                                                             "frames 5\n"
                                                             "game cash\n"
                                                             "game save\n"
                                                             "get TownLevel1_Building1State\n");
  EXPECT_NE(out.find("Cash=8\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TownLevel1_Building1State=3\n"), std::string::npos) << out;
}

TEST(TownRunnerTest, AWatchedVideoCutsAFifthOfTheBuildASkippedOneNothing) {
  runner::DataFolder data;
  const std::string video = "seconds 3\npress 26 49\nframes 5\n";
  const std::string done = "frames 5\ngame save\nget TownBuildingBuildDoneTime\n";
  const std::string out = runner::RunScript(
      data.path(), "seconds 3\n" + kBuyFirstHouse + "get TownBuildingBuildDoneTime\n" + video +
                       "host ad-skipped\n" + done + video + "host ad-watched\n" + done);
  const auto times = runner::Lines(out, "TownBuildingBuildDoneTime=");
  ASSERT_EQ(times.size(), 3u) << out;
  auto value = [](const std::string& line) { return std::stod(line.substr(line.find('=') + 1)); };
  EXPECT_DOUBLE_EQ(value(times[1]), value(times[0]));
  EXPECT_NEAR(value(times[0]) - value(times[2]), 576, 0.01);
}

TEST(TownRunnerTest, AHostileTownLoadsRunsAndSavesAsAValidTown) {
  runner::DataFolder data;
  std::string script = "frames 5\n";
  const char* hostile[][2] = {{"TownLevel1_Building1State", "3"}, {"TownLevel1_Building2State", "2"},
                              {"TownLevel1_Building3State", "7"}, {"TownLevel2_Building1State", "-1"},
                              {"TownLevel2_Building2State", "2"}, {"TownLevel2_Building3State", "0"}};
  for (const auto& [key, value] : hostile) script += std::string("set ") + key + " int " + value + "\n";
  script +=
      "set TownBuildingBuildDoneTime double 1e300\nrestart\nframes 10\ngame show 26\nframes 30\n"
      "game save\n";
  std::string gets;
  for (int level = 1; level <= 2; ++level)
    for (int b = 1; b <= 3; ++b)
      gets += "get TownLevel" + std::to_string(level) + "_Building" + std::to_string(b) + "State\n";
  gets += "get TownBuildingBuildDoneTime\nclock\n";
  // The one construction left ends after its own build time (48 minutes), not in 1e300 seconds.
  script += gets + "sleep 2881\nforeground\nframes 5\ngame save\n" + gets;
  const std::string out = runner::RunScript(data.path(), script);
  EXPECT_EQ(runner::Lines(out, "TownLevel1_Building").size(), 6u) << out;
  const auto states = [&](size_t from) {
    std::string text;
    const auto lines = runner::Lines(out, "TownLevel");
    for (size_t i = from; i < from + 6 && i < lines.size(); ++i) text += lines[i].back();
    return text;
  };
  EXPECT_EQ(states(0), "320000") << out;
  EXPECT_EQ(states(6), "331000") << out;
  const auto times = runner::Lines(out, "TownBuildingBuildDoneTime=");
  const auto clocks = runner::Lines(out, "clock=");
  ASSERT_EQ(times.size(), 2u) << out;
  ASSERT_EQ(clocks.size(), 2u) << out;
  auto value = [](const std::string& line) { return std::stod(line.substr(line.find('=') + 1)); };
  EXPECT_LE(value(times[0]), value(clocks[0]) + 2880) << out;
  EXPECT_GT(value(times[0]), value(clocks[0])) << out;
  EXPECT_EQ(value(times[1]), 0) << out;
}

// The wheel takes the town where the drags do: towards the player to its bottom, away back to its
// top, with the drags' bounds.
TEST(TownRunnerTest, TheWheelScrollsTheTownToItsBottomAndBackToItsTop) {
  runner::DataFolder data;
  std::string script = "frames 10\ngame show 26\nframes 30\n";
  for (int i = 0; i < 120; ++i) script += "wheel 400 600 -1\nframes 1\n";
  script += "frames 200\ntree 26\necho top\n";
  for (int i = 0; i < 120; ++i) script += "wheel 400 600 1\nframes 1\n";
  script += "frames 200\ntree 26\n";
  const std::string out = runner::RunScript(data.path(), script);
  const size_t top = out.find("top\n");
  ASSERT_NE(top, std::string::npos) << out;
  EXPECT_NE(out.substr(0, top).find("\"type\":\"TownLevel\",\"tag\":-1,\"position\":[0,0]"),
            std::string::npos);
  EXPECT_NE(out.substr(top).find("\"type\":\"TownLevel\",\"tag\":-1,\"position\":[0,920]"),
            std::string::npos);
}

TEST(TownRunnerTest, DragsScrollTheTownToItsBottomAndBackToItsTop) {
  runner::DataFolder data;
  // Window pixels of a 768x1024 window: a drag of 600 pixels is 1200 points.
  std::string drags;
  const auto drag = [](int from, int to) {
    std::string text = "touch down 400 " + std::to_string(from) + "\n";
    for (int k = 1; k <= 10; ++k)
      text += "touch move 400 " + std::to_string(from + (to - from) * k / 10) + "\nframes 1\n";
    return text + "touch up 400 " + std::to_string(to) + "\nframes 20\n";
  };
  std::string script = "frames 10\ngame show 26\nframes 30\n";
  for (int i = 0; i < 12; ++i) script += drag(900, 300);
  script += "frames 200\ntree 26\nscreenshot " + data.path() + "/town_bottom.png\necho top\n";
  for (int i = 0; i < 12; ++i) script += drag(300, 900);
  script += "frames 200\ntree 26\nscreenshot " + data.path() + "/town_top.png\n";
  const std::string out = runner::RunScript(data.path(), script);
  const size_t top = out.find("top\n");
  ASSERT_NE(top, std::string::npos) << out;
  // At the bottom level 14 rests on the window's bottom edge; at the top level 1 lies under the band.
  EXPECT_NE(out.substr(0, top).find("\"type\":\"TownLevel\",\"tag\":-1,\"position\":[0,0]"),
            std::string::npos);
  EXPECT_NE(out.substr(top).find("\"type\":\"TownLevel\",\"tag\":-1,\"position\":[0,920]"),
            std::string::npos);
  // The level in view shows its label and its building's buy popup.
  EXPECT_NE(out.substr(top).find("\"text\":\"level 1\""), std::string::npos);
  EXPECT_NE(out.substr(top).find("\"text\":\"SMALL HOUSE\""), std::string::npos);
  // Where the build can draw, both views are saved as pictures.
  for (const char* name : {"/town_bottom.png", "/town_top.png"}) {
    const std::string path = data.path() + name;
    if (out.find("screenshot " + path) == std::string::npos) continue;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    EXPECT_GT(static_cast<long>(file.tellg()), 1000) << path;
  }
}

}  // namespace
