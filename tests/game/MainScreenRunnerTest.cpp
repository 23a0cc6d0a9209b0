// The main screen through the program: what the head's counters show for a saved game, and taps
// on the oil derrick's page raising the oil, then the tap level and the cash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/RunnerSupport.h"

namespace {

using runner::DataFolder;
using runner::RunScript;

std::string Field(const std::string& line, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  size_t at = line.find(quoted);
  if (at == std::string::npos) return "";
  at += quoted.size();
  size_t end = line[at] == '"' ? line.find('"', at + 1) + 1
                               : line.find_first_of(",}", line[at] == '[' ? line.find(']', at) : at);
  return line.substr(at, end - at);
}

// The head counters of the last `tree 0` in the output: the label that follows the oil (or cash)
// icon among the main screen's own children, on the same line of the head.
struct Head {
  std::string oil, cash;
};
Head LastHead(const std::string& out) {
  Head head;
  std::string* pending = nullptr;
  std::string pendingY;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"depth\":1,") == std::string::npos) continue;
    const std::string position = Field(line, "position");
    const std::string y = position.substr(position.find(',') + 1);
    const std::string picture = Field(line, "picture");
    if (picture == "\"icon_oil.pvr\"" || picture == "\"icon_cash.pvr\"") {
      pending = picture == "\"icon_oil.pvr\"" ? &head.oil : &head.cash;
      pendingY = y;
      continue;
    }
    if (pending && Field(line, "type") == "\"Label\"" && y == pendingY) {
      const std::string text = Field(line, "text");
      *pending = text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
      pending = nullptr;
    }
  }
  return head;
}

// The label drawn on the tap-level panel: the one label of the head at the tap-level icon's height.
std::string TapLevel(const std::string& out) {
  std::string level, iconY;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"depth\":1,") == std::string::npos) continue;
    const std::string position = Field(line, "position");
    const std::string y = position.substr(position.find(',') + 1);
    if (Field(line, "picture") == "\"hud_tapoil_icon.png\"") iconY = y;
    if (Field(line, "type") == "\"Label\"" && y == iconY) level = Field(line, "text");
  }
  return level;
}

TEST(MainScreenRunner, SavedOilShowsInTheHeadWithItsPostfix) {
  struct Case {
    const char* hundredths;
    const char* shown;
  } cases[] = {
      {"123456789", "1.234M"}, {"100000000000000000", "1aa"}, {"99999999", "999,999.99"}, {"5", "0.05"}};
  for (const Case& c : cases) {
    DataFolder data;
    std::string out = RunScript(data.path(), std::string("frames 5\nset Oil string ") + c.hundredths +
                                                 "\nset Cash int 42\nrestart\nframes 3\ntree 0\n");
    Head head = LastHead(out);
    EXPECT_EQ(head.oil, c.shown) << c.hundredths;
    EXPECT_EQ(head.cash, "42") << c.hundredths;
  }
}

TEST(MainScreenRunner, TapsRaiseOilThenTheTapLevelAndCash) {
  DataFolder data;
  std::string script = "frames 5\n";
  for (int i = 0; i < 49; ++i) script += "tap 384 700\n";
  // The tap-level marker flies to its icon before the new level shows.
  script += "tree 0\necho --\ntap 384 700\nseconds 1\ntree 0\n";
  // A touch on the head bar neither taps nor swipes.
  script += "echo --\ntap 384 20\ntree 0\n";
  std::string out = RunScript(data.path(), script);
  size_t first = out.find("--\n"), second = out.find("--\n", first + 3);
  ASSERT_NE(second, std::string::npos) << out;
  const std::string before = out.substr(0, first);
  const std::string after = out.substr(first, second - first);
  EXPECT_EQ(LastHead(before).oil, "49.00");
  EXPECT_EQ(LastHead(before).cash, "0");
  EXPECT_EQ(TapLevel(before), "\"0\"");
  EXPECT_EQ(LastHead(after).oil, "50.00");
  EXPECT_EQ(LastHead(after).cash, "1");
  EXPECT_EQ(TapLevel(after), "\"1\"");
  EXPECT_EQ(LastHead(out.substr(second)).oil, "50.00");
}

TEST(MainScreenRunner, HeadButtonsOpenTheirScreens) {
  struct Case {
    int tag, menu;
  } cases[] = {{6, 1}, {7, 15}, {8, 28}, {9, 33}};
  for (const Case& c : cases) {
    DataFolder data;
    std::string out =
        RunScript(data.path(), "frames 5\npress 0 " + std::to_string(c.tag) + "\nframes 2\nmenus\n");
    EXPECT_NE(out.find("menus full=0 overlay=" + std::to_string(c.menu) + "\n"), std::string::npos)
        << c.tag << out;
  }
}

}  // namespace
