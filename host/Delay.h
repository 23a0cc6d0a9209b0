#pragma once
// Delayed work for the stand-ins: run something on the main thread once the engine's wall clock has
// moved on by a number of seconds. It rides on the main queue, which also drains while the engine
// is paused (a shown ad pauses it), so a simulated ad still ends. In the headless runner the clock
// moves with the frames, so the delays count runner time.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace host {

// Main thread only. Due work runs in due order, ties in posting order. When the program discards
// the main queue (its application was torn down), the waiting work goes too, and so does the ad
// on the AdScreen.
void postAfter(double seconds, std::function<void()> fn);
size_t delayedCount();
void clearDelayed();  // drops all waiting work (tests)

// Guards callbacks of an object that may go away before they run: wrapped work becomes a no-op once
// the owner of the Lifetime is destroyed.
class Lifetime {
 public:
  template <class F>
  auto wrap(F fn) const {
    std::weak_ptr<char> alive = token_;
    return [alive, fn = std::move(fn)](auto&&... args) mutable {
      if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

}  // namespace host
