#pragma once
// The desktop's host application: the four stand-ins built from the program's options, owned
// together. The launcher keeps one alive for the life of the game and installs it.
#include <memory>
#include <optional>
#include <string>

#include "host/DesktopAds.h"
#include "host/DesktopGameCircle.h"
#include "host/DesktopSocial.h"
#include "host/DesktopUtilities.h"
#include "host/Host.h"
#include "host/LocalPictures.h"

namespace host {

struct DesktopHostConfig {
  std::string packageName;  // --package; "" gives kDefaultPackageName (the default store)
  std::string writableDir;  // --data; the cloud store file goes here ("" keeps it in memory)
  bool tablet = false;
  // Social answers wait for the runner's host commands; unset: while the engine clock is fixed.
  std::optional<bool> scripted;
  // The social network's picture address, which the local network answers with pictures it draws
  // while the player is logged in to it ("": every download fails as offline).
  std::string pictureBaseURL;
};

inline constexpr const char* kCloudStoreFileName = "cloud.sqlite";
// The Amazon game services' scores and achievements.
inline constexpr const char* kGameCircleScoresFileName = "game_circle.tsv";

class DesktopHost {
 public:
  explicit DesktopHost(const DesktopHostConfig& config);
  ~DesktopHost();  // uninstalls itself when still installed
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  DesktopUtilities& utilities() { return utilities_; }
  DesktopAds& ads() { return ads_; }
  DesktopSocial& social() { return social_; }
  // Only the Amazon build has the class; elsewhere null.
  DesktopGameCircle* gameCircle() { return gameCircle_.get(); }
  int storePlatform() const { return storePlatform_; }

  Bridge bridge();
  LocalPictureHttp& pictures() { return pictures_; }

  // Installs the four classes in Host::instance(), the local pictures as the engine's HTTP client,
  // and makes this the current desktop host.
  void install();

  // The one the launcher installed (null before), for the runner's host commands.
  static DesktopHost* current();
  static void setCurrent(DesktopHost* host);

 private:
  DesktopUtilities utilities_;
  int storePlatform_;
  DesktopAds ads_;
  DesktopSocial social_;
  std::unique_ptr<DesktopGameCircle> gameCircle_;
  LocalPictureHttp pictures_;
};

}  // namespace host
