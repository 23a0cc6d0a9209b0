// The social network and the cloud store end to end through the headless runner, as a player meets
// them: a friend's gift after a log-in, the Amazon build's cloud save and a cloud that is not there;
// and none of the network's ids nor any built-in key in what the game writes to its log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// A fixed clock and random draws, so that every run plays the same game.
const std::string kFixed = "--clock 1000000 --seed 3";
const std::string kAmazon = kFixed + " --package com.zelbrook.gushmore.amazon";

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
                                 folder, kFixed);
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

// One request of each kind after a log-in: the popups open in turn, each reward reaches the save,
// and nothing is left pending. Then the friends screen invites the local network's two friends.
TEST_F(SocialRunnerTest, OneRequestOfEachKindPaysItsRewardsAndTheFriendsScreenInvites) {
  const std::string requests = Write("four.tsv",
                                     "r1\tTake this surprise Gift!\t100000000000002\n"
                                     "r2\tPlease send me a Gift!\t100000000000003\n"
                                     "r3\tInvest in my stocks in Gushmore!\t100000000000004\n"
                                     "r4\tI'm investing in your stocks in Gushmore!\t100000000000005\n");
  // A company with a working derrick and its own stock market; the welcome back is closed first.
  const std::string script =
      "frames 5\nset MyStockMarket_State int 1\nset Platform0_NumOfItems int 1\nset Platform0_State int 4\n"
      "set Oil string 1000\nset FBFirstTimeCashDone bool true\nrestart\nframes 40\npress 25 0\nframes 40\n"
      "host login ok\nhost requests " +
      requests +
      "\nframes 40\nmenus\necho gift\ntree 29\necho end\n"
      "press 29 45\nframes 40\nmenus\npress 28 0\nframes 40\n"  // the gift leads to the friends screen
      "menus\npress 30 145\nframes 5\npress 30 0\nframes 40\n"  // a gift back to the asking friend
      "menus\npress 31 148\nframes 40\n"                        // the invitation taken
      "menus\ngame save\nget Oil\npress 32 45\nframes 40\npress 32 148\nframes 60\n"
      "menus\ngame save\nget Cash\nget SpinAndWinSpinsCount\nget Oil\nhost last deletePendingGameRequest\n"
      "host last gameRequestActionSend\n"
      // The friends screen: invite.
      "game show 28\nframes 40\npress 28 143\nframes 40\nhost last gameRequest\ngame save\n"
      "get FBInvitedFriendsCount\ntree 28\n";
  ProgramRun run = runGameScript(script, folder, "--clock 1000000000");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.out, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=29", "menus full=0 overlay=28",
                                      "menus full=0 overlay=30", "menus full=0 overlay=31",
                                      "menus full=0 overlay=32", "menus full=0 overlay=-1"}));
  // The gift is drawn: 4 cash, a spin or an hour of oil. The invitation and the invitation back
  // pay 10 cash each, the investment an hour of the derrick's oil.
  const size_t from = run.out.find("gift\n"), to = run.out.find("end\n", from);
  ASSERT_NE(to, std::string::npos) << run.out;
  const std::string gift = run.out.substr(from, to - from);
  const bool spin = gift.find("\"text\":\"1 spin\"") != std::string::npos;
  const bool cash = gift.find("\"text\":\"4 \"") != std::string::npos;
  EXPECT_EQ(linesStartingWith(run.out, "Cash="), std::vector<std::string>{cash ? "Cash=24" : "Cash=20"});
  EXPECT_EQ(linesStartingWith(run.out, "SpinAndWinSpinsCount="),
            std::vector<std::string>{spin ? "SpinAndWinSpinsCount=1" : "SpinAndWinSpinsCount=<absent>"});
  const std::vector<std::string> oil = linesStartingWith(run.out, "Oil=");
  ASSERT_EQ(oil.size(), 2u);
  EXPECT_GT(std::stoll(oil[1].substr(4)), std::stoll(oil[0].substr(4)) + 100000);
  EXPECT_EQ(linesStartingWith(run.out, "last=deletePendingGameRequest"),
            std::vector<std::string>{"last=deletePendingGameRequest r4"});
  EXPECT_EQ(
      linesStartingWith(run.out, "last=gameRequestActionSend"),
      std::vector<std::string>{
          "last=gameRequestActionSend Take this surprise Gift!|Send a Gift|460357284615023|100000000000003"});
  EXPECT_EQ(linesStartingWith(run.out, "last=gameRequest "),
            std::vector<std::string>{"last=gameRequest Let's play Gushmore!|Business with friends!||false"});
  EXPECT_EQ(linesStartingWith(run.out, "FBInvitedFriendsCount="),
            std::vector<std::string>{"FBInvitedFriendsCount=2"});
  // Two friends, ten per cent each; their pictures came from the local network.
  EXPECT_EQ(
      linesStartingWith(run.out, "{\"depth\":1,\"type\":\"Label\",\"tag\":-1,\"text\":\"+20% \"").size(), 1u)
      << run.out;
  EXPECT_EQ(linesStartingWith(
                run.out,
                "{\"depth\":1,\"type\":\"Label\",\"tag\":-1,\"text\":\"You invited 2 new friends! Great!\"")
                .size(),
            1u);
  EXPECT_EQ(linesStartingWith(run.out, "{\"depth\":1,\"type\":\"Sprite\",\"tag\":-1,\"picture\":\"" +
                                           folder.data() + "/fb_profile_picture_10000000000000")
                .size(),
            2u);
}

// The local network's pending requests as the data folder keeps them: "message|sender" a line.
std::vector<std::string> LocalRequests(const ScratchFolder& folder) {
  std::ifstream in(folder.data() + "/social_requests.tsv");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    out.push_back(line.substr(a + 1, b - a - 1) + "|" + line.substr(b + 1));
  }
  return out;
}

// Logged in on the friends screen, with the local friends turned on.
const std::string kFriendsLogIn =
    "host friends on\nframes 5\ngame show 28\nframes 40\npress 28 143\nhost login ok\nframes 40\n";

TEST_F(SocialRunnerTest, WithTheFriendsOnTwoAsksInARowBringOneGiftFromEachFriend) {
  ProgramRun run =
      runGameScript(kFriendsLogIn +
                        "press 28 146\nframes 30\npress 28 146\nframes 30\npress 28 0\nframes 30\n"
                        "background\nforeground\nframes 40\nmenus\n",
                    folder, kFixed);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.out, "menus "), std::vector<std::string>{"menus full=0 overlay=29"});
  EXPECT_EQ(LocalRequests(folder), (std::vector<std::string>{"Take this surprise Gift!|100000000000002",
                                                             "Take this surprise Gift!|100000000000003"}));
}

TEST_F(SocialRunnerTest, TenMinutesLoggedInTheFriendsAskInviteAndInvest) {
  const std::string script =
      "frames 5\nset MyStockMarket_State int 1\nset FBFirstTimeCashDone bool true\nrestart\n" +
      kFriendsLogIn + "press 28 0\nseconds 30\nbackground\nsleep 570\nforeground\nframes 60\nmenus\n" +
      "press 16 0\nframes 40\nmenus\n";  // the free gift of the return comes first
  ProgramRun run = runGameScript(script, folder, kFixed);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> pending = LocalRequests(folder);
  for (const char* message : {"Please send me a Gift!|", "Invest in my stocks in Gushmore!|",
                              "I'm investing in your stocks in Gushmore!|"}) {
    EXPECT_EQ(std::count_if(pending.begin(), pending.end(),
                            [&](const std::string& r) { return r.rfind(message, 0) == 0; }),
              2)
        << message << " in " << ::testing::PrintToString(pending);
  }
  // The first ask is on screen, the other requests wait behind it.
  EXPECT_EQ(linesStartingWith(run.out, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=16", "menus full=0 overlay=30"}));
}

// A gift waiting for a player who is not logged in: its title and its waiting line are two lines.
TEST_F(SocialRunnerTest, TheGiftPopupsTitleAndWaitingLineDoNotOverlapWhenNotLoggedIn) {
  const std::string requests = Write("gift.tsv", "r1\tTake this surprise Gift!\t100000000000002\n");
  ProgramRun run =
      runGameScript("frames 5\nhost requests " + requests + "\nframes 90\nmenus\ntree 29\n", folder, kFixed);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(linesStartingWith(run.out, "menus "), std::vector<std::string>{"menus full=0 overlay=29"});
  struct Box {
    float y = 0, height = 0;
    bool found = false;
  };
  auto box = [&](const std::string& text) {
    Box b;
    for (const std::string& line : lines(run.out)) {
      if (line.find("\"text\":\"" + text + "\"") == std::string::npos) continue;
      float x = 0, w = 0, sx = 0, sy = 0;
      const size_t at = line.find("\"position\":[");
      const size_t size = line.find("\"size\":[");
      const size_t scale = line.find("\"scale\":[");
      if (at == std::string::npos || size == std::string::npos || scale == std::string::npos) continue;
      std::sscanf(line.c_str() + at, "\"position\":[%f,%f]", &x, &b.y);
      std::sscanf(line.c_str() + size, "\"size\":[%f,%f]", &w, &b.height);
      std::sscanf(line.c_str() + scale, "\"scale\":[%f,%f]", &sx, &sy);
      b.height *= sy;
      b.found = true;
    }
    return b;
  };
  const Box title = box("A friend sent you a gift!");
  const Box waiting = box("A surprise gift is waiting for you!");
  ASSERT_TRUE(title.found && waiting.found) << run.out;
  // Both stand on the same anchor, so one line apart means a gap of at least the taller's height.
  EXPECT_GE(std::abs(title.y - waiting.y), std::max(title.height, waiting.height) - 0.5f)
      << "title at " << title.y << ", waiting line at " << waiting.y;
  EXPECT_GT(title.y, waiting.y);  // the waiting line is under the title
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
      folder, kFixed);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> last = linesStartingWith(run.out, "last=");
  ASSERT_EQ(last.size(), 3u) << run.out;
  EXPECT_EQ(last[0], "last=none");
  EXPECT_EQ(last[1].rfind("last=incrementAchievement Cash", 0), 0u) << last[1];
  EXPECT_EQ(last[2].rfind("last=submitScore cashboard|", 0), 0u) << last[2];
}

// A score and achievements given in one run are there in the next: the data folder keeps them, and
// the next run's kit goes on from them (Cash500 reaches 40 steps only if the first run's 20 were read).
TEST_F(SocialRunnerTest, TheGameServicesKeepScoresAndAchievementsForTheNextRun) {
  const std::string script = "frames 5\nhost games-signin\nframes 3\ngame add-cash 100\nframes 3\n";
  const std::string file = folder.data() + "/game_services.tsv";
  const auto kept = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  ProgramRun first = runGameScript(script, folder, kFixed);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(kept().find("score\tcashboard\t100\n"), std::string::npos) << kept();
  EXPECT_NE(kept().find("achievement\tCash100\t100\n"), std::string::npos) << kept();
  EXPECT_NE(kept().find("achievement\tCash500\t20\n"), std::string::npos) << kept();
  ProgramRun second = runGameScript(script, folder, kFixed);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(kept().find("score\tcashboard\t200\n"), std::string::npos) << kept();
  EXPECT_NE(kept().find("achievement\tCash100\t100\n"), std::string::npos) << kept();
  EXPECT_NE(kept().find("achievement\tCash500\t40\n"), std::string::npos) << kept();
}

// Asking the friends for a gift answers in the window with the stand-ins' notice, as a service's
// own screen would; the friends' screen's Ask button is tag 146.
TEST_F(SocialRunnerTest, AskingForAGiftShowsANotice) {
  for (const std::string friends : {"", "host friends on\n"}) {
    SCOPED_TRACE(friends);
    ProgramRun run =
        runGameScript("frames 5\nhost login ok\n" + friends +
                          "frames 5\ngame show 28\nframes 40\nhost notice\npress 28 146\nframes 2\n"
                          "host notice\nhost last gameRequestActionAskFor\n",
                      folder, kFixed);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(linesStartingWith(run.out, "notice="),
              (std::vector<std::string>{"notice=none", "notice=Ask for a Gift"}))
        << run.out;
    EXPECT_EQ(linesStartingWith(run.out, "last=").size(), 1u) << run.out;
  }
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
