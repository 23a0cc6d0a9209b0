#include "engine/Http.h"

#include <algorithm>

#include "engine/MainQueue.h"

namespace engine {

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
  Callback cb = std::move(it->done);
  pending.erase(it);
  MainQueue::shared().post([cb = std::move(cb), r = std::move(response)] { cb(r); });
  return true;
}

}  // namespace engine
