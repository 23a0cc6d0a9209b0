/*
 * Turns the command line into an Options value and finds the folder the game keeps its data in.
 * parseOptions walks the arguments once and checks the rules between options only after the walk,
 * so their order does not matter. The first problem ends the parse with one message in error. The
 * default folder is looked up only when --data was not given: from XDG_DATA_HOME, then HOME, then
 * the given lookup of the user's home.
 */
#include "app/Options.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The number must fill the whole text: "12x", " 12" and "+12" fail, as does a value too large for
// a long; "-12" is taken.
bool parseInt(std::string_view s, long& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// strtod would skip leading space, so that is refused first. It sets errno only on a range error,
// hence the reset before the call: "1e999" fails by errno, "inf" by the finite test.
bool parseDouble(const std::string& s, double& out) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// "768x1024" is cut at the first x into 768 and 1024; in "1x2x3" the second part is "2x3", which
// is no number. w and h are written only when both sides are good.
bool parseFrame(const std::string& s, int& w, int& h) {
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  long lw = 0, lh = 0;
  if (!parseInt(std::string_view(s).substr(0, x), lw) || !parseInt(std::string_view(s).substr(x + 1), lh))
    return false;
  if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

}  // namespace

// The words are sought anywhere in the name, in lower case only, and the first match in this order
// wins; an empty name gives 1.
int Options::storePlatform() const {
  if (package.find("amazon") != std::string::npos) return 2;
  if (package.find("samsung") != std::string::npos) return 3;
  if (package.find("opera") != std::string::npos) return 4;
  return 1;
}

std::string passwordDatabaseHome() {
  // getpwuid gives null when the user has no entry. Its result is in storage that a later call may
  // overwrite, so the folder is copied into a string at once.
  const struct passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

std::string defaultDataDir(HomeLookup passwordHome) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset.
  if (xdg && *xdg) return std::string(xdg) + "/gushmore";
  const char* home = std::getenv("HOME");
  // Not the folder the game happened to start in: the user's home as the system records it.
  const std::string found = home && *home ? std::string(home) : passwordHome ? passwordHome() : "";
  return found.empty() ? std::string() : found + "/.local/share/gushmore";
}

const char* optionsUsage() {
  return "usage: gushmore [--data DIR] [--frame WxH] [--package NAME] [--headless --script FILE|-]"
         " [--clock SECONDS] [--seed N] [--demo]";
}

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error,
                  HomeLookup passwordHome) {
  // Starts from the defaults, so nothing stays from an earlier parse. After a failure the options
  // may be partly filled.
  options = Options();
  bool dataGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    // Only arguments starting with two dashes are split, at the first equals sign: "--data=/a=b"
    // gives the option --data and the value "/a=b".
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Uses the value after the equals sign, or else takes the next argument and moves i past it,
    // so that the loop does not read it as an option.
    auto takeValue = [&]() {
      if (hasValue) return true;
      if (i + 1 >= argc) {
        error = "option " + arg + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (arg == "--headless" || arg == "--demo" || arg == "--help" || arg == "-h") {
      if (hasValue) {
        error = "option " + arg + " takes no value";
        return false;
      }
      (arg == "--headless" ? options.headless : arg == "--demo" ? options.demo : options.help) = true;
    } else if (arg == "--data") {
      if (!takeValue()) return false;
      if (value.empty()) {
        error = "option --data needs a folder";
        return false;
      }
      options.dataDir = value;
      dataGiven = true;
    } else if (arg == "--frame") {
      if (!takeValue()) return false;
      if (!parseFrame(value, options.frameWidth, options.frameHeight)) {
        error = "option --frame wants WIDTHxHEIGHT in pixels (1 to 16384), not \"" + value + "\"";
        return false;
      }
    } else if (arg == "--package") {
      if (!takeValue()) return false;
      options.package = value;
    } else if (arg == "--script") {
      if (!takeValue()) return false;
      if (value.empty()) {
        error = "option --script needs a file (- for standard input)";
        return false;
      }
      options.script = value;
    } else if (arg == "--clock") {
      if (!takeValue()) return false;
      if (!parseDouble(value, options.clock) || options.clock < 0) {
        error = "option --clock wants seconds (a number, 0 or more), not \"" + value + "\"";
        return false;
      }
      options.hasClock = true;
    } else if (arg == "--seed") {
      if (!takeValue()) return false;
      if (!parseInt(value, options.seed)) {
        error = "option --seed wants a whole number, not \"" + value + "\"";
        return false;
      }
      options.hasSeed = true;
    } else {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  // Help skips the checks below, so dataDir may be empty then. An unknown or malformed option
  // beside it has already failed the parse.
  if (options.help) return true;
  if (!options.script.empty() && !options.headless) {
    error = "option --script needs --headless";
    return false;
  }
  if (options.headless && options.script.empty()) {
    error = "--headless needs --script FILE (- for standard input)";
    return false;
  }
  // With --data given no home is looked for, so the program also starts for a user who has none.
  if (!dataGiven) options.dataDir = defaultDataDir(passwordHome);
  if (options.dataDir.empty()) {
    error =
        "no home folder to keep the game in (HOME is unset or empty and the user has none in the password "
        "database); give one with --data DIR";
    return false;
  }
  return true;
}
