#pragma once
// The full-screen ad the desktop stand-ins show in place of a real network's: one at a time, it
// stays up for kSeconds of engine clock time and then ends as watched. StandInPanels draws its panel
// over the game while isShowing() and calls skip() on Esc or its Skip control; the headless runner
// can also end it with finish(). The network that started it reports the outcome in its own order.
#include <functional>
#include <string>

#include "host/Delay.h"

namespace host {

class AdScreen {
 public:
  static constexpr double kSeconds = 3.0;
  static AdScreen& shared();

  // False (and nothing shown) while another ad is up. onEnd(watched) runs on the main thread when
  // the ad ends: after kSeconds (watched), skip() (not watched) or finish(watched).
  bool start(std::string label, std::function<void(bool watched)> onEnd);
  bool skip() { return finish(false); }
  bool finish(bool watched);  // false when no ad is up

  bool isShowing() const { return showing_; }
  const std::string& label() const { return label_; }
  double secondsLeft() const;

  // Told true when an ad comes up and false when it goes (the window's redraw hook).
  void setObserver(std::function<void(bool showing)> observer) { observer_ = std::move(observer); }
  // Drops a showing ad without reporting it (its application was torn down; tests).
  void reset();

 private:
  bool showing_ = false;
  std::string label_;
  double startTime_ = 0;
  long generation_ = 0;
  std::function<void(bool)> onEnd_;
  std::function<void(bool)> observer_;
  Lifetime lifetime_;
};

}  // namespace host
