#pragma once
// The desktop's game services, sharing, rating and push notifications: they work offline, trace
// what they are asked and answer on the main queue.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/Delay.h"
#include "host/LocalScores.h"
#include "plugins/GameServices.h"
#include "plugins/Push.h"
#include "plugins/Review.h"
#include "plugins/Share.h"

namespace plugins {

// Signed out until signIn (the connection report follows on the main queue). The best scores and
// the achievement steps (capped at 100) are kept in the data folder (host::LocalScores, read at
// init); saved games are kept in memory for the run.
class DesktopGameServices : public GameServices {
 public:
  static constexpr int kAchievementSteps = 100;
  // scoresPath "" keeps the scores and achievements in memory only.
  explicit DesktopGameServices(std::string scoresPath = "") : kept_(std::move(scoresPath)) {}
  void init() override;
  void setListener(GameServicesListener* listener) override { listener_ = listener; }
  void signIn(bool showDialogs) override;
  bool isSignedIn() override { return signedIn_; }
  void submitScore(const std::string& board, int score) override;
  void incrementAchievement(const std::string& name, int steps) override;
  void unlockAchievement(const std::string& name) override;
  void showAllLeaderboards() override;
  void showLeaderboard(const std::string& name) override;
  void showAchievements() override;
  void saveGame(const std::string& name, const std::vector<uint8_t>& data) override;
  void loadGameNames() override;
  void loadGame(const std::string& name) override;

  const host::LocalScores::Values& scores() const { return kept_.scores(); }
  const host::LocalScores::Values& achievementSteps() const { return kept_.achievements(); }
  const std::map<std::string, std::vector<uint8_t>>& savedGames() const { return saved_; }

 private:
  bool signedIn_ = false;
  bool signingIn_ = false;
  int achievementStepsOf(const std::string& name) const;

  host::LocalScores kept_;
  std::map<std::string, std::vector<uint8_t>> saved_;
  GameServicesListener* listener_ = nullptr;
  host::Lifetime lifetime_;
};

// Every share answers kAnswerSeconds later with the next scripted response, or "done" when none is
// left; a response with state 7 (platform chosen) is followed by the next one just as late.
class DesktopShare : public Share {
 public:
  static constexpr double kAnswerSeconds = 0.5;
  void init() override;
  void setListener(ShareListener* listener) override { listener_ = listener; }
  void share(const ShareRecord& record) override;
  // The answers for the coming shares, in order (e.g. {7, "", 2} then {3, "", 2}).
  void scriptResponses(std::vector<ShareResponse> responses);

 private:
  void answer(int platform);
  std::deque<ShareResponse> script_;
  ShareListener* listener_ = nullptr;
  host::Lifetime lifetime_;
};

// Rating goes to the store page of the game's own store build, as a link does: handed to the
// desktop's link handler (the window's URL opener), with a notice either way.
class DesktopReview : public Review {
 public:
  void init() override;
  void rate() override;
  void significantEvent() override;
  // The page rate() opens ("" until set: there is none to open).
  void setStorePage(std::string url) { storePage_ = std::move(url); }

 private:
  std::string storePage_;
};

// Never sends anything: the desktop receives no notifications.
class DesktopPush : public Push {
 public:
  void init() override;
  void setListener(PushListener* listener) override { listener_ = listener; }

 private:
  PushListener* listener_ = nullptr;
};

}  // namespace plugins
