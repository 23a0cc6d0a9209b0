/*
 * Answers the time from the system clock, or from a stored value once one is set; the random
 * numbers come from one process-wide state that the seed fixes.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdlib>

namespace engine {

Clock& Clock::shared() {
  static Clock c;
  return c;
}

double Clock::now() const {
  if (fixed_) return value_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::setFixed(double seconds) {
  fixed_ = true;
  value_ = seconds;
}

void Clock::advance(double seconds) {
  if (fixed_) value_ += seconds;
}

void Clock::useRealTime() { fixed_ = false; }

void seedRandom(long seed) { srand48(seed); }
long randomNumber() { return lrand48(); }

}  // namespace engine
