// The runner's commands that look into the running game and its stand-ins: the sounds asked for,
// the loops playing, the extra tree fields, settling a page, showing a screen, the confirmed reset
// and the host's last call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/RunnerSupport.h"

namespace {

using runner::DataFolder;
using runner::Lines;
using runner::RunScript;

TEST(RunnerGameCommands, SoundsAreReportedOnceAndLoopsWhilePlaying) {
  DataFolder data;
  int status = 0;
  const std::string out = RunScript(data.path(),
                                    "frames 5\nsounds\nsounds\nloops\n"
                                    "game add-cash 100\ngame show 14\nframes 40\npress 14 4\nsounds\n"
                                    "background\nloops\nforeground\nframes 1\nloops\n",
                                    &status);
  // The status is checked before the output, since a script that stops early would give fewer
  // lines and a misleading difference below.
  ASSERT_EQ(status, 0) << out;
  // The music loops from the start; a second call reports only what came since the first.
  EXPECT_EQ(Lines(out, "sounds="),
            (std::vector<std::string>{"sounds=music*", "sounds=", "sounds=btn_tap,buy"}));
  // Paused in the background, playing again on return.
  EXPECT_EQ(Lines(out, "loops="), (std::vector<std::string>{"loops=music", "loops=", "loops=music"}));
}

// An overlay of -1 means no screen is open, so the reset both closes screen 4 and clears the cash.
// The 7 added beforehand matters: without it, a cash of 0 at the end would say nothing about the
// reset.
TEST(RunnerGameCommands, ShowResetAndPageActAsThePlayerWould) {
  DataFolder data;
  int status = 0;
  const std::string out = RunScript(data.path(),
                                    "frames 5\ngame add-cash 7\ngame show 4\nmenus\ngame reset\nmenus\n"
                                    "game cash\ngame page 1\nmenus\n",
                                    &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(Lines(out, "menus"),
            (std::vector<std::string>{"menus full=0 overlay=4", "menus full=0 overlay=-1",
                                      "menus full=0 overlay=-1"}));
  EXPECT_EQ(Lines(out, "Cash="), std::vector<std::string>{"Cash=0"});
}

// A reset on the working storage's page: the new company has no storage, and no tank hums.
TEST(RunnerGameCommands, AResetOnTheWorkingStoragesPageStopsItsHum) {
  DataFolder data;
  int status = 0;
  std::string script = "frames 2\nrestart\n";
  // Platforms 0 to 2 each get a state and one item in the stored values. The crash that follows
  // ends the running game, and the next launch loads what was set here.
  for (int kind = 0; kind <= 2; ++kind) {
    const std::string p = "set Platform" + std::to_string(kind);
    script += p + "_State int 4\n" + p + "_NumOfItems int 1\n";
  }
  script += "crash\nframes 30\ngame page 3\nframes 30\nloops\ngame reset\nframes 60\nloops\n";
  const std::string out = RunScript(data.path(), script, &status);
  ASSERT_EQ(status, 0) << out;
  const std::vector<std::string> loops = Lines(out, "loops=");
  // Both entries are indexed below, so a missing line must stop the test here. The first has to
  // contain the hum, or its absence after the reset would prove nothing.
  ASSERT_EQ(loops.size(), 2u) << out;
  EXPECT_NE(loops[0].find("oilstorage_tank"), std::string::npos) << loops[0];
  EXPECT_EQ(loops[1].find("oilstorage_tank"), std::string::npos) << loops[1];
}

// A bad command ends its script with a nonzero status, so each line needs a run of its own. A
// fresh data folder keeps one run from affecting the next. Numbers out of range and text that is
// not a number are refused alike.
TEST(RunnerGameCommands, BadPagesAndScreensStopTheScript) {
  for (const char* line : {"game page 0", "game page 99", "game show 12", "game show 42", "game show x"}) {
    DataFolder data;
    int status = 0;
    RunScript(data.path(), std::string("frames 5\n") + line + "\necho after\n", &status);
    EXPECT_NE(status, 0) << line;
  }
}

// The score sent is the total, 5 + 2 = 7, and the later call replaces the earlier one. The call
// can be asked for with or without the service's name in front, and the reply repeats the name as
// it was asked. Before any call the answer is "none".
TEST(RunnerGameCommands, HostLastGivesTheLatestCallWithItsArguments) {
  DataFolder data;
  int status = 0;
  const std::string out =
      RunScript(data.path(),
                "frames 5\nhost last submitScore\ngame add-cash 5\nframes 1\n"
                "game add-cash 2\nframes 1\nhost last submitScore\nhost last GameServices.submitScore\n",
                &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(Lines(out, "last="), (std::vector<std::string>{"last=none", "last=submitScore cashboard|7",
                                                           "last=GameServices.submitScore cashboard|7"}));
}

TEST(RunnerGameCommands, TreeShowsRotationFlipColourAndEnabledItems) {
  DataFolder data;
  int status = 0;
  const std::string out = RunScript(data.path(), "frames 5\ntree\n", &status);
  ASSERT_EQ(status, 0) << out;
  const std::vector<std::string> nodes = Lines(out, "{");
  ASSERT_FALSE(nodes.empty());
  int items = 0;
  for (const std::string& node : nodes) {
    EXPECT_NE(node.find("\"rotation\":"), std::string::npos) << node;
    EXPECT_NE(node.find("\"flip\":["), std::string::npos) << node;
    EXPECT_NE(node.find("\"color\":["), std::string::npos) << node;
    // Buttons must carry the enabled field and sprites must not; nodes of other types are left
    // unchecked on this point. The quotes and the colon in the search text make it match a field's
    // name and not a value.
    if (node.find("\"type\":\"Button\"") != std::string::npos) {
      ++items;
      EXPECT_NE(node.find("\"enabled\":"), std::string::npos) << node;
    } else if (node.find("\"type\":\"Sprite\"") != std::string::npos) {
      EXPECT_EQ(node.find("\"enabled\":"), std::string::npos) << node;
    }
  }
  // A tree without buttons would pass the loop with the enabled field never tested.
  EXPECT_GT(items, 0);
}

}  // namespace
