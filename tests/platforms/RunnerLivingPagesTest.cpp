// The living pages through the program: the derrick's machine and workers on its page once it is
// built and moving from frame to frame, none of it before, and a package the main loop drops that
// two taps open for oil.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/RunnerSupport.h"

namespace {
// The clock and the random draws fixed, so that every run sees the same pages.
constexpr long kClock = 1000000;
const char* const kSeed = "--seed 11";

// A saved game whose derrick (and, for the packages, the offshore platform) already works.
const char* kWorkingDerrick =
    "frames 2\n"
    "set Platform0_State int 4\n"
    "set Platform0_NumOfItems int 1\n"
    "set Platform0_LevelUpPrice string 1070\n";

// The `tree 0` lines (after the first `echo MARK` of that name) that show a picture.
std::vector<std::string> Pictures(const std::string& out, const std::string& mark,
                                  const std::string& picture) {
  std::vector<std::string> found;
  size_t from = out.find(mark + "\n");
  size_t to = out.find("\nend\n", from);
  if (from == std::string::npos) return found;
  for (const std::string& line : runner::Lines(out.substr(from, to - from), "{"))
    if (line.find("\"picture\":\"" + picture) != std::string::npos) found.push_back(line);
  return found;
}

bool Visible(const std::string& line) { return line.find("\"visible\":true") != std::string::npos; }

}  // namespace

TEST(RunnerLivingPages, TheBuiltDerrickPumpsAndItsWorkersMoveWhileAPageNotBuiltShowsNoMachine) {
  runner::DataFolder data;
  int status = -1;
  std::string out = runner::RunScript(data.path(),
                                      "frames 3\n"
                                      "echo fresh\n"
                                      "tree 0\n"
                                      "echo end\n" +
                                          std::string(kWorkingDerrick) +
                                          "crash\n"
                                          "frames 60\n"
                                          "echo first\n"
                                          "tree 0\n"
                                          "echo end\n"
                                          "frames 300\n"
                                          "echo later\n"
                                          "tree 0\n"
                                          "echo end\n",
                                      &status, kClock, kSeed);
  ASSERT_EQ(status, 0) << out;
  std::vector<std::string> fresh = Pictures(out, "fresh", "platform_01_oil_derrick_");
  ASSERT_EQ(fresh.size(), 1u) << out;
  EXPECT_FALSE(Visible(fresh[0]));
  EXPECT_TRUE(Pictures(out, "fresh", "worker").empty());

  std::vector<std::string> first = Pictures(out, "first", "platform_01_oil_derrick_");
  std::vector<std::string> later = Pictures(out, "later", "platform_01_oil_derrick_");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_TRUE(Visible(first[0]) && Visible(later[0]));
  std::vector<std::string> workersFirst = Pictures(out, "first", "worker");
  std::vector<std::string> workersLater = Pictures(out, "later", "worker");
  int shown = 0;
  for (const std::string& w : workersLater) shown += Visible(w) && w.find("_eyes") == std::string::npos;
  EXPECT_EQ(shown, 2) << out;
  // Over the 5 s the pump turned and a worker moved or changed pose: the second worker comes
  // 1 to 3 s after the first, and a standing worker changes pose every 3 to 5 s.
  EXPECT_NE(first[0], later[0]);
  EXPECT_NE(workersFirst, workersLater);
}

TEST(RunnerLivingPages, APackageDroppedByTheMainLoopOpensForOilOnTwoTaps) {
  runner::DataFolder data;
  int status = -1;
  std::string out = runner::RunScript(data.path(),
                                      std::string(kWorkingDerrick) +
                                          "set Platform1_State int 4\n"
                                          "set Platform1_NumOfItems int 1\n"
                                          "set Platform1_LevelUpPrice string 6000\n"
                                          "set PackageLastTime double 1\n"
                                          "crash\n"
                                          "seconds 5\n"
                                          "echo coming\n"
                                          "tree 0\n"
                                          "echo end\n"
                                          "press 0 177\n"
                                          "seconds 5\n"
                                          "press 0 177\n"
                                          "seconds 1\n"
                                          "background\n"
                                          "get Oil\n"
                                          "get PackagesCounter\n",
                                      &status, kClock, kSeed);
  ASSERT_EQ(status, 0) << out;
  std::vector<std::string> parachute = Pictures(out, "coming", "package_parachute.png");
  ASSERT_FALSE(parachute.empty()) << out;
  EXPECT_TRUE(Visible(parachute[0]));
  EXPECT_NE(out.find("\"tag\":177,\"picture\":\"package_box.png\""), std::string::npos);
  // The first package pays oil: the derrick's level-up price times the two platforms, halved.
  EXPECT_NE(out.find("Oil=1068\n"), std::string::npos) << out;
  EXPECT_NE(out.find("PackagesCounter=1\n"), std::string::npos) << out;
}
