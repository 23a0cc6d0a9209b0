/*
 * Holds the shared client pointer and two clients without a network. Both give out an id and keep
 * the request; the offline one queues its failure at once, the fake one waits for complete().
 * Callbacks run from the main queue, never inside get() or complete().
 */
#include "engine/Http.h"

#include <algorithm>
#include <unordered_set>

#include "engine/MainQueue.h"

namespace engine {

namespace {

Http* g_shared = nullptr;

}  // namespace

Http& Http::shared() {
  static OfflineHttp offline;
  return g_shared ? *g_shared : offline;
}

void Http::setShared(Http* http) { g_shared = http; }

// The requests still waiting for their failure; a cancelled one is dropped from it.
struct OfflineHttp::State {
  std::unordered_set<RequestId> waiting;
  RequestId next = 1;
};

OfflineHttp::OfflineHttp() : state_(std::make_shared<State>()) {}

Http::RequestId OfflineHttp::get(const std::string& /*url*/, Callback done) {
  const RequestId id = state_->next++;
  state_->waiting.insert(id);
  // Holds the state weakly: a queued failure can outlast its client, and then it calls nobody.
  MainQueue::shared().post([weak = std::weak_ptr<State>(state_), id, done = std::move(done)] {
    std::shared_ptr<State> state = weak.lock();
    // Erasing doubles as the cancel test: an id already removed by cancel() yields 0.
    if (!state || state->waiting.erase(id) == 0) return;
    HttpResponse response;
    response.error = "offline";
    done(response);
  });
  return id;
}

void OfflineHttp::cancel(RequestId id) { state_->waiting.erase(id); }

Http::RequestId FakeHttp::get(const std::string& url, Callback done) {
  RequestId id = next_++;
  urls.push_back(url);
  pending.push_back({id, url, std::move(done)});
  return id;
}

void FakeHttp::cancel(RequestId id) {
  std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
}

bool FakeHttp::complete(RequestId id, HttpResponse response) {
  auto it = std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
  if (it == pending.end()) return false;
  // Moved out first, because the erase destroys the entry that holds it.
  Callback cb = std::move(it->done);
  pending.erase(it);
  MainQueue::shared().post([cb = std::move(cb), r = std::move(response)] { cb(r); });
  return true;
}

}  // namespace engine
