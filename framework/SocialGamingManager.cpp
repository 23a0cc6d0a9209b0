/*
 * Passes scores, achievements and requests for their screens to one of two services, asking the
 * game manager at each call which platform this is. The object registers itself in a file-wide
 * pointer when constructed. Apart from that pointer, the only state is the achievement percent in
 * the game manager's key-value store, from which the next steps are worked out.
 */
#include "framework/SocialGamingManager.h"

#include "engine/KeyValueStore.h"
#include "framework/GameManagerBase.h"
#include "host/Host.h"
#include "plugins/Kit.h"

namespace {
SocialGamingManager* gInstance = nullptr;
}

// An object constructed earlier, a derived one included, is returned in place of a new one.
SocialGamingManager* SocialGamingManager::Instance() {
  if (!gInstance) new SocialGamingManager();  // the constructor registers itself
  return gInstance;
}

SocialGamingManager::SocialGamingManager() { gInstance = this; }

SocialGamingManager::~SocialGamingManager() {
  // An object that a later one has replaced must not clear the later one's registration.
  if (gInstance == this) gInstance = nullptr;
}

// Without a game manager the answer is no, so calls go to the plug-in kit.
bool SocialGamingManager::IsAmazonBuild() {
  return GameManagerBase::HasInstance() && sharedGameManager()->GetAndroidPlatform() == 2;
}

bool SocialGamingManager::IsSignedIn() {
  // A sign-in state that is not known counts as signed out.
  if (IsAmazonBuild()) return host::Host::instance().gameCircle().isSignedIn().value_or(false);
  return plugins::Kit::instance().gameServices().isSignedIn();
}

void SocialGamingManager::SubmitScore(const std::string& board, int score, const std::string& /*extra*/) {
  if (IsAmazonBuild())
    host::Host::instance().gameCircle().submitScore(board, score);
  else
    plugins::Kit::instance().gameServices().submitScore(board, score);
}

void SocialGamingManager::SubmitAchievement(const std::string& name, float percent) {
  if (IsAmazonBuild()) {
    host::Host::instance().gameCircle().updateAchievement(name, percent);
    return;
  }
  engine::KeyValueStore* store =
      GameManagerBase::HasInstance() ? sharedGameManager()->GetKeyValueStore() : nullptr;
  std::string key = GetAchievementUserDefaultKeyName(name) + "_progress";
  float stored = store ? store->getFloat(key, 0) : 0;
  // From a stored 20, a percent of 45 gives 25 steps. A following 45.9 gives none and leaves 45
  // stored, so small rises add up until they make a whole step. A percent below the stored one
  // sends nothing.
  int steps = static_cast<int>(percent - stored);
  if (steps < 1) return;
  plugins::Kit::instance().gameServices().incrementAchievement(name, steps);
  if (store) store->setFloat(key, percent);
}

void SocialGamingManager::ShowLeaderboard(const std::string& name) {
  if (IsAmazonBuild()) {
    host::Host::instance().gameCircle().showLeaderboard(name);
    return;
  }
  plugins::GameServices& services = plugins::Kit::instance().gameServices();
  // A signed-out player gets the sign-in instead, and the board has to be asked for again
  // afterwards. An empty name stands for all boards.
  if (!services.isSignedIn())
    services.signIn(true);
  else if (name.empty())
    services.showAllLeaderboards();
  else
    services.showLeaderboard(name);
}

void SocialGamingManager::ShowAchievements() {
  if (IsAmazonBuild()) {
    host::Host::instance().gameCircle().showAchievements();
    return;
  }
  plugins::GameServices& services = plugins::Kit::instance().gameServices();
  if (!services.isSignedIn())
    services.signIn(true);
  else
    services.showAchievements();
}

void SocialGamingManager::IncrementAchievement(const std::string& name, int steps) {
  // Steps are dropped on the Amazon build, whose service is given percentages.
  if (!IsAmazonBuild()) plugins::Kit::instance().gameServices().incrementAchievement(name, steps);
}

void SocialGamingManager::UnlockAchievement(const std::string& name) {
  if (IsAmazonBuild())
    host::Host::instance().gameCircle().updateAchievement(name, 100.0f);
  else
    plugins::Kit::instance().gameServices().unlockAchievement(name);
}
