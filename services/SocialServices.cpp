/*
 * Answers the main loop's questions about friend requests and gifts from two sources: the pending
 * list held by the social manager and the records on the main layer. A refetch lowers a flag on
 * the main layer and raises it when the fetch ends; requests are then read and deleted from the
 * front of the list. Failed deletions and gift times are kept on the main layer.
 * InstallSocialServices connects the manager and both service objects.
 */
#include "services/SocialServices.h"

#include <algorithm>

#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "services/SocialNetworkManager.h"

namespace social {

int GetRequestKind(const FacebookGameRequestDetails* request) {
  if (!request || request->message.empty()) return kUnknownRequest;
  const std::string& m = request->message;
  if (m == kGiftMessage) return kGiftRequest;
  if (m == kAskForGiftMessage) return kAskForGiftRequest;
  if (m == kInvestorInviteMessage) return kInvestorInvite;
  if (m == kEnterStockMarketMessage) return kEnterStockMarket;
  return kUnknownRequest;
}

FacebookGameRequestDetails* FirstPendingRequest() {
  SocialNetworkManager* manager = SocialNetworkManager::Get();
  return manager ? manager->GetPendingGameRequest(0) : nullptr;
}

void DeleteFirstPendingRequest() {
  SocialNetworkManager* manager = SocialNetworkManager::Get();
  FacebookGameRequestDetails* first = manager ? manager->GetPendingGameRequest(0) : nullptr;
  if (!first) return;
  // The request has already left the list when the answer comes, so only its id is used. The main
  // layer is looked up again then, as it may have gone. Success removes the id from the failed
  // list, and failure adds it once.
  manager->GameRequestDeletePending(first, [](bool success, const std::string& requestId) {
    MainLayer* main = GameManager::GetMainLayer();
    if (!main) return;
    std::vector<std::string>& failed = main->failedToDeleteRequestIds;
    auto it = std::find(failed.begin(), failed.end(), requestId);
    if (success && it != failed.end()) failed.erase(it);
    if (!success && it == failed.end()) failed.push_back(requestId);
  });
}

bool CanSendGift(const std::string& userId) {
  const MainLayer* main = GameManager::GetMainLayer();
  if (!main) return false;
  const auto& ids = main->sentGiftFriendIds;
  const auto it = std::find(ids.begin(), ids.end(), userId);
  if (it == ids.end()) return true;
  const size_t i = static_cast<size_t>(it - ids.begin());
  // A friend without a stored time counts as sent at 0, so a gift is allowed once the clock has
  // passed 86400.
  const double sent = i < main->sentGiftTimestamps.size() ? main->sentGiftTimestamps[i] : 0;
  // The comparison is strict: a gift sent at 1000 blocks the next one up to and including 87400.
  return sent + kGiftInterval < sharedGameManager()->GetTimeIntervalSinceOSRefDate();
}

void SetSentGiftNow(const std::string& userId) {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  const double now = sharedGameManager()->GetTimeIntervalSinceOSRefDate();
  auto& ids = main->sentGiftFriendIds;
  auto& times = main->sentGiftTimestamps;
  // The two lists go in step; a damaged save may have left the times short.
  times.resize(ids.size(), 0);
  const auto it = std::find(ids.begin(), ids.end(), userId);
  if (it != ids.end()) {
    times[static_cast<size_t>(it - ids.begin())] = now;
  } else {
    // Both lists grow together, since a friend's id and time are matched by index alone.
    ids.push_back(userId);
    times.push_back(now);
  }
}

}  // namespace social

int SocialFrameServices::GetPendingGameRequestsCount() {
  SocialNetworkManager* manager = SocialNetworkManager::Get();
  return manager ? manager->GetPendingGameRequestsCount() : 0;
}

// With nothing pending, the output arguments are left untouched. The sender text belongs to the
// pending request, so it must be used or copied before that request is deleted or the list is
// fetched again.
int SocialFrameServices::GetFirstPendingRequestKind(const char** sender, bool* deleteFailedBefore) {
  const FacebookGameRequestDetails* first = social::FirstPendingRequest();
  if (!first) return social::kUnknownRequest;
  if (sender) *sender = first->senderId.c_str();
  if (deleteFailedBefore) {
    const MainLayer* main = GameManager::GetMainLayer();
    const auto& failed = main ? main->failedToDeleteRequestIds : std::vector<std::string>{};
    *deleteFailedBefore = std::find(failed.begin(), failed.end(), first->requestId) != failed.end();
  }
  return social::GetRequestKind(first);
}

bool SocialFrameServices::IsLoggedIn() { return FacebookManager::Instance()->IsLoggedIn(); }

bool SocialFrameServices::CanPlayWithFriendsSendGift(const char* sender) {
  return social::CanSendGift(sender ? sender : "");
}

void SocialOfflineServices::FetchPendingGameRequests() {
  MainLayer* main = GameManager::GetMainLayer();
  SocialNetworkManager* manager = SocialNetworkManager::Get();
  if (!main || !manager) return;
  // Lowered before the fetch starts, because a host that refuses the call makes the callback run
  // at once; lowering it afterwards would undo the callback's true.
  main->pendingRequestsFetched = false;
  main->askForGiftList.clear();
  // Whatever the answer, the loop then works on the list the manager holds.
  manager->FetchPendingGameRequests([](bool) {
    if (MainLayer* m = GameManager::GetMainLayer()) m->pendingRequestsFetched = true;
  });
}

void InstallSocialServices() {
  SocialNetworkManager::Install();
  // Function-local statics last until the process ends, so the addresses given to MainLayer stay
  // valid for every main layer created later.
  static SocialFrameServices frame;
  static SocialOfflineServices offline;
  MainLayer::SetFrameServices(&frame);
  MainLayer::SetOfflineServices(&offline);
}
