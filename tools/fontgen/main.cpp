// Makes the game's bitmap fonts (BMFont text format plus one page picture each) from a
// TrueType font with FreeType. Run by hand when the fonts change; the output is committed so
// that label metrics are the same on every machine:
//   fontgen /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf assets/graphics
// Glyphs are white (with a dark outline for the outlined fonts) on transparent, so labels
// can be tinted.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FontStyle {
  std::string stem;
  int lineHeight;  // pixels
  int em;          // pixel size of the em square
  int outline;     // pixels of dark outline around each glyph, 0 for none
  int pageWidth;
};

struct Glyph {
  unsigned code = 0;
  int width = 0, height = 0;  // cell size including the outline
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int x = 0, y = 0;
  std::vector<uint8_t> rgba;
};

std::vector<unsigned> charset() {
  std::vector<unsigned> codes;
  for (unsigned c = 32; c <= 126; ++c) codes.push_back(c);
  for (unsigned c = 160; c <= 255; ++c) codes.push_back(c);
  codes.push_back(0x2026);  // ellipsis for shortened texts
  codes.push_back(0x2019);  // the typographic apostrophe and the em dash of the quiz bank
  codes.push_back(0x2014);
  return codes;
}

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + size_t(y) * w * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// Renders one glyph into an RGBA cell: white coverage over a dark dilated outline.
Glyph renderGlyph(FT_Face face, unsigned code, int outline, int base) {
  Glyph g;
  g.code = code;
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const int bw = int(bm.width), bh = int(bm.rows);
  g.xadvance = int(slot->advance.x >> 6) + outline;
  if (bw == 0 || bh == 0) return g;
  g.width = bw + 2 * outline;
  g.height = bh + 2 * outline;
  g.xoffset = slot->bitmap_left - outline;
  g.yoffset = base - slot->bitmap_top - outline;
  auto cover = [&](int x, int y) -> float {
    x -= outline;
    y -= outline;
    if (x < 0 || y < 0 || x >= bw || y >= bh) return 0.f;
    return bm.buffer[size_t(y) * bm.pitch + x] / 255.f;
  };
  g.rgba.assign(size_t(g.width) * g.height * 4, 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const float fill = cover(x, y);
      float edge = 0.f;
      for (int dy = -outline; dy <= outline && outline > 0; ++dy) {
        for (int dx = -outline; dx <= outline; ++dx) {
          const float d = std::sqrt(float(dx * dx + dy * dy));
          const float weight = std::clamp(float(outline) + 0.5f - d, 0.f, 1.f);
          edge = std::max(edge, cover(x + dx, y + dy) * weight);
        }
      }
      const float a = fill + edge * (1.f - fill);
      uint8_t* p = &g.rgba[(size_t(y) * g.width + x) * 4];
      const float white = a > 0 ? fill / a : 0.f;
      p[0] = p[1] = p[2] = uint8_t(std::lround(255.f * white));
      p[3] = uint8_t(std::lround(255.f * a));
    }
  }
  return g;
}

bool makeFont(FT_Library lib, const std::string& ttf, const FontStyle& style, const std::string& outDir,
              std::string& fntText) {
  FT_Face face = nullptr;
  if (FT_New_Face(lib, ttf.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "fontgen: cannot open %s\n", ttf.c_str());
    return false;
  }
  const int em = style.em;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(em));
  const int ascender = int(face->size->metrics.ascender >> 6);
  const int descender = int(-(face->size->metrics.descender >> 6));
  const int slack = std::max(0, style.lineHeight - (ascender + descender + 2 * style.outline));
  const int base = style.outline + ascender + slack / 2;

  std::vector<Glyph> glyphs;
  for (unsigned code : charset()) {
    if (FT_Get_Char_Index(face, code) == 0) continue;
    glyphs.push_back(renderGlyph(face, code, style.outline, base));
  }

  // Shelf packing, tallest first, one pixel apart.
  std::vector<Glyph*> order;
  for (auto& g : glyphs) order.push_back(&g);
  std::stable_sort(order.begin(), order.end(),
                   [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
  int x = 1, y = 1, shelf = 0;
  for (Glyph* g : order) {
    if (g->width == 0) continue;
    if (x + g->width + 1 > style.pageWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    g->x = x;
    g->y = y;
    x += g->width + 1;
    shelf = std::max(shelf, g->height);
  }
  int pageHeight = 1;
  while (pageHeight < y + shelf + 1) pageHeight *= 2;

  std::vector<uint8_t> page(size_t(style.pageWidth) * pageHeight * 4, 0);
  for (const Glyph& g : glyphs) {
    for (int row = 0; row < g.height; ++row) {
      std::copy_n(&g.rgba[size_t(row) * g.width * 4], size_t(g.width) * 4,
                  &page[(size_t(g.y + row) * style.pageWidth + g.x) * 4]);
    }
  }
  const std::string pageName = style.stem + ".png";
  if (!writePng(outDir + "/" + pageName, style.pageWidth, pageHeight, page)) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", pageName.c_str());
    FT_Done_Face(face);
    return false;
  }

  std::ostringstream out;
  out << "info face=\"" << face->family_name << ' ' << face->style_name << "\" size=" << em
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 "
         "outline="
      << style.outline << "\n";
  out << "common lineHeight=" << style.lineHeight << " base=" << base << " scaleW=" << style.pageWidth
      << " scaleH=" << pageHeight << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
  out << "page id=0 file=\"" << pageName << "\"\n";
  out << "chars count=" << glyphs.size() << "\n";
  for (const Glyph& g : glyphs) {
    out << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width
        << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
        << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
  }
  if (FT_HAS_KERNING(face)) {
    std::vector<std::string> pairs;
    for (unsigned a = 32; a <= 126; ++a) {
      for (unsigned b = 32; b <= 126; ++b) {
        FT_Vector k{};
        FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT, &k);
        const int amount = int(k.x >> 6);
        if (amount != 0) {
          pairs.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                          " amount=" + std::to_string(amount));
        }
      }
    }
    out << "kernings count=" << pairs.size() << "\n";
    for (const auto& p : pairs) out << p << "\n";
  }
  fntText = out.str();
  FT_Done_Face(face);
  return true;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen FONT.ttf OUTDIR\n");
    return 2;
  }
  const std::string ttf = argv[1], outDir = argv[2];
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return 1;

  // Sizes follow the label layout: a small label fits a 76-point plate at scale 0.9 and 24
  // characters at 0.7 fit a 640-point button (about 18 px a character); big titles of 17-28
  // characters span the screen at 0.6-0.9.
  const FontStyle styles[] = {
      {"font_small", 36, 24, 2, 512},
      {"font_big", 65, 50, 3, 1024},
      {"font", 36, 24, 2, 512},
      {"font_nooutline", 36, 24, 0, 512},
  };
  // The language variants are never selected in this game but the framework may look them up.
  const char* languages[] = {"_cn", "_ru", "_kr", "_jp"};
  int failures = 0;
  for (const FontStyle& style : styles) {
    std::string text;
    if (!makeFont(lib, ttf, style, outDir, text) || !writeText(outDir + "/" + style.stem + ".fnt", text)) {
      ++failures;
      continue;
    }
    if (style.stem == "font" || style.stem == "font_nooutline") {
      for (const char* lang : languages) {
        if (!writeText(outDir + "/" + style.stem + lang + ".fnt", text)) ++failures;
      }
    }
  }
  FT_Done_FreeType(lib);
  return failures == 0 ? 0 : 1;
}
