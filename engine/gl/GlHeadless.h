#pragma once
// Drawing without a display: an OpenGL ES 2 context on EGL's surfaceless platform (Mesa's software
// rasteriser where there is no GPU), drawing into a framebuffer object. One display and context are
// made on first use and kept until the program exits.
#include <cstdint>
#include <vector>

namespace engine {

class Node;
class GlRenderer;

class GlHeadless {
 public:
  static GlHeadless& shared();

  // Makes (once) and makes current the context; false when no context can be had (then it stays
  // false, and says why once on stderr).
  bool ensureContext();
  // Draws the tree into a w x h framebuffer and reads it back as RGB, rows top to bottom.
  bool render(Node* scene, int width, int height, std::vector<uint8_t>& rgb);
  GlRenderer* renderer() { return renderer_; }

 private:
  GlHeadless() = default;
  ~GlHeadless();
  bool bindFramebuffer(int width, int height);

  bool tried_ = false, ok_ = false;
  void* display_ = nullptr;
  void* context_ = nullptr;
  GlRenderer* renderer_ = nullptr;
  unsigned framebuffer_ = 0, color_ = 0, stencil_ = 0;
  int fbW_ = 0, fbH_ = 0;
};

}  // namespace engine
