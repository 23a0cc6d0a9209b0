// The stock markets played through the program: the science lab's first level makes the own market
// enterable, stocks bought for oil and sold later move the oil by the market's prices and are saved,
// and friends' markets join the screen's pages from an investment request and from a friend's
// invitation, while an invitation from an id the network never gives adds nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/RunnerSupport.h"

namespace {

// A saved game whose science lab has its first level.
const std::string kScienceLabBuilt =
    "frames 5\n"
    "set Platform9_NumOfItems int 1\n"
    "set Platform9_State int 4\n"
    "set StockMarketIntroductionDone bool true\n";

long long Value(const std::string& out, const std::string& key) {
  const std::vector<std::string> lines = runner::Lines(out, key + "=");
  return lines.empty() ? -1 : std::stoll(lines.back().substr(key.size() + 1));
}

std::vector<long long> Values(const std::string& out, const std::string& key) {
  std::vector<long long> values;
  for (const std::string& line : runner::Lines(out, key + "="))
    values.push_back(std::stoll(line.substr(key.size() + 1)));
  return values;
}

TEST(StockMarketsRunnerTest, StocksBoughtForOilAndSoldLaterMoveTheOilByThePrices) {
  runner::DataFolder data;
  int status = 0;
  const std::string out = runner::RunScript(data.path(),
                                            kScienceLabBuilt +
                                                "set Oil string 2345\n"
                                                "restart\n"
                                                "frames 5\n"
                                                "game show 33\n"
                                                "frames 2\n"
                                                "press 33 149\n"
                                                "frames 1\n"
                                                "game save\n"
                                                "get MyStockMarket_State\n"
                                                "get MyStockMarket_StockPrice\n"
                                                "get MyStockMarket_Stocks\n"
                                                "press 33 157\n"  // all of the oil
                                                "press 33 151\n"
                                                "game save\n"
                                                "get MyStockMarket_Stocks\n"
                                                "get Oil\n"
                                                "get MyStockMarket_PurchaseVolume\n"
                                                "seconds 20\n"
                                                "game save\n"
                                                "get MyStockMarket_StockPrice\n"
                                                "press 33 152\n"
                                                "game save\n"
                                                "get MyStockMarket_Stocks\n"
                                                "get Oil\n",
                                            &status, 1000000, "--seed 5");
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(Value(out, "MyStockMarket_State"), 1);
  const std::vector<long long> prices = Values(out, "MyStockMarket_StockPrice");
  const std::vector<long long> stocks = Values(out, "MyStockMarket_Stocks");
  const std::vector<long long> oil = Values(out, "Oil");
  ASSERT_EQ(prices.size(), 2u) << out;
  ASSERT_EQ(stocks.size(), 3u) << out;
  ASSERT_EQ(oil.size(), 2u) << out;
  EXPECT_GE(prices[0], 20);
  EXPECT_LE(prices[0], 30);
  // Free stocks worth half the oil, which stays; then all the oil buys whole stocks.
  EXPECT_EQ(stocks[0], 23 * 50 / (prices[0] + 100));
  const long long bought = 2345 / (prices[0] + 100);
  EXPECT_EQ(stocks[1], stocks[0] + bought);
  EXPECT_EQ(oil[0], 2345 - bought * (prices[0] + 100));
  EXPECT_EQ(Value(out, "MyStockMarket_PurchaseVolume"), 3);
  // Five price steps later every stock is sold at the new price.
  EXPECT_EQ(stocks[2], 0);
  EXPECT_EQ(oil[1], oil[0] + stocks[1] * (prices[1] + 100));
}

TEST(StockMarketsRunnerTest, FriendsMarketsJoinThePagesAndAnUnusableIdAddsNothing) {
  runner::DataFolder root;
  const std::string data = root.path() + "/data";
  std::filesystem::create_directory(data);
  std::ofstream(root.path() + "/requests.tsv") << "r1\tInvest in my stocks in Gushmore!\t100000000000009\n"
                                                  "r2\tInvest in my stocks in Gushmore!\t../x\n";
  int status = 0;
  const std::string out = runner::RunScript(data,
                                            kScienceLabBuilt +
                                                "set MyStockMarket_State int 1\n"
                                                "set MyStockMarket_StockPrice int 30\n"
                                                "restart\n"
                                                "frames 5\n"
                                                "host login ok\n"
                                                "game show 33\n"
                                                "frames 2\n"
                                                "game cash\n"
                                                "press 33 150\n"  // invest in the two local friends
                                                "frames 3\n"
                                                "game cash\n"
                                                "press 33 0\n"
                                                "frames 2\n"
                                                "host requests " +
                                                root.path() +
                                                "/requests.tsv\n"
                                                "frames 40\n"  // the popup pops in
                                                "menus\n"
                                                "press 31 148\n"
                                                "frames 5\n"
                                                "menus\n"
                                                "host last deletePendingGameRequest\n"
                                                "game save\n"
                                                "get FBFriendsStockMarketCount\n"
                                                "get FBFriendsStockMarketId2\n"
                                                "get FriendsStockMarket2_State\n"
                                                "game show 33\n"
                                                "frames 2\n"
                                                "tree 33\n",
                                            &status);
  ASSERT_EQ(status, 0) << out;
  const std::vector<long long> cash = Values(out, "Cash");
  ASSERT_EQ(cash.size(), 2u) << out;
  EXPECT_EQ(cash[1], cash[0] + 20);
  EXPECT_EQ(runner::Lines(out, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=31", "menus full=0 overlay=-1"}));
  // The second invitation is deleted without a popup.
  EXPECT_NE(out.find("last=deletePendingGameRequest r2\n"), std::string::npos) << out;
  EXPECT_EQ(Value(out, "FBFriendsStockMarketCount"), 3);
  EXPECT_NE(out.find("FBFriendsStockMarketId2=100000000000009\n"), std::string::npos) << out;
  EXPECT_EQ(Value(out, "FriendsStockMarket2_State"), 1);
  // The screen opens on page 1: its card and the next are drawn, the third waits for its page.
  for (const char* head : {"FRIEND 1/3", "FRIEND 2/3"})
    EXPECT_NE(out.find(std::string("\"text\":\"") + head + "\""), std::string::npos) << head;
  // Nothing was written beside the data folder, and no picture carries the bad id.
  for (const auto& entry : std::filesystem::directory_iterator(root.path()))
    EXPECT_TRUE(entry.path().filename() == "data" || entry.path().filename() == "requests.tsv")
        << entry.path();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find("x.jpg"), std::string::npos) << entry.path();
}

}  // namespace
