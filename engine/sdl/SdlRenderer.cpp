#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/Window.h"

namespace engine {

struct SdlRenderer::Copy : TextureBackendData {
  SDL_Texture* texture = nullptr;  // null: no pixels to be had, drawn flat
  unsigned version = 0;
  std::weak_ptr<SDL_Renderer*> owner;
  ~Copy() override {
    // The SDL renderer frees its textures itself when it goes; only free while it is alive.
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
};

namespace {

// Where a texture's pixels come from: its own, else its file decoded now.
std::vector<uint8_t> pixelsOf(const Texture& t) {
  if (t.hasPixels()) return t.getPixels();
  std::string path = t.getFullPath();
  if (path.empty()) path = Files::shared().fullPathFor(t.getName());
  Image image;
  if (path.empty() || !image.loadFile(path)) return {};
  if (image.width() != t.getPixelsWide() || image.height() != t.getPixelsHigh()) return {};
  return image.rgba();
}

// One axis of a quad, cut where the texture rect crosses the picture's edges: pieces as fractions of
// the quad (0..1) with the texture coordinate (0..1) at both ends. A piece outside the picture spans
// the edge's outer half texel, so it shows that edge texel and never a degenerate mapping.
struct Axis {
  struct Piece {
    float s0, s1, t0, t1;
    bool outside;  // beyond the picture: one edge texel, no direction
  };
  Piece pieces[3];
  int n = 0;
};

Axis cutAxis(float from, float to, float extent, int texels) {
  // Texture coordinate (points) at fraction s is from + s * (to - from).
  Axis a;
  float d = to - from;
  float half = 0.5f / float(std::max(texels, 1));
  float cuts[4] = {0, 1, 1, 1};
  int n = 1;
  if (d != 0) {
    float c0 = (0 - from) / d, c1 = (extent - from) / d;
    if (c0 > c1) std::swap(c0, c1);
    for (float c : {c0, c1})
      if (c > cuts[n - 1] && c < 1) cuts[n++] = c;
  }
  cuts[n++] = 1;
  for (int i = 0; i + 1 < n; ++i) {
    float s0 = cuts[i], s1 = cuts[i + 1];
    float mid = from + (s0 + s1) / 2 * d;
    Axis::Piece p{s0, s1, 0, 0, true};
    if (extent <= 0 || mid < 0) {
      p.t0 = 0, p.t1 = half;
    } else if (mid > extent) {
      p.t0 = 1 - half, p.t1 = 1;
    } else {
      p.t0 = (from + s0 * d) / extent;
      p.t1 = (from + s1 * d) / extent;
      p.outside = false;
    }
    a.pieces[a.n++] = p;
  }
  return a;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Caching caching)
    : renderer_(renderer), caching_(caching), token_(std::make_shared<SDL_Renderer*>(renderer)) {}

SdlRenderer::~SdlRenderer() {
  local_.clear();  // frees the local copies while the token is alive
  token_.reset();
}

void SdlRenderer::beginFrame(uint8_t r, uint8_t g, uint8_t b) {
  // A logical size (the window scales the frame) is what drawing coordinates refer to.
  SDL_RenderGetLogicalSize(renderer_, &outW_, &outH_);
  if (outW_ <= 0 || outH_ <= 0) SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  if (outW_ <= 0) outW_ = 1;
  if (outH_ <= 0) outH_ = 1;
  scale_ = outW_ / Window::kDesignWidth;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
  quadsDrawn_ = 0;
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const { return {p.x * scale_, outH_ - p.y * scale_}; }

SdlRenderer::Copy* SdlRenderer::copyFor(const Texture& t) {
  Copy* copy = nullptr;
  if (caching_ == Caching::InTexture) {
    copy = dynamic_cast<Copy*>(t.getBackendData());
    // A copy of another renderer's (or of older pixels) is replaced.
    if (copy && (copy->owner.lock() != token_ || copy->version != t.getVersion())) copy = nullptr;
  } else {
    auto it = local_.find(&t);
    if (it != local_.end()) copy = it->second.get();
  }
  if (copy) return copy;

  auto made = std::make_unique<Copy>();
  made->owner = token_;
  made->version = t.getVersion();
  std::vector<uint8_t> rgba = pixelsOf(t);
  int w = t.getPixelsWide(), h = t.getPixelsHigh();
  if (w > 0 && h > 0 && rgba.size() == size_t(w) * size_t(h) * 4) {
    made->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (made->texture) {
      SDL_UpdateTexture(made->texture, nullptr, rgba.data(), w * 4);
      SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_BLEND);
      // Smooth in the window; exact texels offscreen, where pictures are compared pixel by pixel.
      SDL_SetTextureScaleMode(made->texture,
                              caching_ == Caching::InTexture ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
  }
  copy = made.get();
  if (caching_ == Caching::InTexture)
    t.setBackendData(std::move(made));
  else
    local_[&t] = std::move(made);
  return copy;
}

void SdlRenderer::drawQuad(const Quad& q) {
  if (q.opacity <= 0 || q.size.width == 0 || q.size.height == 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  auto alpha = static_cast<uint8_t>(std::lround(std::clamp(q.opacity, 0.0f, 1.0f) * 255));
  SDL_Color color{q.color.r, q.color.g, q.color.b, alpha};
  SDL_Texture* texture = q.texture ? copyFor(*q.texture)->texture : nullptr;
  if (texture)
    emit(texture, q, color, q.texture->getContentSize(), q.texture->getPixelsWide(),
         q.texture->getPixelsHigh());
  else
    emit(nullptr, q, color, {1, 1}, 1, 1);
  ++quadsDrawn_;
}

void SdlRenderer::emit(SDL_Texture* texture, const Quad& q, SDL_Color color, const Size& points,
                       int pixelsWide, int pixelsHigh) {
  // Across: node x 0..w shows texture x from the rect's left edge to its right (mirrored by flipX).
  // Up: node y 0..h shows texture y from the rect's bottom edge (larger y, the texture's rows run
  // down) to its top, mirrored by flipY.
  const Rect& r = q.texRect;
  Axis ax, ay;
  if (texture) {
    ax = q.flipX ? cutAxis(r.maxX(), r.minX(), points.width, pixelsWide)
                 : cutAxis(r.minX(), r.maxX(), points.width, pixelsWide);
    ay = q.flipY ? cutAxis(r.minY(), r.maxY(), points.height, pixelsHigh)
                 : cutAxis(r.maxY(), r.minY(), points.height, pixelsHigh);
  } else {
    ax = cutAxis(0, 1, 1, 1);
    ay = ax;
  }

  // The node's axes in output pixels. Without shear (the usual case: any rotation, scale and flip)
  // each piece is one rotated copy of a texel rectangle, which maps texels exactly on every SDL
  // backend; sheared quads go through triangles.
  const Affine& m = q.toWorld;
  SDL_FPoint ex{m.a * scale_, -m.b * scale_}, ey{m.c * scale_, -m.d * scale_};
  float lx = std::hypot(ex.x, ex.y), ly = std::hypot(ey.x, ey.y);
  if (lx == 0 || ly == 0) return;
  bool sheared = std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * lx * ly;
  if (texture && !sheared) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    double angle = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979323846;
    // The copy's downward axis is the node's downward one (-ey), unless the transform mirrors it.
    float c = ex.x / lx, sn = ex.y / lx;
    bool mirrored = (-ey.x * -sn + -ey.y * c) < 0;
    bool upright = std::fabs(sn) < 1e-6f && c > 0;
    if (upright) angle = 0;
    for (int j = 0; j < ay.n; ++j) {
      const Axis::Piece& py = ay.pieces[j];
      for (int i = 0; i < ax.n; ++i) {
        const Axis::Piece& px = ax.pieces[i];
        SDL_Rect src;
        float u0 = std::min(px.t0, px.t1) * float(pixelsWide),
              u1 = std::max(px.t0, px.t1) * float(pixelsWide);
        float v0 = std::min(py.t0, py.t1) * float(pixelsHigh),
              v1 = std::max(py.t0, py.t1) * float(pixelsHigh);
        src.x = static_cast<int>(std::lround(u0));
        src.y = static_cast<int>(std::lround(v0));
        src.w = std::max(1, static_cast<int>(std::lround(u1)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(v1)) - src.y);
        src.x = std::clamp(src.x, 0, pixelsWide - 1);
        src.y = std::clamp(src.y, 0, pixelsHigh - 1);
        src.w = std::min(src.w, pixelsWide - src.x);
        src.h = std::min(src.h, pixelsHigh - src.y);
        SDL_FPoint centre =
            toPixels(m.apply({(px.s0 + px.s1) / 2 * q.size.width, (py.s0 + py.s1) / 2 * q.size.height}));
        float w = (px.s1 - px.s0) * q.size.width * lx, h = (py.s1 - py.s0) * q.size.height * ly;
        SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        int flip = SDL_FLIP_NONE;
        if (!px.outside && px.t1 < px.t0) flip ^= SDL_FLIP_HORIZONTAL;
        // Texture rows run down, the node's y up.
        if (!py.outside && py.t1 > py.t0) flip ^= SDL_FLIP_VERTICAL;
        if (mirrored) flip ^= SDL_FLIP_VERTICAL;
        if (upright && !uprightPiece(dst, src, px.outside, py.outside, flip)) continue;
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
      }
    }
    return;
  }

  vertices_.clear();
  indices_.clear();
  for (int j = 0; j < ay.n; ++j) {
    const Axis::Piece& py = ay.pieces[j];
    for (int i = 0; i < ax.n; ++i) {
      const Axis::Piece& px = ax.pieces[i];
      int base = static_cast<int>(vertices_.size());
      const float fx[2] = {px.s0, px.s1}, fy[2] = {py.s1, py.s0};  // top row first
      const float u[2] = {px.t0, px.t1}, v[2] = {py.t1, py.t0};
      for (int k = 0; k < 4; ++k) {
        // Corners in the order top-left, top-right, bottom-right, bottom-left.
        int xi = (k == 1 || k == 2) ? 1 : 0, yi = k >> 1;
        Vec2 world = m.apply({fx[xi] * q.size.width, fy[yi] * q.size.height});
        SDL_Vertex vx;
        vx.position = toPixels(world);
        vx.color = color;
        vx.tex_coord = {u[xi], v[yi]};
        vertices_.push_back(vx);
      }
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

bool SdlRenderer::uprightPiece(SDL_FRect& dst, SDL_Rect& src, bool constantX, bool constantY,
                               int flip) const {
  // Whole pixels, so that neighbouring pieces meet without a gap.
  float x0 = std::round(dst.x), y0 = std::round(dst.y);
  float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
  if (x1 <= x0 || y1 <= y0) return false;
  if (clips_.empty()) {
    dst = {x0, y0, x1 - x0, y1 - y0};
    return true;
  }
  // Clipped here rather than by SDL, whose software renderer loses a stretched one-texel source
  // that is partly clipped. Along an axis that repeats one texel the source stays as it is.
  const SDL_Rect& c = clips_.back();
  float cx0 = std::max(x0, float(c.x)), cy0 = std::max(y0, float(c.y));
  float cx1 = std::min(x1, float(c.x + c.w)), cy1 = std::min(y1, float(c.y + c.h));
  if (cx1 <= cx0 || cy1 <= cy0) return false;
  auto cut = [](int& start, int& size, float a, float b, bool reversed) {
    if (reversed) std::swap(a, b), a = 1 - a, b = 1 - b;
    int s0 = start + static_cast<int>(std::lround(a * float(size)));
    int s1 = start + static_cast<int>(std::lround(b * float(size)));
    if (s1 <= s0) s1 = s0 + 1;
    s0 = std::min(s0, start + size - 1);
    s1 = std::min(s1, start + size);
    start = s0;
    size = s1 - s0;
  };
  if (!constantX)
    cut(src.x, src.w, (cx0 - x0) / (x1 - x0), (cx1 - x0) / (x1 - x0), flip & SDL_FLIP_HORIZONTAL);
  if (!constantY) cut(src.y, src.h, (cy0 - y0) / (y1 - y0), (cy1 - y0) / (y1 - y0), flip & SDL_FLIP_VERTICAL);
  dst = {cx0, cy0, cx1 - cx0, cy1 - cy0};
  return true;
}

void SdlRenderer::pushClip(const Rect& worldRect) {
  SDL_FPoint topLeft = toPixels({worldRect.minX(), worldRect.maxY()});
  SDL_FPoint bottomRight = toPixels({worldRect.maxX(), worldRect.minY()});
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
  if (!clips_.empty()) {
    const SDL_Rect& below = clips_.back();
    x0 = std::max(x0, below.x);
    y0 = std::max(y0, below.y);
    x1 = std::min(x1, below.x + below.w);
    y1 = std::min(y1, below.y + below.h);
  }
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else if (clips_.back().w > 0 && clips_.back().h > 0) {
    SDL_RenderSetClipRect(renderer_, &clips_.back());
  }  // an empty clip draws nothing: drawQuad skips, the SDL clip is left as it was
}

}  // namespace engine
