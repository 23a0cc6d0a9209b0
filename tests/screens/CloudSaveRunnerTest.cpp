// The cloud-save screen through the program: on the Amazon build a save, a change and a load bring
// the saved cash back; on a build without a cloud store the screen says so and saves nothing.
#include <gtest/gtest.h>

#include "tests/game/RunnerSupport.h"

namespace {

// The first test hands these options to RunScript as its last argument; the second leaves them out
// and so runs on a build without a cloud store.
const std::string kAmazon = "--package com.zelbrook.gushmore.amazon";

TEST(CloudSaveRunnerTest, ASavedGameComesBackFromTheCloud) {
  runner::DataFolder data;
  int status = 0;
  // Button 30 of screen 20 saves and button 31 loads. Cash is printed three times: after the save,
  // after 1000 more has been added, and after the load. The frames after each press let the save
  // or load finish before the next command.
  const std::string out = runner::RunScript(data.path(),
                                            "frames 5\n"
                                            "host games-signin\n"
                                            "game add-cash 123\n"
                                            "game show 1\n"
                                            "frames 30\n"
                                            "press 1 29\n"  // the navigator's cloud save
                                            "frames 30\n"
                                            "menus\n"
                                            "press 20 30\n"
                                            "frames 30\n"
                                            "game cash\n"
                                            "game add-cash 1000\n"
                                            "game cash\n"
                                            "press 20 31\n"
                                            "frames 30\n"
                                            "game cash\n"
                                            "tree 20\n",
                                            &status, 1000000, kAmazon);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(runner::Lines(out, "menus "), (std::vector<std::string>{"menus full=0 overlay=20"}));
  const std::vector<std::string> cash = runner::Lines(out, "Cash=");
  // Stops the test here if a line is missing, since the three entries are indexed below.
  ASSERT_EQ(cash.size(), 3u);
  // Shows that the added cash really took effect. Without it the next check would also pass if
  // neither the change nor the load did anything.
  EXPECT_NE(cash[0], cash[1]);
  EXPECT_EQ(cash[2], cash[0]);
  EXPECT_NE(out.find("\"text\":\"Game progress loaded from the cloud.\""), std::string::npos);
}

TEST(CloudSaveRunnerTest, ABuildWithoutACloudSaysSoAndSavesNothing) {
  runner::DataFolder data;
  int status = 0;
  // The screen is opened directly here, and the same save button is pressed as in the test above.
  const std::string out = runner::RunScript(data.path(),
                                            "frames 5\n"
                                            "game show 20\n"
                                            "frames 30\n"
                                            "press 20 30\n"
                                            "frames 5\n"
                                            "sounds\n"
                                            "tree 20\n",
                                            &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\"text\":\"Cloud sync not supported.\""), std::string::npos);
  // The whole output is searched, so a success message anywhere in it fails the test.
  EXPECT_EQ(out.find("Game progress saved"), std::string::npos);
  EXPECT_NE(runner::Lines(out, "sounds=")[0].find("notenoughcash"), std::string::npos);
}

}  // namespace
