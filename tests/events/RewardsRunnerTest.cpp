// The reward popups played through the program on a fixed seed: what the save shows afterwards.
#include <gtest/gtest.h>

#include "tests/game/RunnerSupport.h"

namespace {

// These tests drive the whole program with a text script against a data folder of their own and
// judge it by its printed output. The clock starts at a given second and the random numbers at a
// given seed, so a run can be repeated exactly. Values are written into the save between two
// launches, then the popup is worked with presses named by menu and button number. The output is
// searched for whole lines in a row, which also checks the order in which things happened.
TEST(RewardsRunnerTest, ASavedCrisisOpensAndItsAcceptTakesTheLoss) {
  runner::DataFolder data;
  // The save is written first and edited afterwards, and the restart makes the game load the
  // edited values. The crisis time of 999000 lies 1000 seconds before the starting clock of
  // 1000000, so the crisis is due at once. The first press falls into the lock; 130 frames, a
  // little over two seconds, pass before the second one.
  const std::string out = runner::RunScript(data.path(),
                                            "frames 10\n"
                                            "game save\n"
                                            "set Oil string 1000000\n"
                                            "set CrisisType int 2\n"
                                            "set CrisisId int 4\n"
                                            "set CrisisDamageAmount int 1\n"
                                            "set CrisisOccurrenceTime double 999000\n"
                                            "restart\n"
                                            "frames 10\n"
                                            "menus\n"
                                            // The buttons wait out the two seconds' lock.
                                            "press 36 67\n"
                                            "frames 130\n"
                                            "press 36 67\n"
                                            "frames 5\n"
                                            "menus\n"
                                            "game save\n"
                                            "get Oil\n"
                                            "get CrisisType\n",
                                            nullptr, 1000000, "--seed 7");
  // The two lines must follow each other directly: the crisis is open before the presses and gone
  // after them, with no other popup taking its place.
  EXPECT_NE(out.find("menus full=0 overlay=36\nmenus full=0 overlay=-1\n"), std::string::npos) << out;
  // A damage amount of 1 takes half of the oil here, 1000000 down to 500000. The exact figure also
  // shows that the loss was taken once, since a second one would leave 250000.
  EXPECT_NE(out.find("Oil=500000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("CrisisType=0\n"), std::string::npos) << out;
}

// With the gift due but not opening by itself, the navigator's tile opens it; the box is tapped
// and the cash is paid. A kill right after the payment keeps the payment and the ladder's next
// step together: the gift is not offered again.
TEST(RewardsRunnerTest, TheFreeGiftFromTheNavigatorPaysOnceEvenWhenKilledAfterThePayment) {
  runner::DataFolder data;
  // The gift's time is already past, but the flag and the reminder at 2000000 keep it from opening
  // alone, so the first menus line must show no popup. Two seconds let the box drop before the
  // tap, and 6.7 seconds then reach just beyond the payment. The crash comes without a save
  // command from the script, so what is read after it is what the game stored on its own.
  const std::string out = runner::RunScript(data.path(),
                                            "frames 10\n"
                                            "game save\n"
                                            "set Cash int 0\n"
                                            "set NextFreeGiftTime double 999000\n"
                                            "set AllowFreeGiftToShow bool false\n"
                                            "set FreeGiftNotifyAgainTime double 2000000\n"
                                            "set NextFreeGiftID int 0\n"
                                            "restart\n"
                                            "frames 10\n"
                                            "menus\n"
                                            "press 0 6\n"
                                            "frames 5\n"
                                            "press 1 20\n"
                                            "frames 5\n"
                                            "menus\n"
                                            "seconds 2\n"
                                            "press 16 50\n"
                                            "seconds 6.7\n"
                                            "game cash\n"
                                            "crash\n"
                                            "frames 10\n"
                                            "menus\n"
                                            "game cash\n"
                                            "get NextFreeGiftID\n"
                                            "get NextFreeGiftTime\n",
                                            nullptr, 1000000, "--seed 7");
  // Nothing was open before the navigator's tile was pressed, and the gift is open after it.
  EXPECT_NE(out.find("menus full=0 overlay=-1\nmenus full=0 overlay=16\n"), std::string::npos) << out;
  // Two cash lines are expected, one from before the crash and one from the launch after it. The
  // amount depends on the draw, so either 2 or 3 is accepted and the second line must repeat the
  // first.
  const auto cash = runner::Lines(out, "Cash=");
  ASSERT_EQ(cash.size(), 2u) << out;
  EXPECT_TRUE(cash[0] == "Cash=2" || cash[0] == "Cash=3") << out;
  EXPECT_EQ(cash[1], cash[0]);
  // The first menus line after the crash follows the cash line directly and shows no popup, so the
  // paid gift did not open again.
  EXPECT_NE(out.find("Cash=" + cash[0].substr(5) + "\nmenus full=0 overlay=-1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("NextFreeGiftID=1\n"), std::string::npos) << out;
  const auto next = runner::Lines(out, "NextFreeGiftTime=");
  ASSERT_EQ(next.size(), 1u) << out;
  const double at = std::stod(next[0].substr(next[0].find('=') + 1));
  // The next time is the moment of payment plus the 900 seconds of step 1. The payment comes some
  // seconds after the start at 1000000, so the result must lie above 1000900; the 30 seconds on
  // top leave room for the script's own running time.
  EXPECT_GT(at, 1000000 + 900);
  EXPECT_LT(at, 1000000 + 930);
}

// A ticket's video from the navigator's tile: watched to the end it pays and uses the ticket; the
// next one, skipped, pays nothing, keeps the ticket and closes the popup. (The tickets are set in
// a first run: the simulated videos come up with a fresh launch of the program.)
TEST(RewardsRunnerTest, AWatchedVideoPaysItsCashASkippedOneNothing) {
  runner::DataFolder data;
  // The output of this run is not needed; what counts is the save it leaves in the data folder,
  // which the second run opens. Automatic opening is switched off so that the popup appears
  // through the tile.
  runner::RunScript(data.path(),
                    "frames 10\n"
                    "game save\n"
                    "set VideoAdsTickets int 3\n"
                    "set Cash int 0\n"
                    "set AllowVideoAdsToShow bool false\n");
  // The second launch starts 100 seconds after the first, on the same folder. The first video is
  // reported as watched and gets 6.5 seconds to pay out. The popup stays open, so the next video
  // is started from there with a different button and reported as skipped. Cash and tickets are
  // printed after each of the two, with a save before each reading of the tickets so that the file
  // is up to date.
  const std::string out = runner::RunScript(data.path(),
                                            "seconds 5\n"
                                            "press 0 6\n"
                                            "frames 5\n"
                                            "press 1 18\n"
                                            "seconds 1\n"
                                            "menus\n"
                                            "press 17 49\n"
                                            "seconds 1\n"
                                            "host ad-watched\n"
                                            "seconds 6.5\n"
                                            "game cash\n"
                                            "game save\n"
                                            "get VideoAdsTickets\n"
                                            "press 17 19\n"
                                            "seconds 1\n"
                                            "host ad-skipped\n"
                                            "seconds 1\n"
                                            "menus\n"
                                            "game cash\n"
                                            "game save\n"
                                            "get VideoAdsTickets\n",
                                            nullptr, 1000100, "--seed 7");
  // One ticket of the three is used and 1 cash is paid for the watched video.
  EXPECT_NE(out.find("menus full=0 overlay=17\nCash=1\nVideoAdsTickets=2\n"), std::string::npos) << out;
  // The same cash and tickets as before, now with the popup closed: the skipped video changed
  // neither.
  EXPECT_NE(out.find("menus full=0 overlay=-1\nCash=1\nVideoAdsTickets=2\n"), std::string::npos) << out;
}

// Two hours in the background with a working derrick: the return greets the player with the time
// away and the oil produced meanwhile.
TEST(RewardsRunnerTest, BackFromTwoHoursAwayTheWelcomeShowsTheTimeAndTheOil) {
  runner::DataFolder data;
  // The press and the five seconds after it set the derrick working before the program goes to the
  // background. The sleep of 7200 seconds passes between background and foreground, so the game
  // has to work out that time on its return instead of playing it frame by frame. The final tree
  // prints the texts of the welcome popup, menu 25.
  const std::string out = runner::RunScript(data.path(),
                                            "set Oil string 100000\n"
                                            "restart\n"
                                            "seconds 1\n"
                                            "press 0 38\n"
                                            "seconds 5\n"
                                            "background\n"
                                            "sleep 7200\n"
                                            "foreground\n"
                                            "frames 30\n"
                                            "menus\n"
                                            "tree 25\n",
                                            nullptr, 1000000, "--seed 7");
  EXPECT_NE(out.find("menus full=0 overlay=25\n"), std::string::npos) << out;
  // 7200 seconds are exactly two hours. The seconds played before going to the background must not
  // be counted in, or the last figure would not be 0.
  EXPECT_NE(out.find("\"text\":\"0 days, 2 hours, 0 mins, 0 secs\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"text\":\"barrels of oil\""), std::string::npos) << out;
  // The oil line reads a produced amount, not nothing.
  const size_t produced = out.find("\"text\":\"and produced:\"");
  ASSERT_NE(produced, std::string::npos) << out;
  // The search starts one character further on because the label found above begins with the same
  // characters and would otherwise be found again. The next text in the tree is the one that
  // follows the label.
  const size_t amount = out.find("\"text\":\"", produced + 1);
  ASSERT_NE(amount, std::string::npos);
  EXPECT_NE(out.substr(amount, 12), "\"text\":\"0\"") << out;
}

// A finger turns the wheel a full turn clockwise in a fifth of a second and lets go: the wheel
// spins down over five seconds; with no spin held it stops on "Sorry." and pays nothing.
TEST(RewardsRunnerTest, AFlickSpinsTheWheelDown) {
  runner::DataFolder data;
  // The finger moves on a circle of radius 250 around (384, 554), in twelve steps of 30 degrees
  // with one frame before each. Twelve frames are a fifth of a second, so the wheel is let go at
  // about five revolutions a second. It is released right after the last move, without a frame
  // between. The first tree is printed half a second into the spin, the second one after it has
  // ended, with the cash line between them.
  const std::string out = runner::RunScript(data.path(),
                                            "seconds 2\n"
                                            "game show 18\n"
                                            "seconds 1.5\n"
                                            "touch down 634 554\n"
                                            "frames 1\n"
                                            "touch move 601 679\n"
                                            "frames 1\n"
                                            "touch move 509 771\n"
                                            "frames 1\n"
                                            "touch move 384 804\n"
                                            "frames 1\n"
                                            "touch move 259 771\n"
                                            "frames 1\n"
                                            "touch move 167 679\n"
                                            "frames 1\n"
                                            "touch move 134 554\n"
                                            "frames 1\n"
                                            "touch move 167 429\n"
                                            "frames 1\n"
                                            "touch move 259 337\n"
                                            "frames 1\n"
                                            "touch move 384 304\n"
                                            "frames 1\n"
                                            "touch move 509 337\n"
                                            "frames 1\n"
                                            "touch move 601 429\n"
                                            "frames 1\n"
                                            "touch move 634 554\n"
                                            "touch up 634 554\n"
                                            "frames 30\n"
                                            "tree 18\n"
                                            "seconds 5\n"
                                            "game cash\n"
                                            "tree 18\n",
                                            nullptr, 1000000, "--seed 7");
  // Half a second into the spin the wheel has turned and no result shows yet.
  const size_t wheel = out.find("\"picture\":\"spinandwin_wheel.png\"");
  ASSERT_NE(wheel, std::string::npos) << out;
  // The search begins at the wheel's picture, so the rotation found is the one printed after it
  // and not that of an earlier node.
  const size_t rotation = out.find("\"rotation\":", wheel);
  ASSERT_NE(rotation, std::string::npos);
  // Thirteen characters are just enough to hold a rotation of exactly 0 with its comma. The comma
  // matters: a value such as 0.5 also starts with 0 but is a turned wheel.
  EXPECT_NE(out.substr(rotation, 13), "\"rotation\":0,") << out.substr(wheel, 300);
  // The cash line stands between the two trees and so divides the output into the time during the
  // spin and the time after it.
  const size_t cash = out.find("Cash=0\n");
  ASSERT_NE(cash, std::string::npos) << out;
  // The first match in the whole output and the first one after the cash line must be the same, so
  // the text cannot have stood in the earlier tree.
  EXPECT_EQ(out.find("\"text\":\"Sorry. \""), out.find("\"text\":\"Sorry. \"", cash)) << out;
  EXPECT_NE(out.find("\"text\":\"Get more spins!\"", cash), std::string::npos) << out;
}

}  // namespace
