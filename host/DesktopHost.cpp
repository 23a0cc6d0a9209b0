#include "host/DesktopHost.h"

#include "host/CallLog.h"
#include "host/StandInPanels.h"

namespace host {

namespace {
DesktopHost* g_current = nullptr;
}

DesktopHost::DesktopHost(const DesktopHostConfig& config)
    : utilities_(config.packageName, config.tablet),
      storePlatform_(storePlatformForPackage(*utilities_.getAppPackageName())),
      social_(config.scripted, config.writableDir),
      pictures_(config.pictureBaseURL, [this] { return social_.isLoggedIn().value_or(false); }) {
  desktopCalls().clear();
  // Only store platform 2 gets the game services. A writableDir of "/data" gives
  // "/data/cloud.sqlite"; an empty one gives two empty paths, which keep everything in memory.
  if (storePlatform_ == 2) {
    const std::string dir = config.writableDir.empty() ? "" : config.writableDir + "/";
    gameCircle_ = std::make_unique<DesktopGameCircle>(dir.empty() ? "" : dir + kCloudStoreFileName,
                                                      dir.empty() ? "" : dir + kGameCircleScoresFileName);
  }
}

DesktopHost::~DesktopHost() {
  if (g_current == this) {
    g_current = nullptr;
    StandInPanels::shared().detach();
  }
  if (&engine::Http::shared() == &pictures_) engine::Http::setShared(nullptr);
  if (Host::instance().bridge().utilities == &utilities_) Host::instance().reset();
}

void DesktopHost::install() {
  Host::instance().install(bridge());
  engine::Http::setShared(&pictures_);
  g_current = this;
  // The stand-ins' own panels (the ad, the notices) over the game.
  StandInPanels::shared().attach();
  // Read at launch, once the panels can tell of a damaged file.
  if (gameCircle_) gameCircle_->loadScores();
}

Bridge DesktopHost::bridge() { return Bridge{&utilities_, &ads_, &social_, gameCircle_.get()}; }

DesktopHost* DesktopHost::current() { return g_current; }

void DesktopHost::setCurrent(DesktopHost* host) { g_current = host; }

}  // namespace host
