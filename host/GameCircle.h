#pragma once
// The host application's Amazon game services class (com/zelbrook/android/GameCircleManager):
// the synchronised cloud key-value data, the leaderboard and the achievements. Actions answer false
// and queries nullopt when the host lacks the method.
#include <optional>
#include <string>
#include <string_view>

namespace host {

class GameCircle {
 public:
  virtual ~GameCircle() = default;
  virtual std::optional<bool> isInitialized() = 0;
  virtual std::optional<bool> isSignedIn() = 0;
  virtual bool signIn() = 0;
  virtual bool cloudSyncData() = 0;
  virtual bool cloudSetBoolForKey(std::string_view key, bool value) = 0;
  virtual bool cloudSetIntegerForKey(std::string_view key, int value) = 0;
  virtual bool cloudSetFloatForKey(std::string_view key, float value) = 0;
  virtual bool cloudSetDoubleForKey(std::string_view key, double value) = 0;
  virtual bool cloudSetStringForKey(std::string_view key, std::string_view value) = 0;
  // The host answers def itself when it holds no value for the key.
  virtual std::optional<bool> cloudGetBoolForKey(std::string_view key, bool def) = 0;
  virtual std::optional<int> cloudGetIntegerForKey(std::string_view key, int def) = 0;
  virtual std::optional<float> cloudGetFloatForKey(std::string_view key, float def) = 0;
  virtual std::optional<double> cloudGetDoubleForKey(std::string_view key, double def) = 0;
  virtual std::optional<std::string> cloudGetStringForKey(std::string_view key, std::string_view def) = 0;
  virtual bool submitScore(std::string_view board, int score) = 0;
  virtual bool updateAchievement(std::string_view name, float percent) = 0;
  virtual bool showLeaderboard(std::string_view name) = 0;
  virtual bool showAchievements() = 0;
};

}  // namespace host
