// The settings and more-games screens played through the program: the music switch kept over a
// restart, the reset after its confirmation, and a store page waited for until the game is back.
#include <gtest/gtest.h>

#include <string>

#include "engine/Image.h"
#include "tests/game/RunnerSupport.h"

namespace {

bool Has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

// The settings, opened at the top; the music row's middle is at window pixel (384, 564).
const std::string kOpenSettings = "seconds 1\ngame show 4\nframes 30\n";
const std::string kTapMusic = "tap 384 564\nframes 2\n";

TEST(SettingsRunnerTest, TheMusicSwitchIsSavedAndRestoredOverARestart) {
  runner::DataFolder data;
  const std::string out =
      runner::RunScript(data.path(), kOpenSettings + "loops\n" + kTapMusic + "loops\nrestart\nget MusicOn\n" +
                                         kOpenSettings + "loops\necho reopened\ntree 4\n" + kTapMusic +
                                         "restart\nget MusicOn\nseconds 1\nloops\n");
  EXPECT_EQ(runner::Lines(out, "MusicOn="), (std::vector<std::string>{"MusicOn=false", "MusicOn=true"}))
      << out;
  EXPECT_EQ(runner::Lines(out, "loops="),
            (std::vector<std::string>{"loops=music", "loops=", "loops=", "loops=music"}))
      << out;
  // Reopened after the restart, the music switch shows off: its back white, the sounds' still blue.
  const size_t reopened = out.find("reopened");
  ASSERT_NE(reopened, std::string::npos) << out;
  const std::string tree = out.substr(reopened);
  EXPECT_TRUE(Has(tree, "\"picture\":\"settings_toggle_back.png\"")) << tree;
  const size_t first = tree.find("settings_toggle_back.png");
  const size_t second = tree.find("settings_toggle_back.png", first + 1);
  ASSERT_NE(second, std::string::npos) << tree;
  const std::string soundsLine = tree.substr(first, tree.find('\n', first) - first);
  const std::string musicLine = tree.substr(second, tree.find('\n', second) - second);
  EXPECT_TRUE(Has(soundsLine, "\"color\":[57,141,227]")) << soundsLine;
  EXPECT_TRUE(Has(musicLine, "\"color\":[255,255,255]")) << musicLine;
}

// The game services' rows answer with the stand-in's notice, which a tap or Esc closes. The
// leaderboard row's middle is at window pixel (384, 174), the achievements' at (384, 304).
TEST(SettingsRunnerTest, LeaderboardsAndAchievementsShowANoticeThatATapOrEscCloses) {
  runner::DataFolder data;
  const std::string shot = data.path() + "/notice.png";
  const std::string out = runner::RunScript(
      data.path(), kOpenSettings + "tap 384 174\nframes 2\nhost notice\nscreenshot " + shot +
                       "\ntap 384 600\nframes 2\nhost notice\n"  // signed in now; the tap closes
                       "tap 384 174\nframes 2\nhost notice\nkey escape\nhost notice\n"
                       "tap 384 304\nframes 2\nhost notice\ntap 100 900\nhost notice\nmenus\n");
  EXPECT_EQ(runner::Lines(out, "notice="),
            (std::vector<std::string>{"notice=Game services", "notice=none", "notice=Leaderboards",
                                      "notice=none", "notice=Achievements", "notice=none"}))
      << out;
  // The taps that closed them reached no row: the settings are still up, the music still plays.
  EXPECT_EQ(runner::Lines(out, "menus"), std::vector<std::string>{"menus full=0 overlay=4"});
  if (!Has(out, "screenshot " + shot)) return;  // a build that cannot draw
  engine::Image image;
  ASSERT_TRUE(image.loadFile(shot));
  // The notice's band across the middle of the window, in its own colour.
  const size_t at = (size_t(image.width()) * 380 + 60) * size_t(image.channels());
  const std::vector<int> band{image.data()[at], image.data()[at + 1], image.data()[at + 2]};
  EXPECT_EQ(band, (std::vector<int>{28, 52, 78}));
}

// "Rate the game" opens the rating page of the game's own store build as a link does: headless the
// link is only recorded, and the stand-ins' notice says that the page cannot be shown here. The
// row's middle is at window pixel (384, 694).
TEST(SettingsRunnerTest, RateTheGameAnswersWithANotice) {
  struct Case {
    const char* options;
    const char* page;
  };
  for (const Case& c : {Case{"", "market://details?id=com.zelbrook.gushmore"},
                        Case{"--package com.zelbrook.gushmore.amazon",
                             "amzn://apps/android?p=com.zelbrook.gushmore.amazon"}}) {
    SCOPED_TRACE(c.options);
    runner::DataFolder data;
    const std::string out = runner::RunScript(
        data.path(),
        kOpenSettings + "tap 384 694\nframes 2\nhost notice\nhost last openLink\nkey escape\nhost notice\n",
        nullptr, 1000000, c.options);
    EXPECT_EQ(runner::Lines(out, "notice="),
              (std::vector<std::string>{"notice=Rate the game", "notice=none"}))
        << out;
    EXPECT_EQ(runner::Lines(out, "last="), std::vector<std::string>{std::string("last=openLink ") + c.page});
  }
}

// The leaderboard row's label in a dump of the settings: its height.
std::vector<std::string> LeaderboardHeights(const std::string& out) {
  std::vector<std::string> heights;
  for (const std::string& line :
       runner::Lines(out, "{\"depth\":1,\"type\":\"Label\",\"tag\":-1,\"text\":\"Leaderboard\"")) {
    const size_t at = line.find("\"position\":[");
    const size_t comma = line.find(',', at);
    heights.push_back(line.substr(comma + 1, line.find(']', comma) - comma - 1));
  }
  return heights;
}

// The wheel over the panel moves its rows as a drag does, 120 points a notch, within the drag's
// bounds and with no fling; past the top it springs back as after a drag.
TEST(SettingsRunnerTest, TheWheelMovesTheRowsAsADragWould) {
  runner::DataFolder data;
  const std::string out = runner::RunScript(
      data.path(),
      kOpenSettings +
          "wheel 384 600 -1\ntree 4\nframes 60\ntree 4\n"  // up a notch, and it stays
          "wheel 384 600 1\n"                              // back
          // A slow drag of 60 pixels (120 points) up: where the wheel put it.
          "touch down 384 600\ntouch move 384 570\ntouch move 384 540\nframes 300\ntouch up 384 540\n"
          "frames 2\ntree 4\n"
          "wheel 384 600 1\nwheel 384 600 5\ntree 4\nframes 120\ntree 4\n");  // past the top
  const std::vector<std::string> heights = LeaderboardHeights(out);
  ASSERT_EQ(heights.size(), 5u) << out;
  EXPECT_EQ(heights[0], "1820");
  EXPECT_EQ(heights[1], "1820");                // no fling
  EXPECT_NEAR(std::stof(heights[2]), 1820, 1);  // the drag's (its pixels to points round)
  // Down past the rest by at most the drag's overscroll, then back to rest.
  EXPECT_LT(std::stof(heights[3]), 1700);
  EXPECT_GT(std::stof(heights[3]), 1700 - 400);
  EXPECT_EQ(heights[4], "1700");
}

// Sideways, the wheel turns the swipe pages under the pointer one a notch: the tasks' pages, and
// not the main screen's under them.
TEST(SettingsRunnerTest, TheWheelSidewaysTurnsTheTasksPages) {
  runner::DataFolder data;
  const std::string out =
      runner::RunScript(data.path(),
                        "seconds 1\ngame show 23\nframes 60\nwheel 384 600 0 1\nframes 2\ntree 23\n"
                        "echo back\nwheel 384 600 0 -1\nframes 2\ntree 23\n");
  const size_t back = out.find("back\n");
  ASSERT_NE(back, std::string::npos) << out;
  EXPECT_TRUE(Has(out.substr(0, back), "\"text\":\"2/31\"")) << out;
  EXPECT_TRUE(Has(out.substr(back), "\"text\":\"1/31\"")) << out;
}

TEST(SettingsRunnerTest, ResetAfterTheConfirmationStartsANewCompanyAndSavesIt) {
  runner::DataFolder data;
  const std::string read = "get Cash\nget Oil\nget Platform0_NumOfItems\nget Platform1_NumOfItems\n";
  const std::string out = runner::RunScript(
      data.path(),
      "set Cash int 900\nset Oil string 12345600\nset Platform0_NumOfItems int 7\nset Platform1_NumOfItems "
      "int 2\n"
      "restart\nseconds 1\n" +
          read + kOpenSettings +
          // The finger lifts the panel by 1000 points, slowly: no fling.
          "touch down 384 900\ntouch move 384 700\ntouch move 384 400\nframes 600\ntouch up 384 400\nframes "
          "30\n"
          // The reset row, then NO: nothing changes.
          "tap 384 844\nframes 10\npress 4 35\nframes 5\nmenus\ngame save\n" +
          read +
          // Again, and YES: the screen goes, a new company starts and is saved.
          "tap 384 844\nframes 10\npress 4 34\nframes 5\nmenus\n" + read + "restart\n" + read);
  EXPECT_EQ(runner::Lines(out, "Cash="),
            (std::vector<std::string>{"Cash=900", "Cash=900", "Cash=0", "Cash=0"}))
      << out;
  EXPECT_EQ(runner::Lines(out, "Oil="),
            (std::vector<std::string>{"Oil=12345600", "Oil=12345600", "Oil=0", "Oil=0"}))
      << out;
  EXPECT_EQ(runner::Lines(out, "Platform0_NumOfItems="),
            (std::vector<std::string>{"Platform0_NumOfItems=7", "Platform0_NumOfItems=7",
                                      "Platform0_NumOfItems=0", "Platform0_NumOfItems=0"}))
      << out;
  ASSERT_EQ(runner::Lines(out, "Platform1_NumOfItems=").size(), 4u) << out;
  EXPECT_EQ(runner::Lines(out, "Platform1_NumOfItems=").back(), "Platform1_NumOfItems=0") << out;
  EXPECT_EQ(runner::Lines(out, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=4", "menus full=0 overlay=-1"}))
      << out;
}

TEST(SettingsRunnerTest, AStorePageFromTheMoreGamesListIsWaitedForUntilTheGameIsBack) {
  runner::DataFolder data;
  // The first game's picture sits at (192, 198) in the window.
  const std::string out = runner::RunScript(
      data.path(),
      "seconds 1\ngame show 27\nframes 30\ntap 192 198\nframes 2\nhost last openLink\necho waiting\n"
      "tree 27\nbackground\nforeground\nframes 2\necho back\ntree 27\n");
  EXPECT_TRUE(Has(out, "last=openLink market://details?id=com.zelbrook.tolvane\n")) << out;
  const size_t waiting = out.find("waiting"), back = out.find("\nback");
  ASSERT_TRUE(waiting != std::string::npos && back != std::string::npos) << out;
  auto pleaseWaitShown = [&](size_t from, size_t to) {
    const std::string part = out.substr(from, to - from);
    const size_t at = part.find("\"text\":\"...PLEASE WAIT...\"");
    if (at == std::string::npos) return false;
    const size_t end = part.find('\n', at);
    return Has(part.substr(at, end - at), "\"visible\":true");
  };
  EXPECT_TRUE(pleaseWaitShown(waiting, back)) << out;
  EXPECT_FALSE(pleaseWaitShown(back, out.size())) << out;
}

}  // namespace
