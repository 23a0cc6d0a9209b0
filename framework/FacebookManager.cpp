/*
 * Passes the game's social calls to the host and brings the host's answers back to the game's
 * callbacks. Init registers a sink with the host; the sink forwards an answer to the manager that
 * is current at that moment. A details answer carries just success or failure, so the manager then
 * reads the texts from the host and parses them into records. Pending requests instead arrive
 * singly through the sink, followed by a closing answer that fires the callback. Picture addresses
 * and paths are built locally, from ids that pass one shared check.
 */
#include "framework/FacebookManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/Files.h"
#include "framework/GameManagerBase.h"
#include "host/Host.h"

// Game-request callbacks receive this very vector by reference, so a callback that needs the ids
// after the next result has to copy them.
std::vector<std::string> g_GameRequestResultUsersList;

namespace {

// Points to the current manager without owning it. The constructor sets it and the destructor
// clears it, so it may name a manager that Owned() does not hold.
FacebookManager* g_instance = nullptr;

std::unique_ptr<FacebookManager>& Owned() {
  static std::unique_ptr<FacebookManager> owned;
  return owned;
}

host::Social& Host() { return host::Host::instance().social(); }

// The host's answers, handed to whichever manager is the singleton when they arrive.
class Sink : public host::SocialNativeSink {
 public:
  void onLogin(bool ok) override { FacebookManager::Instance()->NativeOnLogin(ok); }
  void onFetchMeDetails(bool ok) override { FacebookManager::Instance()->NativeOnFetchMeDetails(ok); }
  void onFetchFriendsDetails(bool ok) override {
    FacebookManager::Instance()->NativeOnFetchFriendsDetails(ok);
  }
  void onFetchPendingGameRequest(const std::string& requestId, const std::string& message,
                                 const std::string& third, const std::string& senderId) override {
    FacebookManager::Instance()->NativeOnFetchPendingGameRequest(requestId, message, third, senderId);
  }
  void onFetchPendingGameRequests(bool ok) override {
    FacebookManager::Instance()->NativeOnFetchPendingGameRequests(ok);
  }
  void onDeletePendingGameRequest(bool ok, const std::string& requestId) override {
    FacebookManager::Instance()->NativeOnDeletePendingGameRequest(ok, requestId);
  }
  void onGameRequestResult(int hostCode, const std::string& recipientIds) override {
    FacebookManager::Instance()->NativeOnGameRequestResult(hostCode, recipientIds);
  }
  // The network's own share dialog answers the game manager's share.
  void onShareResult(bool ok, const std::string& message) override {
    // The check keeps a late share answer from reaching for a game manager when there is none;
    // such an answer is dropped.
    if (GameManagerBase::HasInstance()) sharedGameManager()->OnNativeFacebookShareResult(ok, message);
  }
};

// Holds no state and looks the manager up on each answer, so one sink serves successive managers
// without being registered again.
Sink g_sink;

}  // namespace

// The explicit ranges do not depend on the locale, and they refuse '/', '.', '?' and '&', which
// could change the meaning of a path or an address. The limit of 64 also lets ProfilePicturePath
// use a fixed buffer.
bool IsValidSocialId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

FacebookUserDetails::FacebookUserDetails(std::string userId, std::string name, std::string firstName,
                                         std::string lastName, int gender, bool installed, int score)
    : userId(std::move(userId)),
      name(std::move(name)),
      firstName(std::move(firstName)),
      lastName(std::move(lastName)),
      gender(gender),
      installed(installed),
      score(score) {}

std::string ProfilePicturePath(std::string_view userId) {
  if (!IsValidSocialId(userId)) return std::string();
  char name[96];
  // A string_view need not end in a zero byte, so the length is passed along with the pointer. The
  // longest valid id needs 19 + 64 + 4 characters and the closing zero, 88 bytes of the 96.
  std::snprintf(name, sizeof name, "fb_profile_picture_%.*s.jpg", static_cast<int>(userId.size()),
                userId.data());
  return engine::Files::shared().writablePathFor(name);
}

std::string FacebookUserDetails::GetPictureURL(int size) const {
  return FacebookManager::Instance()->GetPictureURL(userId, size);
}

FacebookGameRequestDetails::FacebookGameRequestDetails(std::string requestId, std::string data,
                                                       std::string senderId, std::string message)
    : requestId(std::move(requestId)),
      data(std::move(data)),
      senderId(std::move(senderId)),
      message(std::move(message)) {}

// The constructor sets g_instance, so storing the new object is enough to make the return value
// non-null. If a manager constructed elsewhere took the place and has since died, g_instance is
// null although Owned() may still hold an older one; that one is then replaced.
FacebookManager* FacebookManager::Instance() {
  if (!g_instance) Owned() = std::make_unique<FacebookManager>();
  return g_instance;
}

void FacebookManager::DestroyInstance() { Owned().reset(); }

FacebookManager::FacebookManager() { g_instance = this; }

FacebookManager::~FacebookManager() {
  // When Instance replaces an older owned manager, the new one is already registered by the time
  // the old one is destroyed. Without this test the old one would wipe out the new one's pointer.
  if (g_instance == this) g_instance = nullptr;
}

void FacebookManager::Init() {
  // Registered before the host's init, so that an answer given during init already has a receiver.
  host::Host::instance().setSocialSink(&g_sink);
  Host().init();
}

bool FacebookManager::IsLoggedIn() { return Host().isLoggedIn().value_or(false); }

void FacebookManager::LogIn(BoolCallback done) {
  // Stored before the host is called, as in the other operations that wait: an answer given from
  // inside the call would otherwise find the old callback or none.
  loginResult_ = std::move(done);
  Host().logIn();
}

// Does not wait for an answer from the host: done runs inside this call, after the local records
// are gone, so pointers to own or friends' details obtained earlier are invalid by then.
void FacebookManager::LogOut(const std::function<void()>& done) {
  Host().logOut();
  me_.reset();
  friends_.clear();
  scores_.clear();
  if (done) done();
}

std::string FacebookManager::GetMeUserId() { return Host().getMeUserId().value_or(std::string()); }

std::string FacebookManager::GetPictureURL(const std::string& userId, int size) const {
  // The id becomes a path segment of the address: only a checked one is used, so no id can aim
  // the request elsewhere or add to its query.
  if (!IsValidSocialId(userId)) return std::string();
  // A size below 1 becomes 128, so id "42" with size 0 ends in "42/picture?width=128&height=128".
  const std::string n = std::to_string(size >= 1 ? size : 128);
  return graphBaseURL_ + userId + "/picture?width=" + n + "&height=" + n;
}

// With no user id from the host the id is "", which fails the check, so the address is "" too.
std::string FacebookManager::GetMePictureURL(int size) { return GetPictureURL(GetMeUserId(), size); }

void FacebookManager::FetchPendingGameRequests(BoolCallback done) {
  // Emptied before asking, because the host's single requests are appended as they arrive and
  // would otherwise follow the old ones. Record pointers handed out earlier become invalid here.
  pending_.clear();
  pendingRequestsResult_ = std::move(done);
  fetchingPending_ = true;
  Host().fetchPendingGameRequests();
}

FacebookGameRequestDetails* FacebookManager::GetPendingGameRequest(int index) const {
  // The range test comes before the cast, since a negative index would turn into a huge size_t.
  return index >= 0 && index < GetPendingGameRequestsCount() ? pending_[static_cast<size_t>(index)].get()
                                                             : nullptr;
}

// The record must still be alive, as its id is read even if it is not in the list. A null request
// does nothing, and done is then not called.
void FacebookManager::GameRequestDeletePending(FacebookGameRequestDetails* request, DeleteCallback done) {
  if (!request) return;
  // Copied because the erase below destroys the record that holds the id.
  const std::string requestId = request->requestId;
  std::erase_if(pending_, [request](const auto& held) { return held.get() == request; });
  GameRequestDeletePending(requestId, std::move(done));
}

// Leaves the local list as it is; a caller who wants the record gone at once uses the overload
// taking the record.
void FacebookManager::GameRequestDeletePending(const std::string& requestId, DeleteCallback done) {
  deleteResult_ = std::move(done);
  Host().deletePendingGameRequest(requestId);
}

void FacebookManager::GameRequest(const std::string& message, const std::string& title,
                                  const std::string& data, bool flag, GameRequestCallback done) {
  gameRequestResult_ = std::move(done);
  requestToResult_ = nullptr;
  Host().gameRequest(message, title, data, flag);
}

void FacebookManager::GameRequestActionSend(const std::string& message, const std::string& title,
                                            const std::string& objectId, bool flag,
                                            GameRequestCallback done) {
  gameRequestResult_ = std::move(done);
  Host().gameRequestActionSend(message, title, objectId, flag);
}

// Pass recipientId as a std::string. A string literal would convert to bool in preference and pick
// the overload with the flag.
void FacebookManager::GameRequestActionSend(const std::string& message, const std::string& title,
                                            const std::string& objectId, const std::string& recipientId,
                                            GameRequestCallback done) {
  gameRequestResult_ = std::move(done);
  Host().gameRequestActionSend(message, title, objectId, std::string_view(recipientId));
}

void FacebookManager::GameRequestActionAskFor(const std::string& message, const std::string& title,
                                              const std::string& objectId, bool flag,
                                              GameRequestCallback done) {
  gameRequestResult_ = std::move(done);
  Host().gameRequestActionAskFor(message, title, objectId, flag);
}

void FacebookManager::OnAppEvent(const std::string& name) { Host().appEvent(name); }

// Once own details are held the host is not asked again, and done runs before this call returns.
// LogOut drops the details, so the next fetch goes to the host.
void FacebookManager::FetchMeDetails(BoolCallback done) {
  if (me_) {
    if (done) done(true);
    return;
  }
  fetchingMe_ = true;
  meDetailsResult_ = std::move(done);
  Host().fetchMeDetails(kMeDetailsFields);
}

void FacebookManager::FetchFriendsDetails(BoolCallback done) {
  friends_.clear();
  friendsDetailsResult_ = std::move(done);
  fetchingFriends_ = true;
  Host().fetchFriendsDetails(kFriendsDetailsFields);
}

const FacebookUserDetails* FacebookManager::GetFriendDetails(int index) const {
  return index >= 0 && index < GetFriendsCount() ? friends_[static_cast<size_t>(index)].get() : nullptr;
}

// Splits at commas, then at the first '=' of a piece: "id=42,gender=male,installed=true" gives
// userId "42", gender 1 and installed true. A piece without '=' and an unknown key are skipped,
// and "name=a=b" keeps "a=b". Fields not named in the text keep their defaults, such as gender 0
// and score -1.
FacebookUserDetails FacebookManager::ParseDetails(std::string_view text, bool own) {
  FacebookUserDetails details("", "", "", "", 0, false, -1);
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const size_t equals = item.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view key = item.substr(0, equals);
      const std::string_view value = item.substr(equals + 1);
      if (key == "id") details.userId = value;
      if (key == "name") details.name = value;
      if (key == "first_name") details.firstName = value;
      if (key == "last_name") details.lastName = value;
      if (key == "gender" && value == "male") details.gender = 1;
      if (key == "gender" && value == "female") details.gender = 2;
      if (key == "installed") details.installed = value == "true";
    }
    if (comma == std::string_view::npos) break;
    // Drops the piece and its comma: "id=42,name=A" has the comma at 5, so 6 characters go and
    // "name=A" is left.
    text.remove_prefix(comma + 1);
  }
  // The field list for the own details does not ask for "installed", so the value is set here.
  if (own) details.installed = true;
  return details;
}

void FacebookManager::NativeOnLogin(bool ok) { FireOnce(loginResult_, ok); }

// A success with an empty text leaves me_ unchanged and still reports true, so a callback should
// check GetMeDetails for null.
void FacebookManager::NativeOnFetchMeDetails(bool ok) {
  if (ok) {
    const std::string text = Host().getMeDetails().value_or(std::string());
    if (!text.empty()) me_ = std::make_unique<FacebookUserDetails>(ParseDetails(text, true));
  }
  FireOnce(meDetailsResult_, ok);
  fetchingMe_ = false;
}

void FacebookManager::NativeOnFetchFriendsDetails(bool ok) {
  if (ok) {
    const int n = Host().getFetchedFriendsCount().value_or(0);
    for (int i = 0; i < n; ++i) {
      const std::string text = Host().getFetchedFriendDetails(i).value_or(std::string());
      // A friend with an empty text is skipped, so positions can differ from the host's: if the
      // second of three is empty, the third is stored at index 1.
      if (!text.empty()) friends_.push_back(std::make_unique<FacebookUserDetails>(ParseDetails(text, false)));
    }
  }
  FireOnce(friendsDetailsResult_, ok);
  fetchingFriends_ = false;
}

void FacebookManager::NativeOnFetchPendingGameRequest(const std::string& requestId,
                                                      const std::string& message, const std::string& third,
                                                      const std::string& senderId) {
  // The record's constructor takes the data second and the message last, unlike the host's order;
  // third becomes the data.
  pending_.push_back(std::make_unique<FacebookGameRequestDetails>(requestId, third, senderId, message));
}

void FacebookManager::NativeOnFetchPendingGameRequests(bool ok) {
  FireOnce(pendingRequestsResult_, ok);
  fetchingPending_ = false;
}

// The slot is not tied to an id: a second deletion started before the first is answered replaces
// the first callback. The callback is therefore told which id the answer is for.
void FacebookManager::NativeOnDeletePendingGameRequest(bool ok, const std::string& requestId) {
  FireOnce(deleteResult_, ok, requestId);
}

void FacebookManager::NativeOnGameRequestResult(int hostCode, const std::string& recipientIds) {
  // Cleared before the code is looked at, so the failed and not-sent results hand over an empty
  // list. An unknown code also clears it but fires no callback.
  g_GameRequestResultUsersList.clear();
  switch (hostCode) {
    case host::kGameRequestFailed:
      OnGameRequestCompletionResult(GameRequestFailed, g_GameRequestResultUsersList);
      break;
    case host::kGameRequestNotSent:
      OnGameRequestCompletionResult(GameRequestNotSent, g_GameRequestResultUsersList);
      break;
    case host::kGameRequestSent: {
      // Every piece counts, empty ones too; the consumers check the ids they keep.
      std::string_view rest = recipientIds;
      // Tests the whole text, which does not change, so the break after the last piece ends the
      // loop. "12,34," gives "12", "34" and "", while an empty text gives no piece at all.
      while (!recipientIds.empty()) {
        const size_t comma = rest.find(',');
        g_GameRequestResultUsersList.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      OnGameRequestCompletionResult(GameRequestSent, g_GameRequestResultUsersList);
      break;
    }
    default:
      break;
  }
}

void FacebookManager::OnGameRequestCompletionResult(int result, std::vector<std::string>& recipientIds) {
  // Copies: a callback may replace its own slot by sending the next request.
  if (GameRequestCallback callback = gameRequestResult_) callback(result, recipientIds);
  if (IntCallback callback = requestToResult_) callback(result);
}

void FacebookManager::OnInviteFriendsCompletionResult(int result) {
  if (inviteResult_) inviteResult_(result);
}

void FacebookManager::ClearFetchedScores() {
  if (!fetchingScores_) scores_.clear();
}

// Positions count from 1 in the order of scores_, and -1 stands for not found or still fetching.
int FacebookManager::GetMePositionOnLeaderboard() {
  if (fetchingScores_) return -1;
  const std::string me = GetMeUserId();
  for (size_t i = 0; i < scores_.size(); ++i) {
    if (scores_[i]->userId == me) return static_cast<int>(i) + 1;
  }
  return -1;
}

int FacebookManager::GetMeScore() {
  const int position = GetMePositionOnLeaderboard();
  // Turns the position back into an index: position 3 reads scores_[2]. A player without a
  // position gets -1, the same value a record uses for no score.
  return position > 0 ? scores_[static_cast<size_t>(position) - 1]->score : -1;
}
