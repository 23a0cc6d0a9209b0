#include "host/DesktopSocial.h"

#include <algorithm>

#include "engine/Clock.h"
#include "host/Host.h"
#include "host/Log.h"

namespace host {

DesktopSocial::DesktopSocial(std::optional<bool> scripted) : scripted_(scripted) {}

bool DesktopSocial::scripted() const { return scripted_ ? *scripted_ : engine::Clock::shared().isFixed(); }

bool DesktopSocial::init() {
  trace("social init (offline)");
  return true;
}

bool DesktopSocial::logIn() {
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
  trace("social logOut");
  loggedIn_ = false;
  loginWaiting_ = false;
  return true;
}

bool DesktopSocial::fetchMeDetails(std::string_view) {
  bool ok = loggedIn_;
  postToSocialSink([ok](SocialNativeSink& sink) { sink.onFetchMeDetails(ok); });
  return true;
}

std::optional<std::string> DesktopSocial::getMeDetails() {
  if (!loggedIn_) return std::string();
  return std::string("id=") + kLocalUserId +
         ",name=Local Player,first_name=Local,last_name=Player,gender=male";
}

bool DesktopSocial::fetchFriendsDetails(std::string_view) {
  bool ok = loggedIn_;
  postToSocialSink([ok](SocialNativeSink& sink) { sink.onFetchFriendsDetails(ok); });
  return true;
}

bool DesktopSocial::fetchPendingGameRequests() {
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
  trace("social deletePendingGameRequest " + safeText(requestId));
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

bool DesktopSocial::gameRequest(std::string_view, std::string_view, std::string_view, bool) {
  postRequestResult("gameRequest");
  return true;
}

bool DesktopSocial::gameRequestActionSend(std::string_view, std::string_view, std::string_view, bool) {
  postRequestResult("gameRequestActionSend");
  return true;
}

bool DesktopSocial::gameRequestActionSend(std::string_view, std::string_view, std::string_view,
                                          std::string_view) {
  postRequestResult("gameRequestActionSend to one");
  return true;
}

bool DesktopSocial::gameRequestActionAskFor(std::string_view, std::string_view, std::string_view, bool) {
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
