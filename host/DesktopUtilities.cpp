/*
 * Answers the game's utility queries with fixed or constructor-given values, makes random UUIDs,
 * and hands mail and quitting on to the desktop. The DesktopUtilities methods defined here enter
 * themselves in the shared desktopCalls() log before they act.
 */
#include "host/DesktopUtilities.h"

#include <cstdio>
#include <random>

#include "host/CallLog.h"
#include "host/Links.h"
#include "host/Log.h"

namespace host {

// A case-sensitive substring search in which the first match wins, so a name holding both "amazon"
// and "samsung" gives 2.
int storePlatformForPackage(std::string_view packageName) {
  if (packageName.find("amazon") != std::string_view::npos) return 2;
  if (packageName.find("samsung") != std::string_view::npos) return 3;
  if (packageName.find("opera") != std::string_view::npos) return 4;
  return 1;
}

// An empty name falls back to the default, so getAppPackageName() doesn't answer "".
DesktopUtilities::DesktopUtilities(std::string packageName, bool tablet)
    : packageName_(packageName.empty() ? kDefaultPackageName : std::move(packageName)), tablet_(tablet) {}

std::optional<std::string> DesktopUtilities::getAppVersionString() {
  desktopCalls().record("Utilities", "getAppVersionString");
  return std::string("1.0");
}

std::optional<std::string> DesktopUtilities::getAppBuildString() {
  desktopCalls().record("Utilities", "getAppBuildString");
  return std::string("1");
}

std::optional<std::string> DesktopUtilities::generateUUID() {
  desktopCalls().record("Utilities", "generateUUID");
  // Its own generator: the game's random sequence (lrand48) must not move.
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<int> nibble(0, 15);
  // 36 characters and the terminating zero.
  char out[37];
  const char* hex = "0123456789abcdef";
  for (int i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      out[i] = '-';
    } else if (i == 14) {
      out[i] = '4';
    } else if (i == 19) {
      // Keeps two random bits above 8, as the UUID variant digit must be 8, 9, a or b: a nibble of
      // 13 gives 13 & 3 = 1, hence '9'.
      out[i] = hex[8 + (nibble(generator) & 3)];
    } else {
      out[i] = hex[nibble(generator)];
    }
  }
  out[36] = 0;
  return std::string(out);
}

bool DesktopUtilities::sendEmail(const EmailRequest& email) {
  desktopCalls().record("Utilities", "sendEmail", {email.recipient, email.subject});
  trace("sendEmail to \"" + safeText(email.recipient) + "\" subject \"" + safeText(email.subject) + "\"");
  // The desktop's mail program composes it, as the device's would.
  openLink(mailtoLink(email.recipient, email.subject, email.body));
  return true;
}

bool DesktopUtilities::quitApp() {
  desktopCalls().record("Utilities", "quitApp");
  trace("quitApp");
  // Calling an empty std::function would throw.
  if (quitHandler_) quitHandler_();
  return true;
}

}  // namespace host
