// The world reserves played through the program: from the navigator through the workplace and the
// world map to Africa, a region conquered for its price raises the platforms' production and its
// reward pays its XP once; back leads from the continent to the map, the workplace, the navigator.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/RunnerSupport.h"

namespace {

// A company with a working derrick, the geologists' platform built and cash for one region.
const std::string kCompany =
    "frames 5\n"
    "set Platform0_NumOfItems int 1\n"
    "set Platform0_State int 4\n"
    "set Platform7_NumOfItems int 1\n"
    "set Platform7_State int 4\n"
    "set Cash int 100\n"
    "set XP int 50\n"
    "restart\n"
    "frames 5\n";

// Collects the production rates from a tree dump, in the order they are printed. Labels without a
// rate are passed over, so the result is empty when none is shown.
std::vector<std::string> RateLabels(const std::string& out) {
  std::vector<std::string> rates;
  for (const std::string& line : runner::Lines(out, "{\"depth\":4,\"type\":\"Label\"")) {
    const size_t at = line.find("/sec\"");
    if (at == std::string::npos) continue;
    // Searches back from the slash to the quote that opens the text. For "0.66/sec" the slash is 4
    // characters after start, so the length is 4 + 4 = 8: the number and "/sec" without the
    // closing quote.
    const size_t start = line.rfind('"', at) + 1;
    rates.push_back(line.substr(start, at + 4 - start));
  }
  return rates;
}

// One run covers the whole purchase, with a tree dump at each end. The first number of each press
// is the overlay that is open at that moment, so the presses only work in this order, with frames
// between them to let the screens change. The reward button is pressed twice, and XP is read after
// each press.
TEST(OilReservesRunnerTest, AConqueredRegionRaisesProductionAndPaysItsRewardOnce) {
  runner::DataFolder data;
  int status = 0;
  const std::string out = runner::RunScript(data.path(),
                                            kCompany +
                                                "tree 0\n"
                                                "echo --\n"
                                                "game show 1\n"
                                                "frames 30\n"
                                                "press 1 12\n"  // the navigator's workplace
                                                "frames 30\n"
                                                "press 2 69\n"  // the world oil reserves tile
                                                "frames 30\n"
                                                "press 5 74\n"  // Africa's popup
                                                "frames 30\n"
                                                "menus\n"
                                                "host games-signin\nframes 3\n"
                                                "press 6 82\n"  // CONQUER North Africa: 80 cash
                                                "frames 30\n"
                                                "game cash\n"
                                                "host last incrementAchievement\n"
                                                "press 6 110\n"  // its reward
                                                "frames 60\n"
                                                "game save\n"
                                                "get Cash\n"
                                                "get ControlOilReservesAfricaNorthDone\n"
                                                "get CollectRewardForAfricaNorthDone\n"
                                                "get XP\n"
                                                "press 6 110\n"  // paid: nothing more
                                                "frames 60\n"
                                                "game save\n"
                                                "get XP\n"
                                                "game show 0\n"
                                                "frames 5\n"
                                                "tree 0\n",
                                            &status);
  // The "--" line echoed right after the first dump splits the output: the rates before the
  // purchase lie in front of it, those after it behind. Without the split, RateLabels would mix
  // the two dumps.
  const std::string before = out.substr(0, out.find("--\n"));
  const std::string after = out.substr(out.find("--\n"));
  const std::vector<std::string> rateBefore = RateLabels(before), rateAfter = RateLabels(after);
  // These must stop the test, since front() on an empty vector is undefined; the full output is
  // printed to show how far the script came.
  ASSERT_FALSE(rateBefore.empty()) << out;
  ASSERT_FALSE(rateAfter.empty()) << out;
  EXPECT_EQ(rateBefore.front(), "0.66/sec");
  // 0.66 x 16 = 10.56, shown with three digits as 10.6.
  EXPECT_EQ(rateAfter.front(), "10.6/sec");  // x16 of North Africa
  // Asked once, after Africa was opened from the map, so this proves that the presses up to there
  // reached overlay 6.
  EXPECT_EQ(runner::Lines(out, "menus "), (std::vector<std::string>{"menus full=0 overlay=6"}));
  // 100 at the start less the price of 80 leaves 20. The first line is printed right after the
  // purchase and the second after the reward was collected and the game saved, so the reward
  // changes XP but not cash.
  EXPECT_EQ(runner::Lines(out, "Cash="), (std::vector<std::string>{"Cash=20", "Cash=20"}));
  // One of 28 regions, as a whole percent.
  EXPECT_EQ(runner::Lines(out, "last="),
            (std::vector<std::string>{"last=incrementAchievement AllOilReserves|3"}));
  // Two separate flags are stored: this one for owning the region, and the next for having
  // collected its reward.
  EXPECT_EQ(runner::Lines(out, "ControlOilReservesAfricaNorthDone="),
            (std::vector<std::string>{"ControlOilReservesAfricaNorthDone=true"}));
  EXPECT_EQ(runner::Lines(out, "CollectRewardForAfricaNorthDone="),
            (std::vector<std::string>{"CollectRewardForAfricaNorthDone=true"}));
  // XP starts at 50 and reaches 1650, a gain of 1600. The second reading comes after another press
  // of the same button and another save, so an equal value means that the reward wasn't paid
  // twice.
  EXPECT_EQ(runner::Lines(out, "XP="), (std::vector<std::string>{"XP=1650", "XP=1650"}));
  EXPECT_EQ(status, 0);
}

// Goes down to a continent as a player would, then presses item 0 of each open overlay to go back.
// A menus line after every step back records which overlay is open.
TEST(OilReservesRunnerTest, BackLeadsFromTheContinentToTheMapTheWorkplaceAndTheNavigator) {
  runner::DataFolder data;
  int status = 0;
  const std::string out = runner::RunScript(data.path(),
                                            kCompany +
                                                "game show 1\n"
                                                "frames 30\n"
                                                "press 1 12\n"
                                                "frames 30\n"
                                                "press 2 69\n"
                                                "frames 30\n"
                                                "press 5 79\n"  // South America
                                                "frames 30\n"
                                                "menus\n"
                                                "press 11 0\n"
                                                "frames 30\n"
                                                "menus\n"
                                                "press 5 0\n"
                                                "frames 30\n"
                                                "menus\n"
                                                "press 2 0\n"
                                                "frames 30\n"
                                                "menus\n",
                                            &status);
  EXPECT_EQ(status, 0) << out;
  // The first line is South America, reached by the way down; the other three follow one back
  // press each: 11 to 5, 5 to 2 and 2 to 1. Comparing the whole list also catches a step that is
  // missing or comes twice.
  EXPECT_EQ(runner::Lines(out, "menus "),
            (std::vector<std::string>{"menus full=0 overlay=11", "menus full=0 overlay=5",
                                      "menus full=0 overlay=2", "menus full=0 overlay=1"}));
}

// Opens the two views directly by number instead of pressing through the menus. The region's flag
// is set in the store before the restart, so the game comes up with North Africa already owned and
// no purchase is needed.
TEST(OilReservesRunnerTest, TheMapAndAContinentAsTheyAreDrawn) {
  runner::DataFolder data;
  const std::string out =
      runner::RunScript(data.path(), kCompany +
                                         "set ControlOilReservesAfricaNorthDone bool true\n"
                                         "restart\n"
                                         "frames 5\n"
                                         "game show 5\n"
                                         "frames 40\n"
                                         "tree 5\n"
                                         "screenshot " +
                                         data.path() +
                                         "/world_map.png\n"
                                         "game show 6\n"
                                         "frames 40\n"
                                         "tree 6\n"
                                         "screenshot " +
                                         data.path() + "/africa.png\n");
  EXPECT_NE(out.find("\"picture\":\"worldoil_map.png\""), std::string::npos);
  EXPECT_NE(out.find("\"text\":\"x16\""), std::string::npos);  // Africa's multiplier
  // North Africa's piece of the map in the controlled tint, West Africa's in the free one.
  const std::vector<std::string> north = runner::Lines(
      out, "{\"depth\":1,\"type\":\"Sprite\",\"tag\":-1,\"picture\":\"worldoil_africa_north.png\"");
  const std::vector<std::string> west = runner::Lines(
      out, "{\"depth\":1,\"type\":\"Sprite\",\"tag\":-1,\"picture\":\"worldoil_africa_west.png\"");
  // Exactly one sprite per region is expected, and the checks below index element 0, so a wrong
  // size has to end the test here.
  ASSERT_EQ(north.size(), 1u) << out;
  ASSERT_EQ(west.size(), 1u);
  // Only North Africa's flag was set, so the two neighbours must differ in colour within the same
  // dump. This catches a tint applied to the whole continent as well as one that is never applied.
  EXPECT_NE(north[0].find("\"color\":[224,86,196]"), std::string::npos) << north[0];
  EXPECT_NE(west[0].find("\"color\":[89,98,115]"), std::string::npos) << west[0];
  // Where the build can draw, both views are saved as pictures.
  for (const char* name : {"/world_map.png", "/africa.png"}) {
    const std::string path = data.path() + name;
    // The run reports a screenshot with its path when it has saved one. Without that line the
    // picture is skipped, so a build that can't draw still passes on the tree checks above.
    if (out.find("screenshot " + path) == std::string::npos) continue;
    // Opening at the end makes tellg return the file size. A file that can't be opened gives -1,
    // which fails the check below just as a nearly empty picture would.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    EXPECT_GT(static_cast<long>(file.tellg()), 1000) << path;
  }
}

}  // namespace
