#pragma once
// The host application's social network class (com/zelbrook/android/FacebookManager) and the
// callbacks it sends back. Actions answer false and queries nullopt when the host lacks the method.
#include <optional>
#include <string>
#include <string_view>

namespace host {

class Social {
 public:
  virtual ~Social() = default;
  virtual bool init() = 0;
  virtual std::optional<bool> isLoggedIn() = 0;
  virtual bool logIn() = 0;
  virtual bool logOut() = 0;
  virtual std::optional<std::string> getMeUserId() = 0;
  virtual bool fetchMeDetails(std::string_view fields) = 0;
  virtual std::optional<std::string> getMeDetails() = 0;
  virtual bool fetchFriendsDetails(std::string_view fields) = 0;
  virtual std::optional<int> getFetchedFriendsCount() = 0;
  virtual std::optional<std::string> getFetchedFriendDetails(int index) = 0;
  virtual bool fetchPendingGameRequests() = 0;
  virtual bool deletePendingGameRequest(std::string_view requestId) = 0;
  virtual bool appEvent(std::string_view name) = 0;
  virtual bool gameRequest(std::string_view message, std::string_view title, std::string_view data,
                           bool flag) = 0;
  virtual bool gameRequestActionSend(std::string_view message, std::string_view title,
                                     std::string_view objectId, bool flag) = 0;
  // The same request addressed to one recipient.
  virtual bool gameRequestActionSend(std::string_view message, std::string_view title,
                                     std::string_view objectId, std::string_view recipientId) = 0;
  virtual bool gameRequestActionAskFor(std::string_view message, std::string_view title,
                                       std::string_view objectId, bool flag) = 0;
};

// Host game-request result codes, as the host sends them.
enum GameRequestHostCode : int { kGameRequestFailed = -1, kGameRequestNotSent = 0, kGameRequestSent = 1 };

// One method per exported native (see NativeNames.h); always called on the main thread.
class SocialNativeSink {
 public:
  virtual ~SocialNativeSink() = default;
  virtual void onLogin(bool ok) = 0;
  virtual void onFetchMeDetails(bool ok) = 0;
  virtual void onFetchFriendsDetails(bool ok) = 0;
  virtual void onFetchPendingGameRequest(const std::string& requestId, const std::string& message,
                                         const std::string& third, const std::string& senderId) = 0;
  virtual void onFetchPendingGameRequests(bool ok) = 0;
  virtual void onDeletePendingGameRequest(bool ok, const std::string& requestId) = 0;
  virtual void onGameRequestResult(int hostCode, const std::string& recipientIds) = 0;
  virtual void onShareResult(bool ok, const std::string& message) = 0;
};

}  // namespace host
