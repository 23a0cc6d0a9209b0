// The oil derrick through the program itself: given oil, the main button builds it at once, it
// works and produces, and the background save holds its state and the price paid.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/RunnerSupport.h"

TEST(RunnerPlatform, MainButtonBuildsTheOilDerrickAtOnce) {
  runner::DataFolder data;
  int status = -1;
  std::string out = runner::RunScript(data.path(),
                                      "set Oil string 100000\n"
                                      "restart\n"
                                      "frames 10\n"
                                      "press 0 38\n"
                                      "seconds 5\n"
                                      "background\n"
                                      "get Platform0_State\n"
                                      "get Platform0_NumOfItems\n"
                                      "get Platform0_LevelUpPrice\n"
                                      "get Oil\n",
                                      &status, 0);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Platform0_State=4\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Platform0_NumOfItems=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Platform0_LevelUpPrice=1070\n"), std::string::npos) << out;
  // The build price of 1000 hundredths was paid; the produced oil is still on the stack.
  EXPECT_NE(out.find("Oil=99000\n"), std::string::npos) << out;
}
