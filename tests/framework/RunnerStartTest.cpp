// The program, headless on an empty data folder, runs the loading scene and reaches the menu scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

using Lines = std::vector<std::string>;

ProgramRun Play(const ScratchFolder& folder, const std::string& script, const std::string& extra = "") {
  return runGameScript(script, folder, "--clock 5000 " + extra);
}

TEST(RunnerStartTest, AnEmptyDataFolderReachesTheMenuScene) {
  ScratchFolder folder;
  ProgramRun run = Play(folder, "menus\nframes 1\nmenus\nframes 1\nmenus\nframes 10\nmenus\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.out, "menus"),
            (Lines{"menus full=-1 overlay=-1", "menus full=-1 overlay=-1", "menus full=0 overlay=-1",
                   "menus full=0 overlay=-1"}));
}

TEST(RunnerStartTest, BackgroundAndForegroundAndRestartKeepTheMenuScene) {
  ScratchFolder folder;
  ProgramRun run = Play(folder,
                        "frames 2\nbackground\nbackground\nforeground\nforeground\nframes 1\nmenus\nrestart\n"
                        "frames 2\nmenus\ncrash\nframes 2\nmenus\nget MusicOn\n",
                        "--package com.amazon.gushmore");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.out, "menus"),
            (Lines{"menus full=0 overlay=-1", "menus full=0 overlay=-1", "menus full=0 overlay=-1"}));
  // Headless, the application's trace lines go to standard error, apart from the report lines.
  EXPECT_EQ(linesStartingWith(run.out, "GameManagerBase::"), Lines{});
  EXPECT_EQ(linesStartingWith(run.err, "GameManagerBase::"),
            (Lines{"GameManagerBase::OnApplicationEnterBackground()",
                   "GameManagerBase::OnApplicationEnterBackground()",
                   "GameManagerBase::OnApplicationEnterForeground()",
                   "GameManagerBase::OnApplicationEnterForeground()",
                   // The restart and the end of the script quit as a player does: by the background.
                   "GameManagerBase::OnApplicationEnterBackground()",
                   "GameManagerBase::OnApplicationEnterBackground()"}));
  // The switches were only read: nothing was written for them.
  EXPECT_EQ(linesStartingWith(run.out, "MusicOn"), Lines{"MusicOn=<absent>"});
}

// A new company sees the hand over the oil; a company whose derrick stands does not.
TEST(RunnerStartTest, ANewCompanySeesTheTapOilHand) {
  ScratchFolder folder;
  ProgramRun run =
      Play(folder,
           "frames 5\ntree 0\n"
           "set Platform0_State int 4\nset Platform0_NumOfItems int 1\nrestart\nframes 5\ntree 0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines hands =
      linesStartingWith(run.out, "{\"depth\":1,\"type\":\"Sprite\",\"tag\":-1,\"picture\":\"hand.png\"");
  ASSERT_EQ(hands.size(), 1u) << run.out;
  EXPECT_NE(hands[0].find("\"visible\":true"), std::string::npos) << hands[0];
}

}  // namespace
