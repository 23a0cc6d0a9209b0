/*
 * Plays a small social network whose friends are a fixed list of local ids. Answers reach the game
 * as tasks posted to the social sink. In scripted mode a log-in waits for answerLogin, and a first
 * fetch of requests waits for answerPendingRequests unless the friends are switched on; otherwise
 * both are answered at once from files in the data folder. requests_ and friendTimes_ stay unset
 * until first needed, and the code that adds to them loads them first. The friends write on their
 * own when the game fetches requests, and send gifts back when the player sends or asks for one.
 */
#include "host/DesktopSocial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Clock.h"
#include "engine/TabRecords.h"
#include "host/CallLog.h"
#include "host/Host.h"
#include "host/LocalFiles.h"
#include "host/Log.h"
#include "host/StandInPanels.h"

namespace host {

namespace {

constexpr const char* kLoginFile = "social_login";
constexpr const char* kRequestsFile = "social_requests.tsv";
// This text and the next are also compared with the outgoing message in postRequestResult, so a
// message worded differently brings no gifts back.
constexpr const char* kGiftMessage = "Take this surprise Gift!";
constexpr const char* kAskForGiftMessage = "Please send me a Gift!";
constexpr const char* kInviteMessage = "Invest in my stocks in Gushmore!";
constexpr const char* kInvestMessage = "I'm investing in your stocks in Gushmore!";
constexpr const char* kFriendsFile = "social_friends.tsv";
// A friend sends each kind of request at most once in this many seconds of the game's clock.
constexpr double kFriendDay = 86400;
// The friends' first requests of their own come this long after the log-in.
constexpr double kFirstWriteDelay = 120;

// The kind is the key under which a friend's last time is kept on disk, so renaming one makes
// every friend due again. "gift" is a further kind, used by friendsSendGiftsBack.
struct FriendWrite {
  const char* kind;
  const char* message;
};
// clang-format off
constexpr FriendWrite kFriendWrites[] = {
    {"ask", kAskForGiftMessage},
    {"invite", kInviteMessage},
    {"invest", kInvestMessage},
};
// clang-format on

bool friendsActiveInScripts = false;

// Splits the comma-separated list: "a,b" gives "a", then "b" once no comma is left. An empty list
// gives no ids, and a trailing comma adds no empty one.
std::vector<std::string> LocalFriends() {
  std::vector<std::string> ids;
  std::string_view friends = DesktopSocial::kLocalFriendIds;
  while (!friends.empty()) {
    const size_t comma = friends.find(',');
    ids.emplace_back(friends.substr(0, comma));
    friends = comma == std::string_view::npos ? std::string_view() : friends.substr(comma + 1);
  }
  return ids;
}

}  // namespace

DesktopSocial::DesktopSocial(std::optional<bool> scriptedMode, std::string dataDir)
    : scripted_(scriptedMode), dataDir_(std::move(dataDir)) {
  // The player stays logged in to the local network across launches, as on a phone.
  if (!scripted() && localFileExists(loginPath())) {
    // A scripted run skips this and starts logged out, whatever an earlier launch left. The log-in
    // time is that of this launch, so the friends' first delay starts over each time.
    loggedIn_ = true;
    loginTime_ = engine::Clock::shared().now();
  }
}

void DesktopSocial::setFriendsActiveInScripts(bool on) { friendsActiveInScripts = on; }

// The switch is one for the whole process, not one per object, and matters only in scripted mode.
bool DesktopSocial::friendsActive() const { return !scripted() || friendsActiveInScripts; }

std::string DesktopSocial::friendTimesPath() const {
  return dataDir_.empty() ? "" : dataDir_ + "/" + kFriendsFile;
}

// The list is created before the file is read, so the file is read once even if it holds nothing
// usable.
void DesktopSocial::loadFriendTimes() {
  if (friendTimes_) return;
  friendTimes_.emplace();
  engine::forEachTabRecord(readLocalFile(friendTimesPath()),
                           [this](int, const std::vector<std::string>& fields) {
                             if (fields.size() < 3) return true;
                             char* after = nullptr;
                             // strtod leaves after at the start when the field holds no number; it
                             // also accepts "inf" and "nan", which the finite check turns away.
                             const double time = std::strtod(fields[2].c_str(), &after);
                             // A damaged line is dropped: that friend may write again.
                             if (after == fields[2].c_str() || !std::isfinite(time)) return true;
                             friendTimes_->push_back({fields[0], fields[1], time});
                             return true;
                           });
}

// Does nothing before loadFriendTimes has run, so an unread file is not replaced by an empty one.
void DesktopSocial::saveFriendTimes() const {
  const std::string path = friendTimesPath();
  if (path.empty() || !friendTimes_) return;
  std::vector<std::vector<std::string>> records;
  char time[64];
  for (const FriendTime& t : *friendTimes_) {
    std::snprintf(time, sizeof time, "%f", t.time);
    records.push_back({t.friendId, t.kind, time});
  }
  if (!writeLocalFile(path, "the local friends' last requests of their own: friend id, kind, time", records))
    trace("social: cannot keep the local friends' times");
}

// Answers whether this friend may send this kind now and, if so, takes the turn at once, so a
// caller must send on true. With a last time of 1000, a call at 50000 gives false; one at 87400 is
// a full 86400 later, gives true and becomes the new last time. A pair not seen before is due
// immediately.
bool DesktopSocial::friendDue(const std::string& friendId, const std::string& kind, double now) {
  loadFriendTimes();
  for (FriendTime& t : *friendTimes_) {
    if (t.friendId != friendId || t.kind != kind) continue;
    // A clock set back counts as a new day rather than a long wait.
    if (now >= t.time && now - t.time < kFriendDay) return false;
    t.time = now;
    return true;
  }
  friendTimes_->push_back({friendId, kind, now});
  return true;
}

// requests_ must be set already. The running number keeps ids apart, also from those read back
// from the file.
void DesktopSocial::addLocalRequest(const char* message, const std::string& friendId) {
  requests_->push_back({"local-" + std::to_string(nextLocalRequest_++), message, friendId, ""});
}

// With a log-in at 1000 nothing is written before 1120. The first pass after that adds one request
// per friend for each kind, all of one kind before the next; later passes add only what friendDue
// allows.
void DesktopSocial::friendsWrite() {
  const double now = engine::Clock::shared().now();
  if (!loggedIn_ || !friendsActive() || now < loginTime_ + kFirstWriteDelay) return;
  loadLocalRequests();
  bool wrote = false;
  for (const FriendWrite& w : kFriendWrites) {
    for (const std::string& id : LocalFriends()) {
      if (!friendDue(id, w.kind, now)) continue;
      addLocalRequest(w.message, id);
      wrote = true;
    }
  }
  if (!wrote) return;
  saveFriendTimes();
  saveLocalRequests();
}

std::string DesktopSocial::loginPath() const { return dataDir_.empty() ? "" : dataDir_ + "/" + kLoginFile; }

std::string DesktopSocial::requestsPath() const {
  return dataDir_.empty() ? "" : dataDir_ + "/" + kRequestsFile;
}

// Leaves a list alone that is already there, including one supplied by answerPendingRequests.
void DesktopSocial::loadLocalRequests() {
  if (requests_) return;
  requests_.emplace();
  const std::string text = readLocalFile(requestsPath());
  std::string error;
  if (!parsePendingRequests(text, *requests_, error)) {
    trace("social: the local requests file is damaged; starting without requests");
    // The parser has already added the lines before the damaged one, so they are dropped here as
    // well.
    requests_->clear();
  }
  for (const PendingRequest& r : *requests_) {
    // Moves the counter past every id in use: "local-7" makes the next number at least 8. The 6 is
    // the length of the prefix.
    if (r.requestId.rfind("local-", 0) == 0)
      nextLocalRequest_ = std::max(nextLocalRequest_, std::atoi(r.requestId.c_str() + 6) + 1);
  }
}

// Three fields go to disk, so a request's optional fourth field is empty after the next load.
void DesktopSocial::saveLocalRequests() const {
  const std::string path = requestsPath();
  if (path.empty() || !requests_) return;
  std::vector<std::vector<std::string>> records;
  for (const PendingRequest& r : *requests_) records.push_back({r.requestId, r.message, r.senderId});
  if (!writeLocalFile(path, "the desktop's local social network: request id, message, sender id", records))
    trace("social: cannot keep the local requests");
}

// Each friend returns at most one gift a day, so a second gift or ask on the same day adds
// nothing. The gifts are only stored here; the game sees them at its next fetch.
void DesktopSocial::friendsSendGiftsBack() {
  loadLocalRequests();
  const double now = engine::Clock::shared().now();
  bool sent = false;
  for (const std::string& id : LocalFriends()) {
    if (!friendDue(id, "gift", now)) continue;
    addLocalRequest(kGiftMessage, id);
    sent = true;
  }
  if (!sent) return;
  saveFriendTimes();
  saveLocalRequests();
}

// An explicit setting wins. Without one the clock is asked on each call, so the mode follows it if
// it becomes fixed later.
bool DesktopSocial::scripted() const { return scripted_ ? *scripted_ : engine::Clock::shared().isFixed(); }

bool DesktopSocial::init() {
  desktopCalls().record("Social", "init");
  trace("social init (offline)");
  return true;
}

bool DesktopSocial::logIn() {
  desktopCalls().record("Social", "logIn");
  trace("social logIn");
  if (scripted()) {
    // No report yet: the sink hears the outcome when answerLogin is called.
    loginWaiting_ = true;
  } else {
    loggedIn_ = true;
    loginTime_ = engine::Clock::shared().now();
    // The file's existence is the mark; the constructor does not read the text.
    if (!loginPath().empty()) std::ofstream(loginPath()) << "logged in to the local network\n";
    postToSocialSink([](SocialNativeSink& sink) { sink.onLogin(true); });
  }
  return true;
}

// A refusal leaves loggedIn_ as it was. No log-in file is written here, so an answered log-in does
// not carry over to the next launch.
void DesktopSocial::answerLogin(bool ok) {
  loginWaiting_ = false;
  if (ok) {
    loggedIn_ = true;
    loginTime_ = engine::Clock::shared().now();
  }
  postToSocialSink([ok](SocialNativeSink& sink) { sink.onLogin(ok); });
}

bool DesktopSocial::logOut() {
  desktopCalls().record("Social", "logOut");
  trace("social logOut");
  loggedIn_ = false;
  loginWaiting_ = false;
  // Without this the next launch would log in again. A scripted run leaves the file alone, so it
  // does not end the log-in of ordinary play.
  if (!scripted() && !loginPath().empty()) std::remove(loginPath().c_str());
  return true;
}

bool DesktopSocial::fetchMeDetails(std::string_view fields) {
  desktopCalls().record("Social", "fetchMeDetails", {std::string(fields)});
  // Taken now and copied into the task, so a log-out before the queue runs does not change this
  // answer.
  bool ok = loggedIn_;
  postToSocialSink([ok](SocialNativeSink& sink) { sink.onFetchMeDetails(ok); });
  return true;
}

std::optional<std::string> DesktopSocial::getMeDetails() {
  desktopCalls().record("Social", "getMeDetails");
  if (!loggedIn_) return std::string();
  return std::string("id=") + kLocalUserId +
         ",name=Local Player,first_name=Local,last_name=Player,gender=male";
}

bool DesktopSocial::fetchFriendsDetails(std::string_view fields) {
  desktopCalls().record("Social", "fetchFriendsDetails", {std::string(fields)});
  bool ok = loggedIn_;
  postToSocialSink([ok](SocialNativeSink& sink) { sink.onFetchFriendsDetails(ok); });
  return true;
}

bool DesktopSocial::fetchPendingGameRequests() {
  desktopCalls().record("Social", "fetchPendingGameRequests");
  trace("social fetchPendingGameRequests");
  // Runs first so that requests the friends write now are part of this same answer.
  friendsWrite();
  // The order of the cases matters: a list already held is answered at once in either mode, then a
  // script without active friends waits, and only then does the log-in decide between the file and
  // a failure.
  if (requests_) {
    postPending();
  } else if (!friendsActive()) {
    fetchWaiting_ = true;
  } else if (loggedIn_) {
    loadLocalRequests();
    postPending();
  } else {
    postToSocialSink([](SocialNativeSink& sink) { sink.onFetchPendingGameRequests(false); });
  }
  return true;
}

// Replaces the whole list, and later fetches are answered from it without waiting.
void DesktopSocial::answerPendingRequests(std::vector<PendingRequest> requests) {
  requests_ = std::move(requests);
  postPending();
}

// requests_ must be set. The copy fixes the answer at this moment, so deleting a request before
// the queue runs does not disturb the loop. The closing true comes after the last request and
// tells the game the list is complete.
void DesktopSocial::postPending() {
  fetchWaiting_ = false;
  std::vector<PendingRequest> copy = *requests_;
  postToSocialSink([copy](SocialNativeSink& sink) {
    for (const PendingRequest& r : copy)
      sink.onFetchPendingGameRequest(r.requestId, r.message, r.third, r.senderId);
    sink.onFetchPendingGameRequests(true);
  });
}

bool DesktopSocial::deletePendingGameRequest(std::string_view requestId) {
  desktopCalls().record("Social", "deletePendingGameRequest", {std::string(requestId)});
  trace("social deletePendingGameRequest");
  // Stays false for an unknown id, and also when no list has been loaded yet, as the file is not
  // read here.
  bool ok = false;
  if (requests_) {
    auto it = std::find_if(requests_->begin(), requests_->end(),
                           [&](const PendingRequest& r) { return r.requestId == requestId; });
    if (it != requests_->end()) {
      requests_->erase(it);
      ok = true;
      // With the friends inactive the list came from a script, and saving it would overwrite the
      // player's own file.
      if (friendsActive()) saveLocalRequests();
    }
  }
  postToSocialSink(
      [ok, id = std::string(requestId)](SocialNativeSink& sink) { sink.onDeletePendingGameRequest(ok, id); });
  return true;
}

bool DesktopSocial::appEvent(std::string_view name) {
  desktopCalls().record("Social", "appEvent", {std::string(name)});
  trace("social appEvent \"" + safeText(name) + "\"");
  return true;
}

// Shared end of the request calls. When logged out it reports a failure with no recipients and the
// friends do nothing. gameRequest passes no message, so it cannot bring gifts back.
void DesktopSocial::postRequestResult(std::string_view what, std::string_view message) {
  trace("social " + std::string(what));
  bool sent = loggedIn_;
  if (sent && friendsActive() && (message == kGiftMessage || message == kAskForGiftMessage))
    friendsSendGiftsBack();
  postToSocialSink([sent](SocialNativeSink& sink) {
    if (sent) {
      sink.onGameRequestResult(kGameRequestSent, kLocalFriendIds);
    } else {
      sink.onGameRequestResult(kGameRequestFailed, "");
    }
  });
}

bool DesktopSocial::gameRequest(std::string_view message, std::string_view title, std::string_view data,
                                bool flag) {
  desktopCalls().record("Social", "gameRequest",
                        {std::string(message), std::string(title), std::string(data), flag});
  postRequestResult("gameRequest");
  return true;
}

bool DesktopSocial::gameRequestActionSend(std::string_view message, std::string_view title,
                                          std::string_view objectId, bool flag) {
  desktopCalls().record("Social", "gameRequestActionSend",
                        {std::string(message), std::string(title), std::string(objectId), flag});
  postRequestResult("gameRequestActionSend", message);
  return true;
}

bool DesktopSocial::gameRequestActionSend(std::string_view message, std::string_view title,
                                          std::string_view objectId, std::string_view recipientId) {
  desktopCalls().record(
      "Social", "gameRequestActionSend",
      {std::string(message), std::string(title), std::string(objectId), std::string(recipientId)});
  postRequestResult("gameRequestActionSend to one", message);
  return true;
}

bool DesktopSocial::gameRequestActionAskFor(std::string_view message, std::string_view title,
                                            std::string_view objectId, bool flag) {
  desktopCalls().record("Social", "gameRequestActionAskFor",
                        {std::string(message), std::string(title), std::string(objectId), flag});
  // The result is posted in either case, but the notice below is shown only when logged in, and
  // its wording depends on whether the friends will answer.
  postRequestResult("gameRequestActionAskFor", message);
  // The ask goes out with no screen of the network's own: the player hears that it went.
  if (loggedIn_)
    StandInPanels::shared().showNotice(friendsActive() ? StandInPanels::Notice::FriendsAsked
                                                       : StandInPanels::Notice::QuietFriendsAsked);
  return true;
}

// Adds to out line by line and stops at the first bad one with its number in error, so on failure
// out still holds the earlier lines and the caller must discard them. A line needs three or four
// fields; one of 4096 bytes passes and one of 4097 fails.
bool parsePendingRequests(std::string_view text, std::vector<PendingRequest>& out, std::string& error) {
  constexpr size_t kMaxField = 4096;
  return engine::forEachTabRecord(text, [&](int lineNumber, const std::vector<std::string>& fields) {
    const bool tooLong =
        std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return f.size() > kMaxField; });
    if (fields.size() < 3 || fields.size() > 4 || tooLong) {
      error = "line " + std::to_string(lineNumber) + ": want request id, message, sender id (tab-separated)";
      return false;
    }
    out.push_back({fields[0], fields[1], fields[2], fields.size() == 4 ? fields[3] : std::string()});
    return true;
  });
}

}  // namespace host
