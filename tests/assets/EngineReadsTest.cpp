// The engine's own readers take the committed and generated files as they are: the manifest
// without a bad line, every font, every particle list.
#include <gtest/gtest.h>

#include "engine/AssetManifest.h"
#include "engine/BitmapFont.h"
#include "engine/ParticleEmitter.h"
#include "engine/Plist.h"
#include "tests/assets/AssetTestSupport.h"

using namespace assettest;

// Loads the source tree's manifest through the engine and compares it with the rows the test
// helpers read, so both readers must agree on the total and on how many frames each sheet has.
TEST(EngineReads, ManifestLoadsWithoutProblems) {
  engine::AssetManifest m;
  EXPECT_TRUE(m.loadFile((kSourceRoot / "assets" / "manifest.tsv").string()));
  std::string problems;
  // Joined into one string so that a failure prints each reported problem, not just that the list
  // is not empty.
  for (const auto& p : m.problems()) problems += "\n  " + p;
  EXPECT_TRUE(m.problems().empty()) << problems;
  EXPECT_EQ(m.size(), manifestRows().size());
  for (const Row& r : manifestRows()) {
    if (r.kind() != "sheet") continue;
    size_t frames = 0;
    // The comparison adds 0 or 1, so this counts the frame rows whose extra value names this
    // sheet.
    for (const Row& f : manifestRows()) frames += f.kind() == "frame" && f.extra() == r.name();
    EXPECT_EQ(m.framesOfSheet(r.name()).size(), frames) << r.name();
  }
  const engine::AssetEntry* e = m.find("btn_green_normal.png");
  // Ends the test on a missing name, before the pointer is read below.
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->widthPx, 320);
  EXPECT_EQ(e->heightPx, 90);
}

TEST(EngineReads, EveryFontParses) {
  for (const Row& r : manifestRows()) {
    if (r.kind() != "font") continue;
    SCOPED_TRACE(r.name());
    const auto font =
        engine::BitmapFont::parse(readFile(kSourceRoot / "assets" / "graphics" / r.name()), r.name());
    ASSERT_NE(font, nullptr);
    // 95 printable ASCII codes (32 to 126) plus 96 Latin-1 codes (160 to 255) make at least 191
    // glyphs.
    EXPECT_GE(font->glyphCount(), 95u + 96u);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    EXPECT_EQ(font->pageFiles()[0], r.extra());
    ASSERT_NE(font->glyph(U'A'), nullptr);
    EXPECT_NE(font->glyph(U'\u2026'), nullptr) << "ellipsis";
    EXPECT_GT(font->glyph(U'W')->xAdvance, font->glyph(U'i')->xAdvance);
    EXPECT_LT(font->kerning(U'A', U'V'), 0) << "kerning pairs are read";
  }
}

TEST(EngineReads, EveryParticleListGivesAnEmitterOfTheRightDuration) {
  for (const Row& r : manifestRows()) {
    if (r.kind() != "particle") continue;
    SCOPED_TRACE(r.name());
    engine::PlistValue dict;
    ASSERT_TRUE(engine::loadPlistFile((kBuildAssets / "particle systems" / r.name()).string(), dict));
    engine::ParticleEmitter::Config config;
    // Works on the dictionary loadPlistFile has just filled, so both calls must succeed before the
    // fields below are worth checking.
    ASSERT_TRUE(engine::ParticleEmitter::configFromProperties(dict, config));
    EXPECT_GT(config.maxParticles, 0);
    EXPECT_FALSE(config.textureFile.empty());
    if (r.extra() == "oneshot") {
      EXPECT_GT(config.duration, 0);
    } else {
      EXPECT_EQ(config.duration, engine::ParticleEmitter::kEndless);
    }
  }
}
