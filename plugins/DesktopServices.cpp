#include "plugins/DesktopServices.h"

#include <algorithm>

#include "engine/MainQueue.h"
#include "host/Log.h"

namespace plugins {

namespace {

void post(const host::Lifetime& lifetime, std::function<void()> fn) {
  engine::MainQueue::shared().post(lifetime.wrap(std::move(fn)));
}

std::string quoted(const std::string& text) { return "\"" + host::safeText(text) + "\""; }

}  // namespace

void DesktopGameServices::init() { host::trace("game services init (offline)"); }

void DesktopGameServices::signIn(bool) {
  host::trace("game services signIn");
  if (signedIn_ || signingIn_) return;
  signingIn_ = true;
  post(lifetime_, [this] {
    signingIn_ = false;
    signedIn_ = true;
    if (listener_) listener_->onConnectionStatusChanged(kConnected);
  });
}

void DesktopGameServices::submitScore(const std::string& board, int score) {
  host::trace("game services submitScore " + quoted(board) + " " + std::to_string(score));
  auto [it, added] = scores_.emplace(board, score);
  bool best = added || score > it->second;
  if (best) it->second = score;
  post(lifetime_, [this, board, score, best] {
    if (listener_) listener_->onScoreSubmitted(board, score, best);
  });
}

void DesktopGameServices::incrementAchievement(const std::string& name, int steps) {
  host::trace("game services incrementAchievement " + quoted(name) + " " + std::to_string(steps));
  if (steps <= 0) return;
  int& stored = steps_[name];
  if (stored >= kAchievementSteps) return;
  stored = std::min(kAchievementSteps, stored + std::min(steps, kAchievementSteps));
  int now = stored;
  post(lifetime_, [this, name, now] {
    if (!listener_) return;
    listener_->onIncrementalAchievementStep(name, now);
    if (now == kAchievementSteps) listener_->onIncrementalAchievementUnlocked(name);
  });
}

void DesktopGameServices::unlockAchievement(const std::string& name) {
  host::trace("game services unlockAchievement " + quoted(name));
  bool newly = steps_[name] < kAchievementSteps;
  steps_[name] = kAchievementSteps;
  post(lifetime_, [this, name, newly] {
    if (listener_) listener_->onAchievementUnlocked(name, newly);
  });
}

void DesktopGameServices::showAllLeaderboards() { host::trace("game services showAllLeaderboards"); }

void DesktopGameServices::showLeaderboard(const std::string& name) {
  host::trace("game services showLeaderboard " + quoted(name));
}

void DesktopGameServices::showAchievements() { host::trace("game services showAchievements"); }

void DesktopGameServices::saveGame(const std::string& name, const std::vector<uint8_t>& data) {
  host::trace("game services saveGame " + quoted(name) + " (" + std::to_string(data.size()) + " bytes)");
  saved_[name] = data;
}

void DesktopGameServices::loadGameNames() {
  std::vector<std::string> names;
  for (const auto& entry : saved_) names.push_back(entry.first);
  post(lifetime_, [this, names] {
    if (listener_) listener_->onSavedGameNamesLoaded(names);
  });
}

void DesktopGameServices::loadGame(const std::string& name) {
  auto it = saved_.find(name);
  if (it == saved_.end()) {
    post(lifetime_, [this, name] {
      if (listener_) listener_->onSavedGameLoadFailed(name);
    });
    return;
  }
  post(lifetime_, [this, name, data = it->second] {
    if (listener_) listener_->onSavedGameLoaded(name, data);
  });
}

void DesktopShare::init() { host::trace("share init"); }

void DesktopShare::share(const ShareRecord& record) {
  host::trace("share " + quoted(record.text) + " title " + quoted(record.title) + " image " +
              quoted(record.imagePath) + " link " + quoted(record.link) + " platform " +
              std::to_string(record.platform));
  answer(record.platform);
}

void DesktopShare::answer(int platform) {
  ShareResponse response{kStateDone, "", platform};
  if (!script_.empty()) {
    response = script_.front();
    script_.pop_front();
  }
  host::postAfter(kAnswerSeconds, lifetime_.wrap([this, response, platform] {
    if (listener_) listener_->onShareState(response);
    if (response.state == kStatePlatformChosen) answer(platform);
  }));
}

void DesktopShare::scriptResponses(std::vector<ShareResponse> responses) {
  script_.assign(responses.begin(), responses.end());
}

void DesktopReview::init() { host::trace("review init"); }

void DesktopReview::rate() { host::trace("review rate"); }

void DesktopReview::significantEvent() { host::trace("review significantEvent"); }

void DesktopPush::init() { host::trace("push init"); }

}  // namespace plugins
