#pragma once
// A small software canvas for the generated placeholder art: anti-aliased shapes with an
// outline (from signed distances), vertical gradients, outlined label text and PNG output.
// Pixel coordinates, origin top-left, y down.
#include <cstdint>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace assetgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb(int r, int g, int b, float a = 1.f);
Rgba hsv(float hueDegrees, float s, float v, float a = 1.f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba shade(const Rgba& c, float factor);  // factor < 1 darkens, > 1 lightens

struct Paint {
  Rgba top;
  Rgba bottom;
  Rgba outline{0, 0, 0, 1};
  float outlineWidth = 0;

  static Paint flat(const Rgba& c, float outlineWidth = 0, const Rgba& outline = {0, 0, 0, 1});
  static Paint gradient(const Rgba& top, const Rgba& bottom, float outlineWidth = 0,
                        const Rgba& outline = {0, 0, 0, 1});
};

struct Pt {
  float x = 0, y = 0;
};

// Text rendering with one FreeType face (not shared between threads).
class TextFace {
 public:
  explicit TextFace(const std::string& fontPath);
  ~TextFace();
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;
  bool ok() const { return face_ != nullptr; }
  FT_FaceRec_* face() const { return face_; }

 private:
  void* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void clear(const Rgba& c);
  void rect(float x0, float y0, float x1, float y1, float radius, const Paint& p);
  void ellipse(float cx, float cy, float rx, float ry, const Paint& p);
  void circle(float cx, float cy, float r, const Paint& p) { ellipse(cx, cy, r, r, p); }
  void polygon(const std::vector<Pt>& pts, const Paint& p);
  void line(float x0, float y0, float x1, float y1, float width, const Rgba& c);
  // Draws text centred on (cx, cy), shrunk to fit maxWidth x maxHeight; nothing if the
  // result would be unreadably small.
  void text(TextFace& face, const std::string& s, float cx, float cy, float maxWidth, float maxHeight,
            const Rgba& fill, const Rgba& outline);
  // Copies another canvas at (x, y), replacing the pixels.
  void blit(const Canvas& src, int x, int y);
  // Clears what lies outside the circle, with a soft edge (round portraits).
  void keepInsideCircle(float cx, float cy, float r);
  // Every text asked for so far, drawn or too small to draw.
  const std::vector<std::string>& texts() const { return texts_; }

  bool writePng(const std::string& path) const;

 private:
  template <typename Sdf>
  void shape(float x0, float y0, float x1, float y1, const Paint& p, Sdf sdf);
  void blend(int x, int y, const Rgba& c, float coverage);
  void blendPremultiplied(int x, int y, float r, float g, float b, float a);

  int width_, height_;
  std::vector<float> px_;  // premultiplied RGBA
  std::vector<std::string> texts_;
};

}  // namespace assetgen
