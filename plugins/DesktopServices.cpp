/*
 * Answers the game's calls to game services, sharing, rating and push without any online service
 * behind them. The methods here record the call first, then change local state, and report to the
 * listener through the main queue, or for shares after a timed delay. State changes before its
 * report, so a listener that asks back sees the new value. Scores and achievements kept from
 * earlier runs are there only after DesktopGameServices::init has loaded them.
 */
#include "plugins/DesktopServices.h"

#include <algorithm>

#include "engine/MainQueue.h"
#include "host/CallLog.h"
#include "host/Links.h"
#include "host/Log.h"
#include "host/StandInPanels.h"

namespace plugins {

namespace {

// Tasks capture this, hence the wrap in the service's Lifetime. They also copy what they report,
// since the caller's references may be gone when they run.
void post(const host::Lifetime& lifetime, std::function<void()> fn) {
  engine::MainQueue::shared().post(lifetime.wrap(std::move(fn)));
}

// Text from the game goes through host::safeText before it enters a trace line.
std::string quoted(const std::string& text) { return "\"" + host::safeText(text) + "\""; }

}  // namespace

void DesktopGameServices::init() {
  host::desktopCalls().record("GameServices", "init");
  host::trace("game services init (offline)");
  kept_.load();
}

int DesktopGameServices::achievementStepsOf(const std::string& name) const {
  auto it = kept_.achievements().find(name);
  // The file is ours, but may have been edited: the steps stay within the cap.
  return it == kept_.achievements().end()
             ? 0
             : static_cast<int>(std::clamp(it->second, 0.0, double(kAchievementSteps)));
}

void DesktopGameServices::signIn(bool showDialogs) {
  host::desktopCalls().record("GameServices", "signIn", {showDialogs});
  host::trace("game services signIn");
  // A call while signed in, or while the answer is still queued, does nothing more, so the
  // listener gets kConnected once.
  if (signedIn_ || signingIn_) return;
  // The services' own sign-in dialog, answered at once.
  if (showDialogs) host::StandInPanels::shared().showNotice(host::StandInPanels::Notice::SignedIn);
  signingIn_ = true;
  post(lifetime_, [this] {
    signingIn_ = false;
    signedIn_ = true;
    if (listener_) listener_->onConnectionStatusChanged(kConnected);
  });
}

void DesktopGameServices::submitScore(const std::string& board, int score) {
  host::desktopCalls().record("GameServices", "submitScore", {board, score});
  host::trace("game services submitScore " + quoted(board) + " " + std::to_string(score));
  auto it = kept_.scores().find(board);
  // Decided before setScore changes the map. The first score on a board is best, even 0 or a
  // negative one; with 50 kept, another 50 is not best but 51 is.
  const bool best = it == kept_.scores().end() || score > it->second;
  if (best) kept_.setScore(board, score);
  // The listener hears of a score that is not best too, with best false.
  post(lifetime_, [this, board, score, best] {
    if (listener_) listener_->onScoreSubmitted(board, score, best);
  });
}

void DesktopGameServices::incrementAchievement(const std::string& name, int steps) {
  host::desktopCalls().record("GameServices", "incrementAchievement", {name, steps});
  host::trace("game services incrementAchievement " + quoted(name) + " " + std::to_string(steps));
  if (steps <= 0) return;
  const int stored = achievementStepsOf(name);
  // An achievement already at the cap gets no report at all, so the unlock below is not repeated
  // by later increments.
  if (stored >= kAchievementSteps) return;
  // Steps are capped before the addition so that the sum cannot overflow: 40 kept plus 2000000000
  // becomes 40 + 100 = 140, then 100.
  const int now = std::min(kAchievementSteps, stored + std::min(steps, kAchievementSteps));
  kept_.setAchievement(name, now);
  post(lifetime_, [this, name, now] {
    if (!listener_) return;
    listener_->onIncrementalAchievementStep(name, now);
    // From 95 steps, an increment of 10 reports step 100 first and the unlock second.
    if (now == kAchievementSteps) listener_->onIncrementalAchievementUnlocked(name);
  });
}

void DesktopGameServices::unlockAchievement(const std::string& name) {
  host::desktopCalls().record("GameServices", "unlockAchievement", {name});
  host::trace("game services unlockAchievement " + quoted(name));
  // Must be read before the store below, which would always make it false. Unlike an increment at
  // the cap, a repeated unlock is still reported, with newly false.
  const bool newly = achievementStepsOf(name) < kAchievementSteps;
  kept_.setAchievement(name, kAchievementSteps);
  post(lifetime_, [this, name, newly] {
    if (listener_) listener_->onAchievementUnlocked(name, newly);
  });
}

void DesktopGameServices::showAllLeaderboards() {
  host::desktopCalls().record("GameServices", "showAllLeaderboards");
  host::trace("game services showAllLeaderboards");
  host::StandInPanels::shared().showNotice(host::StandInPanels::Notice::Leaderboards);
}

void DesktopGameServices::showLeaderboard(const std::string& name) {
  host::desktopCalls().record("GameServices", "showLeaderboard", {name});
  host::trace("game services showLeaderboard " + quoted(name));
  host::StandInPanels::shared().showNotice(host::StandInPanels::Notice::Leaderboards);
}

void DesktopGameServices::showAchievements() {
  host::desktopCalls().record("GameServices", "showAchievements");
  host::trace("game services showAchievements");
  host::StandInPanels::shared().showNotice(host::StandInPanels::Notice::Achievements);
}

void DesktopGameServices::saveGame(const std::string& name, const std::vector<uint8_t>& data) {
  host::desktopCalls().record("GameServices", "saveGame", {name, static_cast<int>(data.size())});
  host::trace("game services saveGame (" + std::to_string(data.size()) + " bytes)");
  // A save under a name already used replaces the earlier one.
  saved_[name] = data;
}

void DesktopGameServices::loadGameNames() {
  host::desktopCalls().record("GameServices", "loadGameNames");
  std::vector<std::string> names;
  // Names come out in the map's sorted order. Without saves the listener gets an empty list, not a
  // failure.
  for (const auto& entry : saved_) names.push_back(entry.first);
  post(lifetime_, [this, names] {
    if (listener_) listener_->onSavedGameNamesLoaded(names);
  });
}

void DesktopGameServices::loadGame(const std::string& name) {
  host::desktopCalls().record("GameServices", "loadGame", {name});
  auto it = saved_.find(name);
  if (it == saved_.end()) {
    post(lifetime_, [this, name] {
      if (listener_) listener_->onSavedGameLoadFailed(name);
    });
    return;
  }
  // The bytes are copied now, so a saveGame made before the task runs does not change what this
  // load delivers.
  post(lifetime_, [this, name, data = it->second] {
    if (listener_) listener_->onSavedGameLoaded(name, data);
  });
}

void DesktopShare::init() {
  host::desktopCalls().record("Share", "init");
  host::trace("share init");
}

void DesktopShare::share(const ShareRecord& record) {
  host::desktopCalls().record("Share", "share",
                              {record.text, record.title, record.imagePath, record.link, record.platform});
  host::trace("share " + quoted(record.text) + " title " + quoted(record.title) + " image " +
              quoted(record.imagePath) + " link " + quoted(record.link) + " platform " +
              std::to_string(record.platform));
  answer(record.platform);
}

// Takes its response now and delivers it later, so two shares in quick succession get separate
// script entries, in order. With states 7 and 3 scripted, one share reports 7 after 0.5 s, then
// answer runs again and reports 3 at about 1 s.
void DesktopShare::answer(int platform) {
  ShareResponse response{kStateDone, "", platform};
  if (!script_.empty()) {
    response = script_.front();
    script_.pop_front();
  }
  host::postAfter(kAnswerSeconds, lifetime_.wrap([this, response, platform] {
    if (listener_) listener_->onShareState(response);
    // If the platform-chosen response was the last in the script, this next round falls back to
    // kStateDone and the chain ends.
    if (response.state == kStatePlatformChosen) answer(platform);
  }));
}

// Replaces what is left of the old script; a response that answer has already taken is still
// delivered.
void DesktopShare::scriptResponses(std::vector<ShareResponse> responses) {
  script_.assign(responses.begin(), responses.end());
}

void DesktopReview::init() {
  host::desktopCalls().record("Review", "init");
  host::trace("review init");
}

void DesktopReview::rate() {
  host::desktopCalls().record("Review", "rate");
  host::trace("review rate");
  // As a store link: headless it is only recorded; the window's handler hands it to xdg-open,
  // which says so itself when it cannot open it.
  if (!storePage_.empty()) host::openLink(storePage_);
  auto& panels = host::StandInPanels::shared();
  // Comes after openLink, because the handler may have put up its own failure notice by then. The
  // success notice is shown only when none is up, so it does not cover that one.
  if (storePage_.empty() || !host::hasLinkHandler())
    panels.showNotice(host::StandInPanels::Notice::RatingPageNotShown);
  else if (!panels.noticeShowing())
    panels.showNotice(host::StandInPanels::Notice::RatingPageOpened);
}

void DesktopReview::significantEvent() {
  host::desktopCalls().record("Review", "significantEvent");
  host::trace("review significantEvent");
}

void DesktopPush::init() {
  host::desktopCalls().record("Push", "init");
  host::trace("push init");
}

}  // namespace plugins
