/*
 * Turns the text of a .fnt file into metrics, fetches the page pictures when asked and decodes
 * UTF-8 into code points. load looks in the cache, otherwise reads the text and passes it to
 * parse, which splits each line into a tag and fields and fills pages, glyphs and kernings. Only a
 * font that parsed well enters the cache, under the name given. pageTexture later fills the
 * texture slots of a font that is otherwise const, so parse must have sized them to match the
 * pages.
 */
#include "engine/BitmapFont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/Files.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
  static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
  return cache;
}

// A missing or broken font is said once per name: labels ask again each time their text changes,
// and the answer may change once the search paths are set, so failures are not cached.
void reportOnce(const std::string& name, const char* what) {
  static std::set<std::string> reported;
  if (reported.insert(name).second) std::fprintf(stderr, "font: '%s' %s\n", name.c_str(), what);
}

// One "tag key=value key="quoted value" ..." line.
struct FntLine {
  // These views point into the text being parsed, so a line must not outlive it; parse copies the
  // file names it keeps.
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> fields;

  std::string_view get(std::string_view key) const {
    for (const auto& [k, v] : fields)
      if (k == key) return v;
    return {};
  }
  // Reads the leading number, so "12px" gives 12, while a missing, empty or non-numeric value
  // gives the fallback. Large numbers are clamped to a billion either way so that the cast to int
  // cannot overflow.
  int getInt(std::string_view key, int fallback = 0) const {
    std::string_view v = get(key);
    if (v.empty()) return fallback;
    // strtol needs a terminating zero, which a view does not promise.
    std::string s(v);
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) return fallback;
    if (n > 1000000000L) return 1000000000;
    if (n < -1000000000L) return -1000000000;
    return static_cast<int>(n);
  }
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

FntLine splitLine(std::string_view line) {
  FntLine out;
  size_t i = 0, n = line.size();
  while (i < n && isBlank(line[i])) ++i;
  size_t start = i;
  while (i < n && !isBlank(line[i])) ++i;
  out.tag = line.substr(start, i - start);
  while (i < n) {
    while (i < n && isBlank(line[i])) ++i;
    size_t keyStart = i;
    while (i < n && line[i] != '=' && !isBlank(line[i])) ++i;
    std::string_view key = line.substr(keyStart, i - keyStart);
    // A word without '=' straight after it is dropped, so "x = 5" yields no field. The loop still
    // ends, since i has passed the word or, below, the '='.
    if (i >= n || line[i] != '=') continue;
    ++i;
    std::string_view value;
    if (i < n && line[i] == '"') {
      size_t valueStart = ++i;
      while (i < n && line[i] != '"') ++i;
      value = line.substr(valueStart, i - valueStart);
      if (i < n) ++i;
    } else {
      size_t valueStart = i;
      while (i < n && !isBlank(line[i])) ++i;
      value = line.substr(valueStart, i - valueStart);
    }
    if (!key.empty()) out.fields.emplace_back(key, value);
  }
  return out;
}

// The order counts: the first code goes in the high 32 bits, so 65 then 86 gives 0x4100000056, and
// 86 then 65 another key.
uint64_t pairKey(char32_t a, char32_t b) { return (uint64_t(a) << 32) | uint64_t(b); }

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view text, std::string name) {
  // The binary variant of the format starts with "BMF".
  if (text.substr(0, 3) == "BMF") return nullptr;
  auto font = std::make_shared<BitmapFont>();
  font->name_ = std::move(name);
  bool haveCommon = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    FntLine line = splitLine(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.tag == "common") {
      font->lineHeight_ = line.getInt("lineHeight");
      font->base_ = line.getInt("base");
      haveCommon = font->lineHeight_ > 0;
    } else if (line.tag == "page") {
      int id = line.getInt("id", -1);
      if (id < 0 || id > 255) continue;
      // Ids may come in any order or with gaps: page 2 alone makes three slots, the first two with
      // empty names, for which pageTexture returns null.
      if (font->pages_.size() <= size_t(id)) font->pages_.resize(size_t(id) + 1);
      font->pages_[size_t(id)] = std::string(line.get("file"));
    } else if (line.tag == "char") {
      int id = line.getInt("id", -1);
      if (id < 0 || id > 0x10FFFF) continue;
      Glyph g;
      g.x = line.getInt("x");
      g.y = line.getInt("y");
      g.width = std::max(0, line.getInt("width"));
      g.height = std::max(0, line.getInt("height"));
      g.xOffset = line.getInt("xoffset");
      g.yOffset = line.getInt("yoffset");
      g.xAdvance = line.getInt("xadvance");
      g.page = line.getInt("page");
      font->glyphs_[char32_t(id)] = g;
    } else if (line.tag == "kerning") {
      int first = line.getInt("first", -1), second = line.getInt("second", -1);
      if (first < 0 || second < 0) continue;
      font->kernings_[pairKey(char32_t(first), char32_t(second))] = line.getInt("amount");
    }
  }
  if (!haveCommon || font->glyphs_.empty()) return nullptr;
  // pageTexture checks the page number against pages_ alone, so the two lists must have the same
  // length.
  font->textures_.resize(font->pages_.size());
  return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& name) {
  auto& cache = fontCache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::string text;
  if (name.empty() || !Files::shared().readText(name, text)) {
    reportOnce(name, "cannot be read");
    return nullptr;
  }
  std::shared_ptr<const BitmapFont> font = parse(text, name);
  if (!font) {
    reportOnce(name, "is not a text bitmap font");
    return nullptr;
  }
  cache.emplace(name, font);
  return font;
}

// Fonts still held through a shared_ptr stay alive; the next load of the name parses a new one.
void BitmapFont::clearCache() { fontCache().clear(); }

const Glyph* BitmapFont::glyph(char32_t code) const {
  auto it = glyphs_.find(code);
  return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
  if (kernings_.empty()) return 0;
  auto it = kernings_.find(pairKey(first, second));
  return it == kernings_.end() ? 0 : it->second;
}

Texture* BitmapFont::pageTexture(int page) const {
  if (page < 0 || size_t(page) >= pages_.size() || pages_[size_t(page)].empty()) return nullptr;
  RefPtr<Texture>& slot = textures_[size_t(page)];
  if (!slot) {
    // Page files sit next to the font; look them up under the font's folder first.
    std::string file = pages_[size_t(page)];
    size_t slash = name_.rfind('/');
    if (slash != std::string::npos && Files::shared().exists(name_.substr(0, slash + 1) + file))
      file = name_.substr(0, slash + 1) + file;
    slot = TextureCache::shared().addImage(file);
  }
  return slot.get();
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  decodeUtf8(text, out);
  return out;
}

void decodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  // Each code point takes at least one byte, so this is enough for the whole text.
  out.reserve(text.size());
  size_t i = 0, n = text.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The lead byte gives the number of bytes to follow. 0x80 to 0xBF only continue a sequence,
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and up would pass U+10FFFF, so these
    // get -1.
    int extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : -1;
    char32_t code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
    bool ok = extra > 0;
    // Each following byte adds six bits: for E2 82 AC, code goes from 0x2 to 0x82 to 0x20AC.
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + size_t(k) >= n) {
        ok = false;
        break;
      }
      unsigned char cc = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (ok && ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF ||
               (code >= 0xD800 && code <= 0xDFFF)))
      ok = false;
    // Only one byte is skipped, so a good character behind a broken start survives: E2 41 gives
    // U+FFFD, then 'A'.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(code);
    i += size_t(extra) + 1;
  }
}

}  // namespace engine
