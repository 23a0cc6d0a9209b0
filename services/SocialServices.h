#pragma once
// What the main loop and the catch-up ask of the social network: the pending requests, their kind
// by message, their deletion with the failed-delete bookkeeping, the log-in, the gift pacing, and
// the refetch at every start of play.
#include <string>

#include "events/ScreenOfflineServices.h"
#include "screens/ScreenFrameServices.h"

struct FacebookGameRequestDetails;

namespace social {

// The kinds of request, told apart by the exact message the game's own screens send.
enum RequestKind {
  kUnknownRequest = 0,
  kGiftRequest = 1,
  kAskForGiftRequest = 2,
  kInvestorInvite = 3,
  kEnterStockMarket = 4
};
inline constexpr const char* kGiftMessage = "Take this surprise Gift!";
inline constexpr const char* kAskForGiftMessage = "Please send me a Gift!";
inline constexpr const char* kInvestorInviteMessage = "Invest in my stocks in Gushmore!";
inline constexpr const char* kEnterStockMarketMessage = "I'm investing in your stocks in Gushmore!";
constexpr double kGiftInterval = 86400;

int GetRequestKind(const FacebookGameRequestDetails* request);
// The first pending request, or null.
FacebookGameRequestDetails* FirstPendingRequest();
// Deletes the first pending request; a failed deletion is kept on the main layer's list so that the
// request is deleted again when it comes back.
void DeleteFirstPendingRequest();
// A gift to this friend is allowed: none yet, or the last one more than a day ago.
bool CanSendGift(const std::string& userId);
// Stamps a gift to this friend now.
void SetSentGiftNow(const std::string& userId);

}  // namespace social

class SocialFrameServices : public ScreenFrameServices {
 public:
  int GetPendingGameRequestsCount() override;
  int GetFirstPendingRequestKind(const char** sender, bool* deleteFailedBefore) override;
  void DeleteFirstPendingRequest() override { social::DeleteFirstPendingRequest(); }
  bool IsLoggedIn() override;
  bool CanPlayWithFriendsSendGift(const char* sender) override;
};

class SocialOfflineServices : public ScreenOfflineServices {
 public:
  void FetchPendingGameRequests() override;
};

// The social network's manager and both services for the main layer.
void InstallSocialServices();
