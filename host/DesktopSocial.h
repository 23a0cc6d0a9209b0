#pragma once
// The desktop's stand-in for the host's social network. Offline, nobody is logged in: a log-in
// answers false, the pending game requests answer "not fetched", game requests answer "failed".
//
// In the window the network is a local one of ours, kept in the data folder: a log-in logs the
// player in as the local user (and stays so across launches until a log-out), game requests go to
// the local friends, and a friend who was sent a gift, or asked for one, sends a gift back (at most
// one a day), which waits among the pending requests until the player takes it. While the player
// is logged in, each friend also asks for a gift, invites the player to invest in the friend's
// stocks and invests in the player's, each once a day, the first about two minutes after the
// log-in; like every request they reach the game at its next fetch of the pending requests.
//
// Scripted mode (the headless runner) lets a test play the network instead: a log-in and a fetch
// of the pending requests stay unanswered until the runner's `host login` / `host requests`
// commands answer them (see answerLogin and answerPendingRequests). After a successful log-in the
// player is a local user, game requests are sent to two local friends, and deletes succeed for the
// requests the script put there. The local friends keep quiet there unless the script turns them
// on: then they act as in the window, on the runner's clock, and fetches answer from the local
// network at once.
#include <optional>
#include <string>
#include <vector>

#include "host/Delay.h"
#include "host/Social.h"

namespace host {

struct PendingRequest {
  std::string requestId;
  std::string message;
  std::string senderId;
  std::string third;  // the host's extra text; "" from the desktop
};

class DesktopSocial : public Social {
 public:
  static constexpr const char* kLocalUserId = "100000000000001";
  static constexpr const char* kLocalFriendIds = "100000000000002,100000000000003";

  // scripted unset: scripted exactly while the engine clock is fixed (as the headless runner keeps it).
  // dataDir "" keeps the local network in memory only.
  explicit DesktopSocial(std::optional<bool> scripted = std::nullopt, std::string dataDir = "");

  bool init() override;
  std::optional<bool> isLoggedIn() override { return loggedIn_; }
  bool logIn() override;
  bool logOut() override;
  std::optional<std::string> getMeUserId() override { return loggedIn_ ? kLocalUserId : ""; }
  bool fetchMeDetails(std::string_view fields) override;
  std::optional<std::string> getMeDetails() override;
  bool fetchFriendsDetails(std::string_view fields) override;
  std::optional<int> getFetchedFriendsCount() override { return 0; }
  std::optional<std::string> getFetchedFriendDetails(int) override { return std::string(); }
  bool fetchPendingGameRequests() override;
  bool deletePendingGameRequest(std::string_view requestId) override;
  bool appEvent(std::string_view name) override;
  bool gameRequest(std::string_view message, std::string_view title, std::string_view data,
                   bool flag) override;
  bool gameRequestActionSend(std::string_view message, std::string_view title, std::string_view objectId,
                             bool flag) override;
  bool gameRequestActionSend(std::string_view message, std::string_view title, std::string_view objectId,
                             std::string_view recipientId) override;
  bool gameRequestActionAskFor(std::string_view message, std::string_view title, std::string_view objectId,
                               bool flag) override;

  bool scripted() const;
  // Headless, the local friends keep quiet unless a script turns them on (for the rest of the run).
  static void setFriendsActiveInScripts(bool on);
  // Answers the log-in (whether or not one is waiting): ok logs the local user in.
  void answerLogin(bool ok);
  // Puts these requests on the network and answers the fetch with them (whether or not one is
  // waiting); later fetches answer with what is left of them.
  void answerPendingRequests(std::vector<PendingRequest> requests);
  bool loginWaiting() const { return loginWaiting_; }
  bool fetchWaiting() const { return fetchWaiting_; }

 private:
  void postRequestResult(std::string_view what, std::string_view message = {});
  // The local network's files in the data folder ("" without one).
  std::string loginPath() const;
  std::string requestsPath() const;
  void loadLocalRequests();
  void saveLocalRequests() const;
  // Each local friend answers a gift or an ask for one with a gift of their own, once a day.
  void friendsSendGiftsBack();
  // The requests the local friends send of themselves while the player is logged in.
  void friendsWrite();
  // The friends' own last request of each kind, kept in the data folder.
  bool friendDue(const std::string& friendId, const std::string& kind, double now);
  void loadFriendTimes();
  void saveFriendTimes() const;
  std::string friendTimesPath() const;
  void addLocalRequest(const char* message, const std::string& friendId);
  bool friendsActive() const;
  void postPending();

  std::optional<bool> scripted_;
  std::string dataDir_;
  int nextLocalRequest_ = 1;
  bool loggedIn_ = false;
  bool loginWaiting_ = false;
  bool fetchWaiting_ = false;
  std::optional<std::vector<PendingRequest>> requests_;  // set by the script
  double loginTime_ = 0;  // the log-in of this launch (or the launch, logged in already)
  struct FriendTime {
    std::string friendId, kind;
    double time;
  };
  std::optional<std::vector<FriendTime>> friendTimes_;
};

// Parses the runner's request file: one request a line, request id<TAB>message<TAB>sender id, and
// an optional fourth field for the host's extra text; blank lines and lines starting with '#' are
// skipped. False with a message naming the line on a malformed one.
bool parsePendingRequests(std::string_view text, std::vector<PendingRequest>& out, std::string& error);

}  // namespace host
