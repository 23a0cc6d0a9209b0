// The task list through the program, as a player uses it: a saved game whose first task has reached
// its target shows that task's reward to collect; the tap sends its XP flying to the head, which pays it
// once and saves it when it lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TasksRunner, ACollectedRewardPaysOnceAndIsSaved) {
  ScratchFolder folder;
  const std::string script =
      "frames 5\n"
      "set Task0_NumAchieved int 10\n"
      "set XP int 40\n"
      "restart\n"
      "frames 5\n"
      "game show 2\n"  // the workplace, then its tasks tile
      "frames 5\n"
      "press 2 70\n"
      "frames 60\n"  // the pages settle on the first reward to collect
      "tree 23\n"
      "press 23 178\n"
      "get Task0_RewardCollected\n"
      "get XP\n"
      "frames 60\n"  // the XP lands in the head
      "get Task0_RewardCollected\n"
      "get XP\n"
      "press 23 178\n"
      "frames 60\n"
      "restart\n"
      "frames 5\n"
      "get XP\n"
      "get Task0_RewardCollected\n";
  ProgramRun run = runGameScript(script, folder, "--clock 1000000 --seed 2");
  ASSERT_EQ(run.status, 0) << run.err;
  // Before the tap the list shows the first task complete with its reward to collect.
  EXPECT_NE(run.out.find("\"text\":\"100%\""), std::string::npos);
  EXPECT_NE(run.out.find("\"text\":\"Buy first 10 oil platforms.\""), std::string::npos);
  // The first task's reward cell, in green: to collect; the next one grey.
  const Lines collect =
      linesStartingWith(run.out, "{\"depth\":2,\"type\":\"Label\",\"tag\":-1,\"text\":\"Collect reward\"");
  ASSERT_GE(collect.size(), 2u);
  EXPECT_NE(collect[0].find("\"visible\":true"), std::string::npos) << collect[0];
  EXPECT_NE(collect[0].find("\"color\":[56,237,135]"), std::string::npos) << collect[0];
  EXPECT_NE(collect[1].find("\"color\":[89,95,104]"), std::string::npos) << collect[1];
  // Nothing is paid at the tap: the XP reaches the save when the flight lands.
  EXPECT_EQ(
      linesStartingWith(run.out, "Task0_RewardCollected="),
      (Lines{"Task0_RewardCollected=<absent>", "Task0_RewardCollected=true", "Task0_RewardCollected=true"}));
  EXPECT_EQ(linesStartingWith(run.out, "XP="), (Lines{"XP=40", "XP=140", "XP=140"}));
}

}  // namespace
