/*
 * Feeds tab-separated manifest text to an AssetManifest and checks the rows it keeps and the
 * problems it lists. Each test loads its own local manifest, then reads the result back through
 * find(), size() and problems(), so nothing is shared between tests. Loading reports its verdict
 * twice: the return value is false once there is a problem, and problems() says where it was.
 */
#include <gtest/gtest.h>

#include "engine/AssetManifest.h"

using engine::AssetKind;
using engine::AssetManifest;

TEST(AssetManifest, ReadsRowsOfEveryKind) {
  AssetManifest m;
  // The text mixes in what a hand-edited file may hold: a UTF-8 byte order mark, a comment line,
  // an empty line, a trailing tab with a CRLF ending, and a last row with no newline. None of
  // these counts as a row or a problem, which leaves nine rows.
  EXPECT_TRUE(
      m.loadFromString("\xEF\xBB\xBF# name\tkind\tw\th\textra\n"
                       "btn_back_normal.png\tpicture\t60\t58\n"
                       "bg_sky.pvr\tpicture\t768\t1024\t\r\n"
                       "\n"
                       "worldoil_africa.plist\tsheet\t0\t0\tworldoil_africa.png\n"
                       "worldoil_africa_east.png\tframe\t750\t750\tworldoil_africa.plist\n"
                       "worldoil_africa_west.png\tframe\t750\t750\tworldoil_africa.plist\n"
                       "font_small.fnt\tfont\t0\t0\n"
                       "explosion.plist\tparticle\t0\t0\n"
                       "btn_tap.mp3\tsound\t0\t0\n"
                       "music.mp3\tmusic\t0\t0"));
  EXPECT_TRUE(m.problems().empty());
  ASSERT_EQ(m.size(), 9u);
  const auto* back = m.find("btn_back_normal.png");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->kind, AssetKind::Picture);
  EXPECT_EQ(back->widthPx, 60);
  EXPECT_EQ(back->heightPx, 58);
  EXPECT_EQ(back->extra, "");
  ASSERT_NE(m.find("bg_sky.pvr"), nullptr);
  EXPECT_EQ(m.find("bg_sky.pvr")->heightPx, 1024);
  EXPECT_EQ(m.find("worldoil_africa.plist")->extra, "worldoil_africa.png");
  EXPECT_EQ(m.find("music.mp3")->kind, AssetKind::Music);
  EXPECT_EQ(m.find("bg_sky.png"), nullptr);
  // A frame belongs to a sheet through its extra column, here worldoil_africa.plist.
  auto frames = m.framesOfSheet("worldoil_africa.plist");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->name, "worldoil_africa_east.png");
  EXPECT_EQ(frames[1]->name, "worldoil_africa_west.png");
}

TEST(AssetManifest, BadLinesAreReportedAndSkipped) {
  AssetManifest m;
  EXPECT_FALSE(
      m.loadFromString("good.png\tpicture\t10\t12\n"
                       "too_few.png\tpicture\t10\n"                    // 2
                       "unknown_kind.png\tpic\t10\t10\n"               // 3
                       "neg.png\tpicture\t-1\t10\n"                    // 4
                       "text.png\tpicture\tten\t10\n"                  // 5
                       "good.png\tpicture\t99\t99\n"                   // 6: duplicate
                       "orphan.png\tframe\t10\t10\n"                   // 7: frame without a sheet
                       "many.png\tpicture\t1\t1\tx\ty\n"               // 8
                       "\tpicture\t1\t1\n"                             // 9
                       "spaces.png picture 10 10\n"                    // 10: not tab-separated
                       "huge.png\tpicture\t99999999999999999999\t1\n"  // 11
                       "also_good.png\tpicture\t1\t2\n",
                       "m.tsv"));
  ASSERT_EQ(m.problems().size(), 10u);
  for (size_t i = 0; i < m.problems().size(); ++i)
    EXPECT_EQ(m.problems()[i].rfind("m.tsv:" + std::to_string(i + 2) + ": ", 0), 0u) << m.problems()[i];
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.find("good.png")->widthPx, 10);  // the first row wins
  EXPECT_NE(m.find("also_good.png"), nullptr);

  // Loading again replaces everything, problems included.
  EXPECT_TRUE(m.loadFromString("x.png\tpicture\t1\t1\n"));
  EXPECT_TRUE(m.problems().empty());
  EXPECT_EQ(m.find("good.png"), nullptr);
}

TEST(AssetManifest, MissingFileIsAProblemNotACrash) {
  AssetManifest m;
  EXPECT_FALSE(m.loadFile("/nonexistent/manifest.tsv"));
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(m.problems().size(), 1u);
}
