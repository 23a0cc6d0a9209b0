// The main layer's bookkeeping around the social network's requests: which pending request is
// taken next, what kind it is, the failed deletions kept for the next fetch, the pacing of gifts,
// and the friends' lists of the saved game (invited friends, stockholders, friends' markets).
// Ids from the network are used only when they pass IsValidSocialId; every other one is skipped.
#include <algorithm>
#include <cstdio>

#include "engine/Label.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "game/PlatformEvents.h"
#include "game/StockMarket.h"

namespace {

// Used with differences of Now(), so it shares that clock's unit. It sets both the wait common to
// all gifts and the wait for each friend.
constexpr double kGiftInterval = 86400;

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Appends each usable id not yet on the list; whether any was appended.
bool AppendNew(std::vector<std::string>& list, const std::vector<std::string>& ids) {
  bool appended = false;
  for (const std::string& id : ids) {
    // Contains looks at the list as it grows, so an id repeated within one batch goes in once:
    // list {A} with ids {B, B, A} becomes {A, B} when both ids are valid. New ids land at the end
    // and older ones keep their places, which FBOnGameRequestGetFriendsStockMarket relies on.
    if (!IsValidSocialId(id) || Contains(list, id)) continue;
    list.push_back(id);
    appended = true;
  }
  return appended;
}

void DeletePending(FacebookGameRequestDetails* request) {
  FacebookManager::Instance()->GameRequestDeletePending(
      request, [](bool success, const std::string& requestId) {
        // The answer looks the main layer up again instead of holding a pointer to it, so an
        // answer that comes when there is no layer is dropped.
        if (MainLayer* main = GameManager::GetMainLayer())
          main->FBOnDeletePendingGameRequest(success, requestId);
      });
}

// A request's kind is told by its message text alone, compared whole and case-sensitively. A null
// request or an empty message is of no kind, so callers may pass either.
bool HasMessage(const FacebookGameRequestDetails* request, const char* message) {
  return request && !request->message.empty() && request->message == message;
}

}  // namespace

// --- pending requests ---

void MainLayer::FBFetchPendingGameRequests() {
  // Lowered before the fetch starts, so an answer given at once is not overwritten. FrameRequests
  // handles nothing while it is down. Emptying askForGiftList lets each sender's request for a
  // gift be shown once more after this fetch.
  pendingRequestsFetched = false;
  askForGiftList.clear();
  FacebookManager::Instance()->FetchPendingGameRequests([](bool success) {
    if (MainLayer* main = GameManager::GetMainLayer()) main->FBOnFetchPendingGameRequests(success);
  });
}

// A failed fetch raises the flag too, so FrameRequests goes on with whatever the manager has
// pending.
void MainLayer::FBOnFetchPendingGameRequests(bool /*success*/) { pendingRequestsFetched = true; }

// Takes index 0, the same request FrameRequests examines, so this drops the one just judged.
void MainLayer::FBDeletePendingGameRequest() {
  DeletePending(FacebookManager::Instance()->GetPendingGameRequest(0));
}

// Deletes the first pending request with this id and stops there. An empty or unknown id does
// nothing.
void MainLayer::FBDeletePendingGameRequest(const std::string& requestId) {
  if (requestId.empty()) return;
  FacebookManager* facebook = FacebookManager::Instance();
  for (int i = 0; i < facebook->GetPendingGameRequestsCount(); ++i) {
    FacebookGameRequestDetails* request = facebook->GetPendingGameRequest(i);
    if (request && request->requestId == requestId) {
      DeletePending(request);
      return;
    }
  }
}

// Keeps the list of failed deletions: a failure adds the id once, and a later success takes it
// out. While an id is listed, FrameRequests retries the deletion instead of opening a screen for
// it.
void MainLayer::FBOnDeletePendingGameRequest(bool success, const std::string& requestId) {
  const bool listed = IsFailedToDeletePendingRequestIdInList(requestId);
  if (success && listed) RemoveFailedToDeletePendingRequestIdToList(requestId);
  // Only a usable id goes into the saved list.
  if (!success && !listed && IsValidSocialId(requestId)) AddFailedToDeletePendingRequestIdToList(requestId);
}

bool MainLayer::IsFailedToDeletePendingRequestIdInList(const std::string& requestId) const {
  return Contains(failedToDeleteRequestIds, requestId);
}

// Does not look for duplicates itself; FBOnDeletePendingGameRequest checks first, which is why
// erasing a single match on removal is enough.
void MainLayer::AddFailedToDeletePendingRequestIdToList(const std::string& requestId) {
  failedToDeleteRequestIds.push_back(requestId);
}

void MainLayer::RemoveFailedToDeletePendingRequestIdToList(const std::string& requestId) {
  auto it = std::find(failedToDeleteRequestIds.begin(), failedToDeleteRequestIds.end(), requestId);
  if (it != failedToDeleteRequestIds.end()) failedToDeleteRequestIds.erase(it);
}

bool MainLayer::IsGiftGameRequest(const FacebookGameRequestDetails* request) {
  return HasMessage(request, FacebookManager::kGiftMessage);
}

bool MainLayer::IsAskForGameRequest(const FacebookGameRequestDetails* request) {
  return HasMessage(request, FacebookManager::kAskForGiftMessage);
}

bool MainLayer::IsInvestorInviteGameRequest(const FacebookGameRequestDetails* request) {
  return HasMessage(request, FacebookManager::kStockholderInviteMessage);
}

bool MainLayer::IsEnterStockMarketGameRequest(const FacebookGameRequestDetails* request) {
  return HasMessage(request, FacebookManager::kInvestMessage);
}

// True for senders FrameRequests has already noted since the last fetch. A second request from one
// of them opens the screen only if a gift to that friend is due.
bool MainLayer::IsUserOnAskForGiftList(const std::string& userId) const {
  return Contains(askForGiftList, userId);
}

// --- gift pacing ---

bool MainLayer::CanPlayWithFriendsSendGift() const {
  // The comparison is strict: with a last time of 1000, sending is refused at 87400 and allowed
  // just after it.
  return FBSendOrReceiveGiftLastTime + kGiftInterval < Now();
}

bool MainLayer::CanPlayWithFriendsSendGift(const std::string& userId) const {
  auto it = std::find(sentGiftFriendIds.begin(), sentGiftFriendIds.end(), userId);
  // A friend with no record has never been sent a gift here, so nothing holds the gift back.
  if (it == sentGiftFriendIds.end()) return true;
  const size_t i = static_cast<size_t>(it - sentGiftFriendIds.begin());
  // The id's position is also the position of its time. If the times are shorter than the ids, the
  // missing one counts as 0 instead of being read past the end.
  const double sent = i < sentGiftTimestamps.size() ? sentGiftTimestamps[i] : 0;
  return sent + kGiftInterval < Now();
}

double MainLayer::GetPlayWithFriendsCanSendGiftTimeLeft() const {
  // Not clamped: it falls below zero once the wait is over. With a last time of 1000 and Now() at
  // 90000 it gives 86400 - 89000 = -2600, so callers must take zero or less as no wait.
  return kGiftInterval - (Now() - FBSendOrReceiveGiftLastTime);
}

double MainLayer::GetPlayWithFriendsCanSendGiftTimeLeft(const std::string& userId) const {
  auto it = std::find(sentGiftFriendIds.begin(), sentGiftFriendIds.end(), userId);
  if (it == sentGiftFriendIds.end()) return 0;
  const size_t i = static_cast<size_t>(it - sentGiftFriendIds.begin());
  const double sent = i < sentGiftTimestamps.size() ? sentGiftTimestamps[i] : 0;
  return kGiftInterval - (Now() - sent);
}

// Stamps the common time once, even for an empty list, then each friend's own time. The overload
// for one id leaves the common time alone.
void MainLayer::SetPlayWithFriendsSentGiftNow(const std::vector<std::string>& userIds) {
  FBSendOrReceiveGiftLastTime = Now();
  for (const std::string& id : userIds) SetPlayWithFriendsSentGiftNow(id);
}

// Updates the friend's time in place, or appends id and time together so that their positions
// match. An unusable id is ignored.
void MainLayer::SetPlayWithFriendsSentGiftNow(const std::string& userId) {
  if (!IsValidSocialId(userId)) return;
  const double now = Now();
  // The two lists go in step; a damaged save may have left the times short.
  sentGiftTimestamps.resize(sentGiftFriendIds.size(), 0);
  auto it = std::find(sentGiftFriendIds.begin(), sentGiftFriendIds.end(), userId);
  if (it != sentGiftFriendIds.end()) {
    sentGiftTimestamps[static_cast<size_t>(it - sentGiftFriendIds.begin())] = now;
  } else {
    sentGiftFriendIds.push_back(userId);
    sentGiftTimestamps.push_back(now);
  }
}

// --- log-in and log-out ---

void MainLayer::PlayWithFriendsUserLogIn(const std::string& userId) {
  // An unusable id is stored as empty, the same state as logged out. The invited friends belong to
  // one user, so they are dropped when the id changes and kept when the same user logs in again.
  const std::string id = IsValidSocialId(userId) ? userId : std::string();
  if (id != FBUserId) invitedFriends.clear();
  FBUserId = id;
}

void MainLayer::PlayWithFriendsLogOut() {
  // All the saved social data is emptied before the hook at the end, so what the hook refreshes is
  // worked out from the cleared state.
  FBUserId.clear();
  FBSendOrReceiveGiftLastTime = 0;
  invitedFriends.clear();
  sentGiftFriendIds.clear();
  sentGiftTimestamps.clear();
  invitedStockholders.clear();
  friendsStockMarketIds.clear();
  OnPlayWithFriendsLogOut();
}

void MainLayer::OnPlayWithFriendsLogOut() {
  OnPlayWithFriendsOilProductionBonusChanged();
  // The player's own market stays and only its stockholder count is reset, whereas the friends'
  // markets are taken off the screen, if that screen exists.
  if (myStockMarket_) myStockMarket_->stockholderCount = 0;
  if (StockMarketsScreenPart* screen = GetStockMarketsScreen()) screen->RemoveFriendsStockMarkets();
}

// --- invited friends ---

void MainLayer::UpdatePlayWithFriendsInvitedList(const std::vector<std::string>& userIds) {
  // The platforms and the head are told only when someone new was added, so a list of known
  // friends costs no refresh.
  if (AppendNew(invitedFriends, userIds)) OnPlayWithFriendsOilProductionBonusChanged();
}

bool MainLayer::IsUserOnInvitedPlayWithFriendsList(const std::string& userId) const {
  return Contains(invitedFriends, userId);
}

void MainLayer::OnPlayWithFriendsOilProductionBonusChanged() {
  for (int kind = 0; kind < kPlatformKindCount; ++kind) {
    if (PlatformEvents* platform = GetPlatformEvents(kind))
      platform->OnPlayWithFriendsOilProductionBonusChanged();
  }
  head_.SetFriendsCount(GetPlayWithFriendsInvitedCount());
}

// --- invited stockholders ---

void MainLayer::UpdatePlayWithFriendsInvitedStockholdersList(const std::vector<std::string>& userIds) {
  AppendNew(invitedStockholders, userIds);
}

bool MainLayer::IsUserOnInvitedStockholdersPlayWithFriendsList(const std::string& userId) const {
  return Contains(invitedStockholders, userId);
}

// --- friends' stock markets ---

bool MainLayer::IsFriendsStockMarketEnabled() const { return myStockMarket_ && myStockMarket_->IsActive(); }

bool MainLayer::IsUserOnFriendsStockMarketPlayWithFriendsList(const std::string& userId) const {
  return Contains(friendsStockMarketIds, userId);
}

void MainLayer::UpdatePlayWithFriendsFriendsStockMarketList(const std::vector<std::string>& userIds) {
  AppendNew(friendsStockMarketIds, userIds);
}

void MainLayer::FBOnGameRequestGetFriendsStockMarket(int result, std::vector<std::string>& userIds) {
  if (result != GameRequestSent) return;
  // New ids are appended, so the old size marks where they begin. With 3 known ids and a batch of
  // 2 new and 1 known, the list grows to 5 and only positions 3 and 4 get a market and 10 cash
  // each, while the sound plays once.
  const size_t before = friendsStockMarketIds.size();
  UpdatePlayWithFriendsFriendsStockMarketList(userIds);
  if (friendsStockMarketIds.size() == before) return;
  // The loop walks a copy, so a change to the member list while the markets are being created
  // cannot disturb it.
  const std::vector<std::string> ids = friendsStockMarketIds;
  for (size_t i = before; i < ids.size(); ++i) {
    CreateFriendsStockMarket(ids[i], false);
    AddCash(10, true);
    FacebookManager::Instance()->OnAppEvent("Enter friends stock market");
  }
  sharedGameManager()->PlayAudio("share_rewarded", false, 1.0f, false);
}

int MainLayer::GetPlayWithFriendsInvitedStockholdersCount() const {
  return static_cast<int>(invitedStockholders.size());
}

int MainLayer::GetPlayWithFriendsFriendsStockMarketCount() const {
  return static_cast<int>(friendsStockMarketIds.size());
}
