// What the build generated into <build>/assets covers the manifest: every picture at its
// manifest size, tinted pictures in greys, sheets whose frames match the manifest, particle
// lists the engine can read, and playable WAV data behind every sound name.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <regex>
#include <set>

#include "engine/Plist.h"
#include "tests/assets/AssetTestSupport.h"

using namespace assettest;
namespace fs = std::filesystem;

namespace {

std::set<std::string> sheetTextures() {
  std::set<std::string> s;
  for (const Row& r : manifestRows())
    if (r.kind() == "sheet") s.insert(r.extra());
  return s;
}

// "{{x,y},{w,h}}" or "{w,h}" -> the numbers in order.
std::vector<int> numbersIn(const std::string& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    if (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-') {
      size_t used = 0;
      out.push_back(std::stoi(s.substr(i), &used));
      i += used;
    } else {
      ++i;
    }
  }
  return out;
}

engine::PlistValue loadPlist(const fs::path& p) {
  engine::PlistValue v;
  std::string error;
  EXPECT_TRUE(engine::loadPlistFile(p.string(), v, &error)) << p << ": " << error;
  return v;
}

}  // namespace

TEST(Generated, EveryPictureExistsAtItsManifestSize) {
  ASSERT_TRUE(fs::exists(kBuildAssets / "generated.stamp")) << "build the 'assets' target first";
  int checked = 0;
  for (const Row& r : manifestRows()) {
    if (r.kind() != "picture") continue;
    SCOPED_TRACE(r.name());
    const fs::path root = r.extra() == "committed" ? kSourceRoot / "assets" : kBuildAssets;
    const fs::path file = root / "graphics" / pictureFile(r.name());
    const auto size = pngSize(file);
    ASSERT_TRUE(size.has_value()) << file << " is missing or not a PNG";
    EXPECT_EQ(size->first, r.width());
    EXPECT_EQ(size->second, r.height());
    ++checked;
  }
  EXPECT_GT(checked, 950);
}

TEST(Generated, TintedPicturesAreDrawnInGreys) {
  const std::set<std::string> textures = sheetTextures();
  for (const Row& r : manifestRows()) {
    if (r.kind() != "picture" || r.extra() != "tint") continue;
    SCOPED_TRACE(r.name());
    const auto img = readPng(kBuildAssets / "graphics" / pictureFile(r.name()));
    ASSERT_TRUE(img.has_value());
    double light = 0, weight = 0;
    bool coloured = false;
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
      const uint8_t* p = &img->rgba[i];
      if (p[3] < 32) continue;
      // Sheet textures carry dark region names; everything else is white or grey only.
      if (std::abs(p[0] - p[1]) > 6 || std::abs(p[1] - p[2]) > 6) coloured = true;
      light += p[0] * p[3];
      weight += 255.0 * p[3];
    }
    EXPECT_FALSE(coloured) << "a tinted picture must not carry its own colour";
    ASSERT_GT(weight, 0) << "picture is empty";
    if (!textures.count(r.name())) {
      EXPECT_GT(light / weight, 0.6) << "too dark to show a tint";
    }
  }
  const auto plain = readPng(kBuildAssets / "graphics" / "empty_texture.png");
  ASSERT_TRUE(plain.has_value());
  for (uint8_t v : plain->rgba) {
    ASSERT_EQ(v, 255) << "the plain texture is pure opaque white";
  }
}

// Text baked into a picture that the game tints comes out tinted, and in one it shows mirrored it
// reads backwards: those pictures carry none (their words come from labels).
TEST(Generated, TintedAndMirroredPicturesCarryNoText) {
  const std::string texts = readFile(kBuildAssets / "texts.tsv");
  ASSERT_FALSE(texts.empty()) << "the generator lists the texts it draws";
  std::set<std::string> tinted;
  for (const Row& r : manifestRows())
    if (r.kind() == "picture" && r.extra() == "tint") tinted.insert(r.name());
  // What the game shows mirrored: the info bubble, the collect-oil hand, and the characters.
  auto mirrored = [](const std::string& name) {
    static const char* kCharacters[] = {"worker",  "scientist", "geologist", "geophysicist",
                                        "monster", "zombie",    "alien"};
    if (name == "popup_info.png" || name == "hand.png") return true;
    for (const char* prefix : kCharacters)
      if (name.rfind(prefix, 0) == 0) return true;
    return false;
  };
  int lines = 0;
  for (const std::string& line : split(texts, '\n')) {
    if (line.empty()) continue;
    ++lines;
    const std::string name = line.substr(0, line.find('\t'));
    EXPECT_EQ(tinted.count(name), 0u) << line;
    EXPECT_FALSE(mirrored(name)) << line;
  }
  EXPECT_GT(lines, 0);
}

// The town's card for a new platform kind shows its title in a label over the top; what lies below
// is the picture's own: it shows the platform and its newcomer in colour, not a plain card.
TEST(Generated, BonusPlatformCardShowsAPictureBelowItsTitle) {
  const auto img = readPng(kBuildAssets / "graphics" / "town_popup_bonus_platform.png");
  ASSERT_TRUE(img.has_value());
  std::set<int> colours;
  for (int y = img->height / 2; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      const uint8_t* p = &img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4];
      if (p[3] > 200 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40))
        colours.insert((p[0] / 64) * 16 + (p[1] / 64) * 4 + p[2] / 64);
    }
  EXPECT_GE(colours.size(), 4u) << "the lower half is a plain card";
}

// The aliens' gear turns behind their machine, its centre 844 x 612 points from the machine's
// bottom left (422 x 306 pixels in the picture, of half the points): the machine leaves the gear's
// right side clear, so that the spinning shows.
TEST(Generated, TheAliensMachineLeavesItsGearInSight) {
  const auto img = readPng(kBuildAssets / "graphics" / "platform_13_machine.png");
  ASSERT_TRUE(img.has_value());
  const int cx = 422, cy = img->height - 306, r = 65;
  int clear = 0, all = 0;
  for (int y = cy - r / 2; y <= cy + r / 2; ++y)
    for (int x = cx + r / 3; x < std::min(cx + r, img->width); ++x, ++all)
      clear += img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4 + 3] < 50;
  EXPECT_GT(clear, all / 2) << "the machine hides its gear";
}

TEST(Generated, TheLockedNoticesCloseIsARoundRedButtonNotAPanel) {
  const auto img = readPng(kBuildAssets / "graphics" / "popup_investor_locked_close.png");
  ASSERT_TRUE(img.has_value());
  const auto at = [&](int x, int y) { return &img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4]; };
  EXPECT_LT(at(0, 0)[3], 50) << "a round button leaves its corners clear";
  int red = 0;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x)
      if (const uint8_t* p = at(x, y); p[3] > 200 && p[0] > 150 && p[1] < 110 && p[2] < 110) ++red;
  EXPECT_GT(red, img->width * img->height / 4);
}

TEST(Generated, SheetsListTheirManifestFramesInsideTheTexture) {
  std::map<std::string, std::set<std::string>> framesOf;
  for (const Row& r : manifestRows())
    if (r.kind() == "frame") framesOf[r.extra()].insert(r.name());
  for (const Row& r : manifestRows()) {
    if (r.kind() != "sheet") continue;
    SCOPED_TRACE(r.name());
    const engine::PlistValue sheet = loadPlist(kBuildAssets / "graphics" / r.name());
    EXPECT_EQ(sheet["metadata"]["textureFileName"].asString(), r.extra());
    EXPECT_EQ(numbersIn(sheet["metadata"]["size"].asString()), (std::vector<int>{r.width(), r.height()}));
    const engine::PlistValue& frames = sheet["frames"];
    ASSERT_TRUE(frames.isDict());
    const std::set<std::string> keys(frames.keys().begin(), frames.keys().end());
    EXPECT_EQ(keys, framesOf[r.name()]);
    std::vector<std::vector<int>> rects;
    for (const std::string& key : frames.keys()) {
      const Row& frame = manifestByName().at(key);
      const std::vector<int> rect = numbersIn(frames[key]["frame"].asString());
      ASSERT_EQ(rect.size(), 4u) << key;
      EXPECT_EQ(rect[2], frame.width()) << key;
      EXPECT_EQ(rect[3], frame.height()) << key;
      EXPECT_TRUE(rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= r.width() &&
                  rect[1] + rect[3] <= r.height())
          << key << " lies outside the texture";
      EXPECT_EQ(numbersIn(frames[key]["sourceSize"].asString()),
                (std::vector<int>{frame.width(), frame.height()}));
      EXPECT_FALSE(frames[key]["rotated"].asBool(true)) << key;
      for (const auto& other : rects) {
        const bool overlap = rect[0] < other[0] + other[2] && other[0] < rect[0] + rect[2] &&
                             rect[1] < other[1] + other[3] && other[1] < rect[1] + rect[3];
        EXPECT_FALSE(overlap) << key << " overlaps another frame";
      }
      rects.push_back(rect);
    }
  }
}

TEST(Generated, ParticleListsAreGravityEmittersWithTheRightDuration) {
  int count = 0;
  for (const Row& r : manifestRows()) {
    if (r.kind() != "particle") continue;
    ++count;
    SCOPED_TRACE(r.name());
    const engine::PlistValue p = loadPlist(kBuildAssets / "particle systems" / r.name());
    ASSERT_TRUE(p.isDict());
    for (const char* key : {"maxParticles",
                            "duration",
                            "particleLifespan",
                            "particleLifespanVariance",
                            "angle",
                            "angleVariance",
                            "speed",
                            "speedVariance",
                            "gravityx",
                            "gravityy",
                            "startParticleSize",
                            "finishParticleSize",
                            "startColorRed",
                            "startColorGreen",
                            "startColorBlue",
                            "startColorAlpha",
                            "finishColorRed",
                            "finishColorGreen",
                            "finishColorBlue",
                            "finishColorAlpha",
                            "sourcePositionVariancex",
                            "sourcePositionVariancey",
                            "textureFileName",
                            "emitterType"})
      EXPECT_TRUE(p.has(key)) << key;
    EXPECT_EQ(p["emitterType"].asInt(-1), 0);
    EXPECT_GT(p["maxParticles"].asInt(), 0);
    EXPECT_GT(p["particleLifespan"].asReal(), 0);
    const double duration = p["duration"].asReal();
    if (r.extra() == "oneshot") {
      EXPECT_GT(duration, 0) << "a one-shot effect must end by itself";
      EXPECT_LT(duration, 5);
    } else {
      EXPECT_EQ(duration, -1) << "smoke and bubbles emit until stopped";
    }
    const std::string texture = p["textureFileName"].asString();
    ASSERT_TRUE(manifestByName().count(texture)) << texture;
    EXPECT_TRUE(fs::exists(kBuildAssets / "graphics" / texture)) << texture;
  }
  EXPECT_EQ(count, 19);
}

TEST(Generated, SoundsAreShortWavDataUnderTheirNames) {
  for (const Row& r : manifestRows()) {
    if (r.kind() != "sound" && r.kind() != "music") continue;
    SCOPED_TRACE(r.name());
    const fs::path file = kBuildAssets / (r.kind() == "music" ? "music" : "sounds") / r.name();
    const std::string data = readFile(file);
    ASSERT_GE(data.size(), 44u) << file;
    EXPECT_EQ(data.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(data.compare(8, 8, "WAVEfmt "), 0);
    EXPECT_EQ(data.compare(36, 4, "data"), 0);
    uint32_t rate = 0, bytes = 0;
    std::memcpy(&rate, data.data() + 24, 4);
    std::memcpy(&bytes, data.data() + 40, 4);
    EXPECT_EQ(bytes + 44, data.size());
    ASSERT_GT(rate, 0u);
    const double seconds = double(bytes) / 2 / rate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, r.kind() == "music" ? 60 : 3);
  }
}

// The offshore fish is mirrored only while it swims left: unmirrored it faces right, its tail
// fanning out on its left side and its head narrowing to the right.
TEST(Generated, TheFishFacesRightUnmirrored) {
  const auto img = readPng(kBuildAssets / "graphics" / "platform_02_fish.png");
  ASSERT_TRUE(img.has_value());
  const auto opaqueIn = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < img->height; ++y)
      for (int x = x0; x < x1; ++x)
        n += img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4 + 3] > 128;
    return n;
  };
  const int tenth = img->width / 10;
  EXPECT_GT(opaqueIn(0, tenth), 2 * opaqueIn(img->width - tenth, img->width)) << "the tail is on the left";
}

// The helicopter sets down 190 units left of the rig's right edge and 580 above its foot (the rig
// is 1100 by 760 units): the helipad's deck is right under it, with open sky just above.
TEST(Generated, TheHelicopterSetsDownOnTheRigsHelipad) {
  const auto img = readPng(kBuildAssets / "graphics" / "platform_02_oil_rig.png");
  ASSERT_TRUE(img.has_value());
  const auto alpha = [&](float x, float y) {
    return img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4 + 3];
  };
  const float x = img->width * (1 - 190.f / 1100), y = img->height * (1 - 580.f / 760);
  EXPECT_GT(alpha(x, y + 3), 200) << "no pad under the landed helicopter";
  EXPECT_LT(alpha(x, y - 4), 50) << "the pad stands above the helicopter's skids";
}

namespace {

// The managers' cards and platform icons and the investors' cards.
std::vector<std::string> characterPictures() {
  std::vector<std::string> names;
  const std::regex character("[0-9]{2}_manager[0-9]{2}(_icon)?\\.png|investor[0-9]{3}\\.png");
  for (const Row& r : manifestRows())
    if (r.kind() == "picture" && std::regex_match(r.name(), character)) names.push_back(r.name());
  return names;
}

// Where the colour changes sharply, as one bit a pixel: a body drawn again in other colours has
// its edges in the same places.
std::vector<uint64_t> edgesOf(const Image& img) {
  std::vector<uint64_t> bits((size_t(img.width) * size_t(img.height) + 63) / 64);
  const auto channel = [&](int x, int y, int k) {
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return int(p[k]) * int(p[3]) / 255;
  };
  for (int y = 0; y + 1 < img.height; ++y)
    for (int x = 0; x + 1 < img.width; ++x) {
      int step = 0;
      for (int k = 0; k < 3; ++k)
        step = std::max({step, std::abs(channel(x, y, k) - channel(x + 1, y, k)),
                         std::abs(channel(x, y, k) - channel(x, y + 1, k))});
      if (step > 60) {
        const size_t i = size_t(y) * size_t(img.width) + size_t(x);
        bits[i / 64] |= uint64_t(1) << (i % 64);
      }
    }
  return bits;
}

}  // namespace

// Every manager and investor is a person of their own: no two character pictures share their
// outlines (the same body in other colours would), on the cards as on the small icons.
TEST(Generated, NoTwoCharactersLookAlike) {
  const std::vector<std::string> names = characterPictures();
  ASSERT_EQ(names.size(), 126u * 2 + 57)
      << "nine managers of fourteen kinds, each with an icon, and 57 investors";
  std::vector<std::pair<std::pair<int, int>, std::vector<uint64_t>>> edges;
  for (const std::string& name : names) {
    const auto img = readPng(kBuildAssets / "graphics" / name);
    ASSERT_TRUE(img.has_value()) << name;
    edges.push_back({{img->width, img->height}, edgesOf(*img)});
  }
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      if (edges[i].first != edges[j].first) continue;
      size_t differ = 0, either = 0;
      for (size_t w = 0; w < edges[i].second.size(); ++w) {
        differ += size_t(std::popcount(edges[i].second[w] ^ edges[j].second[w]));
        either += size_t(std::popcount(edges[i].second[w] | edges[j].second[w]));
      }
      EXPECT_GT(double(differ), 0.2 * double(either)) << names[i] << " looks like " << names[j];
    }
}

// A character stands on its card: nothing of it (an arm, a hat, what it holds) reaches past the
// card's sides, which the card's lower part shows, nor its top.
TEST(Generated, EveryCharacterStaysOnItsCard) {
  for (const std::string& name : characterPictures()) {
    if (name.find("_icon") != std::string::npos) continue;
    SCOPED_TRACE(name);
    const auto img = readPng(kBuildAssets / "graphics" / name);
    ASSERT_TRUE(img.has_value());
    const auto alpha = [&](int x, int y) {
      return img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4 + 3];
    };
    int left = img->width, right = -1;
    for (int x = 0; x < img->width; ++x)
      if (alpha(x, img->height - 40) > 0) left = std::min(left, x), right = std::max(right, x);
    ASSERT_LT(left, right) << "no card";
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x)
        if (alpha(x, y) > 0 && (x < left || x > right || y == 0))
          FAIL() << "something at " << x << "," << y << " lies off the card [" << left << ", " << right
                 << "]";
  }
}
