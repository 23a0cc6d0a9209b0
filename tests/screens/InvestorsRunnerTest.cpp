// The investors screen played through the program: an investor bought for cash is kept by the save
// and shows as hired after a restart; a hire for a while comes only with a video watched to the end;
// a promoted game's investor is offered once its store page was opened and the game came back.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/RunnerSupport.h"

namespace {

// Each test joins script commands into one string, runs it through runner::RunScript in its own
// data folder, and then looks only at the text the run printed. Echoed words mark places in that
// text, so LineOf can pick a node from the tree printed after a given step. A script must
// therefore echo its marker before the tree it wants checked. The node lines are compared as plain
// text, with Has looking for a member such as "visible":true inside them.
bool Has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

// The tree line of the first node whose text or tag is `piece`, after `after`.
std::string LineOf(const std::string& out, const std::string& piece, const std::string& after) {
  // Starting from the marker matters because a script may print the same tree several times, and a
  // plain search would find the oldest copy. A missing marker or piece gives an empty line, in
  // which no member is found.
  const size_t from = out.find(after);
  if (from == std::string::npos) return "";
  const size_t at = out.find(piece, from);
  if (at == std::string::npos) return "";
  // On the very first line rfind gives npos, and adding 1 wraps it to 0, the start of the output.
  const size_t start = out.rfind('\n', at) + 1;
  // Without a closing newline the length comes out too large, and substr then stops at the end of
  // the output.
  return out.substr(start, out.find('\n', at) - start);
}

// A finger dragged along the window's row y from x to toX, lifted, and the pages given 2 s to rest.
std::string Swipe(int x, int toX, int y) {
  // The row carries its own leading space and newline, so it ends each touch command. Swipe(250,
  // 550, 700) goes down at 250, moves to 400 and 550, and lifts at 550, all on row 700.
  const std::string row = " " + std::to_string(y) + "\n";
  return "touch down " + std::to_string(x) + row + "frames 2\ntouch move " + std::to_string((x + toX) / 2) +
         row + "frames 2\ntouch move " + std::to_string(toX) + row + "frames 2\ntouch up " +
         std::to_string(toX) + row + "seconds 2\n";
}

// A saved company whose science lab stands, back on its main screen after the welcome back.
const std::string kScienceLabBuilt =
    "frames 5\n"
    "set Platform9_NumOfItems int 1\n"
    "set Platform9_State int 4\n"
    "set StockMarketIntroductionDone bool true\n"
    "restart\n"
    "seconds 3\n"
    "press 25 0\n"
    "seconds 1\n";

TEST(InvestorsRunnerTest, AnInvestorBoughtForCashIsSavedAndShowsHiredAfterARestart) {
  runner::DataFolder data;
  // Starting at -1 makes the status check fail unless the run itself reports 0.
  int status = -1;
  const std::string out = runner::RunScript(data.path(),
                                            kScienceLabBuilt +
                                                "game add-cash 35\n"
                                                "press 0 7\n"  // the investors button
                                                "seconds 1\n"
                                                "menus\n"
                                                "press 15 4\n"  // investor 1 for 30 cash
                                                "frames 10\n"
                                                "restart\n"
                                                "seconds 3\n"
                                                "get InvestorPurchased001\n"
                                                "get InvestorPurchased002\n"
                                                "game cash\n"
                                                "game show 15\n"
                                                "seconds 1\n"
                                                "echo after the restart\n"
                                                "tree 15\n",
                                            &status);
  ASSERT_EQ(status, 0) << out;
  // Overlay 15 proves that the button opened the investors screen before the purchase was pressed.
  EXPECT_TRUE(Has(out, "menus full=0 overlay=15\n")) << out;
  EXPECT_TRUE(Has(out, "InvestorPurchased001=true\n")) << out;
  // Looking for "=true" lets both a false value and a key that was never written pass.
  EXPECT_FALSE(Has(out, "InvestorPurchased002=true")) << out;
  // 35 cash added less the price of 30 leaves 5, read after the restart, so the payment was kept
  // along with the investor.
  EXPECT_TRUE(Has(out, "Cash=5\n")) << out;
  const std::string after = "after the restart";
  EXPECT_TRUE(Has(LineOf(out, "\"text\":\"HIRED!\"", after), "\"visible\":true")) << out;
  // Expecting "visible":false, instead of the absence of true, also fails when the buy button is
  // not in the tree at all. The comma after the 4 keeps tags such as 40 from matching.
  EXPECT_TRUE(Has(LineOf(out, "\"tag\":4,", after), "\"visible\":false")) << out;
  EXPECT_TRUE(Has(LineOf(out, "\"text\":\"CLIFFORD BARNES\"", after), "\"visible\":true")) << out;
}

TEST(InvestorsRunnerTest, AHireForAWhileComesOnlyWithTheVideoWatchedToTheEnd) {
  runner::DataFolder data;
  int status = -1;
  // Saving first makes the key show the current state. The script uses this three times: after the
  // skipped video, while the second one is showing, and after it was watched.
  const std::string hired = "frames 5\ngame save\nget InvestorTemporaryHiredIndex\n";
  const std::string out = runner::RunScript(data.path(),
                                            kScienceLabBuilt +
                                                "press 0 7\n"
                                                "seconds 1\n"
                                                "press 15 54\n"
                                                "frames 5\n"
                                                "host ad\n"
                                                "host ad-skipped\n" +
                                                hired +
                                                "seconds 3\n"  // the next video loads
                                                "press 15 54\n"
                                                "frames 5\n"
                                                "host ad\n" +
                                                hired +  // still showing
                                                "sounds\n"
                                                "host ad-watched\n" +
                                                hired +
                                                "sounds\n"
                                                "seconds 1\n"
                                                "echo hired\n"
                                                "tree 15\n",
                                            &status);
  ASSERT_EQ(status, 0) << out;
  const std::vector<std::string> ads = runner::Lines(out, "ad=");
  // Both presses must have brought up a video; otherwise the skipped and watched steps would prove
  // nothing.
  ASSERT_EQ(ads.size(), 2u) << out;
  for (const std::string& ad : ads) EXPECT_TRUE(Has(ad, "ad=showing ")) << out;
  // Nobody hired (the key keeps its default) until the video was watched to the end.
  const std::vector<std::string> index = runner::Lines(out, "InvestorTemporaryHiredIndex=");
  // The entries are read by position below, so a wrong count has to stop the test here.
  ASSERT_EQ(index.size(), 3u) << out;
  for (int i : {0, 1})
    EXPECT_TRUE(index[i] == "InvestorTemporaryHiredIndex=<absent>" ||
                index[i] == "InvestorTemporaryHiredIndex=-1")
        << out;
  // The index counts from 0, and no swipe was made, so this is the investor on the page the screen
  // opened with.
  EXPECT_EQ(index[2], "InvestorTemporaryHiredIndex=0") << out;
  const std::vector<std::string> sounds = runner::Lines(out, "sounds=");
  ASSERT_EQ(sounds.size(), 2u) << out;
  // This list is read while the second video is still up, so neither the skipped video nor the
  // unfinished one may have played the sound.
  EXPECT_FALSE(Has(sounds[0], "temp_hired")) << out;
  EXPECT_TRUE(Has(sounds[1], "temp_hired")) << out;
  // The newlines around the marker match only the echoed line, not the end of "temp_hired" in the
  // sounds printed before it.
  EXPECT_TRUE(Has(LineOf(out, "\"text\":\"Hired for:\"", "\nhired\n"), "\"visible\":true")) << out;
  EXPECT_TRUE(Has(LineOf(out, "\"tag\":53,", "\nhired\n"), "\"visible\":true")) << out;
}

TEST(InvestorsRunnerTest, MrsMiraboskIsOfferedOnceTheStorePageWasLookedAt) {
  runner::DataFolder data;
  int status = -1;
  // Three swipes back from the first investor wrap round to the 55th page: investor 54.
  const std::string back = Swipe(250, 550, 700);
  // The pages go 1, 57, 56, 55. The app is sent to the background and back only after the store
  // button was pressed, and a tree is printed at each of the three stages.
  const std::string out = runner::RunScript(data.path(),
                                            kScienceLabBuilt + "press 0 7\nseconds 1\n" + back + back + back +
                                                "echo on investor 54\n"
                                                "echo before\n"
                                                "tree 15\n"
                                                "press 15 56\n"
                                                "frames 30\n"
                                                "echo waiting\n"
                                                "tree 15\n"
                                                "background\n"
                                                "foreground\n"
                                                "frames 30\n"
                                                "echo back\n"
                                                "tree 15\n",
                                            &status);
  ASSERT_EQ(status, 0) << out;
  // This confirms that the swipes ended on the right page, on which the button checks below
  // depend.
  EXPECT_TRUE(Has(LineOf(out, "\"text\":\"55/57\"", "\nbefore\n"), "\"visible\":true")) << out;
  EXPECT_TRUE(Has(LineOf(out, "\"text\":\"MRS. MIRABOSK\"", "\nbefore\n"), "\"visible\":true")) << out;
  // Each row is a stage and the buttons it should show: first only the store button, then none
  // while waiting, and after the return the video and buy buttons in its place.
  const struct {
    const char* when;
    bool who, video, buy;
  } states[] = {{"\nbefore\n", true, false, false},
                {"\nwaiting\n", false, false, false},
                {"\nback\n", false, true, true}};
  for (const auto& state : states) {
    auto shown = [&](int tag) {
      // A tag not found after the marker gives an empty line and so counts as not shown.
      return Has(LineOf(out, "\"tag\":" + std::to_string(tag) + ",", state.when), "\"visible\":true");
    };
    EXPECT_EQ(shown(56), state.who) << state.when << out;
    EXPECT_EQ(shown(54), state.video) << state.when << out;
    EXPECT_EQ(shown(4), state.buy) << state.when << out;
  }
  // With all three buttons gone, the waiting text must be what the player sees.
  EXPECT_TRUE(Has(LineOf(out, "\"text\":\"...PLEASE WAIT...\"", "\nwaiting\n"), "\"visible\":true")) << out;
}

}  // namespace
