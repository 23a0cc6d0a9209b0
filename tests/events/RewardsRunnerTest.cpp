// The reward popups played through the program on a fixed seed: what the save shows afterwards.
#include <gtest/gtest.h>

#include "tests/game/RunnerSupport.h"

namespace {

TEST(RewardsRunnerTest, ASavedCrisisOpensAndItsAcceptTakesTheLoss) {
  runner::DataFolder data;
  const std::string out = runner::RunScript(data.path(),
                                            "frames 10\n"
                                            "game save\n"
                                            "set Oil string 1000000\n"
                                            "set CrisisType int 2\n"
                                            "set CrisisId int 4\n"
                                            "set CrisisDamageAmount int 1\n"
                                            "set CrisisOccurrenceTime double 999000\n"
                                            "restart\n"
                                            "frames 10\n"
                                            "menus\n"
                                            // The buttons wait out the two seconds' lock.
                                            "press 36 67\n"
                                            "frames 130\n"
                                            "press 36 67\n"
                                            "frames 5\n"
                                            "menus\n"
                                            "game save\n"
                                            "get Oil\n"
                                            "get CrisisType\n",
                                            nullptr, 1000000, "--seed 7");
  EXPECT_NE(out.find("menus full=0 overlay=36\nmenus full=0 overlay=-1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Oil=500000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("CrisisType=0\n"), std::string::npos) << out;
}

}  // namespace
