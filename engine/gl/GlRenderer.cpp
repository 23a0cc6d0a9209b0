/*
 * Collects textured quads as triangles in batch_ and draws them with one shader, flushing whenever
 * the texture, blend or clip is about to change. beginFrame() sets the projection, resets the
 * cached state and makes this renderer current; endFrame() draws what is left and hands back to
 * the previous one. Clips form a stack of pixel boxes cut by the scissor, and turned ones also
 * raise a stencil level. Textures are uploaded when first drawn and keep their GPU copy until
 * their version changes. boundTexture_ and blend_ mirror GL's state, so code that changes either
 * directly must restore it.
 */
#include "engine/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "engine/gl/GlProgram.h"

namespace engine {

namespace {
// The renderer whose frame is open, or null outside any frame.
GlRenderer* gCurrent = nullptr;

// The 4x4 column-major matrix of an affine map (x, y) in design points followed by the projection.
void concatAffine(const float projection[16], const Affine& m, float out[16]) {
  // The affine map as four columns: x axis, y axis, z left alone, translation. Element (row r,
  // column c) of each matrix here is at c * 4 + r, and the product applies m first, then the
  // projection.
  const float a[16] = {m.a, m.b, 0, 0, m.c, m.d, 0, 0, 0, 0, 1, 0, m.tx, m.ty, 0, 1};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += projection[k * 4 + r] * a[c * 4 + k];
      out[c * 4 + r] = s;
    }
}

}  // namespace

// A texture's GPU copy, stored with the texture itself. It can outlive the renderer, so owner
// watches the renderer's token: once that has expired, the name is no longer deleted.
struct GlRenderer::Copy : TextureBackendData {
  GLuint name = 0;
  unsigned version = 0;
  std::weak_ptr<int> owner;
  ~Copy() override {
    if (name && !owner.expired()) glDeleteTextures(1, &name);
  }
};

GlRenderer* GlRenderer::current() { return gCurrent; }

GlRenderer::GlRenderer() : token_(std::make_shared<int>(0)) {
  program_ =
      GlProgram::create(GlProgram::positionTextureColorVertex(), GlProgram::positionTextureColorFragment());
  if (program_ && program_->link()) {
    usable_ = true;
  } else {
    std::fprintf(stderr, "gushmore: the GL renderer's shader did not build: %s\n",
                 program_ ? program_->error().c_str() : "no program");
  }
  // One white pixel stands in for a missing texture: the shader multiplies by it, so a plain quad
  // comes out in its vertex colour with no second program.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderer::~GlRenderer() {
  if (gCurrent == this) gCurrent = nullptr;
  token_.reset();  // copies in texture slots no longer free their names: the context goes with us
  if (white_) glDeleteTextures(1, &white_);
}

void GlRenderer::beginFrame(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  // At least 1, since the projection divides by both.
  outW_ = std::max(width, 1);
  outH_ = std::max(height, 1);
  scale_ = float(outW_) / Window::kDesignWidth;
  // Design points -> clip space: x * scale / w * 2 - 1, likewise y (both origins bottom-left).
  std::fill(std::begin(projection_), std::end(projection_), 0.0f);
  // For a 768x1024 frame scale_ is 0.5, so this is 1/768 and the next is 1/1024: the design point
  // (1536, 2048) lands on 2 - 1 = 1 in both axes, the top right corner.
  projection_[0] = 2 * scale_ / float(outW_);
  projection_[5] = 2 * scale_ / float(outH_);
  projection_[10] = 1;
  projection_[12] = -1;
  projection_[13] = -1;
  projection_[15] = 1;
  glViewport(vx_, vy_, outW_, outH_);
  // Turned clips need a stencil buffer in the framebuffer drawn to now.
  GLint stencilBits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  hasStencil_ = stencilBits > 0;
  // Scissor and stencil mask both limit glClear, so a scissor left on by earlier drawing would
  // leave part of the frame uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1);
  glClearStencil(0);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  clips_.clear();
  stencilDepth_ = 0;
  batch_.clear();
  drawCalls_ = quadsDrawn_ = vertices_ = 0;
  boundTexture_ = 0;
  blend_ = Blend::Straight;
  restoreState();
  // The test keeps a second beginFrame without endFrame from making the renderer its own
  // predecessor.
  if (gCurrent != this) previous_ = gCurrent;
  gCurrent = this;
}

void GlRenderer::endFrame() {
  flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  if (gCurrent == this) gCurrent = previous_;
}

// Puts GL back to what boundTexture_, blend_ and projection_ say. It does not flush, so quads
// waiting under another state must be drawn before it is called.
void GlRenderer::restoreState() {
  if (!usable_) return;
  program_->use();
  program_->setBuiltInUniforms(projection_);
  glEnable(GL_BLEND);
  // flush() passes addresses in batch_ to glVertexAttribPointer; with a buffer bound GL would read
  // them as offsets into that buffer.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, boundTexture_);
  switch (blend_) {
    case Blend::Straight:
      // Alpha has its own factors: with GL_ONE the target's alpha builds up as coverage instead of
      // being multiplied by the source alpha twice.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Premultiplied:
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
  }
}

GLuint GlRenderer::textureName(const Texture& t) {
  // An adopted texture already lives in GL, so its name is used as it is, with no upload and no
  // copy.
  if (unsigned adopted = t.adoptedGlTexture()) return adopted;
  auto* copy = dynamic_cast<Copy*>(t.getBackendData());
  // A copy counts only if this renderer made it and the texture has not changed since. The lock
  // gives null for a renderer that is gone, which never equals token_.
  if (copy && copy->owner.lock() == token_ && copy->version == t.getVersion()) return copy->name;
  auto made = std::make_unique<Copy>();
  made->owner = token_;
  made->version = t.getVersion();
  int w = t.getPixelsWide(), h = t.getPixelsHigh();
  std::vector<uint8_t> decoded;
  const std::vector<uint8_t>* rgba = &t.getPixels();
  if (!t.hasPixels()) {
    // Decoded now, and only for the upload (textures loaded for their size come without pixels).
    decoded = TextureCache::shared().decodePixels(t);
    rgba = &decoded;
  }
  // Pixels that do not fill w * h * 4 bytes are not uploaded. The copy is then stored with name 0,
  // so the same version is not decoded again on each draw, and drawQuad falls back to white.
  if (w > 0 && h > 0 && rgba->size() == size_t(w) * size_t(h) * 4) {
    glGenTextures(1, &made->name);
    glBindTexture(GL_TEXTURE_2D, made->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The upload changed the binding, while quads still waiting in batch_ expect boundTexture_.
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
  }
  GLuint name = made->name;
  t.setBackendData(std::move(made));
  // The GPU copy is the picture now: the decoded pixels go unless the cache keeps them.
  if (name && t.hasPixels()) TextureCache::shared().uploaded(t);
  return name;
}

// The waiting quads belong to the old texture and blend, so they are drawn before either changes.
// Runs of quads that share both go out in one draw call.
void GlRenderer::setState(GLuint texture, Blend blend) {
  if (texture == boundTexture_ && blend == blend_) return;
  flush();
  if (texture != boundTexture_) {
    boundTexture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  if (blend != blend_) {
    blend_ = blend;
    restoreState();
  }
}

void GlRenderer::flush() {
  if (batch_.empty() || !usable_) {
    batch_.clear();
    return;
  }
  // The attribute pointers lead straight into batch_, which must not change until glDrawArrays has
  // returned.
  const auto* base = reinterpret_cast<const uint8_t*>(batch_.data());
  glEnableVertexAttribArray(GlProgram::kPositionLocation);
  glEnableVertexAttribArray(GlProgram::kColorLocation);
  glEnableVertexAttribArray(GlProgram::kTexCoordLocation);
  glVertexAttribPointer(GlProgram::kPositionLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        base + offsetof(Vertex, x));
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(GlProgram::kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        base + offsetof(Vertex, r));
  glVertexAttribPointer(GlProgram::kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        base + offsetof(Vertex, u));
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch_.size()));
  ++drawCalls_;
  vertices_ += int(batch_.size());
  batch_.clear();
}

// Turns the quad into two triangles in design points and queues them; nothing reaches the screen
// before the next flush. Quads that are invisible, have no area or fall in an empty clip are
// dropped before their texture would be uploaded.
void GlRenderer::drawQuad(const Quad& q) {
  if (!usable_ || q.opacity <= 0 || q.size.width == 0 || q.size.height == 0) return;
  if (!clips_.empty() && (clips_.back().x1 <= clips_.back().x0 || clips_.back().y1 <= clips_.back().y0))
    return;
  GLuint texture = q.texture ? textureName(*q.texture) : 0;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // at node (0, 0) and (w, h)
  if (texture) {
    // texRect is measured in the texture's content size: with a width of 256, a rect from 64 to
    // 128 gives u from 0.25 to 0.5. Sizes that are not positive count as 1 to avoid dividing by
    // zero.
    Size points = q.texture->getContentSize();
    float w = points.width > 0 ? points.width : 1, h = points.height > 0 ? points.height : 1;
    // Across: the rect's left edge to its right. Up: its bottom edge (texture rows run down) to its top.
    u0 = q.texRect.minX() / w, u1 = q.texRect.maxX() / w;
    v0 = q.texRect.maxY() / h, v1 = q.texRect.minY() / h;
    // Flipping swaps texture coordinates only, so the quad keeps its place.
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);
  } else {
    texture = white_;
  }
  setState(texture, q.blend);
  float alpha = std::clamp(q.opacity, 0.0f, 1.0f);
  // Premultiplied blending does not multiply the source by its alpha, so the tint must carry the
  // opacity. Red 200 at opacity 0.5 becomes 100 with alpha 128; the other modes keep 200.
  float tint = q.blend == Blend::Premultiplied ? alpha : 1.0f;
  auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
  uint8_t r = byte(q.color.r / 255.0f * tint), g = byte(q.color.g / 255.0f * tint),
          b = byte(q.color.b / 255.0f * tint), a = byte(alpha);
  const Affine& m = q.toWorld;
  auto vertex = [&](float fx, float fy, float u, float v) {
    Vec2 p = m.apply({fx * q.size.width, fy * q.size.height});
    return Vertex{p.x, p.y, r, g, b, a, u, v};
  };
  Vertex bl = vertex(0, 0, u0, v0), br = vertex(1, 0, u1, v0), tl = vertex(0, 1, u0, v1),
         tr = vertex(1, 1, u1, v1);
  batch_.insert(batch_.end(), {bl, br, tr, bl, tr, tl});
  ++quadsDrawn_;
}

// Sets scissor and stencil test from the top of the clip stack. That entry is enough, since
// pushClip has already cut it to those below. With turned clips active, only pixels at level
// stencilDepth_ pass, those inside all of them.
void GlRenderer::applyScissor() {
  if (clips_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    return;
  }
  const Clip& c = clips_.back();
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx_ + c.x0, vy_ + c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0));
  if (stencilDepth_ > 0) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

// Quads queued so far belong to the old clip and are drawn first.
void GlRenderer::pushClip(const Rect& worldRect) {
  flush();
  // Rounded as the software renderer rounds, so both cut at the same pixels.
  int x0 = int(std::lround(worldRect.minX() * scale_)), x1 = int(std::lround(worldRect.maxX() * scale_));
  int y0 = int(std::lround(worldRect.minY() * scale_)), y1 = int(std::lround(worldRect.maxY() * scale_));
  if (!clips_.empty()) {
    const Clip& below = clips_.back();
    x0 = std::max(x0, below.x0), y0 = std::max(y0, below.y0);
    x1 = std::min(x1, below.x1), y1 = std::min(y1, below.y1);
  }
  // Boxes that do not meet would come out inverted: 150 to 200 over 0 to 100 gives x0 = 150 and x1
  // = 100. The max makes that 150 to 150, an empty clip which drawQuad and drawCustom skip.
  clips_.push_back({false, x0, y0, std::max(x0, x1), std::max(y0, y1), {}, {}});
  applyScissor();
}

void GlRenderer::pushClipRegion(const Rect& local, const Affine& m) {
  // With b and c near zero the axes stay parallel to the screen's, so the box alone is exact. A
  // quarter turn has b and c of size 1 and takes the stencil path.
  bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  if (upright || !hasStencil_) {
    Renderer::pushClipRegion(local, m);
    return;
  }
  // A turned clip: the scissor takes its bounding box, the stencil its exact shape.
  Renderer::pushClipRegion(local, m);
  Clip& c = clips_.back();
  c.stencil = true;
  c.localRegion = local;
  c.toWorld = m;
  // Drawn before the depth goes up, so the test still asks for the old level. At depth 1, pixels
  // at 1 inside the shape rise to 2; those outside stay at 1 and fail the test for 2 from then on.
  drawStencilQuad(c, GL_INCR);
  ++stencilDepth_;
  applyScissor();
}

void GlRenderer::drawStencilQuad(const Clip& c, GLenum op) {
  // Pixels inside the clip's region (and every clip below) go one level up or down; colour stays.
  flush();
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx_ + c.x0, vy_ + c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0));
  glEnable(GL_STENCIL_TEST);
  // Only pixels at the current level change, which keeps a nested shape inside those around it.
  glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, op);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  GLuint keep = boundTexture_;
  setState(white_, blend_);
  // The shape is a unit square scaled to the region's size, moved to the region's corner, then
  // taken to the world by the clip's matrix.
  Affine shift;
  shift.tx = c.localRegion.minX();
  shift.ty = c.localRegion.minY();
  Affine m = c.toWorld.concat(shift);
  auto v = [&](float fx, float fy) {
    Vec2 p = m.apply({fx * c.localRegion.size.width, fy * c.localRegion.size.height});
    return Vertex{p.x, p.y, 255, 255, 255, 255, 0, 0};
  };
  batch_.insert(batch_.end(), {v(0, 0), v(1, 0), v(1, 1), v(0, 0), v(1, 1), v(0, 1)});
  flush();
  // Colour writing and the texture are restored here; scissor and stencil test are left to the
  // caller's applyScissor().
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  setState(keep, blend_);
}

void GlRenderer::popClip() {
  // Quads queued under this clip must be drawn while it still holds.
  flush();
  if (clips_.empty()) return;
  if (clips_.back().stencil) {
    // Back down one level where this clip raised it.
    drawStencilQuad(clips_.back(), GL_DECR);
    // Lowered only after the draw, which has to match the raised level. From 2, the shape's pixels
    // go back to 1, where the clip below expects them.
    --stencilDepth_;
  }
  clips_.pop_back();
  applyScissor();
}

// Runs a caller's own GL commands at their place in the draw order. False means nothing can be
// drawn this way; an empty clip returns true without running the command, since nothing would
// show.
bool GlRenderer::drawCustom(const Affine& toWorld,
                            const std::function<void(const CustomDrawState&)>& command) {
  if (!usable_ || !command) return false;
  if (!clips_.empty() && (clips_.back().x1 <= clips_.back().x0 || clips_.back().y1 <= clips_.back().y0))
    return true;
  // Earlier quads must land beneath what the command draws.
  flush();
  CustomDrawState state;
  std::copy(std::begin(projection_), std::end(projection_), state.projection);
  concatAffine(projection_, toWorld, state.modelViewProjection);
  state.toWorld = toWorld;
  command(state);
  // The command may have changed any state: ours again.
  glDisableVertexAttribArray(3);
  glActiveTexture(GL_TEXTURE0);
  // Later setState calls compare only with the cached values, so GL has to match them again before
  // the next quad.
  restoreState();
  applyScissor();
  return true;
}

void GlRenderer::readRgb(int width, int height, std::vector<uint8_t>& rgb, int x, int y) {
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  // Rows are packed without padding, which the index arithmetic below relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  rgb.resize(size_t(width) * size_t(height) * 3);
  // Flips the rows and drops alpha: with a height of 3, output row 0 comes from GL's row 2.
  for (int y = 0; y < height; ++y) {
    // GL's rows run bottom to top.
    const uint8_t* src = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
    uint8_t* dst = rgb.data() + size_t(y) * size_t(width) * 3;
    for (int x = 0; x < width; ++x) {
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
}

}  // namespace engine
