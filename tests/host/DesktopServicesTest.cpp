// The desktop's game services and sharing: offline answers on the main queue, as the game expects.
#include "StandInTest.h"
#include "plugins/DesktopKit.h"

namespace {

using standin::StandInTest;
using Events = std::vector<std::string>;

struct Listener : plugins::GameServicesListener, plugins::ShareListener {
  Events events;
  void onConnectionStatusChanged(int status) override {
    events.push_back("connection " + std::to_string(status));
  }
  void onScoreSubmitted(const std::string& board, int score, bool best) override {
    events.push_back("score " + board + " " + std::to_string(score) + (best ? " best" : ""));
  }
  void onIncrementalAchievementStep(const std::string& id, int steps) override {
    events.push_back("step " + id + " " + std::to_string(steps));
  }
  void onIncrementalAchievementUnlocked(const std::string& id) override {
    events.push_back("unlocked " + id);
  }
  void onSavedGameLoaded(const std::string& name, const std::vector<uint8_t>& data) override {
    events.push_back("loaded " + name + " " + std::to_string(data.size()));
  }
  void onSavedGameLoadFailed(const std::string& name) override { events.push_back("load failed " + name); }
  void onShareState(const plugins::ShareResponse& r) override {
    events.push_back("share " + std::to_string(r.state) + " " + r.errorText + " " +
                     std::to_string(r.platform));
  }
};

TEST_F(StandInTest, GameServicesSignInOnTheNextFrameAndCapAchievementSteps) {
  plugins::DesktopKit kit(1);
  Listener listener;
  kit.gameServices.setListener(&listener);
  kit.gameServices.signIn(true);
  EXPECT_FALSE(kit.gameServices.isSignedIn());
  frame();
  EXPECT_TRUE(kit.gameServices.isSignedIn());
  kit.gameServices.submitScore("cashboard", 500);
  kit.gameServices.submitScore("cashboard", 400);
  kit.gameServices.incrementAchievement("Cash100", 60);
  kit.gameServices.incrementAchievement("Cash100", 60);
  kit.gameServices.incrementAchievement("Cash100", 1);  // already complete
  kit.gameServices.saveGame("Cash", {1, 2, 3, 4});
  kit.gameServices.loadGame("Cash");
  kit.gameServices.loadGame("Oil");
  frame();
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
  runFor(plugins::DesktopShare::kAnswerSeconds - 0.1);
  EXPECT_TRUE(listener.events.empty());
  runFor(0.2);
  EXPECT_EQ(listener.events, Events{"share 3  3"});

  listener.events.clear();
  kit.share.scriptResponses({{7, "", 2}, {4, "FB Dialog share need fb app", 2}, {5, "", 3}});
  kit.share.share(record);
  runFor(2 * plugins::DesktopShare::kAnswerSeconds + 0.1);
  kit.share.share(record);
  runFor(plugins::DesktopShare::kAnswerSeconds + 0.1);
  EXPECT_EQ(listener.events, (Events{"share 7  2", "share 4 FB Dialog share need fb app 2", "share 5  3"}));
}

}  // namespace
