// The oil derrick through the program itself: given oil, the main button builds it at once, it
// works and produces, and the background save holds its state and the price paid.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/RunnerSupport.h"

namespace {
// The clock and the random draws fixed, so that every run sees the same pages.
constexpr long kClock = 1000000;
const char* const kSeed = "--seed 11";
}  // namespace

TEST(RunnerPlatform, MainButtonBuildsTheOilDerrickAtOnce) {
  runner::DataFolder data;
  int status = -1;
  std::string out = runner::RunScript(data.path(),
                                      "set Oil string 100000\n"
                                      "restart\n"
                                      "frames 10\n"
                                      "press 0 38\n"
                                      "seconds 5\n"
                                      "background\n"
                                      "get Platform0_State\n"
                                      "get Platform0_NumOfItems\n"
                                      "get Platform0_LevelUpPrice\n"
                                      "get Oil\n",
                                      &status, kClock, kSeed);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Platform0_State=4\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Platform0_NumOfItems=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Platform0_LevelUpPrice=1070\n"), std::string::npos) << out;
  // The build price of 1000 hundredths was paid; the produced oil is still on the stack.
  EXPECT_NE(out.find("Oil=99000\n"), std::string::npos) << out;
}

namespace {

// The quoted text of a label line of `tree`, without its quotes; empty for other lines.
std::string Text(const std::string& line) {
  const std::string key = "\"text\":\"";
  size_t at = line.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  return line.substr(at, line.find('"', at) - at);
}

// The page counter of each `tree 0` in the output: the head's label that reads "N/M".
std::vector<std::string> PageCounters(const std::string& out) {
  std::vector<std::string> counters;
  for (const std::string& line : runner::Lines(out, "{\"depth\":1,")) {
    const std::string text = Text(line);
    if (text.find('/') != std::string::npos && text.find("sec") == std::string::npos)
      counters.push_back(text);
  }
  return counters;
}

// What the oil derrick's page shows after each `tree 0`: the price under "LEVEL-UP" on its main
// button, its production-rate line and its milestone count (the first page's nodes come first).
struct DerrickPage {
  std::string price, rate, milestone;
};
std::vector<DerrickPage> DerrickPages(const std::string& out) {
  std::vector<DerrickPage> pages;
  std::istringstream lines(out);
  bool inPage = false, afterButtonLabel = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("{\"depth\":0,", 0) == 0) {
      pages.emplace_back();
      inPage = true;
      continue;
    }
    if (!inPage) continue;
    const std::string text = Text(line);
    DerrickPage& page = pages.back();
    if (afterButtonLabel) {
      page.price = text;
      afterButtonLabel = false;
    } else if (text == "LEVEL-UP" && page.price.empty()) {
      afterButtonLabel = true;
    } else if (text.find("/sec") != std::string::npos && page.rate.empty()) {
      page.rate = text;
    } else if (line.find("\"depth\":4,") != std::string::npos && page.milestone.empty() &&
               text.find('/') != std::string::npos && text.find("/9") == std::string::npos) {
      page.milestone = text;
    }
    if (!page.price.empty() && !page.rate.empty() && !page.milestone.empty()) inPage = false;
  }
  return pages;
}

// A finger's swipe to the next page, once the pages have come to rest.
constexpr const char* kSwipeLeft =
    "seconds 2\ntouch down 700 600\nframes 1\ntouch move 400 600\nframes 1\ntouch move 100 600\n"
    "frames 1\ntouch up 100 600\nseconds 2\n";

}  // namespace

TEST(RunnerPlatform, EachConstructionAddsTheNextKindsPageAtOnce) {
  runner::DataFolder data;
  int status = -1;
  // Much oil would open the exchange notice over the main screen: it was seen already.
  std::string out =
      runner::RunScript(data.path(),
                        std::string("set Oil string 100000000\nset Cash int 100\n"
                                    "set ExchangeOilForCashNotificationDone bool true\nrestart\n"
                                    "frames 10\ntree 0\n"
                                    "press 0 38\nframes 2\ntree 0\n") +
                            kSwipeLeft +
                            "tree 0\n"
                            // The second kind: built, then finished for cash.
                            "press 0 38\nframes 2\npress 0 41\nframes 3\ntree 0\n",
                        &status, kClock, kSeed);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(PageCounters(out), (std::vector<std::string>{"1/1", "1/3", "2/3", "2/4"})) << out;
}

TEST(RunnerPlatform, LevelUpShowsTheNewPriceRateAndMilestoneAtOnce) {
  runner::DataFolder data;
  int status = -1;
  std::string out =
      runner::RunScript(data.path(),
                        "set Oil string 100000000\nset ExchangeOilForCashNotificationDone bool true\n"
                        "restart\nframes 10\n"
                        "press 0 38\nframes 2\ntree 0\n"
                        "press 0 38\nframes 2\ntree 0\n",
                        &status, kClock, kSeed);
  EXPECT_EQ(status, 0) << out;
  std::vector<DerrickPage> pages = DerrickPages(out);
  ASSERT_EQ(pages.size(), 2u) << out;
  // Level 1 costs 10.70 to level up, level 2 then 11.44 (both shown short).
  EXPECT_EQ(pages[0].price, "10.7");
  EXPECT_EQ(pages[1].price, "11.4");
  EXPECT_EQ(pages[0].milestone, "1/25");
  EXPECT_EQ(pages[1].milestone, "2/25");
  EXPECT_NE(pages[0].rate, pages[1].rate);
}
