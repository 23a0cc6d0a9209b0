// The classroom and the milestone popup played through the program: a skill learned over its time
// while the game is away, its reward collected once, and a milestone's cash paid once however the
// popup is left; the classroom as the player sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/RunnerSupport.h"

namespace {

bool Has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

// A new company with some cash, on the classroom.
const std::string kToTheClassroom =
    "set Cash int 10\n"
    "restart\n"
    "frames 5\n"
    "game show 21\n"
    "frames 30\n";

TEST(ClassroomRunnerTest, ASkillLearnedWhileAwayCompletesAndItsRewardIsCollectedOnce) {
  runner::DataFolder data;
  int status = -1;
  const std::string out = runner::RunScript(data.path(),
                                            kToTheClassroom +
                                                "press 21 26\n"  // LEARN: 2 cash, 180 s
                                                "frames 5\n"
                                                "game save\n"
                                                "get Cash\n"
                                                "get SkillLearnDoneTime\n"
                                                "background\n"
                                                "sleep 200\n"
                                                "foreground\n"
                                                "frames 5\n"
                                                "menus\n"
                                                "game save\n"
                                                "get SkillLevel\n"
                                                "get SkillLearnDoneTime\n"
                                                "echo collect\n"
                                                "press 21 28\n"
                                                "seconds 1\n"
                                                "get XP\n"
                                                "get SkillRewardCollected0\n"
                                                "tree 21\n"
                                                "restart\n"
                                                "frames 5\n"
                                                "game show 21\n"
                                                "frames 30\n"
                                                "tree 21\n"
                                                "game save\n"
                                                "get XP\n",
                                            &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Has(out, "Cash=8\n")) << out;
  // Saved while it is learned (180 s from the tap), learned after the time away.
  EXPECT_EQ(runner::Lines(out, "SkillLearnDoneTime="),
            (std::vector<std::string>{"SkillLearnDoneTime=1000180.600000", "SkillLearnDoneTime=0.000000"}))
      << out;
  EXPECT_TRUE(Has(out, "SkillLevel=1\n")) << out;
  EXPECT_TRUE(Has(out, "menus full=0 overlay=21\n")) << out;
  // 100 XP for the first skill, saved with the tap and not paid again after a restart.
  EXPECT_EQ(runner::Lines(out, "XP="), (std::vector<std::string>{"XP=100", "XP=100"})) << out;
  EXPECT_TRUE(Has(out, "SkillRewardCollected0=true\n")) << out;
  // The player reads the count of skills and the bonus below the head, then the next skill's price.
  const std::string after = out.substr(out.find("collect"));
  EXPECT_TRUE(Has(after, "\"text\":\"1/40\"")) << after;
  EXPECT_TRUE(Has(after, "\"text\":\"Oil production: +5%\"")) << after;
  EXPECT_TRUE(Has(after, "\"text\":\"PROBLEM SOLVING\"")) << after;
}

// The derrick one level short of its first milestone (25) with 5 cash: the level-up opens the popup.
const std::string kMilestoneReached =
    "frames 5\n"
    "set Platform0_NumOfItems int 24\n"
    "set Platform0_State int 4\n"
    "set Oil string 100000000\n"
    "set ExchangeOilForCashNotificationDone bool true\n"
    "set Cash int 5\n"
    "restart\n"
    "frames 30\n"
    "press 25 0\n"  // the welcome back after the time away
    "frames 30\n"
    "press 0 38\n"
    "frames 10\n";

TEST(ClassroomRunnerTest, AMilestonePopupHiddenBeforeItPaysStillPaysOnce) {
  runner::DataFolder data;
  int status = -1;
  const std::string out = runner::RunScript(data.path(),
                                            kMilestoneReached +
                                                "menus\n"
                                                "game cash\n"
                                                // Its back waits for the payment.
                                                "press 13 0\n"
                                                "frames 2\n"
                                                "menus\n"
                                                // The navigator takes its place before it has paid.
                                                "game show 1\n"
                                                "frames 2\n"
                                                "menus\n"
                                                "get Cash\n"
                                                "seconds 3\n"
                                                "game cash\n"
                                                "restart\n"
                                                "frames 5\n"
                                                "game cash\n",
                                            &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(runner::Lines(out, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=13", "menus full=0 overlay=13",
                                      "menus full=0 overlay=1"}))
      << out;
  // 5, then the milestone's one cash, saved as the popup went, and never again.
  EXPECT_EQ(runner::Lines(out, "Cash="), (std::vector<std::string>{"Cash=5", "Cash=6", "Cash=6", "Cash=6"}))
      << out;
}

TEST(ClassroomRunnerTest, AMilestonePopupLeftInTheBackgroundPaysBeforeTheGameIsKilled) {
  runner::DataFolder data;
  int status = -1;
  const std::string out = runner::RunScript(data.path(),
                                            kMilestoneReached +
                                                "background\n"
                                                "crash\n"
                                                "frames 5\n"
                                                "game cash\n"
                                                "get PlatformMilestonesDone0\n",
                                            &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Has(out, "Cash=6\n")) << out;
  EXPECT_TRUE(Has(out, "PlatformMilestonesDone0=1\n")) << out;
}

// The classroom on the page of a waiting reward, then, a swipe further, learning the next skill.
const std::string kClassroomViews =
    "set SkillLevel int 3\n"
    "set SkillRewardCollected0 bool true\n"
    "set SkillRewardCollected1 bool true\n"
    "set Cash int 40\n"
    "restart\n"
    "frames 5\n"
    "game show 21\n"
    "seconds 1\n"
    "screenshot DATA/classroom_reward.png\n"
    "touch down 700 500\nframes 2\ntouch move 400 500\nframes 2\ntouch move 100 500\nframes 2\n"
    "touch up 100 500\nseconds 2\n"
    "press 21 26\n"
    "seconds 60\n"
    "screenshot DATA/classroom_learning.png\n"
    "tree 21\n"
    "game save\n"
    "get Cash\n";

TEST(ClassroomRunnerTest, TheClassroomAsThePlayerSeesIt) {
  runner::DataFolder data;
  std::string script = kClassroomViews;
  for (size_t at = script.find("DATA"); at != std::string::npos; at = script.find("DATA", at))
    script.replace(at, 4, data.path());
  int status = -1;
  const std::string out = runner::RunScript(data.path(), script, &status);
  EXPECT_EQ(status, 0) << out;
  // The fourth skill (Focus, 8 cash, 30 minutes) is learned: its video cut is a fifth, 6 minutes.
  EXPECT_TRUE(Has(out, "Cash=32\n")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"-6m learning time\"")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"3%\"")) << out;
  // Where the build can draw, both views are saved as pictures.
  for (const char* name : {"/classroom_reward.png", "/classroom_learning.png"}) {
    const std::string path = data.path() + name;
    if (!Has(out, "screenshot " + path)) continue;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
}

}  // namespace
