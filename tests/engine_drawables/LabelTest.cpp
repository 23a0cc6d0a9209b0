/*
 * Checks how a label turns text and a bitmap font into lines, sizes and quads, and how font files
 * and UTF-8 are parsed. The label fixture writes a made-up monospaced font and its page picture to
 * a scratch folder, so expected values follow from a few constants in points. Layout is read back
 * through content size, line count and placed glyphs, while drawing goes to a renderer that
 * records quads. Fonts and textures sit in shared caches that outlive a test, so the fixture
 * empties them. The parser tests need no files, and the last test loads the game's own fonts.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "engine/BitmapFont.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "tests/engine_drawables/DrawablesFixture.h"

using engine::Label;
using Align = engine::Label::Alignment;

namespace {

// Every printable ASCII character but '~': 10 px advance, an 8x12 px picture 1 px right of the pen
// and 4 px below the line top, lines 20 px apart. In points all of that doubles.
constexpr float kAdvance = 20, kLine = 40, kGlyphW = 16, kGlyphH = 24, kOffX = 2, kOffY = 8;

// Lays the characters out in 16 columns of 10 px and rows of 14 px. 94 characters fill 6 rows,
// which gives the 160x84 page. The sizes are in pixels, half the point constants above.
std::string syntheticFont() {
  std::ostringstream f;
  f << "info face=\"Test Mono\" size=16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    << "common lineHeight=20 base=16 scaleW=160 scaleH=84 pages=1 packed=0\n"
    << "page id=0 file=\"mono.png\"\n"
    << "chars count=94\n";
  // Stops at 125, one short of '~', so that the tests have a printable character the font lacks.
  for (int id = 32; id < 126; ++id)
    f << "char id=" << id << "   x=" << (id - 32) % 16 * 10 << " y=" << (id - 32) / 16 * 14
      << " width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n";
  // The pair A, V moves 2 px closer, which is 4 points in the width of "AV".
  f << "kernings count=1\nkerning first=65 second=86 amount=-2\n";
  return f.str();
}

class LabelTest : public drawtest::AssetFolderTest {
 protected:
  void SetUp() override {
    AssetFolderTest::SetUp();
    // Fonts are cached by name, so a mono.fnt parsed earlier would otherwise be used instead of
    // the file written here.
    engine::BitmapFont::clearCache();
    writeAsset("mono.fnt", syntheticFont());
    // The page must match the scaleW and scaleH given in the font text. Each pixel is opaque
    // white.
    std::vector<uint8_t> pixels(160 * 84 * 4, 255);
    engine::Image page;
    ASSERT_TRUE(page.initRaw(160, 84, 4, pixels.data()));
    ASSERT_TRUE(page.savePng((root_ / "mono.png").string()));
  }
  void TearDown() override {
    // The shared caches would otherwise keep this test's font and page after its folder is
    // deleted.
    engine::BitmapFont::clearCache();
    engine::TextureCache::shared().removeAllTextures();
    AssetFolderTest::TearDown();
  }

  // A failed create yields an empty pointer, which callers test before using the label.
  engine::RefPtr<Label> make(const std::string& text, Align a = Align::Left, float maxWidth = 0) {
    return engine::RefPtr<Label>(Label::create("mono.fnt", text, a, maxWidth));
  }

  // The label's lines as text, read back from where the glyphs were placed (top line first).
  static std::vector<std::string> lines(const Label& l) {
    // A change of y starts a new line. This works because the glyphs of this font share one height
    // and offset, so a line has a single y. Blank lines place no glyph and do not show up here.
    std::vector<std::string> out;
    // Higher than any real glyph, so the first one always opens a line.
    float lastY = 1e9f;
    for (const auto& g : l.getPlacedGlyphs()) {
      if (g.origin.y != lastY) out.emplace_back();
      lastY = g.origin.y;
      // Spaces have a picture in this font, so those inside a line show up in the text.
      out.back().push_back(char(g.code));
    }
    return out;
  }
};

TEST_F(LabelTest, ContentSizeIsCurrentRightAfterSetString) {
  // A newline ends one line and opens another even when nothing follows, so "a\n" has 2 lines and
  // "\n\n" has 3, while empty text has none. Characters missing from the font take no width: in
  // "dos\r\nline" the carriage return adds nothing and the widest line is "line", 4 * 20 = 80.
  struct Case {
    const char* text;
    float width;
    int lines;
  } cases[] = {
      {"", 0, 0},
      {"A", kAdvance, 1},
      {"Hello", 5 * kAdvance, 1},
      {"ab\ncdef", 4 * kAdvance, 2},
      {"a\n", kAdvance, 2},
      {"\n\n", 0, 3},
      {"AV", 2 * kAdvance - 4, 1},                // kerning pair
      {"a~b", 2 * kAdvance, 1},                   // '~' is not in the font
      {"caf\xc3\xa9", 3 * kAdvance, 1},           // nor is e-acute
      {"\xff\xfe abc\xe2\x82", 4 * kAdvance, 1},  // malformed UTF-8
      {"dos\r\nline", 4 * kAdvance, 2},
  };
  // One label serves all cases, so leftovers from the previous text would show up in the next
  // size.
  auto label = make("start");
  ASSERT_TRUE(label);
  for (const Case& c : cases) {
    label->setString(c.text);
    // The string comes back byte for byte, malformed UTF-8 included; only the layout skips what it
    // cannot show.
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.lines * kLine) << c.text;
    EXPECT_EQ(label->getLineCount(), c.lines) << c.text;
  }
}

TEST_F(LabelTest, WrapsAtSpacesKeepingLongWordsWhole) {
  // The width expected is that of the widest line, not the limit. "aa bb" takes 5 * 20 = 100, so
  // it fits a limit of 100 but breaks at 99. A word longer than the limit stays whole and makes
  // the content wider than asked: ten letters give 200. Leading spaces on a line that is not
  // broken still count.
  struct Case {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
    float width;
  } cases[] = {
      {"aaa bbb ccc", 100, {"aaa", "bbb", "ccc"}, 3 * kAdvance},
      {"aa bb cc dd", 100, {"aa bb", "cc dd"}, 5 * kAdvance},  // exact fit stays on the line
      {"aa bb cc dd", 99, {"aa", "bb", "cc", "dd"}, 2 * kAdvance},
      {"abcdefghij x", 100, {"abcdefghij", "x"}, 10 * kAdvance},
      {"x abcdefghij y", 100, {"x", "abcdefghij", "y"}, 10 * kAdvance},
      {"a  b", 60, {"a", "b"}, kAdvance},  // the spaces at a break go
      {"one two\nthree", 1000, {"one two", "three"}, 7 * kAdvance},
      {"one two three", 0, {"one two three"}, 13 * kAdvance},  // 0: no wrapping
      {"  lead", 1000, {"  lead"}, 6 * kAdvance},
      {"averyveryverylongword", 10, {"averyveryverylongword"}, 21 * kAdvance},
  };
  for (const Case& c : cases) {
    auto label = make(c.text, Align::Left, c.maxWidth);
    ASSERT_TRUE(label);
    EXPECT_EQ(lines(*label), c.lines) << c.text << " @" << c.maxWidth;
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
    EXPECT_FLOAT_EQ(label->getContentSize().height, kLine * float(c.lines.size())) << c.text;
  }
}

TEST_F(LabelTest, SettersRelayOutAtOnce) {
  auto label = make("aaa bbb");
  EXPECT_FLOAT_EQ(label->getContentSize().width, 7 * kAdvance);
  // "aaa bbb" needs 140, so a limit of 100 splits it into two lines of 60.
  label->setMaxLineWidth(100);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 3 * kAdvance);
  EXPECT_EQ(label->getLineCount(), 2);
  label->setMaxLineWidth(0);
  EXPECT_EQ(label->getLineCount(), 1);

  // Scale is the node's business: the content size stays, as the "width / scale" wrap trick needs.
  label->setScale(0.5f);
  // The limit applies before scaling: 100 / 0.5 = 200 leaves room for the 140 points of text,
  // which then show 70 wide.
  label->setMaxLineWidth(100 / 0.5f);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 7 * kAdvance);
  EXPECT_FLOAT_EQ(label->boundingBox().size.width, 7 * kAdvance * 0.5f);
}

TEST_F(LabelTest, AlignmentShiftsShorterLines) {
  struct Case {
    Align align;
    // The second line is 2 * 20 = 40 points shorter, so centring moves it by 20 and right
    // alignment by 40.
    float secondLineX;
  } cases[] = {{Align::Left, 0}, {Align::Center, kAdvance}, {Align::Right, 2 * kAdvance}};
  for (const Case& c : cases) {
    auto label = make("aaaa\nbb", c.align);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 4 * kAdvance);
    const auto& g = label->getPlacedGlyphs();
    // The newline places no glyph, so index 4 is the first b.
    ASSERT_EQ(g.size(), 6u);
    EXPECT_FLOAT_EQ(g[0].origin.x, kOffX);  // the longest line never moves
    EXPECT_FLOAT_EQ(g[4].origin.x, c.secondLineX + kOffX);
    EXPECT_FLOAT_EQ(g[5].origin.x, c.secondLineX + kAdvance + kOffX);
    // Lines run down from the top edge of the content.
    EXPECT_FLOAT_EQ(g[0].origin.y, 2 * kLine - kOffY - kGlyphH);
    // The origin is the glyph's lower edge: 40 - 8 - 24 = 8 here, and one line height more, 48,
    // for the first line.
    EXPECT_FLOAT_EQ(g[4].origin.y, kLine - kOffY - kGlyphH);
  }
  auto label = make("aaaa\nbb");
  // Changing the alignment of a finished label must move its glyphs at once, without a new string.
  label->setAlignment(Align::Right);
  EXPECT_FLOAT_EQ(label->getPlacedGlyphs()[4].origin.x, 2 * kAdvance + kOffX);
}

TEST_F(LabelTest, DrawsOneQuadPerGlyphWithColourAndOpacity) {
  auto label = make("Hi !");
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_STREQ(label->typeName(), "Label");
  EXPECT_EQ(label->describeContent(), "Hi !");
  label->setColor({10, 20, 30});
  label->setOpacity(128);
  engine::Affine world;
  // With only a shift in the world transform, each quad's corner is the glyph's origin plus (100,
  // 50); 'H' lands at (102, 58).
  world.tx = 100;
  world.ty = 50;
  drawtest::RecordingRenderer r;
  label->draw(r, world);
  ASSERT_EQ(r.quads.size(), 4u);  // the space has a picture in this font
  const engine::Quad& h = r.quads[0];
  ASSERT_NE(h.texture, nullptr);
  EXPECT_EQ(h.texture->getName(), "mono.png");
  // The quad must use the cached page texture, not a second copy of it.
  EXPECT_EQ(h.texture, engine::TextureCache::shared().addImage("mono.png"));
  // 'H' is character 72: column 8, row 2 of the page, in texture points.
  EXPECT_EQ(h.texRect, engine::Rect(8 * 10 * 2, 2 * 14 * 2, kGlyphW, kGlyphH));
  EXPECT_EQ(h.size, engine::Size(kGlyphW, kGlyphH));
  EXPECT_EQ(h.toWorld.apply({0, 0}), engine::Vec2(100 + kOffX, 50 + kLine - kOffY - kGlyphH));
  EXPECT_EQ(r.quads[1].toWorld.apply({0, 0}).x, 100 + kAdvance + kOffX);
  EXPECT_EQ(h.color, (engine::Color3B{10, 20, 30}));
  EXPECT_NEAR(h.opacity, 128 / 255.0f, 1e-6);

  // The recorder keeps adding quads, so it is cleared before checking that empty text draws none.
  r.quads.clear();
  label->setString("");
  label->draw(r, world);
  EXPECT_TRUE(r.quads.empty());
}

// The halo: each glyph in the outline's colour in eight directions around its place, before the
// text itself, which stands where it stands without one.
TEST_F(LabelTest, AnOutlineDrawsTheGlyphsAroundTheTextFirst) {
  auto label = make("Hi");
  label->setColor({10, 20, 30});
  label->setOutline({250, 240, 230}, 3);
  drawtest::RecordingRenderer r;
  label->draw(r, engine::Affine{});
  // Two glyphs give 2 * 8 halo quads and 2 text quads. Indices 0 to 7 surround 'H', 8 to 15
  // surround 'i', and the text itself starts at 16.
  ASSERT_EQ(r.quads.size(), 2u * 9);
  const engine::Vec2 at{kOffX, kLine - kOffY - kGlyphH};
  float minX = at.x, maxX = at.x, minY = at.y, maxY = at.y;
  for (size_t i = 0; i < 8; ++i) {  // the 'H's halo
    EXPECT_EQ(r.quads[i].color, (engine::Color3B{250, 240, 230}));
    EXPECT_EQ(r.quads[i].texRect, r.quads[16].texRect);
    const engine::Vec2 p = r.quads[i].toWorld.apply({0, 0});
    // The diagonal copies lie at the same distance as the straight ones, about 2.12 on each axis
    // for width 3, so the halo is round.
    EXPECT_NEAR(std::hypot(p.x - at.x, p.y - at.y), 3, 1e-4);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The copies straight left and right, and up and down, reach 3 each way, which makes a span of
  // 6.
  EXPECT_NEAR(maxX - minX, 6, 1e-4);
  EXPECT_NEAR(maxY - minY, 6, 1e-4);
  EXPECT_EQ(r.quads[16].color, (engine::Color3B{10, 20, 30}));
  EXPECT_EQ(r.quads[16].toWorld.apply({0, 0}), at);
  // A halo font that cannot be read draws no halo, nor does no width.
  label->setOutline({}, 3, "missing.fnt");
  r.quads.clear();
  label->draw(r, engine::Affine{});
  EXPECT_EQ(r.quads.size(), 2u);
  label->setOutline({}, 0);
  r.quads.clear();
  label->draw(r, engine::Affine{});
  EXPECT_EQ(r.quads.size(), 2u);
}

TEST_F(LabelTest, FontsParseOnceAndMissingFontsGiveNull) {
  ASSERT_TRUE(make("x"));
  // With the file gone, the next label can only come from the cached font; after clearCache the
  // same name must fail.
  removeAsset("mono.fnt");
  EXPECT_TRUE(make("still cached"));
  engine::BitmapFont::clearCache();
  // Failed loads report to stderr. Capturing it keeps the test output quiet and lets the test
  // check that the missing file is named.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(make("gone"));
  EXPECT_FALSE(Label::create("nothing.fnt", "x"));
  writeAsset("bad.fnt", "this is not a font\n");
  EXPECT_FALSE(Label::create("bad.fnt", "x"));
  // The length is given because the data holds zero bytes, where a plain C string would end early.
  writeAsset("binary.fnt", std::string("BMF\3\1\0\0\0", 8));
  EXPECT_FALSE(Label::create("binary.fnt", "x"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("nothing.fnt"), std::string::npos) << err;
}

TEST_F(LabelTest, AnyBytesLayOutSafely) {
  auto label = make("");
  // A fixed seed makes any failure repeat with the same texts.
  std::mt19937 rng(7);
  for (int n = 0; n < 300; ++n) {
    std::string text(rng() % 40, '\0');
    // About a quarter of the bytes are spaces, so wrapping gets many places to break.
    for (char& c : text) c = char(rng() % 4 == 0 ? ' ' : rng());
    // Limits run from 0 to 199, and 0 turns wrapping off.
    label->setMaxLineWidth(float(rng() % 200));
    label->setString(text);
    const engine::Size& s = label->getContentSize();
    EXPECT_GE(s.width, 0);
    // Each decoded character uses at least one byte, and a bad byte gives one replacement, so
    // glyphs can never outnumber bytes.
    EXPECT_LE(label->getPlacedGlyphs().size(), text.size());
    EXPECT_FLOAT_EQ(s.height, kLine * float(label->getLineCount()));
  }
}

TEST(BitmapFontParse, ReadsQuotedFieldsPagesAndKerning) {
  // The text has CRLF line ends, a space inside quoted names, no count lines and an id outside
  // ASCII: 9731 is U+2603.
  auto font = engine::BitmapFont::parse(
      "info face=\"Two Words\" size=8\r\n"
      "common lineHeight=11 base=9 scaleW=64 scaleH=64 pages=2\r\n"
      "page id=0 file=\"a b.png\"\r\npage id=1 file=\"second.png\"\r\n"
      "char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=5 xadvance=6 page=1\r\n"
      "char id=9731 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=7 page=0\r\n"
      "kerning first=65 second=9731 amount=3\r\n",
      "two.fnt");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->lineHeight(), 11);
  EXPECT_EQ(font->base(), 9);
  EXPECT_EQ(font->pageFiles(), (std::vector<std::string>{"a b.png", "second.png"}));
  const engine::Glyph* a = font->glyph(U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->x, 1);
  EXPECT_EQ(a->height, 4);
  EXPECT_EQ(a->xOffset, -1);
  EXPECT_EQ(a->page, 1);
  EXPECT_NE(font->glyph(U'\u2603'), nullptr);
  EXPECT_EQ(font->kerning(U'A', U'\u2603'), 3);
  // Kerning depends on order, so the pair the other way round has none.
  EXPECT_EQ(font->kerning(U'\u2603', U'A'), 0);
  EXPECT_EQ(font->glyph(U'B'), nullptr);
}

TEST(BitmapFontParse, DecodesUtf8AndReplacesMalformedBytes) {
  // One character each of 1, 2, 3 and 4 bytes.
  EXPECT_EQ(engine::decodeUtf8("a\xc3\xa9\xe2\x98\x83\xf0\x9f\x9b\xa2"), U"a\u00e9\u2603\U0001F6E2");
  // Malformed input gives one replacement per byte, not one per sequence, as the counts of 2, 3, 2
  // and 5 show.
  EXPECT_EQ(engine::decodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(engine::decodeUtf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
  EXPECT_EQ(engine::decodeUtf8("x\xe2\x98"), U"x\uFFFD\uFFFD");          // cut short
  EXPECT_EQ(engine::decodeUtf8("\xf8\x88\x80\x80\x80"), std::u32string(5, U'\uFFFD'));
}

// The committed game fonts must load and measure.
TEST(GameFonts, LoadThroughTheSearchPaths) {
  engine::BitmapFont::clearCache();
  auto& files = engine::Files::shared();
  // Search paths belong to the whole process and this test has no fixture, so it saves and
  // restores them itself.
  std::vector<std::string> saved = files.searchPaths();
  files.setSearchPaths({"graphics"});
  for (const char* name : {"font_small.fnt", "font_big.fnt", "font.fnt"}) {
    // Fonts that cannot be found are skipped, so the checks apply to those present.
    if (!files.exists(name)) continue;
    engine::RefPtr<Label> label(Label::create(name, "OIL 1,234"));
    ASSERT_TRUE(label) << name;
    EXPECT_GT(label->getContentSize().width, 0) << name;
    // The sample text has no newline and no wrap limit, so it is exactly one line high.
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight()) << name;
    EXPECT_GE(label->getFont()->glyphCount(), 95u) << name;
  }
  files.setSearchPaths(saved);
  engine::BitmapFont::clearCache();
  engine::ReleasePool::shared().drain();
}

}  // namespace
