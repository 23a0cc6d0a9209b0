#pragma once
// Leaderboard scores and achievement progress for the store's game services: the host's Amazon
// game services on the Amazon build, the plug-in kit's game services on every other build.
#include <string>

class SocialGamingManager {
 public:
  static SocialGamingManager* Instance();

  SocialGamingManager();
  SocialGamingManager(const SocialGamingManager&) = delete;
  SocialGamingManager& operator=(const SocialGamingManager&) = delete;
  virtual ~SocialGamingManager();

  virtual bool IsAvailable() { return true; }
  virtual bool IsSignedIn();
  virtual void AuthenticatePlayer() {}
  virtual void SubmitScore(const std::string& board, int score, const std::string& extra);
  // Other builds: the service counts whole-percent steps, measured against the percent last handed
  // over (kept under "Achievement_<name>_progress").
  virtual void SubmitAchievement(const std::string& name, float percent);
  virtual void ShowLeaderboard(const std::string& name);
  virtual void ShowAchievements();
  virtual void IncrementAchievement(const std::string& name, int steps);
  virtual void UnlockAchievement(const std::string& name);
  static std::string GetAchievementUserDefaultKeyName(const std::string& name) {
    return "Achievement_" + name;
  }
  virtual void Hide() {}
  virtual void ResetAchievements() {}

 private:
  static bool IsAmazonBuild();
};
