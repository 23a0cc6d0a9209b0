// The ad networks' keys come from the settings file, exactly, and never show up in a trace line.
#include <filesystem>
#include <fstream>

#include "StandInTest.h"
#include "host/AdSettings.h"
#include "host/DesktopAds.h"
#include "host/Links.h"
#include "host/Log.h"

namespace {

namespace fs = std::filesystem;
using standin::StandInTest;

// Reads the settings file that comes with the game and compares each value exactly, as a network
// would refuse a key with one changed character. The tests after it feed the reader faulty files,
// and watch the trace through a sink to see that no key gets into it. The last two check how text
// from outside is cleaned before it is printed, and that a link is cleaned in the trace only.
TEST(AdSettingsTest, ShippedFileHoldsTheNetworksValues) {
  host::AdSettings s;
  std::string error;
  ASSERT_TRUE(host::readAdSettings(host::defaultAdSettingsPath(), s, error)) << error;
  EXPECT_EQ(s.tappxKey, "Pub-72806-Android-3917");
  EXPECT_EQ(s.vungleAppId, "c31be08d7f62e4b95b0d2c17");
  EXPECT_EQ(s.vungleDefaultPlacement, "DEFAULT-2071653");
  EXPECT_EQ(s.vungleInterstitialPlacement, "INTERSTITIAL-8120493");
  EXPECT_EQ(s.amazonAdsKey, "a7b04c1fe2d95836c0ab7e41d3f9256e");
  EXPECT_EQ(s.giftObjectId, "460357284615023");
  EXPECT_EQ(s.developerSearch, "pub:Zelbrook");
  EXPECT_EQ(host::loadAdSettings().amazonAdsKey, s.amazonAdsKey);
}

TEST(AdSettingsTest, BadFilesAreReportedByKeyOrLineNeverByValue) {
  fs::path file = fs::temp_directory_path() / ("gushmore-ads-" + std::to_string(::getpid()) + ".tsv");
  struct Case {
    std::string content;
    const char* errorHas;
  };
  const std::string full =
      "ads.tappx.key\tSECRET-T\nads.vungle.app_id\tSECRET-V\nads.vungle.default_placement\tD\n"
      "ads.vungle.interstitial_placement\tI\nads.amazon.app_key\tSECRET-A\nsocial.gift_object_id\t1\n";
  const std::string withSearch = full + "links.developer_search\tpub:X\n";
  const Case cases[] = {{full, "links.developer_search"},
                        {"# comment\n" + withSearch + "ads.tappx.key SECRET-X\n", ":9:"}};
  for (const Case& c : cases) {
    {
      // The block closes the stream, so the reader sees the whole file.
      std::ofstream out(file, std::ios::binary);
      out << c.content;
    }
    host::AdSettings s;
    std::string error;
    EXPECT_FALSE(host::readAdSettings(file.string(), s, error));
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    // The values that matter all contain SECRET, so one search finds a leak of any of them.
    EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
  }
  {
    std::ofstream out(file, std::ios::binary);
    // The first key's line is 22 characters long (13 for the key, a tab, 8 for the value). Cutting
    // there and going on at 23 replaces its line end with the Windows one.
    out << "\r\n# windows line ends\r\n" << withSearch.substr(0, 22) << "\r\n" << withSearch.substr(23);
  }
  host::AdSettings s;
  std::string error;
  EXPECT_TRUE(host::readAdSettings(file.string(), s, error)) << error;
  // A carriage return left on the value would make this comparison fail.
  EXPECT_EQ(s.tappxKey, "SECRET-T");
  fs::remove(file);
  // The file is gone now, which has to be reported as such and not as a missing key.
  EXPECT_FALSE(host::readAdSettings(file.string(), s, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST_F(StandInTest, KeysHandedToTheHostNetworksAreNotTraced) {
  std::vector<std::string> lines;
  // Installed before the settings are loaded, so that their own line is caught too.
  host::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  host::AdSettings s = host::loadAdSettings();
  host::DesktopAds ads;
  ads.initTappx(s.tappxKey);
  ads.initVungle(s.vungleAppId, s.vungleDefaultPlacement, s.vungleInterstitialPlacement);
  ads.initAmazon(s.amazonAdsKey, true, false);
  ads.cacheVungleAd(s.vungleDefaultPlacement);
  ads.showVungleAd(s.vungleDefaultPlacement);
  // The sink refers to a local list, so it has to be taken out before the test ends.
  host::setTraceSink(nullptr);
  // One line for the settings, three for the networks and two for the ad.
  ASSERT_EQ(lines.size(), 6u);
  // The settings name their file and how many keys it held.
  EXPECT_EQ(lines[0], "ad settings: 7 keys from " + host::defaultAdSettingsPath());
  for (const std::string& line : lines) {
    // The gift object and the developer search are not in this list; it holds the keys, the app id
    // and the placements.
    for (const std::string& secret : {s.tappxKey, s.vungleAppId, s.vungleDefaultPlacement,
                                      s.vungleInterstitialPlacement, s.amazonAdsKey}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST(LogTest, OutsideTextIsMadeSafeForOneLine) {
  EXPECT_EQ(host::safeText("ok 123"), "ok 123");
  // Each control character becomes one question mark. The rest of the escape sequence stays, as it
  // is plain text without its first byte.
  EXPECT_EQ(host::safeText("a\nb\rc\x1b[31m"), "a?b?c?[31m");
  // The limit counts the text that is kept; the dots come on top of it.
  EXPECT_EQ(host::safeText("abcdef", 3), "abc...");
  EXPECT_EQ(host::safeText("%s%n"), "%s%n");  // printed as an argument, never as a format
}

TEST(LinksTest, LinksAreTracedSafelyAndHandedOn) {
  std::vector<std::string> lines, opened;
  host::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  host::setLinkHandler([&](const std::string& url) { opened.push_back(url); });
  host::openLink("amzn://apps/android?p=com.x\nfake");
  host::openLink("market://search?q=pub:Zelbrook");
  host::setLinkHandler(nullptr);
  host::setTraceSink(nullptr);
  // The handler gets the address as it was given, line break included; only the trace shows the
  // question mark.
  EXPECT_EQ(opened, (std::vector<std::string>{"amzn://apps/android?p=com.x\nfake",
                                              "market://search?q=pub:Zelbrook"}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "openLink \"amzn://apps/android?p=com.x?fake\"");
}

}  // namespace
