// Through the program: a built derrick, an hour in the background, and the return.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/RunnerSupport.h"

namespace {

struct GameRun {
  int status = -1;
  std::string out;
};

// Runs the program headless on a script in a fresh folder, its clock starting at 1000 s.
GameRun RunGame(const std::string& script) {
  runner::DataFolder data;
  GameRun run;
  run.out = runner::RunScript(data.path(), script, &run.status, 1000);
  return run;
}

// The value of the nth line "key=value" of the output (0 the first).
std::string Value(const std::string& out, const std::string& key, int nth) {
  std::vector<std::string> lines = runner::Lines(out, key + "=");
  return nth < static_cast<int>(lines.size()) ? lines[nth].substr(key.size() + 1) : std::string();
}

// The derrick bought with saved oil, a few seconds of its work, then the background save.
constexpr const char* kDerrickBuiltThenBackground =
    "set Oil string 100000\nrestart\nseconds 1\npress 0 38\nseconds 5\nbackground\n";

}  // namespace

TEST(RunnerOffline, AnHourInTheBackgroundGreetsThePlayerWithAnHourOfProduction) {
  GameRun run = RunGame(
      "set Oil string 100000\n"
      "restart\n"
      "seconds 1\n"
      "press 0 38\n"
      "seconds 1\n"
      "background\n"
      "get Platform0_State\n"
      "get Platform0_OilOnStack\n"
      "foreground\n"
      "seconds 60\n"
      "background\n"
      "get Platform0_OilOnStack\n"
      "sleep 3600\n"
      "foreground\n"
      "menus\n"
      "background\n"
      "get Platform0_OilOnStack\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Value(run.out, "Platform0_State", 0), "4");
  EXPECT_NE(run.out.find("menus full=0 overlay=25"), std::string::npos) << run.out;
  // The minute played live gives the rate; the hour away is sixty of those minutes (the live minute
  // holds back at most a drop interval and a pass, hence the allowance).
  double before = std::atof(Value(run.out, "Platform0_OilOnStack", 0).c_str());
  double minute = std::atof(Value(run.out, "Platform0_OilOnStack", 1).c_str()) - before;
  double hour = std::atof(Value(run.out, "Platform0_OilOnStack", 2).c_str()) - before - minute;
  ASSERT_GT(minute, 0) << run.out;
  EXPECT_NEAR(hour / minute, 60, 1.5) << run.out;
  // The derrick at level 1 makes one barrel (100 hundredths) a 1.5 s pass: 2400 passes in the hour,
  // one more or less by where the pass stood.
  EXPECT_NEAR(hour, 240000, 100) << run.out;
}

TEST(RunnerOffline, AStampInTheFutureOrDamagedNeitherHangsNorLosesTheSave) {
  GameRun run = RunGame(std::string(kDerrickBuiltThenBackground) +
                        "set Timestamp double 1e300\n"
                        "restart\n"
                        "seconds 1\n"
                        "menus\n"
                        "background\n"
                        "get Platform0_State\n"
                        "get Timestamp\n"
                        "set Timestamp string garbage\n"
                        "restart\n"
                        "seconds 1\n"
                        "menus\n"
                        "background\n"
                        "get Platform0_State\n"
                        "get Platform0_OilOnStack\n"
                        // Play goes on from the new stamp: the next absence is greeted as usual.
                        "sleep 600\n"
                        "foreground\n"
                        "menus\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Value(run.out, "menus full=0 overlay", 0), "-1") << run.out;
  EXPECT_EQ(Value(run.out, "menus full=0 overlay", 1), "-1") << run.out;
  EXPECT_EQ(Value(run.out, "menus full=0 overlay", 2), "25") << run.out;
  EXPECT_EQ(Value(run.out, "Platform0_State", 0), "4");
  EXPECT_EQ(Value(run.out, "Platform0_State", 1), "4");
  EXPECT_FALSE(Value(run.out, "Platform0_OilOnStack", 0).empty());
  // Re-stamped with the clock (started at 1000), not left a lifetime ahead.
  double stamp = std::atof(Value(run.out, "Timestamp", 0).c_str());
  EXPECT_GT(stamp, 1000);
  EXPECT_LT(stamp, 1100);
}

// A stamp written with `set KEY double` is read as the game's own: moved 1000 s back, the next start
// replays those 1000 s and greets the player.
TEST(RunnerOffline, AStampSetAsADoubleIsTheOneTheGameReads) {
  GameRun run = RunGame(std::string(kDerrickBuiltThenBackground) +
                        "set Timestamp double 7\n"
                        "get Timestamp\n"
                        "restart\n"
                        "seconds 1\n"
                        "menus\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Value(run.out, "Timestamp", 0), "7.000000");
  EXPECT_NE(run.out.find("menus full=0 overlay=25"), std::string::npos) << run.out;
}
