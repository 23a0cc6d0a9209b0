/*
 * Declares the game service as an interface and, beside it, the listener an implementation reports
 * to. Requests such as submitScore() and loadGame() return nothing, so a caller learns their
 * outcome through the listener set with setListener(). Only isSignedIn() answers directly.
 */
#pragma once
// The plug-in kit's game services (the default store's leaderboards, achievements and saved games).
#include <cstdint>
#include <string>
#include <vector>

namespace plugins {

// Every callback has an empty body, so a receiver overrides just the events it needs. Mark such
// methods override: with a slightly different signature they would still compile, and the empty
// body here would run instead.
class GameServicesListener {
 public:
  virtual ~GameServicesListener() = default;
  virtual void onConnectionStatusChanged(int status) {}
  virtual void onScoreSubmitted(const std::string& board, int score, bool newBest) {}
  virtual void onIncrementalAchievementUnlocked(const std::string& id) {}
  virtual void onIncrementalAchievementStep(const std::string& id, int steps) {}
  virtual void onAchievementUnlocked(const std::string& id, bool newlyUnlocked) {}
  virtual void onSavedGameNamesLoaded(const std::vector<std::string>& names) {}
  virtual void onSavedGameNamesLoadFailed() {}
  virtual void onSavedGameLoaded(const std::string& name, const std::vector<uint8_t>& data) {}
  virtual void onSavedGameLoadFailed(const std::string& name) {}
};

class GameServices {
 public:
  static constexpr int kConnected = 1;
  static constexpr int kDisconnected = 0;
  virtual ~GameServices() = default;
  virtual void init() = 0;
  virtual void setListener(GameServicesListener* listener) = 0;
  virtual void signIn(bool showDialogs) = 0;
  virtual bool isSignedIn() = 0;
  virtual void submitScore(const std::string& board, int score) = 0;
  virtual void incrementAchievement(const std::string& name, int steps) = 0;
  virtual void unlockAchievement(const std::string& name) = 0;
  virtual void showAllLeaderboards() = 0;
  virtual void showLeaderboard(const std::string& name) = 0;
  virtual void showAchievements() = 0;
  // One saved-game record per name; a later save under the same name replaces it.
  virtual void saveGame(const std::string& name, const std::vector<uint8_t>& data) = 0;
  // Takes no argument and returns nothing, so neither the names nor a failure can be read from the
  // call itself.
  virtual void loadGameNames() = 0;
  virtual void loadGame(const std::string& name) = 0;
};

}  // namespace plugins
