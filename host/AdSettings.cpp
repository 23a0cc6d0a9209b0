/*
 * Loads tab-separated settings into the string members of AdSettings, using a table that pairs
 * each file key with a member. loadAdSettings() finds the file, has readAdSettings() parse it,
 * then logs the key count and any error. Problems are not fatal: the caller gets whatever was
 * filled in.
 */
#include "host/AdSettings.h"

#include <cstdio>
#include <fstream>
#include <string_view>

#include "engine/Files.h"
#include "host/Log.h"

namespace host {

namespace {

struct Field {
  std::string_view key;
  std::string AdSettings::*member;
};

// This table drives both the parsing and the check for missing keys, so adding a row also makes
// its key required.
constexpr Field kFields[] = {
    {"ads.tappx.key", &AdSettings::tappxKey},
    {"ads.vungle.app_id", &AdSettings::vungleAppId},
    {"ads.vungle.default_placement", &AdSettings::vungleDefaultPlacement},
    {"ads.vungle.interstitial_placement", &AdSettings::vungleInterstitialPlacement},
    {"ads.amazon.app_key", &AdSettings::amazonAdsKey},
    {"social.gift_object_id", &AdSettings::giftObjectId},
    {"links.developer_search", &AdSettings::developerSearch},
};

constexpr const char* kFileName = "ad_settings.tsv";

}  // namespace

std::string defaultAdSettingsPath() { return engine::Files::shared().fullPathFor(kFileName); }

bool readAdSettings(const std::string& path, AdSettings& out, std::string& error, int* keyCount) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  bool seen[std::size(kFields)] = {};
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // The file is opened in binary mode, so a Windows line ending leaves a '\r' that would
    // otherwise become part of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      error = path + ":" + std::to_string(lineNumber) + ": no tab after the key";
      return false;
    }
    // Counts unknown and repeated keys too, and adds to the caller's number, so that number must
    // start at a known value.
    if (keyCount) ++*keyCount;
    std::string_view key(line.data(), tab);
    for (size_t i = 0; i < std::size(kFields); ++i) {
      if (kFields[i].key == key) {
        // The value is everything after the first tab, later tabs included. A repeated key
        // overwrites the earlier value, and an empty value still counts as seen.
        out.*kFields[i].member = line.substr(tab + 1);
        seen[i] = true;
      }
    }
  }
  // Reports just the first missing key, in table order.
  for (size_t i = 0; i < std::size(kFields); ++i) {
    if (!seen[i]) {
      error = path + ": no value for " + std::string(kFields[i].key);
      return false;
    }
  }
  return true;
}

AdSettings loadAdSettings() {
  AdSettings settings;
  const std::string path = defaultAdSettingsPath();
  if (path.empty()) {
    std::fprintf(stderr, "ad settings: no %s among the game's data\n", kFileName);
    return settings;
  }
  std::string error;
  int keys = 0;
  const bool ok = readAdSettings(path, settings, error, &keys);
  trace("ad settings: " + std::to_string(keys) + " keys from " + safeText(path, 400));
  if (!ok) std::fprintf(stderr, "ad settings: %s\n", error.c_str());
  return settings;
}

}  // namespace host
