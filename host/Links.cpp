#include "host/Links.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "host/CallLog.h"
#include "host/Delay.h"
#include "host/Log.h"
#include "host/StandInPanels.h"

extern char** environ;

namespace host {

namespace {

std::function<void(const std::string&)>& handler() {
  static std::function<void(const std::string&)> h;
  return h;
}

// Children not yet reaped; the game has no thread to wait on them.
std::vector<pid_t>& openers() {
  static std::vector<pid_t> pids;
  return pids;
}

// How often and how long a started opener is watched for a failure to open the page.
constexpr double kWatchEvery = 0.25;
constexpr int kWatchTimes = 40;

void sayNoBrowser() { StandInPanels::shared().showNotice(StandInPanels::Notice::NoBrowser); }

// An opener that ended in failure found no program for the link: the player is told.
void reapOpeners() {
  std::vector<pid_t>& pids = openers();
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      trace("openLink: the URL opener could not open the link");
      sayNoBrowser();
    }
    return done != 0;
  });
}

void watchOpeners(int timesLeft) {
  reapOpeners();
  if (!openers().empty() && timesLeft > 1)
    postAfter(kWatchEvery, [timesLeft] { watchOpeners(timesLeft - 1); });
}

// The opener's full path from PATH; "" when none is executable.
std::string findOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view dirs(path);
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty()) continue;  // an empty entry means the working folder: never trusted
    std::string candidate = std::string(dir) + "/" + std::string(name);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool safeArgument(std::string_view url) {
  if (url.empty() || url.front() == '-') return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

void openLink(std::string_view url) {
  desktopCalls().record("Links", "openLink", {std::string(url)});
  trace("openLink \"" + safeText(url, 400) + "\"");
  if (handler()) handler()(std::string(url));
}

void setLinkHandler(std::function<void(const std::string& url)> h) { handler() = std::move(h); }

bool hasLinkHandler() { return static_cast<bool>(handler()); }

std::string percentEncode(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '.' || c == '_' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string mailtoLink(std::string_view recipient, std::string_view subject, std::string_view body) {
  // The address keeps its "@": it is the one separator a mail address needs.
  std::string address = percentEncode(recipient);
  for (size_t at = address.find("%40"); at != std::string::npos; at = address.find("%40", at + 1))
    address.replace(at, 3, "@");
  std::string link = "mailto:" + address + "?subject=" + percentEncode(subject);
  if (!body.empty()) link += "&body=" + percentEncode(body);
  return link;
}

bool openWithDesktopOpener(const std::string& url) {
  reapOpeners();
  if (!safeArgument(url)) {
    trace("openLink: not handed to the URL opener");
    sayNoBrowser();
    return false;
  }
  const std::string opener = findOnPath("xdg-open");
  if (opener.empty()) {
    trace("openLink: no URL opener (xdg-open) on this computer");
    sayNoBrowser();
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    trace("openLink: the URL opener could not start");
    sayNoBrowser();
    return false;
  }
  openers().push_back(pid);
  postAfter(kWatchEvery, [] { watchOpeners(kWatchTimes); });
  return true;
}

}  // namespace host
