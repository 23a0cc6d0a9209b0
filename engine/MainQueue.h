#pragma once
// Work handed to the main thread from any thread (HTTP, texture loads, host and plug-in callbacks).
// The engine runs everything posted once per frame, after the node updates, also while paused.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
 public:
  static MainQueue& shared();
  void post(std::function<void()> fn);  // thread-safe
  // Runs what was posted before this call; work posted while running waits for the next drain.
  void drain();
  size_t pending() const;
  // Drops what was posted and has not run (the application is torn down without running it).
  void discard();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
