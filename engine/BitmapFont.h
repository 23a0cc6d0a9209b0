#pragma once
// A bitmap font in the BMFont text format (".fnt": info, common, page, char and kerning lines).
// Metrics stay in the file's pixels; labels turn them into points. Fonts are parsed once and kept
// by name; the page pictures are fetched from the texture cache the first time a label draws.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;  // rectangle in the page, pixels, origin top-left
  int xOffset = 0, yOffset = 0;             // from the pen position and the line's top
  int xAdvance = 0;
  int page = 0;
};

class BitmapFont {
 public:
  // The font for a file name found through Files; null when missing or not a text .fnt. Parsed once.
  static std::shared_ptr<const BitmapFont> load(const std::string& name);
  // Parses the text of a .fnt file; null when it has no common line or no glyph.
  static std::shared_ptr<BitmapFont> parse(std::string_view text, std::string name = {});
  static void clearCache();

  const std::string& name() const { return name_; }
  int lineHeight() const { return lineHeight_; }
  int base() const { return base_; }
  size_t glyphCount() const { return glyphs_.size(); }
  const Glyph* glyph(char32_t code) const;
  int kerning(char32_t first, char32_t second) const;
  const std::vector<std::string>& pageFiles() const { return pages_; }
  // The page picture from the texture cache (loaded on first use); null for a page the file lacks.
  Texture* pageTexture(int page) const;

 private:
  std::string name_;
  int lineHeight_ = 0;
  int base_ = 0;
  std::vector<std::string> pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, int> kernings_;
  mutable std::vector<RefPtr<Texture>> textures_;
};

// Decodes UTF-8; malformed bytes become U+FFFD, one per byte, so any input is safe to lay out.
std::u32string decodeUtf8(std::string_view text);
// The same into a buffer the caller keeps, so repeated layouts allocate nothing.
void decodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine
