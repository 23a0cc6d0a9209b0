// The manifest is the one list of asset names and sizes: every row must parse and agree with
// the rows it refers to, and it must hold the inventory's names with their file-pixel sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "tests/assets/AssetTestSupport.h"

using namespace assettest;

namespace {

const std::map<std::string, std::set<std::string>> kExtensionsOfKind = {{"picture", {".png", ".pvr", ".jpg"}},
                                                                        {"frame", {".png"}},
                                                                        {"sheet", {".plist"}},
                                                                        {"font", {".fnt"}},
                                                                        {"particle", {".plist"}},
                                                                        {"sound", {".mp3"}},
                                                                        {"music", {".mp3"}}};

}  // namespace

TEST(Manifest, EveryRowParses) {
  ASSERT_GT(manifestRows().size(), 1000u);
  std::set<std::string> names;
  for (const Row& r : manifestRows()) {
    SCOPED_TRACE("line " + std::to_string(r.line) + ": " + r.name());
    ASSERT_EQ(r.cols.size(), 5u);
    ASSERT_TRUE(kExtensionsOfKind.count(r.kind())) << "unknown kind " << r.kind();
    EXPECT_TRUE(kExtensionsOfKind.at(r.kind()).count(extensionOf(r.name())))
        << "extension does not fit the kind";
    EXPECT_TRUE(names.insert(r.name()).second) << "duplicate name";
    for (int c : {2, 3}) {
      const std::string& v = r.cols[size_t(c)];
      EXPECT_FALSE(v.empty());
      EXPECT_EQ(v.find_first_not_of("0123456789"), std::string::npos) << "size is not a whole number: " << v;
    }
    EXPECT_EQ(r.name().find_first_of(" \t/\\"), std::string::npos) << "names are bare file names";
    if (r.kind() == "picture" || r.kind() == "frame" || r.kind() == "sheet") {
      EXPECT_GT(r.width(), 0);
      EXPECT_GT(r.height(), 0);
    }
  }
}

TEST(Manifest, ReferencesPointAtRowsOfTheRightKind) {
  const auto& byName = manifestByName();
  auto kindOf = [&](const std::string& name) {
    const auto it = byName.find(name);
    return it == byName.end() ? std::string("(missing)") : it->second.kind();
  };
  for (const Row& r : manifestRows()) {
    SCOPED_TRACE(r.name());
    if (r.kind() == "frame") {
      EXPECT_EQ(kindOf(r.extra()), "sheet");
    }
    if (r.kind() == "sheet") {
      EXPECT_EQ(kindOf(r.extra()), "picture") << "sheet texture";
    }
    if (r.kind() == "font") {
      EXPECT_EQ(kindOf(r.extra()), "picture") << "font page";
    }
    if (r.kind() == "picture") {
      EXPECT_TRUE(r.extra().empty() || r.extra() == "tint" || r.extra() == "committed" ||
                  std::regex_match(r.extra(), std::regex("eyes=[0-9]+,[0-9]+|feet=0\\.[0-9]+")))
          << r.extra();
    }
    if (r.kind() == "particle") {
      EXPECT_TRUE(r.extra() == "oneshot" || r.extra() == "endless") << r.extra();
    }
    if (r.kind() == "sound" || r.kind() == "music") {
      EXPECT_TRUE(r.extra() == "oneshot" || r.extra() == "loop");
    }
  }
}

// The generator lays a sheet's frames out in a grid of the sheet's size.
TEST(Manifest, SheetFramesFitTheirTexture) {
  std::map<std::string, std::vector<Row>> frames;
  for (const Row& r : manifestRows())
    if (r.kind() == "frame") frames[r.extra()].push_back(r);
  int sheets = 0;
  for (const Row& r : manifestRows()) {
    if (r.kind() != "sheet") continue;
    ++sheets;
    SCOPED_TRACE(r.name());
    const auto& fs = frames[r.name()];
    ASSERT_FALSE(fs.empty());
    const Row& texture = manifestByName().at(r.extra());
    EXPECT_EQ(texture.width(), r.width());
    EXPECT_EQ(texture.height(), r.height());
    const int cols = r.width() / fs[0].width(), rows = r.height() / fs[0].height();
    EXPECT_GE(cols * rows, int(fs.size()));
    for (const Row& f : fs) {
      EXPECT_EQ(f.width(), fs[0].width()) << f.name();
      EXPECT_EQ(f.height(), fs[0].height()) << f.name();
    }
  }
  EXPECT_EQ(sheets, 7);
}

TEST(Manifest, HoldsInventoryNamesWithFilePixelSizes) {
  struct Case {
    const char* name;
    const char* kind;
    int w, h;
    const char* extra;
  };
  const Case cases[] = {
      {"empty_texture.png", "picture", 8, 8, "tint"},
      {"loading.pvr", "picture", 768, 1024, ""},
      {"loading.png", "picture", 768, 1024, ""},
      // Lower than the inventory guessed, so that the rate line reads under it (our choice).
      {"head_bgline_main.pvr", "picture", 768, 55, ""},
      {"btn_green_normal.png", "picture", 320, 90, ""},
      {"btn_big_normal.pvr", "picture", 500, 90, ""},
      // Wider than the inventory guessed, for the wheel's and the investors' two lines (our choice).
      {"btn_small_white_normal.png", "picture", 290, 110, "tint"},
      {"icon_oil.pvr", "picture", 32, 32, "tint"},
      {"14_manager09_icon.png", "picture", 75, 75, ""},
      {"01_manager01.png", "picture", 320, 500, ""},
      {"investor057.png", "picture", 320, 500, "feet=0.47"},
      {"platform_01_oil_derrick_6.pvr", "picture", 0, 0, nullptr},
      {"platform_14_robot5.png", "picture", 500, 600, ""},
      {"worker26.png", "picture", 0, 0, nullptr},
      {"worker_walk4b.png", "picture", 0, 0, nullptr},
      {"town_level14_building3.png", "picture", 0, 0, nullptr},
      {"worldoil_asia_middleeast.png", "frame", 750, 750, "worldoil_asia2.plist"},
      {"worldoil_africa.plist", "sheet", 0, 0, "worldoil_africa.png"},
      {"font_small.fnt", "font", 0, 0, "font_small.png"},
      {"font_nooutline_jp.fnt", "font", 0, 0, "font_nooutline.png"},
      {"collect_cash_r1.plist", "particle", 0, 0, "oneshot"},
      {"oil_rig_smoke.plist", "particle", 0, 0, "endless"},
      {"aliens_oildrop_bubbles.plist", "particle", 0, 0, "oneshot"},
      {"music.mp3", "music", 0, 0, "loop"},
      {"claim_spin.mp3", "sound", 0, 0, "oneshot"},
      {"quiz_ticktock.mp3", "sound", 0, 0, "loop"},
      {"robot_voice12.mp3", "sound", 0, 0, "oneshot"},
      {"scientist5.mp3", "sound", 0, 0, "oneshot"},
  };
  // Sizes of 0 and a null extra are not checked for that row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto it = manifestByName().find(c.name);
    ASSERT_NE(it, manifestByName().end());
    EXPECT_EQ(it->second.kind(), c.kind);
    if (c.w > 0) {
      EXPECT_EQ(it->second.width(), c.w);
      EXPECT_EQ(it->second.height(), c.h);
    }
    if (c.extra) {
      EXPECT_EQ(it->second.extra(), c.extra);
    }
  }
  // Names that are not there: no town_tree3, no eyes for the poses without them.
  for (const char* absent : {"town_tree3.png", "worker06_eyes.png", "geophysicist03_eyes.png",
                             "zombie08_eyes.png", "screenshot.png", "share.png"})
    EXPECT_EQ(manifestByName().count(absent), 0u) << absent;
}

TEST(Manifest, CountsMatchTheInventory) {
  std::map<std::string, int> kinds;
  for (const Row& r : manifestRows()) ++kinds[r.kind()];
  EXPECT_EQ(kinds["frame"], 28);
  EXPECT_EQ(kinds["sheet"], 7);
  EXPECT_EQ(kinds["font"], 12);
  EXPECT_EQ(kinds["particle"], 19);
  EXPECT_EQ(kinds["sound"], 228);
  EXPECT_EQ(kinds["music"], 1);
  // 956 standalone pictures + 7 sheet textures + particle textures + 4 font pages.
  EXPECT_GE(kinds["picture"], 956 + 7 + 4);
  int loops = 0;
  for (const Row& r : manifestRows())
    if (r.kind() == "sound" && r.extra() == "loop") ++loops;
  EXPECT_EQ(loops, 10);
}

// Bodies name where their eyes picture sits; the generator draws the head there, so the eyes
// picture must exist and the spot must lie on the body.
TEST(Manifest, EyesOfABodyLieOnIt) {
  int bodies = 0;
  for (const Row& r : manifestRows()) {
    int x = -1, y = -1;
    if (std::sscanf(r.extra().c_str(), "eyes=%d,%d", &x, &y) != 2) continue;
    ++bodies;
    SCOPED_TRACE(r.name());
    const std::string eyesName = r.name().substr(0, r.name().size() - 4) + "_eyes.png";
    ASSERT_TRUE(manifestByName().count(eyesName)) << eyesName;
    const Row& eyes = manifestByName().at(eyesName);
    // Offsets are design units, twice the file pixels.
    EXPECT_LE(x / 2 + eyes.width(), r.width() + 1);
    EXPECT_LE(y / 2 + eyes.height(), r.height() + 1);
  }
  EXPECT_EQ(bodies, 50);
}
