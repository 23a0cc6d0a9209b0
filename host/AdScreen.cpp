/*
 * Runs one timed ad at a time as a small state machine. start() puts the ad up and queues its
 * timeout, and the timeout or an earlier finish() takes it down and reports the outcome once.
 * reset() takes it down without a report.
 */
#include "host/AdScreen.h"

#include <algorithm>
#include <utility>

#include "engine/Clock.h"

namespace host {

// Never destroyed, like the delayed work that refers to it.
AdScreen& AdScreen::shared() {
  static AdScreen* screen = new AdScreen;
  return *screen;
}

bool AdScreen::start(std::string label, std::function<void(bool watched)> onEnd) {
  if (showing_) return false;
  showing_ = true;
  label_ = std::move(label);
  startTime_ = engine::Clock::shared().now();
  onEnd_ = std::move(onEnd);
  long generation = ++generation_;
  // A queued timeout is not withdrawn when its ad ends early, so it carries its generation. If ad
  // 1 is skipped the counter goes to 2 and the next ad gets 3; the old timeout still holds 1 and
  // leaves the new ad alone.
  postAfter(kSeconds, lifetime_.wrap([this, generation] {
    if (showing_ && generation_ == generation) finish(true);
  }));
  if (observer_) observer_(true);
  return true;
}

bool AdScreen::finish(bool watched) {
  if (!showing_) return false;
  showing_ = false;
  ++generation_;
  // The callback is moved out and the state cleared before anything is called, so onEnd can start
  // the next ad at once. The observer runs first and so sees false before that ad's true.
  auto onEnd = std::move(onEnd_);
  onEnd_ = nullptr;
  if (observer_) observer_(false);
  if (onEnd) onEnd(watched);
  return true;
}

double AdScreen::secondsLeft() const {
  if (!showing_) return 0;
  return std::max(0.0, kSeconds - (engine::Clock::shared().now() - startTime_));
}

void AdScreen::reset() {
  bool was = showing_;
  showing_ = false;
  ++generation_;
  onEnd_ = nullptr;
  if (was && observer_) observer_(false);
}

}  // namespace host
