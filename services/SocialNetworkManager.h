#pragma once
// The full social-network manager: on top of the framework's log-in check it sends analytics
// events, fetches the pending incoming game requests through the host and deletes them. The host's
// answers arrive on the main thread through its social sink, which this manager is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FacebookManager.h"
#include "host/Social.h"

// One pending incoming game request.
struct FacebookGameRequestDetails {
  std::string requestId;
  std::string data;  // a further string of the host's that the game does not read
  std::string senderId;
  std::string message;
};

// The result of the game-request callbacks.
enum GameRequestResult { GameRequestSent = 0, GameRequestHostError = 1, GameRequestNotSent = 2 };

class SocialNetworkManager : public FacebookManager, public host::SocialNativeSink {
 public:
  using FetchCallback = std::function<void(bool success)>;
  using DeleteCallback = std::function<void(bool success, const std::string& requestId)>;

  // Puts one in place of the framework's manager; the host's social answers reach it.
  static SocialNetworkManager* Install();
  // The installed one, or null.
  static SocialNetworkManager* Get();

  void OnAppEvent(const std::string& name);
  // Forgets the previous list and asks the host for the pending requests; the callback (one at a
  // time: a new fetch replaces it) runs once when the host has delivered them.
  void FetchPendingGameRequests(FetchCallback callback);
  int GetPendingGameRequestsCount() const { return static_cast<int>(pending_.size()); }
  // Null when out of range.
  FacebookGameRequestDetails* GetPendingGameRequest(int index) const;
  // Drops the request from the list at once and asks the host to delete it; the host's answer
  // runs the callback once.
  void GameRequestDeletePending(FacebookGameRequestDetails* details, DeleteCallback callback);

  // --- host::SocialNativeSink ---
  void onLogin(bool /*ok*/) override {}
  void onFetchMeDetails(bool /*ok*/) override {}
  void onFetchFriendsDetails(bool /*ok*/) override {}
  void onFetchPendingGameRequest(const std::string& requestId, const std::string& message,
                                 const std::string& third, const std::string& senderId) override;
  void onFetchPendingGameRequests(bool ok) override;
  void onDeletePendingGameRequest(bool ok, const std::string& requestId) override;
  void onGameRequestResult(int /*hostCode*/, const std::string& /*recipientIds*/) override {}
  // The network's own share dialog answers the game manager's share.
  void onShareResult(bool ok, const std::string& message) override;

 private:
  std::vector<std::unique_ptr<FacebookGameRequestDetails>> pending_;
  FetchCallback fetchCallback_;
  std::vector<std::pair<std::string, DeleteCallback>> deletes_;
};
