#include "host/DesktopSocial.h"

#include <algorithm>

#include "engine/Clock.h"
#include "host/CallLog.h"
#include "host/Host.h"
#include "host/Log.h"

namespace host {

DesktopSocial::DesktopSocial(std::optional<bool> scripted) : scripted_(scripted) {}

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
    postToSocialSink([](SocialNativeSink& sink) { sink.onLogin(false); });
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

void DesktopSocial::postRequestResult(std::string_view what) {
  trace("social " + std::string(what));
  bool sent = loggedIn_;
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
  postRequestResult("gameRequestActionSend");
  return true;
}

bool DesktopSocial::gameRequestActionSend(std::string_view message, std::string_view title,
                                          std::string_view objectId, std::string_view recipientId) {
  desktopCalls().record(
      "Social", "gameRequestActionSend",
      {std::string(message), std::string(title), std::string(objectId), std::string(recipientId)});
  postRequestResult("gameRequestActionSend to one");
  return true;
}

bool DesktopSocial::gameRequestActionAskFor(std::string_view message, std::string_view title,
                                            std::string_view objectId, bool flag) {
  desktopCalls().record("Social", "gameRequestActionAskFor",
                        {std::string(message), std::string(title), std::string(objectId), flag});
  postRequestResult("gameRequestActionAskFor");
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
