// The committed bitmap fonts: each .fnt parses, names a page that exists at the stated size,
// covers printable ASCII and Latin-1, and keeps every glyph inside the page.
#include <gtest/gtest.h>

#include <set>

#include "tests/assets/AssetTestSupport.h"

using namespace assettest;

namespace {

// What parseFont collects from one .fnt text. The declared counts stay apart from the parsed
// entries so that a test can compare them. declaredChars starts at -1, which no map size equals,
// so a font without a chars line fails; declaredKernings starts at 0, so a font without kernings
// may leave that line out.
struct Font {
  std::map<std::string, std::string> info, common;
  std::string page;
  int declaredChars = -1, declaredKernings = 0;
  std::map<int, std::map<std::string, int>> chars;
  std::vector<std::map<std::string, int>> kernings;
  std::vector<std::string> errors;
};

// Splits 'key=value key="quoted value"' pairs.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  // Starting at the first space skips the tag word; a line without a space gives an empty map.
  size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t eq = line.find('=', i);
    if (eq == std::string::npos) break;
    const std::string key = line.substr(i, eq - i);
    std::string value;
    if (eq + 1 < line.size() && line[eq + 1] == '"') {
      const size_t close = line.find('"', eq + 2);
      // Without a closing quote the length is still huge, and substr cuts it to the rest of the
      // line; the next line then ends the loop.
      value = line.substr(eq + 2, close - eq - 2);
      i = close == std::string::npos ? close : close + 1;
    } else {
      const size_t end = line.find(' ', eq);
      value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
      i = end;
    }
    out[key] = value;
  }
  return out;
}

// Like fields, but for lines whose values are all whole numbers; what does not convert cleanly is
// reported in errors, and parsing goes on.
std::map<std::string, int> numbers(const std::string& line, std::vector<std::string>& errors) {
  std::map<std::string, int> out;
  for (const auto& [k, v] : fields(line)) {
    size_t used = 0;
    try {
      out[k] = std::stoi(v, &used);
    } catch (...) {
      used = 0;
    }
    // stoi stops at the first character that is not part of the number: "12px" gives 12 with used
    // at 2 against a size of 4, so the line is reported although 12 is kept.
    if (used != v.size()) errors.push_back("not a number: " + line);
  }
  return out;
}

// Sorts each line by its first word, compared whole, so "char" and "chars" stay distinct. Blank
// lines are skipped and any other tag becomes an error.
Font parseFont(const std::string& text) {
  Font f;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string tag = line.substr(0, line.find(' '));
    if (tag == "info")
      f.info = fields(line);
    else if (tag == "common")
      f.common = fields(line);
    else if (tag == "page")
      f.page = fields(line)["file"];
    else if (tag == "chars")
      f.declaredChars = std::stoi(fields(line)["count"]);
    else if (tag == "char") {
      auto c = numbers(line, f.errors);
      // Keyed by id, so a repeated id replaces the earlier glyph and the map ends up smaller than
      // the declared count.
      f.chars[c["id"]] = c;
    } else if (tag == "kernings")
      f.declaredKernings = std::stoi(fields(line)["count"]);
    else if (tag == "kerning")
      f.kernings.push_back(numbers(line, f.errors));
    else if (!line.empty())
      f.errors.push_back("unknown line: " + line);
  }
  return f;
}

}  // namespace

TEST(Fonts, FieldSplitterKeepsQuotedValues) {
  const auto f = fields("info face=\"DejaVu Sans Bold\" size=24 charset=\"\"");
  EXPECT_EQ(f.at("face"), "DejaVu Sans Bold");
  EXPECT_EQ(f.at("size"), "24");
  EXPECT_EQ(f.at("charset"), "");
}

TEST(Fonts, EveryManifestFontParsesAndFitsItsPage) {
  int fonts = 0;
  for (const Row& r : manifestRows()) {
    if (r.kind() != "font") continue;
    ++fonts;
    SCOPED_TRACE(r.name());
    const auto path = kSourceRoot / "assets" / "graphics" / r.name();
    ASSERT_TRUE(std::filesystem::exists(path));
    const Font f = parseFont(readFile(path));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();
    EXPECT_EQ(f.page, r.extra());
    EXPECT_EQ(f.common.at("pages"), "1");
    EXPECT_EQ(f.declaredChars, int(f.chars.size()));
    EXPECT_EQ(f.declaredKernings, int(f.kernings.size()));
    const int lineHeight = std::stoi(f.common.at("lineHeight")), base = std::stoi(f.common.at("base"));
    EXPECT_GT(base, 0);
    EXPECT_LE(base, lineHeight);

    const auto img = readPng(kSourceRoot / "assets" / "graphics" / f.page);
    ASSERT_TRUE(img.has_value()) << f.page;
    EXPECT_EQ(img->width, std::stoi(f.common.at("scaleW")));
    EXPECT_EQ(img->height, std::stoi(f.common.at("scaleH")));

    for (int code = 32; code <= 255; ++code) {
      // Skips 127 to 159, the control codes between printable ASCII and Latin-1.
      if (code > 126 && code < 160) continue;
      EXPECT_TRUE(f.chars.count(code)) << "no glyph for " << code;
    }
    for (const auto& [id, c] : f.chars) {
      EXPECT_GT(c.at("xadvance"), 0) << id;
      EXPECT_GE(c.at("x"), 0) << id;
      EXPECT_GE(c.at("y"), 0) << id;
      // The far edge is exclusive: on a page 256 wide, x 240 with width 16 just fits.
      EXPECT_LE(c.at("x") + c.at("width"), img->width) << id;
      EXPECT_LE(c.at("y") + c.at("height"), img->height) << id;
      // Allows two pixels of overhang: with a line height of 36, a glyph's bottom may reach 38.
      EXPECT_LE(c.at("yoffset") + c.at("height"), lineHeight + 2)
          << "glyph " << id << " hangs below the line";
    }
    for (const auto& k : f.kernings) {
      EXPECT_TRUE(f.chars.count(k.at("first")) && f.chars.count(k.at("second")));
    }
    // Glyphs are white so labels tint; the outline (if any) is dark around them.
    const auto& a = f.chars.at('A');
    bool white = false;
    for (int y = a.at("y"); y < a.at("y") + a.at("height"); ++y) {
      for (int x = a.at("x"); x < a.at("x") + a.at("width"); ++x) {
        // Rows lie one after another at four bytes a pixel: on a page 256 wide, x 3 and y 2 start
        // at byte (512 + 3) * 4 = 2060.
        const uint8_t* p = &img->rgba[(size_t(y) * img->width + x) * 4];
        if (p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255) white = true;
      }
    }
    EXPECT_TRUE(white) << "glyph A has no white pixels";
  }
  // Without this count, a manifest with no font rows would pass the loop unchecked.
  EXPECT_EQ(fonts, 12);
}

TEST(Fonts, LineHeightsFitTheLayout) {
  const struct {
    const char* name;
    int lineHeight;
  } cases[] = {{"font_small.fnt", 36}, {"font_big.fnt", 65}, {"font.fnt", 36}, {"font_nooutline.fnt", 36}};
  for (const auto& c : cases) {
    const Font f = parseFont(readFile(kSourceRoot / "assets" / "graphics" / c.name));
    EXPECT_EQ(std::stoi(f.common.at("lineHeight")), c.lineHeight) << c.name;
    // About 18 px a character so 24 characters at 0.7 fit a 640-point button.
    if (c.lineHeight == 36) {
      int total = 0, n = 0;
      for (int code = '0'; code <= '9'; ++code) total += f.chars.at(code).at("xadvance"), ++n;
      for (int code = 'A'; code <= 'Z'; ++code) total += f.chars.at(code).at("xadvance"), ++n;
      // Averages the 36 digits and capitals. Integer division drops the fraction, so a total of
      // 755 still counts as 20 and 756 fails with 21.
      EXPECT_LE(total / n, 20) << c.name;
    }
  }
}
