// The social network and the cloud store end to end through the headless runner, as a player meets
// them: a friend's gift after a log-in, the Amazon build's cloud save and a cloud that is not there;
// and none of the network's ids nor any built-in key in what the game writes to its log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

constexpr const char* kAmazon = "--package com.zelbrook.gushmore.amazon";

class SocialRunnerTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = folder.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The synchronised cloud values on disk: key to its integer column (bools and ints).
  std::map<std::string, long long> CloudInts() {
    std::map<std::string, long long> values;
    sqlite3* db = nullptr;
    const std::string path = folder.data() + "/cloud.sqlite";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return values;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value FROM cloud_values", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW)
        values[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return values;
  }
  ScratchFolder folder;
};

// The start of play asked for the pending requests; the script answers as the network would.
TEST_F(SocialRunnerTest, AFriendsGiftAfterALogInShowsItsPopupAndTakingItDeletesTheRequest) {
  const std::string requests = Write("gift.tsv", "r1\tTake this surprise Gift!\t100000000000002\n");
  ProgramRun run = runGameScript("frames 5\nhost login ok\nhost requests " + requests +
                                     "\nframes 40\nmenus\npress 29 45\nframes 40\nmenus\nhost last "
                                     "deletePendingGameRequest\ngame show 0\nframes 30\nmenus\n",
                                 folder);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> menus = linesStartingWith(run.out, "menus ");
  ASSERT_EQ(menus.size(), 3u) << run.out;
  EXPECT_EQ(menus[0], "menus full=0 overlay=29");
  // Collected, it leads to the friends screen, since the player's own gift can go out.
  EXPECT_EQ(menus[1], "menus full=0 overlay=28");
  EXPECT_EQ(menus[2], "menus full=0 overlay=28");  // the gift popup is gone for good
  EXPECT_EQ(linesStartingWith(run.out, "last="),
            std::vector<std::string>{"last=deletePendingGameRequest r1"});
}

TEST_F(SocialRunnerTest, TheAmazonBuildsCloudSaveWritesTheSavedGameAndItsMarker) {
  ProgramRun run = runGameScript(
      "frames 5\ngame add-cash 123\ngame cash\ngame show 20\nframes 2\npress 20 30\n"
      "frames 2\nrestart\nframes 5\n",
      folder, kAmazon);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> cash = linesStartingWith(run.out, "Cash=");
  ASSERT_EQ(cash.size(), 1u);
  std::map<std::string, long long> cloud = CloudInts();
  ASSERT_TRUE(cloud.count("HasStateOnCloud")) << run.err;
  EXPECT_EQ(cloud["HasStateOnCloud"], 1);
  EXPECT_EQ("Cash=" + std::to_string(cloud["Cash"]), cash[0]);
}

TEST_F(SocialRunnerTest, ACloudSaveWithoutTheCloudWritesNothingAndSaysWhy) {
  ProgramRun run = runGameScript(
      "frames 5\nhost cloud off\ngame show 20\nframes 2\npress 20 30\nframes 2\n"
      "sounds\ntree 20\nrestart\nframes 5\n",
      folder, kAmazon);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(CloudInts().count("HasStateOnCloud"));
  EXPECT_NE(run.out.find("notenoughcash"), std::string::npos);
  EXPECT_NE(run.out.find("Amazon games client not initialized!"), std::string::npos);
}

TEST_F(SocialRunnerTest, AchievementsReachTheGameServicesOnlyOnceSignedIn) {
  ProgramRun run = runGameScript(
      "frames 5\ngame add-cash 100\nhost last incrementAchievement\nhost games-signin\nframes 3\n"
      "game add-cash 100\nhost last incrementAchievement\nhost last submitScore\n",
      folder);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> last = linesStartingWith(run.out, "last=");
  ASSERT_EQ(last.size(), 3u) << run.out;
  EXPECT_EQ(last[0], "last=none");
  EXPECT_EQ(last[1].rfind("last=incrementAchievement Cash", 0), 0u) << last[1];
  EXPECT_EQ(last[2].rfind("last=submitScore cashboard|", 0), 0u) << last[2];
}

TEST_F(SocialRunnerTest, NoIdOrKeyReachesTheLog) {
  const std::string requests = Write("all.tsv",
                                     "r7001\tTake this surprise Gift!\t200000000000011\n"
                                     "r7002\tPlease send me a Gift!\t200000000000012\n"
                                     "r7003\tSomething else\t200000000000013\n");
  ProgramRun run = runGameScript(
      "frames 5\nhost login ok\nhost requests " + requests +
          "\nframes 40\npress 29 45\nframes 40\npress 28 0\nframes 40\npress 30 145\nframes 30\n"
          "host games-signin\ngame add-cash 50\ngame show 20\nframes 2\npress 20 30\n"
          "frames 5\n",
      folder, kAmazon);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.err.empty());  // the stand-ins did write their lines
  for (const char* secret :
       {"r7001", "r7002", "r7003", "200000000000011", "200000000000012", "200000000000013", "100000000000001",
        "100000000000002", "100000000000003", "460357284615023", "c31be08d7f62e4b95b0d2c17",
        "a7b04c1fe2d95836c0ab7e41d3f9256e", "2071653", "8120493", "72806"}) {
    EXPECT_EQ(run.err.find(secret), std::string::npos) << secret << " in:\n" << run.err;
    EXPECT_EQ(run.out.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
