/*
 * Rasterises simple shapes and text on the CPU into a float buffer of premultiplied RGBA and
 * writes it out as an 8-bit PNG. Each shape method supplies a signed distance, negative inside,
 * and the shared shape() turns it into soft edges, an outline and a vertical gradient. Text takes
 * its glyph bitmaps from FreeType and goes through blend(), which accepts straight colours, while
 * shape() uses blendPremultiplied(). The buffer stays premultiplied throughout, and only writePng
 * divides the alpha out again.
 */
#include "tools/assetgen/Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

Rgba rgb(int r, int g, int b, float a) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

Rgba hsv(float h, float s, float v, float a) {
  // The double fmod also brings negative hues into range: -30 becomes 330, then 5.5, which is
  // sector 5 with a fraction of 0.5.
  h = std::fmod(std::fmod(h, 360.f) + 360.f, 360.f) / 60.f;
  const int i = int(h);
  // Within a sector p is the lowest channel, q falls and t rises. Hue 90 at full s and v gives
  // sector 1, f = 0.5 and so (0.5, 1, 0).
  const float f = h - float(i), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, a};
    case 1:
      return {q, v, p, a};
    case 2:
      return {p, v, t, a};
    case 3:
      return {p, q, v, a};
    case 4:
      return {t, p, v, a};
    default:
      return {v, p, q, a};
  }
}

Rgba mix(const Rgba& x, const Rgba& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Up to 1 the factor scales the colour; above it, the excess moves the colour towards white, so
// 1.5 goes halfway and 2 or more gives white. Alpha is kept.
Rgba shade(const Rgba& c, float f) {
  if (f <= 1.f) return {c.r * f, c.g * f, c.b * f, c.a};
  const float t = std::min(f - 1.f, 1.f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Paint Paint::flat(const Rgba& c, float w, const Rgba& outline) { return {c, c, outline, w}; }
Paint Paint::gradient(const Rgba& top, const Rgba& bottom, float w, const Rgba& outline) {
  return {top, bottom, outline, w};
}

TextFace::TextFace(const std::string& fontPath) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return;
  // Stored before the font is opened, so the destructor frees the library even when the font fails
  // and ok() is false.
  library_ = lib;
  FT_Face f = nullptr;
  if (FT_New_Face(lib, fontPath.c_str(), 0, &f) == 0) face_ = f;
}

TextFace::~TextFace() {
  // The face goes first, because closing the library also destroys the faces it still owns.
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(size_t(width) * height * 4, 0.f) {}

void Canvas::clear(const Rgba& c) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = c.r * c.a;
    px_[i + 1] = c.g * c.a;
    px_[i + 2] = c.b * c.a;
    px_[i + 3] = c.a;
  }
}

void Canvas::blend(int x, int y, const Rgba& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  // Coverage scales the alpha, and the straight colour is multiplied by the result: half-covered
  // opaque white over opaque black gives 0.5 in each colour and an alpha of 1.
  const float a = std::clamp(c.a * coverage, 0.f, 1.f);
  float* p = &px_[(size_t(y) * width_ + x) * 4];
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::blendPremultiplied(int x, int y, float r, float g, float b, float a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
  float* p = &px_[(size_t(y) * width_ + x) * 4];
  // Only the alpha is capped; r, g and b must already be multiplied by it.
  a = std::min(a, 1.f);
  p[0] = r + p[0] * (1 - a);
  p[1] = g + p[1] * (1 - a);
  p[2] = b + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

template <typename Sdf>
void Canvas::shape(float x0, float y0, float x1, float y1, const Paint& p, Sdf sdf) {
  // Two extra pixels on each side leave room for the soft edge, and clipping to the canvas keeps
  // the loops off pixels that do not exist.
  const int ix0 = std::max(0, int(std::floor(x0 - 2))), iy0 = std::max(0, int(std::floor(y0 - 2)));
  const int ix1 = std::min(width_ - 1, int(std::ceil(x1 + 2))),
            iy1 = std::min(height_ - 1, int(std::ceil(y1 + 2)));
  // At least 1, so a flat or empty box does not divide by zero in the gradient.
  const float span = std::max(1.f, y1 - y0);
  for (int y = iy0; y <= iy1; ++y) {
    const float t = std::clamp((float(y) + 0.5f - y0) / span, 0.f, 1.f);
    const Rgba fill = mix(p.top, p.bottom, t);
    for (int x = ix0; x <= ix1; ++x) {
      const float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
      // The edge fades over one pixel: a distance of -0.5 is fully covered, 0 is half and 0.5 is
      // clear.
      const float outer = std::clamp(0.5f - d, 0.f, 1.f);
      if (outer <= 0) continue;
      // The outline band and the fill are mixed first, so a clear fill leaves a ring.
      const float inner = p.outlineWidth > 0 ? std::clamp(0.5f - (d + p.outlineWidth), 0.f, 1.f) : outer;
      // The outline lies inside the edge. With a width of 3, a pixel at distance -1 has outer 1
      // and inner 0 and is all outline; at -5 inner is 1 and it is all fill.
      const float band = (outer - inner) * p.outline.a, body = inner * fill.a;
      blendPremultiplied(x, y, p.outline.r * band + fill.r * body, p.outline.g * band + fill.g * body,
                         p.outline.b * band + fill.b * body, band + body);
    }
  }
}

void Canvas::rect(float x0, float y0, float x1, float y1, float radius, const Paint& p) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  // A radius above half the shorter side would overlap itself, so it is capped there; on a square
  // that gives a circle.
  radius = std::min({radius, hx, hy});
  shape(x0, y0, x1, y1, p, [=](float x, float y) {
    // Measures against the box shrunk by the radius, then takes the radius off. For a 20 x 10 box
    // with radius 2, a point 12 right of the centre has qx = 4 and qy = -3, so its distance is 4 -
    // 2 = 2.
    const float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
  });
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, const Paint& p) {
  rx = std::max(rx, 0.5f);
  ry = std::max(ry, 0.5f);
  const float m = std::min(rx, ry);
  shape(cx - rx, cy - ry, cx + rx, cy + ry, p, [=](float x, float y) {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    // Exact for a circle. For other ellipses it is an estimate scaled by the smaller radius, so
    // the soft edge and outline are wider at the ends of the long axis.
    return (std::sqrt(nx * nx + ny * ny) - 1.f) * m;
  });
}

void Canvas::polygon(const std::vector<Pt>& v, const Paint& p) {
  if (v.size() < 3) return;
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (const Pt& q : v) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  shape(x0, y0, x1, y1, p, [&v](float x, float y) {
    float d = 1e30f, s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = x - v[i].x, wy = y - v[i].y;
      // The nearest point is clamped to the edge's two ends, and the small floor keeps a repeated
      // point from dividing by zero.
      const float h = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.f, 1.f);
      const float bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      // Each edge crossed by the ray from the pixel flips the sign, so an odd number means inside.
      // The >= and < pair counts a shared corner once, and points may run in either direction.
      const bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  });
}

void Canvas::line(float ax, float ay, float bx, float by, float w, const Rgba& c) {
  const float r = w / 2;
  shape(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
        Paint::flat(c), [=](float x, float y) {
          const float ex = bx - ax, ey = by - ay, px = x - ax, py = y - ay;
          // Clamping to the segment gives round ends, and two equal points draw a dot of the
          // line's width.
          const float h = std::clamp((px * ex + py * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.f, 1.f);
          const float dx = px - ex * h, dy = py - ey * h;
          return std::sqrt(dx * dx + dy * dy) - r;
        });
}

namespace {

// Decodes UTF-8 into code points; bad bytes become '?'.
std::vector<unsigned> codepoints(const std::string& s) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A byte that cannot start a sequence, or a sequence cut off by the end of the string, costs
    // one byte; decoding resumes at the next one.
    if (n < 0 || i + size_t(n) >= s.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the payload of the lead byte: C3 A9 has n = 1, C3 & 1F = 3, and (3 << 6) | 29
    // hex gives E9.
    unsigned cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(n) + 1;
  }
  return out;
}

}  // namespace

void Canvas::text(TextFace& tf, const std::string& s, float cx, float cy, float maxW, float maxH,
                  const Rgba& fill, const Rgba& outline) {
  if (!s.empty()) texts_.push_back(s);
  FT_Face face = tf.face();
  if (!face || s.empty()) return;
  const std::vector<unsigned> cps = codepoints(s);
  // Besides returning the width, this leaves the face set to the given size, and the metrics and
  // glyphs used below depend on that. Advances are in 1/64 pixel, hence the shift by 6.
  auto measure = [&](int size) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    long w = 0;
    for (unsigned cp : cps) {
      if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x >> 6;
    }
    return float(w);
  };
  // Starts at 80% of the height, at most 160, and shrinks by a tenth until the width fits: 24,
  // then 21, then 18.
  int size = std::min(160, int(maxH * 0.8f));
  while (size >= 7 && measure(size) + 2 > maxW) size = int(float(size) * 0.9f);
  if (size < 7) return;
  const float w = measure(size);
  const float ascent = float(face->size->metrics.ascender >> 6),
              descent = float(-(face->size->metrics.descender >> 6));
  float penX = cx - w / 2;
  // FreeType's descender is negative, so descent was negated above. With ascent 20 and descent 5
  // the baseline lies 6.5 below cy, which centres the line one pixel above it.
  const float baseline = cy + (ascent - descent) / 2 - 1;
  const int ring = size >= 14 ? 2 : 1;
  for (unsigned cp : cps) {
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int left = int(std::lround(penX)) + face->glyph->bitmap_left;
    const int top = int(std::lround(baseline)) - face->glyph->bitmap_top;
    // The whole ring of a glyph is drawn before its fill; in a single pass the ring of a later
    // pixel would cover fill already drawn.
    for (int pass = 0; pass < 2; ++pass) {
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          const float a = bm.buffer[row * unsigned(bm.pitch) + col] / 255.f;
          if (a <= 0) continue;
          const int x = left + int(col), y = top + int(row);
          if (pass == 0) {
            // The + 1 rounds the disc out: a ring of 1 takes in the diagonals, and a ring of 2
            // leaves out just its four corners.
            for (int dy = -ring; dy <= ring; ++dy)
              for (int dx = -ring; dx <= ring; ++dx)
                if (dx * dx + dy * dy <= ring * ring + 1) blend(x + dx, y + dy, outline, a);
          } else {
            blend(x, y, fill, a);
          }
        }
      }
    }
    penX += float(face->glyph->advance.x >> 6);
  }
}

void Canvas::blit(const Canvas& src, int x, int y) {
  for (int row = 0; row < src.height_; ++row) {
    if (y + row < 0 || y + row >= height_) continue;
    for (int col = 0; col < src.width_; ++col) {
      if (x + col < 0 || x + col >= width_) continue;
      const float* s = &src.px_[(size_t(row) * src.width_ + col) * 4];
      // The copy includes alpha, so clear source pixels erase what was there. Parts beyond the
      // border are skipped, and the source's recorded texts are not taken over.
      std::copy_n(s, 4, &px_[(size_t(y + row) * width_ + x + col) * 4]);
    }
  }
}

void Canvas::keepInsideCircle(float cx, float cy, float r) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - r;
      const float keep = std::clamp(0.5f - d, 0.f, 1.f);
      float* p = &px_[(size_t(y) * width_ + x) * 4];
      // Scaling all four channels together keeps the pixel premultiplied.
      for (int k = 0; k < 4; ++k) p[k] *= keep;
    }
}

bool Canvas::writePng(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> row(size_t(width_) * 4);
  // libpng reports errors by jumping back here. The row buffer is created before this point, so it
  // is still destroyed normally on the failure path.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float* p = &px_[(size_t(y) * width_ + x) * 4];
      // PNG stores straight colours, so each is divided by alpha: 0.25 at alpha 0.5 becomes 0.5
      // and is written as 128. Clear pixels are written as 0.
      const float a = std::clamp(p[3], 0.f, 1.f);
      uint8_t* o = &row[size_t(x) * 4];
      for (int k = 0; k < 3; ++k)
        o[k] = uint8_t(std::lround(std::clamp(a > 0 ? p[k] / a : 0.f, 0.f, 1.f) * 255.f));
      o[3] = uint8_t(std::lround(a * 255.f));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so a failure there counts as a failed write.
  return std::fclose(f) == 0;
}

}  // namespace assetgen
