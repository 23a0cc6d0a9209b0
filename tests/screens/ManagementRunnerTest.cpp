// The navigator, the workplace hub, the bank and the managers screen played through the program:
// taps on their buttons, the texts the player reads and what the save keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/game/RunnerSupport.h"

namespace {

bool Has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

// The whole line of the first occurrence of `piece` after `after`.
std::string LineOf(const std::string& out, const std::string& piece, const std::string& after = "") {
  const size_t from = after.empty() ? 0 : out.find(after);
  if (from == std::string::npos) return "";
  const size_t at = out.find(piece, from);
  if (at == std::string::npos) return "";
  const size_t start = out.rfind('\n', at) + 1;
  return out.substr(start, out.find('\n', at) - start);
}

// The tree line of the first node with that tag after `after`.
std::string NodeLine(const std::string& out, int tag, const std::string& after = "") {
  return LineOf(out, "\"tag\":" + std::to_string(tag) + ",", after);
}

// A saved company with that oil (in hundredths of a barrel) goes from the main screen through the
// navigator to the bank.
std::string ToTheBankWithOil(const std::string& hundredths) {
  return "set Oil string " + hundredths +
         "\nrestart\nseconds 1\npress 0 6\nframes 30\npress 1 14\nframes 30\n";
}

// A tap on EXCHANGE, then what the save holds.
const std::string kExchangeAndRead =
    "press 24 136\nframes 5\ngame save\nget Cash\nget Oil\nget ExchangeOilForCashCount\n";

TEST(ManagementRunnerTest, OneExchangeInTheBankPaysTenCashForThePriceInOil) {
  runner::DataFolder data;
  // 1,500 barrels: enough for the first price (1,000), not for the second (100,000).
  const std::string out =
      runner::RunScript(data.path(), ToTheBankWithOil("150000") + "menus\n" + kExchangeAndRead +
                                         "echo after the exchange\ntree 24\n" + kExchangeAndRead);
  EXPECT_TRUE(Has(out, "menus full=0 overlay=24\n")) << out;
  EXPECT_EQ(runner::Lines(out, "Oil="), (std::vector<std::string>{"Oil=50000", "Oil=50000"})) << out;
  EXPECT_EQ(runner::Lines(out, "Cash="), (std::vector<std::string>{"Cash=10", "Cash=10"})) << out;
  EXPECT_EQ(runner::Lines(out, "ExchangeOilForCashCount="),
            (std::vector<std::string>{"ExchangeOilForCashCount=1", "ExchangeOilForCashCount=1"}))
      << out;
  // The next price at once, and the button off for the 500 barrels left.
  EXPECT_TRUE(Has(out, "\"text\":\"100K = \"")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"500\"")) << out;
  EXPECT_TRUE(Has(NodeLine(out, 136, "after the exchange"), "\"enabled\":false")) << out;
}

TEST(ManagementRunnerTest, WithTooLittleOilTheExchangeIsOffAndAPressChangesNothing) {
  runner::DataFolder data;
  const std::string out =
      runner::RunScript(data.path(), ToTheBankWithOil("99999") + "tree 24\n" + kExchangeAndRead);
  EXPECT_TRUE(Has(NodeLine(out, 136), "\"enabled\":false")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"1K = \"")) << out;
  EXPECT_TRUE(Has(out, "Oil=99999\n")) << out;
  EXPECT_FALSE(Has(out, "ExchangeOilForCashCount=1")) << out;
  EXPECT_FALSE(Has(out, "Cash=10")) << out;
}

// A company whose oil derrick is built, so that its page shows the managers button (48).
const std::string kDerrickBuilt = "set Oil string 100000\nrestart\nseconds 1\npress 0 38\nseconds 4\n";

// A finger dragged along the window's row y from x to toX, lifted, and the pages given 2 s to rest.
std::string Swipe(int x, int toX, int y) {
  const std::string row = " " + std::to_string(y) + "\n";
  return "touch down " + std::to_string(x) + row + "frames 2\ntouch move " + std::to_string((x + toX) / 2) +
         row + "frames 2\ntouch move " + std::to_string(toX) + row + "frames 2\ntouch up " +
         std::to_string(toX) + row + "seconds 2\n";
}

// The page counter of the managers screen, read from its tree, in order.
std::vector<std::string> PageCounts(const std::string& out) {
  std::vector<std::string> counts;
  for (size_t at = out.find("/9\""); at != std::string::npos; at = out.find("/9\"", at + 1))
    counts.push_back(out.substr(at - 1, 3));
  return counts;
}

TEST(ManagementRunnerTest, ManagerPagesSwipeBelowTheHeadOnlyAndNotUnderTheDialog) {
  runner::DataFolder data;
  const std::string page = "sounds\ntree 14\n";
  const std::string out = runner::RunScript(
      data.path(), kDerrickBuilt + "press 0 48\nframes 30\nsounds\n" + Swipe(550, 250, 40) +
                       page +                                                     // on the head
                       Swipe(400, 380, 700) + page +                              // too short to turn a page
                       "press 14 4\nframes 30\n" + Swipe(550, 250, 700) + page +  // dialog up
                       "press 14 33\nseconds 1\nsounds\n" + Swipe(550, 250, 700) + page);
  EXPECT_EQ(PageCounts(out), (std::vector<std::string>{"1/9", "1/9", "1/9", "2/9"})) << out;
  const std::vector<std::string> sounds = runner::Lines(out, "sounds=");
  ASSERT_EQ(sounds.size(), 6u) << out;
  for (int i : {1, 2, 3}) EXPECT_EQ(sounds[i].find("page_swiped"), std::string::npos) << sounds[i];
  EXPECT_NE(sounds[5].find("page_swiped"), std::string::npos) << out;
  EXPECT_EQ(sounds[5].find("page_swiped"), sounds[5].rfind("page_swiped")) << sounds[5];
}

TEST(ManagementRunnerTest, TheBankOfTheNotEnoughCashDialogGoesBackToTheManagers) {
  runner::DataFolder data;
  const std::string out = runner::RunScript(data.path(), kDerrickBuilt +
                                                             "press 0 48\n"
                                                             "frames 30\n"
                                                             "menus\n"
                                                             "press 14 4\n"  // 20 cash wanted, none held
                                                             "frames 30\n"
                                                             "press 14 32\n"  // YES
                                                             "frames 30\n"
                                                             "menus\n"
                                                             "press 24 0\n"
                                                             "frames 30\n"
                                                             "menus\n"
                                                             "game save\n"
                                                             "get PlatformManagersCount0\n");
  EXPECT_EQ(runner::Lines(out, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=14", "menus full=0 overlay=24",
                                      "menus full=0 overlay=14"}))
      << out;
  EXPECT_FALSE(Has(out, "PlatformManagersCount0=1")) << out;
}

TEST(ManagementRunnerTest, AHiredManagerIsSavedAndShowsHiredAfterARestart) {
  runner::DataFolder data;
  // After the restart the screen opens on the next manager (page 2); a swipe to the right shows
  // the first one.
  const std::string out = runner::RunScript(data.path(), kDerrickBuilt +
                                                             "game add-cash 25\n"
                                                             "press 0 48\n"
                                                             "frames 30\n"
                                                             "press 14 4\n"
                                                             "frames 10\n"
                                                             "restart\n"
                                                             "seconds 1\n"
                                                             "get PlatformManagersCount0\n"
                                                             "game cash\n"
                                                             "press 0 48\n"
                                                             "frames 30\n"
                                                             "echo next\n"
                                                             "tree 14\n" +
                                                             Swipe(300, 550, 700) + "echo first\ntree 14\n");
  EXPECT_TRUE(Has(out, "PlatformManagersCount0=1\n")) << out;
  EXPECT_TRUE(Has(out, "Cash=5\n")) << out;
  const std::string next = out.substr(0, out.find("\nfirst\n"));
  const std::string first = out.substr(out.find("\nfirst\n"));
  EXPECT_TRUE(Has(next, "\"text\":\"2/9\"")) << out;
  EXPECT_TRUE(Has(NodeLine(next, 4, "\nnext\n"), "\"visible\":true")) << out;
  EXPECT_TRUE(Has(first, "\"text\":\"1/9\"")) << out;
  EXPECT_TRUE(Has(LineOf(first, "\"text\":\"HIRED!\""), "\"visible\":true")) << out;
  EXPECT_TRUE(Has(NodeLine(first, 4), "\"visible\":false")) << out;
}

TEST(ManagementRunnerTest, TheNavigatorCountsDownTheSavedTimersOfTheFreeGiftAndTheVideoTicket) {
  runner::DataFolder data;
  // A saved game first (without a stamp the timers start afresh), then its two timers: the
  // gift due at 1003726 and the next video ticket 125 s away. The navigator's countdowns are
  // read about 1.5 s after the restart, half a second clear of a change of their texts.
  const std::string out = runner::RunScript(data.path(),
                                            "seconds 1\n"
                                            "game save\n"
                                            "set NextFreeGiftTime double 1003726\n"
                                            "set VideoAdsTickets int 0\n"
                                            "set VideoAdsAddTicketTimeLeft float 125\n"
                                            "restart\n"
                                            "seconds 1\n"
                                            "press 0 6\n"
                                            "frames 30\n"
                                            "clock\n"
                                            "tree 1\n");
  ASSERT_TRUE(Has(out, "clock=1000002.5")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"Free Gift In:\"")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"1h 2m 3s\"")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"Earn Cash In:\"")) << out;
  EXPECT_TRUE(Has(out, "\"text\":\"2m 3s\"")) << out;
  EXPECT_TRUE(Has(NodeLine(out, 20), "\"enabled\":false")) << out;
  EXPECT_TRUE(Has(NodeLine(out, 18), "\"enabled\":false")) << out;
}

// The two numbers of a tree line's member such as "position":[x,y].
std::pair<float, float> PairOf(const std::string& line, const std::string& name) {
  std::pair<float, float> pair{0, 0};
  const size_t at = line.find("\"" + name + "\":[");
  if (at != std::string::npos)
    std::sscanf(line.c_str() + at + name.size() + 4, "%f,%f", &pair.first, &pair.second);
  return pair;
}

TEST(ManagementRunnerTest, EveryCaptionOfTheWorkplaceLiesWithinItsBubble) {
  runner::DataFolder data;
  const std::string out = runner::RunScript(data.path(), "seconds 1\ngame show 2\nseconds 1\ntree 2\n");
  const struct {
    const char* bubble;
    const char* caption;
    float anchorX;  // the bubble's: the first one hangs right of its point
  } tiles[] = {
      {"workplace_worldoil_bubble.png", "World Oil Reserves", 0},
      {"workplace_tasks_bubble.png", "Tasks", 0.5f},
      {"workplace_classroom_bubble.png", "Classroom", 0.5f},
      {"workplace_stats_bubble.png", "Stats", 0.5f},
      {"workplace_badges_bubble.png", "Badges", 0.5f},
  };
  for (const auto& tile : tiles) {
    const std::string bubble = LineOf(out, std::string("\"picture\":\"") + tile.bubble + "\"");
    const std::string caption = LineOf(out, std::string("\"text\":\"") + tile.caption + "\"");
    ASSERT_FALSE(bubble.empty() || caption.empty()) << tile.caption << "\n" << out;
    const float left = PairOf(bubble, "position").first - tile.anchorX * PairOf(bubble, "size").first;
    const float right = left + PairOf(bubble, "size").first;
    const float half = PairOf(caption, "size").first * PairOf(caption, "scale").first / 2;
    EXPECT_GE(PairOf(caption, "position").first - half, left) << tile.caption;
    EXPECT_LE(PairOf(caption, "position").first + half, right) << tile.caption;
  }
}

TEST(ManagementRunnerTest, EveryNavigatorButtonLeadsToItsScreen) {
  runner::DataFolder data;
  // A saved game whose free gift is due, so that its button is on. (The earn-cash button also
  // wants a video ticket and a loaded ad; the screen's own tests press it.)
  std::string script = "seconds 1\ngame save\nset NextFreeGiftTime double 1000000\nrestart\nseconds 1\n";
  const struct {
    int tag;
    const char* menus;
  } rows[] = {
      {11, "menus full=0 overlay=4"},   // the gear: settings
      {12, "menus full=0 overlay=2"},   // workplace
      {13, "menus full=0 overlay=26"},  // town
      {14, "menus full=0 overlay=24"},  // bank
      {16, "menus full=0 overlay=18"},  // spin and win
      {20, "menus full=0 overlay=16"},  // the free gift
      {23, "menus full=0 overlay=38"},  // quiz
      {21, "menus full=0 overlay=1"},   // the support e-mail leaves the navigator up
  };
  std::vector<std::string> expected;
  for (const auto& row : rows) {
    script += "game show 1\nframes 30\npress 1 " + std::to_string(row.tag) + "\nframes 30\nmenus\n";
    expected.push_back(row.menus);
  }
  const std::string out = runner::RunScript(data.path(), script + "host last sendEmail\n");
  EXPECT_EQ(runner::Lines(out, "menus "), expected) << out;
  EXPECT_TRUE(Has(out, "last=sendEmail support@gushmore.example|Gushmore - Problem, Idea, Suggestion\n"))
      << out;

  // The cloud save only where the store build has a cloud; back closes to the main screen.
  runner::DataFolder amazon;
  const std::string cloud =
      runner::RunScript(amazon.path(),
                        "seconds 1\ngame show 1\nframes 30\npress 1 29\nframes 30\nmenus\n"
                        "game show 1\nframes 30\npress 1 0\nframes 30\nmenus\n",
                        nullptr, 1000000, "--package com.amazon.gushmore");
  EXPECT_EQ(runner::Lines(cloud, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=20", "menus full=0 overlay=-1"}))
      << cloud;
}

}  // namespace
