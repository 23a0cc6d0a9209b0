// The desktop's game services and sharing: offline answers on the main queue, as the game expects.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StandInTest.h"
#include "host/StandInPanels.h"
#include "plugins/DesktopKit.h"

namespace {

using standin::StandInTest;
using Events = std::vector<std::string>;

// Turns each callback of the game services and of sharing into one line of text, so that a test
// can compare everything it was told, order included, with one list. The tests set a listener on a
// DesktopKit, make calls, let time pass with frame() or runFor(), and then read the events. Scores
// and achievements are also checked across two kits on one data folder, where the second must find
// what the first wrote. The last test hands the kit damaged files and looks at the folder,
// standard error and the notice.
struct Listener : plugins::GameServicesListener, plugins::ShareListener {
  Events events;
  void onConnectionStatusChanged(int status) override {
    events.push_back("connection " + std::to_string(status));
  }
  void onScoreSubmitted(const std::string& board, int score, bool best) override {
    // The word best is added only when the flag is set, so a missing suffix in an expected line is
    // itself a check.
    events.push_back("score " + board + " " + std::to_string(score) + (best ? " best" : ""));
  }
  void onIncrementalAchievementStep(const std::string& id, int steps) override {
    events.push_back("step " + id + " " + std::to_string(steps));
  }
  void onIncrementalAchievementUnlocked(const std::string& id) override {
    events.push_back("unlocked " + id);
  }
  void onSavedGameLoaded(const std::string& name, const std::vector<uint8_t>& data) override {
    // Only the size is kept: a test sees that four bytes came back, not which ones.
    events.push_back("loaded " + name + " " + std::to_string(data.size()));
  }
  void onSavedGameLoadFailed(const std::string& name) override { events.push_back("load failed " + name); }
  void onShareState(const plugins::ShareResponse& r) override {
    // An empty error text still leaves its two spaces around it, which is why the expected lines
    // read like "share 3  3".
    events.push_back("share " + std::to_string(r.state) + " " + r.errorText + " " +
                     std::to_string(r.platform));
  }
};

TEST_F(StandInTest, GameServicesSignInOnTheNextFrameAndCapAchievementSteps) {
  plugins::DesktopKit kit(1);
  Listener listener;
  kit.gameServices.setListener(&listener);
  kit.gameServices.signIn(true);
  // The sign-in has been asked for but not answered: the state changes in the next frame, not
  // inside the call.
  EXPECT_FALSE(kit.gameServices.isSignedIn());
  frame();
  EXPECT_TRUE(kit.gameServices.isSignedIn());
  kit.gameServices.submitScore("cashboard", 500);
  // Lower than the 500 before it, so it is reported without "best" and the kept score stays 500.
  kit.gameServices.submitScore("cashboard", 400);
  kit.gameServices.incrementAchievement("Cash100", 60);
  // 60 + 60 would be 120, but the steps stop at 100: the listener hears 100, then the unlock.
  kit.gameServices.incrementAchievement("Cash100", 60);
  kit.gameServices.incrementAchievement("Cash100", 1);  // already complete
  kit.gameServices.saveGame("Cash", {1, 2, 3, 4});
  kit.gameServices.loadGame("Cash");
  // Nothing was saved under this name, so the load has to end in the failure callback.
  kit.gameServices.loadGame("Oil");
  frame();
  // The answers come in the order of the calls, and the third increment adds no line at all.
  EXPECT_EQ(listener.events,
            (Events{"connection 1", "score cashboard 500 best", "score cashboard 400", "step Cash100 60",
                    "step Cash100 100", "unlocked Cash100", "loaded Cash 4", "load failed Oil"}));
  EXPECT_EQ(kit.gameServices.achievementSteps().at("Cash100"), 100);
  EXPECT_EQ(kit.gameServices.scores().at("cashboard"), 500);
}

TEST_F(StandInTest, ShareAnswersHalfASecondLaterWithTheScriptedStates) {
  plugins::DesktopKit kit(1);
  Listener listener;
  kit.share.setListener(&listener);
  plugins::ShareRecord record{"I produced 5 barrels of oil in Gushmore and earned 3 cash! #gushmore",
                              "Gushmore", "/data/share.png", "", 3};
  kit.share.share(record);
  // Stops a tenth of a second short of the answer; the next run of 0.2 carries the clock past it.
  runFor(plugins::DesktopShare::kAnswerSeconds - 0.1);
  EXPECT_TRUE(listener.events.empty());
  runFor(0.2);
  // With nothing scripted the answer is state 3 without an error text.
  EXPECT_EQ(listener.events, Events{"share 3  3"});

  listener.events.clear();
  // Three answers are scripted for two shares, so a share can be answered more than once; they are
  // used up in the order given.
  kit.share.scriptResponses({{7, "", 2}, {4, "FB Dialog share need fb app", 2}, {5, "", 3}});
  kit.share.share(record);
  // Leaves room for two answer times before the second share is made.
  runFor(2 * plugins::DesktopShare::kAnswerSeconds + 0.1);
  kit.share.share(record);
  runFor(plugins::DesktopShare::kAnswerSeconds + 0.1);
  EXPECT_EQ(listener.events, (Events{"share 7  2", "share 4 FB Dialog share need fb app 2", "share 5  3"}));
}

// The best scores and the achievement steps are kept in the data folder: the next launch's kit
// reads them at init, so a lower score is no best and the steps go on from where they were.
TEST_F(StandInTest, GameServicesKeepTheirScoresAndAchievementsInTheDataFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side out of each other's folder. It is
  // emptied first, as an earlier run may have left one of the same name.
  const fs::path dir = fs::temp_directory_path() / ("gushmore-scores-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // Lives in a block of its own, because its end is what writes the last change before the
    // second kit reads the folder.
    plugins::DesktopKit kit(1, dir.string());
    kit.gameServices.init();
    kit.gameServices.submitScore("cashboard", 500);
    kit.gameServices.incrementAchievement("Cash500", 20);
    kit.gameServices.unlockAchievement("Cash100");
    runFor(host::LocalScores::kWriteDelay + 0.1);  // written a second after the change
    std::ifstream in(dir / plugins::kGameServicesFileName);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A line holds the kind, the name and the number, parted by tabs.
    EXPECT_NE(text.find("score\tcashboard\t500\n"), std::string::npos) << text;
    // Unlocking outright is stored as the full 100 steps.
    EXPECT_NE(text.find("achievement\tCash100\t100\n"), std::string::npos) << text;
    kit.gameServices.incrementAchievement("Cash500", 5);  // left for the kit's end to write
  }
  plugins::DesktopKit kit(1, dir.string());
  Listener listener;
  // Set before init, so an event raised by reading the file would show up in the list below.
  kit.gameServices.setListener(&listener);
  kit.gameServices.init();
  EXPECT_EQ(kit.gameServices.scores().at("cashboard"), 500);
  // 20 steps were written on time and 5 at the first kit's end: without that last write this would
  // be 20.
  EXPECT_EQ(kit.gameServices.achievementSteps().at("Cash500"), 25);
  kit.gameServices.submitScore("cashboard", 400);
  // Goes on from the 25 read back, so the listener hears 45 and not 20.
  kit.gameServices.incrementAchievement("Cash500", 20);
  kit.gameServices.incrementAchievement("Cash100", 1);  // complete since the last launch
  frame();
  EXPECT_EQ(listener.events, (Events{"score cashboard 400", "step Cash500 45"}));
  fs::remove_all(dir);
}

// A damaged file of scores is set aside, said on standard error and in the stand-ins' notice, and
// the scores start empty; each line a damage of its own kind.
TEST_F(StandInTest, ADamagedScoresFileIsSetAsideWithANotice) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gushmore-damaged-" + std::to_string(::getpid()));
  host::StandInPanels& panels = host::StandInPanels::shared();
  // The panels are shared by the whole process, so the attach here is paired with the detach after
  // the loop.
  panels.attach();
  // clang-format off
  for (const char* damage : {
           "score\tcashboard\n",
           "score\tcashboard\t12x\n",
           "score\tcashboard\tnan\n",
           "medal\tcashboard\t3\n",
           "achievement\t\t3\n",
           "score\tcashboard\t1\textra\n",
       }) {
    // clang-format on
    SCOPED_TRACE(damage);
    // A fresh folder for every damage: the count of one file below relies on it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The damage is the third line, after a comment and a good score. The good score shows that
    // one bad line rejects the whole file.
    const std::string text = std::string("# kept\nscore\tother\t7\n") + damage;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // kit reads it.
    std::ofstream(dir / plugins::kGameServicesFileName, std::ios::binary) << text;
    testing::internal::CaptureStderr();
    plugins::DesktopKit kit(1, dir.string());
    kit.gameServices.init();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(kit.gameServices.scores().empty());
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir)) kept.push_back(entry.path());
    // One file means that the damaged one was moved, not copied, and no new one written. It stops
    // the test here because kept[0] is used next.
    ASSERT_EQ(kept.size(), 1u);
    const std::string name = kept[0].filename().string();
    // rfind from position 0 only matches at the start, so this asks whether the name begins with
    // the prefix; what follows is left open.
    EXPECT_EQ(name.rfind(std::string(plugins::kGameServicesFileName) + ".broken-", 0), 0u) << name;
    std::ifstream in(kept[0], std::ios::binary);
    // Byte for byte what was written, so a player's scores could still be recovered by hand.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text);
    // One line of its own says why and where the file went (the others are the stand-ins' traces).
    std::vector<std::string> said;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
      if (line.find(plugins::kGameServicesFileName) != std::string::npos) said.push_back(line);
    ASSERT_EQ(said.size(), 1u) << err;
    EXPECT_NE(said[0].find("(line 3 is not a score or an achievement)"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("moved it to " + kept[0].string()), std::string::npos) << said[0];
    EXPECT_EQ(panels.noticeTitle(), "Damaged scores set aside");
    EXPECT_NE(panels.noticeText().find("kept in the data folder as " + name + "."), std::string::npos)
        << panels.noticeText();
    // Closed so that the next damage cannot pass on this one's notice.
    panels.closeNotice();
  }
  panels.detach();
  fs::remove_all(dir);
}

}  // namespace
