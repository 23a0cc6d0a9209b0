#pragma once
// The host application's utility class (com/zelbrook/android/Utilities).
// Actions answer false and queries nullopt when the host lacks the method; a host that answers
// with a null string gives "", not nullopt, so callers can tell the two apart.
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Named fields, so no caller can mix up the order the host method takes them in.
struct EmailRequest {
  std::string recipient;
  std::string subject;
  std::string body;
};

class Utilities {
 public:
  virtual ~Utilities() = default;
  virtual std::optional<bool> isTablet() = 0;
  virtual std::optional<std::string> getAppPackageName() = 0;
  virtual std::optional<std::string> getAppVersionString() = 0;
  virtual std::optional<std::string> getAppBuildString() = 0;
  virtual std::optional<std::string> generateUUID() = 0;
  virtual bool sendEmail(const EmailRequest& email) = 0;
  virtual bool quitApp() = 0;
  virtual std::optional<double> getTimeIntervalFromDateInLocalTime(std::string_view date,
                                                                   std::string_view format) = 0;
  // The host spells this one getGetTimeIntervalBetweenDates.
  virtual std::optional<double> getTimeIntervalBetweenDates(std::string_view a, std::string_view b) = 0;
  virtual std::optional<std::string> timeToDate(double seconds) = 0;
};

}  // namespace host
