// The town played through the program: the first house bought on the town screen, built with its
// time, finished for cash or shortened by a watched video, as the save shows.
#include <gtest/gtest.h>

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

}  // namespace
