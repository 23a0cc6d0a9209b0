// The oil derrick through the program itself: given oil, the main button builds it at once, it
// works and produces, and the background save holds its state and the price paid.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string RunScript(const std::string& data, const std::string& script, int* status) {
  const std::string path = data + "/script.txt";
  std::ofstream(path) << script;
  const std::string command =
      std::string(GUSHMORE_BINARY) + " --headless --data " + data + " --script " + path + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  *status = pipe ? pclose(pipe) : -1;
  return out;
}

}  // namespace

TEST(RunnerPlatform, MainButtonBuildsTheOilDerrickAtOnce) {
  char pattern[] = "/tmp/gushmore-platform-XXXXXX";
  std::string data = mkdtemp(pattern);
  int status = -1;
  std::string out = RunScript(data,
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
                              &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Platform0_State=4\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Platform0_NumOfItems=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Platform0_LevelUpPrice=1070\n"), std::string::npos) << out;
  // The build price of 1000 hundredths was paid; the produced oil is still on the stack.
  EXPECT_NE(out.find("Oil=99000\n"), std::string::npos) << out;
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}
