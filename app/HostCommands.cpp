// The headless runner's `host` commands: a script plays the host application's side of a rewarded
// video, a log-in or the pending game requests (docs/runner.md, "Host commands").
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/RunnerCommands.h"
#include "host/AdScreen.h"
#include "host/CallLog.h"
#include "host/DesktopHost.h"
#include "host/Host.h"
#include "host/StandInPanels.h"
#include "plugins/DesktopServices.h"
#include "plugins/Kit.h"

namespace {

// 1 MiB (1048576 bytes), which bounds the memory one request file can take.
constexpr std::streamsize kMaxRequestFile = 1 << 20;

const char* const kUsage =
    "host: want ad-watched, ad-skipped, ad, notice, login ok|fail, requests FILE, friends on|off, last "
    "METHOD, games-signin or cloud off|on";

// With no ad to end, err is filled but the result is still true: the script gets a message and
// goes on.
bool endAd(bool watched, std::string& err) {
  if (!host::AdScreen::shared().finish(watched)) err = "host: no ad is showing";
  return true;
}

bool login(const std::vector<std::string>& args, std::string& err) {
  if (args.size() != 2 || (args[1] != "ok" && args[1] != "fail")) {
    err = "host login: want ok or fail";
    return false;
  }
  bool ok = args[1] == "ok";
  if (host::DesktopHost* desktop = host::DesktopHost::current()) {
    desktop->social().answerLogin(ok);
  } else {
    // ok is captured by value, because the posted call may run after this function has returned.
    host::postToSocialSink([ok](host::SocialNativeSink& sink) { sink.onLogin(ok); });
  }
  return true;
}

bool requests(const std::vector<std::string>& args, std::string& err) {
  if (args.size() != 2) {
    err = "host requests: want one FILE";
    return false;
  }
  // A folder opens as a stream on Linux and reads as nothing: it is not a file of requests.
  std::error_code ec;
  std::ifstream in;
  // The error-code form makes a missing or unreadable path a plain false instead of an exception;
  // the stream then stays closed and the next test reports it.
  if (std::filesystem::is_regular_file(args[1], ec)) in.open(args[1], std::ios::binary);
  if (!in.is_open() || !in) {
    err = "host requests: cannot read " + args[1];
    return false;
  }
  // One byte over the limit is asked for: a file of exactly 1048576 bytes passes, while a longer
  // one gives a count of 1048577 and is refused.
  std::string text(kMaxRequestFile + 1, '\0');
  in.read(text.data(), kMaxRequestFile + 1);
  if (in.gcount() > kMaxRequestFile) {
    err = "host requests: " + args[1] + " is too long";
    return false;
  }
  // A file shorter than the buffer leaves the stream in a failed state, which is expected here;
  // gcount alone tells how much text there is.
  text.resize(static_cast<size_t>(in.gcount()));
  std::vector<host::PendingRequest> pending;
  std::string error;
  // The whole file is parsed before anything is delivered, so a file with an error in it gives the
  // game no requests at all.
  if (!host::parsePendingRequests(text, pending, error)) {
    err = "host requests: " + args[1] + ": " + error;
    return false;
  }
  if (host::DesktopHost* desktop = host::DesktopHost::current()) {
    desktop->social().answerPendingRequests(std::move(pending));
  } else {
    // The requests go one by one, then the closing call says the fetch is complete. An empty list
    // still sends that closing call. The list is copied into the lambda, since this function's own
    // is gone once it returns.
    host::postToSocialSink([pending](host::SocialNativeSink& sink) {
      for (const host::PendingRequest& r : pending) {
        sink.onFetchPendingGameRequest(r.requestId, r.message, r.third, r.senderId);
      }
      sink.onFetchPendingGameRequests(true);
    });
  }
  return true;
}

// The local network's friends act as in the window (on the runner's clock), or keep quiet again.
bool friends(const std::vector<std::string>& args, std::string& err) {
  if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
    err = "host friends: want on or off";
    return false;
  }
  host::DesktopSocial::setFriendsActiveInScripts(args[1] == "on");
  return true;
}

// Text of one recorded argument. A float is widened to double first, so 0.1f shows as
// 0.10000000149011612; to_chars gives the shortest text that reads back as the same double, which
// fits in the 32 bytes.
std::string ArgText(const host::Arg& arg) {
  if (const bool* b = std::get_if<bool>(&arg)) return *b ? "true" : "false";
  if (const int* i = std::get_if<int>(&arg)) return std::to_string(*i);
  if (const std::string* text = std::get_if<std::string>(&arg)) return *text;
  const double number = std::holds_alternative<float>(arg) ? std::get<float>(arg) : std::get<double>(arg);
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// The last call the desktop stand-ins got of a method ("method" or "Class.method").
bool last(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (args.size() != 2) {
    err = "host last: want one METHOD";
    return false;
  }
  // That the method was not called is an answer, not a failure, so a script can check for it.
  const host::Call* call = host::desktopCalls().last(args[1]);
  if (!call) {
    out = "last=none";
    return true;
  }
  out = "last=" + args[1];
  // A space comes before the first argument and a bar between the others: a call with true and 5
  // gives "last=METHOD true|5".
  for (size_t i = 0; i < call->args.size(); ++i) out += (i == 0 ? " " : "|") + ArgText(call->args[i]);
  return true;
}

// Signs the store's game services in: the host's Amazon services on that build, the plug-in kit's
// elsewhere, as the settings screen's sign-in would.
bool gamesSignIn(std::string& err) {
  host::DesktopHost* desktop = host::DesktopHost::current();
  if (desktop && desktop->gameCircle()) {
    desktop->gameCircle()->signIn();
  } else if (plugins::Kit::instance().parts().gameServices) {
    // The script has answered the sign-in dialog: its notice goes at once.
    const bool noticeBefore = host::StandInPanels::shared().noticeShowing();
    plugins::Kit::instance().gameServices().signIn(true);
    // Only a notice that this sign-in raised is closed; one that was already showing stays up.
    if (!noticeBefore) host::StandInPanels::shared().closeNotice();
  } else {
    err = "host: this build has no game services";
  }
  return true;
}

// A wrong word fails the line, but a build without the service only gets a message and the script
// goes on.
bool cloud(const std::vector<std::string>& args, std::string& err) {
  if (args.size() != 2 || (args[1] != "off" && args[1] != "on")) {
    err = "host cloud: want off or on";
    return false;
  }
  host::DesktopHost* desktop = host::DesktopHost::current();
  if (desktop && desktop->gameCircle())
    desktop->gameCircle()->setInitialized(args[1] == "on");
  else
    err = "host: this store build has no cloud store";
  return true;
}

// The outcome of the next share the desktop stand-in answers (otherwise "done").
bool shareResult(const std::vector<std::string>& args, std::string& err) {
  // 0 means that no known word was given, so this relies on the three Share states being nonzero.
  int state = 0;
  if (args.size() == 2 && args[1] == "done") state = plugins::Share::kStateDone;
  if (args.size() == 2 && args[1] == "cancelled") state = plugins::Share::kStateCancelled;
  if (args.size() == 2 && args[1] == "failed") state = plugins::Share::kStateFailed;
  if (state == 0) {
    err = "host share-result: want done, cancelled or failed";
    return false;
  }
  plugins::Kit& kit = plugins::Kit::instance();
  if (auto* share = dynamic_cast<plugins::DesktopShare*>(kit.parts().share))
    share->scriptResponses({plugins::ShareResponse{state, "", 0}});
  return true;
}

// False stops the script with err as the reason. True lets it go on, and the runner then prints
// any err to standard error as a notice.
bool hostCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (args.empty()) {
    err = kUsage;
    return false;
  }
  const std::string& what = args[0];
  // Commands whose word count is tested here fall through to the general usage text when it is
  // wrong; the others check their own arguments and give a message of their own.
  if ((what == "ad-watched" || what == "ad-skipped") && args.size() == 1)
    return endAd(what == "ad-watched", err);
  if (what == "notice" && args.size() == 1) {
    const host::StandInPanels& panels = host::StandInPanels::shared();
    out = panels.noticeShowing() ? "notice=" + panels.noticeTitle() : "notice=none";
    return true;
  }
  if (what == "ad" && args.size() == 1) {
    const host::AdScreen& screen = host::AdScreen::shared();
    out = screen.isShowing() ? "ad=showing " + screen.label() : "ad=none";
    return true;
  }
  if (what == "login") return login(args, err);
  if (what == "requests") return requests(args, err);
  if (what == "friends") return friends(args, err);
  if (what == "share-result") return shareResult(args, err);
  if (what == "last") return last(args, out, err);
  if (what == "games-signin" && args.size() == 1) return gamesSignIn(err);
  if (what == "cloud") return cloud(args, err);
  err = kUsage;
  return false;
}

// The comma expression registers the command while static objects are being initialised, before
// main; the value true only gives the constant something to hold.
const bool registered = (registerRunnerCommand("host", hostCommand), true);

}  // namespace
