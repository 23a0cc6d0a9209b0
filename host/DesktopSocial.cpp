#include "host/DesktopSocial.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Clock.h"
#include "host/CallLog.h"
#include "host/Host.h"
#include "host/Log.h"

namespace host {

namespace {

constexpr const char* kLoginFile = "social_login";
constexpr const char* kRequestsFile = "social_requests.tsv";
constexpr const char* kGiftMessage = "Take this surprise Gift!";
constexpr const char* kAskForGiftMessage = "Please send me a Gift!";
constexpr size_t kMaxLocalFile = 1 << 20;

bool FileExists(const std::string& path) { return !path.empty() && std::ifstream(path).good(); }

}  // namespace

DesktopSocial::DesktopSocial(std::optional<bool> scriptedMode, std::string dataDir)
    : scripted_(scriptedMode), dataDir_(std::move(dataDir)) {
  // The player stays logged in to the local network across launches, as on a phone.
  if (!scripted() && FileExists(loginPath())) loggedIn_ = true;
}

std::string DesktopSocial::loginPath() const { return dataDir_.empty() ? "" : dataDir_ + "/" + kLoginFile; }

std::string DesktopSocial::requestsPath() const {
  return dataDir_.empty() ? "" : dataDir_ + "/" + kRequestsFile;
}

void DesktopSocial::loadLocalRequests() {
  if (requests_) return;
  requests_.emplace();
  const std::string path = requestsPath();
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxLocalFile, '\0');
  in.read(text.data(), static_cast<std::streamsize>(kMaxLocalFile));
  text.resize(static_cast<size_t>(in.gcount()));
  std::string error;
  if (!parsePendingRequests(text, *requests_, error)) {
    trace("social: the local requests file is damaged; starting without requests");
    requests_->clear();
  }
  for (const PendingRequest& r : *requests_) {
    if (r.requestId.rfind("local-", 0) == 0)
      nextLocalRequest_ = std::max(nextLocalRequest_, std::atoi(r.requestId.c_str() + 6) + 1);
  }
}

void DesktopSocial::saveLocalRequests() const {
  const std::string path = requestsPath();
  if (path.empty() || !requests_) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "# the desktop's local social network: request id, message, sender id\n";
  for (const PendingRequest& r : *requests_)
    out << r.requestId << '\t' << r.message << '\t' << r.senderId << '\n';
  if (!out) trace("social: cannot keep the local requests");
}

void DesktopSocial::friendsSendGiftsBack() {
  loadLocalRequests();
  std::string_view friends = kLocalFriendIds;
  while (!friends.empty()) {
    const size_t comma = friends.find(',');
    requests_->push_back({"local-" + std::to_string(nextLocalRequest_++), kGiftMessage,
                          std::string(friends.substr(0, comma)), ""});
    friends = comma == std::string_view::npos ? std::string_view() : friends.substr(comma + 1);
  }
  saveLocalRequests();
}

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
    loginWaiting_ = true;
  } else {
    loggedIn_ = true;
    if (!loginPath().empty()) std::ofstream(loginPath()) << "logged in to the local network\n";
    postToSocialSink([](SocialNativeSink& sink) { sink.onLogin(true); });
  }
  return true;
}

void DesktopSocial::answerLogin(bool ok) {
  loginWaiting_ = false;
  if (ok) loggedIn_ = true;
  postToSocialSink([ok](SocialNativeSink& sink) { sink.onLogin(ok); });
}

bool DesktopSocial::logOut() {
  desktopCalls().record("Social", "logOut");
  trace("social logOut");
  loggedIn_ = false;
  loginWaiting_ = false;
  if (!scripted() && !loginPath().empty()) std::remove(loginPath().c_str());
  return true;
}

bool DesktopSocial::fetchMeDetails(std::string_view fields) {
  desktopCalls().record("Social", "fetchMeDetails", {std::string(fields)});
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
  if (requests_) {
    postPending();
  } else if (scripted()) {
    fetchWaiting_ = true;
  } else if (loggedIn_) {
    loadLocalRequests();
    postPending();
  } else {
    postToSocialSink([](SocialNativeSink& sink) { sink.onFetchPendingGameRequests(false); });
  }
  return true;
}

void DesktopSocial::answerPendingRequests(std::vector<PendingRequest> requests) {
  requests_ = std::move(requests);
  postPending();
}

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
  bool ok = false;
  if (requests_) {
    auto it = std::find_if(requests_->begin(), requests_->end(),
                           [&](const PendingRequest& r) { return r.requestId == requestId; });
    if (it != requests_->end()) {
      requests_->erase(it);
      ok = true;
      if (!scripted()) saveLocalRequests();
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

void DesktopSocial::postRequestResult(std::string_view what, std::string_view message) {
  trace("social " + std::string(what));
  bool sent = loggedIn_;
  if (sent && !scripted() && (message == kGiftMessage || message == kAskForGiftMessage))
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
  postRequestResult("gameRequestActionAskFor", message);
  return true;
}

bool parsePendingRequests(std::string_view text, std::vector<PendingRequest>& out, std::string& error) {
  constexpr size_t kMaxField = 4096;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
      size_t tab = line.find('\t', start);
      fields.emplace_back(
          line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    bool tooLong =
        std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return f.size() > kMaxField; });
    if (fields.size() < 3 || fields.size() > 4 || tooLong) {
      error = "line " + std::to_string(lineNumber) + ": want request id, message, sender id (tab-separated)";
      return false;
    }
    out.push_back({fields[0], fields[1], fields[2], fields.size() == 4 ? fields[3] : std::string()});
  }
  return true;
}

}  // namespace host
