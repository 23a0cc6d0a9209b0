/*
 * Carries game requests and social events between the game and the host's social network. Install
 * makes a manager the active one and hands the host a process-long sink, which looks the manager
 * up again for each answer and drops the answer when there is none. A fetch empties the pending
 * list, the host then delivers requests one by one, and a closing answer runs the fetch callback.
 * Deletions wait in their own list until an answer with the same request id arrives. Where the
 * host refuses a call, the manager answers itself with failure, so callers go through the same
 * path either way.
 */
#include "services/SocialNetworkManager.h"

#include "framework/GameManagerBase.h"
#include "host/Host.h"

namespace {

SocialNetworkManager* g_installed = nullptr;

// The host keeps its sink past any one manager: this one lives as long as the process and hands
// each answer to the manager installed when it arrives.
class Sink : public host::SocialNativeSink {
 public:
  void onLogin(bool ok) override {
    if (auto* m = SocialNetworkManager::Get()) m->onLogin(ok);
  }
  void onFetchMeDetails(bool ok) override {
    if (auto* m = SocialNetworkManager::Get()) m->onFetchMeDetails(ok);
  }
  void onFetchFriendsDetails(bool ok) override {
    if (auto* m = SocialNetworkManager::Get()) m->onFetchFriendsDetails(ok);
  }
  void onFetchPendingGameRequest(const std::string& requestId, const std::string& message,
                                 const std::string& third, const std::string& senderId) override {
    if (auto* m = SocialNetworkManager::Get())
      m->onFetchPendingGameRequest(requestId, message, third, senderId);
  }
  void onFetchPendingGameRequests(bool ok) override {
    if (auto* m = SocialNetworkManager::Get()) m->onFetchPendingGameRequests(ok);
  }
  void onDeletePendingGameRequest(bool ok, const std::string& requestId) override {
    if (auto* m = SocialNetworkManager::Get()) m->onDeletePendingGameRequest(ok, requestId);
  }
  void onGameRequestResult(int hostCode, const std::string& recipientIds) override {
    if (auto* m = SocialNetworkManager::Get()) m->onGameRequestResult(hostCode, recipientIds);
  }
  void onShareResult(bool ok, const std::string& message) override {
    if (auto* m = SocialNetworkManager::Get()) m->onShareResult(ok, message);
  }
};

Sink g_sink;

}  // namespace

// The raw pointer is taken before ownership moves to FacebookManager, so g_installed refers to the
// manager without owning it.
SocialNetworkManager* SocialNetworkManager::Install() {
  auto manager = std::make_unique<SocialNetworkManager>();
  g_installed = manager.get();
  host::Host::instance().setSocialSink(&g_sink);
  FacebookManager::Install(std::move(manager));
  return g_installed;
}

SocialNetworkManager* SocialNetworkManager::Get() {
  // Another manager installed since (a test's) takes the place.
  return g_installed && FacebookManager::Instance() == g_installed ? g_installed : nullptr;
}

void SocialNetworkManager::OnAppEvent(const std::string& name) {
  host::Host::instance().social().appEvent(name);
}

// Clearing the list destroys the old details, so pointers got earlier from GetPendingGameRequest
// must not be used after this call.
void SocialNetworkManager::FetchPendingGameRequests(FetchCallback callback) {
  pending_.clear();
  fetchCallback_ = std::move(callback);
  // A host without the method never answers: the fetch ends at once with nothing pending.
  if (!host::Host::instance().social().fetchPendingGameRequests()) onFetchPendingGameRequests(false);
}

FacebookGameRequestDetails* SocialNetworkManager::GetPendingGameRequest(int index) const {
  return index >= 0 && index < GetPendingGameRequestsCount() ? pending_[static_cast<size_t>(index)].get()
                                                             : nullptr;
}

void SocialNetworkManager::GameRequestDeletePending(FacebookGameRequestDetails* details,
                                                    DeleteCallback callback) {
  if (!details) return;
  // The id is copied first because the erase destroys the object that details points to, and the
  // host call still needs the id.
  const std::string id = details->requestId;
  std::erase_if(pending_, [details](const auto& p) { return p.get() == details; });
  // Recorded before the host is asked, so that an answer given during the call, such as the
  // failure on the next line, finds its callback.
  deletes_.emplace_back(id, std::move(callback));
  if (!host::Host::instance().social().deletePendingGameRequest(id)) onDeletePendingGameRequest(false, id);
}

void SocialNetworkManager::onFetchPendingGameRequest(const std::string& requestId, const std::string& message,
                                                     const std::string& third, const std::string& senderId) {
  auto details = std::make_unique<FacebookGameRequestDetails>();
  details->requestId = requestId;
  details->data = third;
  details->senderId = senderId;
  details->message = message;
  // Requests keep their order of arrival, so index 0 is the earliest one still pending.
  pending_.push_back(std::move(details));
}

void SocialNetworkManager::onFetchPendingGameRequests(bool ok) {
  // The member is emptied before the call, so a callback that starts a new fetch can store its own
  // callback without losing it here.
  FetchCallback callback = std::move(fetchCallback_);
  fetchCallback_ = nullptr;
  if (callback) callback(ok);
}

void SocialNetworkManager::onDeletePendingGameRequest(bool ok, const std::string& requestId) {
  for (auto it = deletes_.begin(); it != deletes_.end(); ++it) {
    // The first entry with this id takes the answer; if an id was queued twice, the second entry
    // waits for another answer. An unknown id is ignored.
    if (it->first != requestId) continue;
    DeleteCallback callback = std::move(it->second);
    // The entry goes before the callback runs, because a callback that deletes another request
    // appends to this vector and would invalidate the iterator.
    deletes_.erase(it);
    if (callback) callback(ok, requestId);
    return;
  }
}

void SocialNetworkManager::onShareResult(bool ok, const std::string& message) {
  if (GameManagerBase::HasInstance()) sharedGameManager()->OnNativeFacebookShareResult(ok, message);
}
