#pragma once
// The desktop's stand-in for the host's utility class. The package name (and so the store build)
// comes from the program's --package option; the date helpers, which the game never calls, are
// reported missing.
#include <functional>
#include <string>

#include "host/Utilities.h"

namespace host {

// The store build a package name stands for: "amazon" 2, "samsung" 3, "opera" 4, else 1.
int storePlatformForPackage(std::string_view packageName);

inline constexpr const char* kDefaultPackageName = "com.zelbrook.gushmore";

class DesktopUtilities : public Utilities {
 public:
  explicit DesktopUtilities(std::string packageName, bool tablet = false);

  std::optional<bool> isTablet() override { return tablet_; }
  std::optional<std::string> getAppPackageName() override { return packageName_; }
  std::optional<std::string> getAppVersionString() override;
  std::optional<std::string> getAppBuildString() override;
  std::optional<std::string> generateUUID() override;
  bool sendEmail(const EmailRequest& email) override;
  bool quitApp() override;
  std::optional<double> getTimeIntervalFromDateInLocalTime(std::string_view, std::string_view) override {
    return {};
  }
  std::optional<double> getTimeIntervalBetweenDates(std::string_view, std::string_view) override {
    return {};
  }
  std::optional<std::string> timeToDate(double) override { return {}; }

  // The program's loop sets what quitting does; without it quitApp only traces.
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

 private:
  std::string packageName_;
  bool tablet_;
  std::function<void()> quitHandler_;
};

}  // namespace host
