#pragma once
// The ad networks' keys and ids (and the social network's gift object id), kept in the settings
// file "ad_settings.tsv" among the game's data (assets/ad_settings.tsv, as a phone's package ships
// it) rather than in code. Read once at launch; AppConfig takes them from here. The values are
// handed on to the networks only: never print them.
#include <string>

namespace host {

struct AdSettings {
  std::string tappxKey;                     // ads.tappx.key (builds other than Amazon)
  std::string vungleAppId;                  // ads.vungle.app_id (Amazon build)
  std::string vungleDefaultPlacement;       // ads.vungle.default_placement
  std::string vungleInterstitialPlacement;  // ads.vungle.interstitial_placement
  std::string amazonAdsKey;                 // ads.amazon.app_key (Amazon build)
  std::string giftObjectId;                 // social.gift_object_id
  std::string developerSearch;              // links.developer_search, as in "market://search?q=%s"
};

// The file shipped with the game, as the engine's files find it; empty when there is none.
std::string defaultAdSettingsPath();

// Reads key<TAB>value lines ('#' starts a comment line). False, with a message naming the file or
// the key (never a value), when the file cannot be read, a line has no tab, or a key is missing;
// out still holds what was read, and keyCount (when given) how many key lines the file held.
bool readAdSettings(const std::string& path, AdSettings& out, std::string& error, int* keyCount = nullptr);

// The shipped settings. A trace line names the file read and how many keys it held; on a problem
// the message goes to stderr and the missing values stay empty.
AdSettings loadAdSettings();

}  // namespace host
