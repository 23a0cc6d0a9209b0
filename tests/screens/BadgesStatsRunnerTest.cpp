// The badges and the statistics played through the program: the first badge bought from the
// workplace, what it costs and what it does to a platform's production, and the statistics a
// saved company shows; both screens as they are drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/RunnerSupport.h"

namespace {

bool Has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

// The texts that end in "/sec" (the platform pages' production rates), in order.
std::vector<std::string> Rates(const std::string& out) {
  std::vector<std::string> rates;
  for (size_t at = out.find("/sec\""); at != std::string::npos; at = out.find("/sec\"", at + 1)) {
    const size_t start = out.rfind('"', at) + 1;
    rates.push_back(out.substr(start, at + 4 - start));
  }
  return rates;
}

// Where the build can draw, the pictures the script asked for are saved and are not empty.
void ExpectPictures(const std::string& out, const std::string& folder,
                    std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const std::string path = folder + name;
    if (!Has(out, "screenshot " + path)) continue;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
}

TEST(BadgesStatsRunnerTest, TheFirstBadgeTakesItsXPAndDoublesProduction) {
  runner::DataFolder data;
  // A company with 1,500 XP whose oil derrick is built.
  const std::string script =
      "set Oil string 100000\nset XP int 1500\nrestart\nseconds 1\n"
      "press 0 38\nseconds 4\n"
      "echo before\ntree 0\n"
      // Workplace, its badges tile, the unlock button.
      "game show 2\nseconds 1\npress 2 73\nseconds 1\ntree 3\n"
      "screenshot " +
      data.path() +
      "/badges.png\n"
      "press 3 25\nseconds 3\ngame save\nget XP\nget Badges\n"
      "screenshot " +
      data.path() +
      "/badge_unlocked.png\n"
      "echo after\ntree 3\npress 3 1\nseconds 2\necho main\ntree 0\n";
  const std::string out = runner::RunScript(data.path(), script);
  EXPECT_TRUE(Has(out, "XP=500\n")) << out;
  EXPECT_TRUE(Has(out, "Badges=1\n")) << out;
  const size_t after = out.find("\nafter\n");
  ASSERT_NE(after, std::string::npos) << out;
  EXPECT_TRUE(Has(out.substr(0, after), "\"text\":\"Production: x1\"")) << out;
  EXPECT_TRUE(Has(out.substr(0, after), "\"text\":\"1000\"")) << out;  // the price on the button
  EXPECT_TRUE(Has(out.substr(after), "\"text\":\"Production: x2\"")) << out;
  EXPECT_TRUE(Has(out.substr(after), "\"text\":\"1/30\"")) << out;
  EXPECT_TRUE(Has(out.substr(after), "\"text\":\"You got a new badge!\"")) << out;
  // The derrick's rate on the main screen, before and after.
  const std::vector<std::string> rates = Rates(out);
  ASSERT_EQ(rates.size(), 2u) << out;
  EXPECT_EQ(rates[0], "0.66/sec");
  EXPECT_EQ(rates[1], "1.33/sec");
  ExpectPictures(out, data.path(), {"/badges.png", "/badge_unlocked.png"});
}

TEST(BadgesStatsRunnerTest, TheStatisticsOfASavedCompany) {
  runner::DataFolder data;
  const std::string out =
      runner::RunScript(data.path(),
                        "set Oil string 250000000\nset Cash int 1234567\n"
                        "set LifetimeOilEarnings string 900000000000\n"
                        "set LifetimeCashEarnings int 2000000\n"
                        "set PlatformManagersCount2 int 4\nset InvestorPurchased010 bool true\n"
                        "set PlayTimeStartTime string 900000.000000\nrestart\nseconds 1\n"
                        "game show 22\nseconds 1\ntree 22\nscreenshot " +
                            data.path() + "/statistics.png\n");
  for (const char* text : {"Oil On Hand", "2.5M", "Cash On Hand", "1.234.567", "Lifetime Oil Production",
                           "9B", "Lifetime Cash Earnings", "2.000.000", "Managers Hired", "4/126",
                           "Total Investors", "1/57", "Play Time", "1 d, 3 h, 46 m, "})
    EXPECT_TRUE(Has(out, std::string("\"text\":\"") + text)) << text << "\n" << out;
  ExpectPictures(out, data.path(), {"/statistics.png"});
}

}  // namespace
