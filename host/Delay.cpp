#include "host/Delay.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/MainQueue.h"
#include "host/AdScreen.h"

namespace host {

namespace {

struct Entry {
  double due;
  long order;
  std::function<void()> fn;
};

struct Delayed {
  std::mutex mutex;
  std::vector<Entry> entries;
  long nextOrder = 0;
  bool pumpPosted = false;
  long epoch = 0;  // clearDelayed() retires pumps already on the queue
};

// Never destroyed: queued pumps may be dropped during the program's exit.
Delayed& delayed() {
  static Delayed* d = new Delayed;
  return *d;
}

void pump(long epoch);
void pumpLost(long epoch);

// Rides along with a posted pump and tells when the queue dropped it without running it (the
// program tore its application down and discarded the queue).
struct PumpTicket {
  explicit PumpTicket(long e) : epoch(e) {}
  ~PumpTicket() {
    if (!ran) pumpLost(epoch);
  }
  PumpTicket(const PumpTicket&) = delete;
  PumpTicket& operator=(const PumpTicket&) = delete;
  long epoch;
  bool ran = false;
};

void postPumpLocked(Delayed& d) {
  if (d.pumpPosted) return;
  d.pumpPosted = true;
  auto ticket = std::make_shared<PumpTicket>(d.epoch);
  engine::MainQueue::shared().post([ticket] {
    ticket->ran = true;
    pump(ticket->epoch);
  });
}

// The work waiting belonged to the application that went with the queue: drop it, and the ad it
// was showing.
void pumpLost(long epoch) {
  {
    Delayed& d = delayed();
    std::lock_guard lock(d.mutex);
    if (epoch != d.epoch || !d.pumpPosted) return;
    d.entries.clear();
    d.pumpPosted = false;
    ++d.epoch;
  }
  AdScreen::shared().reset();
}

// Runs once per drain while work waits, re-posting itself for the next frame.
void pump(long epoch) {
  Delayed& d = delayed();
  std::vector<Entry> due;
  {
    std::lock_guard lock(d.mutex);
    if (epoch != d.epoch) return;
    d.pumpPosted = false;
    double now = engine::Clock::shared().now();
    auto split = std::stable_partition(d.entries.begin(), d.entries.end(),
                                       [now](const Entry& e) { return e.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(d.entries.end()));
    d.entries.erase(split, d.entries.end());
    if (!d.entries.empty()) postPumpLocked(d);
  }
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Entry& e : due) e.fn();
}

}  // namespace

void postAfter(double seconds, std::function<void()> fn) {
  Delayed& d = delayed();
  std::lock_guard lock(d.mutex);
  d.entries.push_back({engine::Clock::shared().now() + std::max(0.0, seconds), d.nextOrder++, std::move(fn)});
  postPumpLocked(d);
}

size_t delayedCount() {
  Delayed& d = delayed();
  std::lock_guard lock(d.mutex);
  return d.entries.size();
}

void clearDelayed() {
  Delayed& d = delayed();
  std::lock_guard lock(d.mutex);
  d.entries.clear();
  d.pumpPosted = false;
  ++d.epoch;
}

}  // namespace host
