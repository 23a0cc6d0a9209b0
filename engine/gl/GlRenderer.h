#pragma once
// Draws the engine's quads with OpenGL ES 2.0 (the ES 2 calls only, GLSL ES 1.00), in the window's GL
// context or headless in a framebuffer object. Quads are batched by texture and blend into one
// vertex array and drawn as triangles, so any transform (rotation, flips, shear) samples correctly.
// Texture rects beyond the picture repeat its edge texels (clamp to edge): the white 1-px picture
// stretched is a solid rectangle of the tint. Upright clips are scissor rectangles, turned ones
// stencil masks; clips nest. Design points (origin bottom-left, y up) map to output pixels with the
// fixed-width scale outputWidth / 1536.
//
// GL textures are made from the engine textures' pixels the first time they are drawn, then the
// decoded pixels are let go (when the texture cache says so): the GPU copy is the picture from then on.
#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine {

class GlProgram;
class Texture;

class GlRenderer : public Renderer {
 public:
  // Needs a current GL context; the renderer must go before the context does.
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the context lacks what the renderer needs (the built-in program did not build).
  bool isUsable() const { return usable_; }
  const char* name() const override { return "OpenGL ES 2"; }

  // Clears the framebuffer bound now (width x height pixels) and starts a frame on it. Nearest
  // sampling gives exact texels (pictures compared pixel by pixel); linear is smoother.
  void beginFrame(int width, int height, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
  // Draws what is batched; call before reading back or presenting.
  void endFrame();
  void setSmoothSampling(bool on) { smooth_ = on; }
  // Where the frame sits in the framebuffer (a window letterboxes it); (0, 0) offscreen.
  void setViewportOrigin(int x, int y) { vx_ = x, vy_ = y; }

  void drawQuad(const Quad& q) override;
  void pushClip(const Rect& worldRect) override;
  void pushClipRegion(const Rect& local, const Affine& toWorld) override;
  void popClip() override;
  bool drawCustom(const Affine& toWorld, const std::function<void(const CustomDrawState&)>& command) override;

  int drawCalls() const { return drawCalls_; }  // since beginFrame
  int frameWidth() const { return outW_; }
  int frameHeight() const { return outH_; }
  int viewportX() const { return vx_; }
  int viewportY() const { return vy_; }
  int quadsDrawn() const { return quadsDrawn_; }
  // Adds a custom command's draws to the counts.
  void countDraw(int calls, int vertices) {
    drawCalls_ += calls;
    vertices_ += vertices;
  }

  // The GL texture for an engine texture, uploaded on first use; 0 when it has no pixels to be had.
  GLuint textureName(const Texture& t);
  // The bound framebuffer's pixels as RGB, rows top to bottom.
  static void readRgb(int width, int height, std::vector<uint8_t>& rgb, int x = 0, int y = 0);

  // The renderer of the current frame (for custom commands that need its textures).
  static GlRenderer* current();

  struct Copy;

 private:
  struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  struct Clip {
    bool stencil;
    int x0, y0, x1, y1;  // scissor box in pixels (GL's origin: bottom-left)
    Rect localRegion;
    Affine toWorld;
  };

  void flush();
  void setState(GLuint texture, Blend blend);
  void applyScissor();
  void drawStencilQuad(const Clip& c, GLenum op);
  void restoreState();

  RefPtr<GlProgram> program_;
  GLuint white_ = 0;
  GLuint boundTexture_ = 0;
  Blend blend_ = Blend::Straight;
  std::vector<Vertex> batch_;
  std::vector<Clip> clips_;
  int stencilDepth_ = 0;
  int outW_ = 1, outH_ = 1;
  int vx_ = 0, vy_ = 0;
  float scale_ = 1;
  float projection_[16];
  bool smooth_ = false;
  bool usable_ = false;
  bool hasStencil_ = false;
  int drawCalls_ = 0, quadsDrawn_ = 0, vertices_ = 0;
  std::shared_ptr<int> token_;
  GlRenderer* previous_ = nullptr;
};

}  // namespace engine
