#pragma once
// What nodes draw through: the GL renderer (engine/gl/), or the SDL software renderer where no GL
// context can be had. Headless runs without a screenshot draw nothing.
#include <functional>

#include "engine/Geometry.h"

namespace engine {

class Texture;

// How a quad's colour meets what is under it. Straight: colours with a separate alpha (the decoded
// pictures); premultiplied: colours already multiplied by their alpha; additive: light added.
enum class Blend { Straight, Premultiplied, Additive };

struct Quad {
  const Texture* texture = nullptr;  // null: solid colour
  Rect texRect;                      // in points of the texture; beyond the picture is a clamped fill
  Size size;                         // quad size in node space
  Affine toWorld;                    // node space -> design points
  Color3B color;
  float opacity = 1;  // [0,1], already multiplied by the ancestors'
  bool flipX = false, flipY = false;
  Blend blend = Blend::Straight;
};

// What a custom draw command gets: the matrix from the node's space to clip space (column-major, as
// GL takes it) and the node's transform to design points.
struct CustomDrawState {
  float modelViewProjection[16];
  float projection[16];  // design points -> clip space
  Affine toWorld;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* name() const { return "renderer"; }
  virtual void drawQuad(const Quad& q) = 0;
  virtual void pushClip(const Rect& worldRect) = 0;  // intersects with the current clip
  virtual void popClip() = 0;
  // A clip given in a node's space. Backends that clip only to upright rectangles clip to the box
  // around the turned region.
  virtual void pushClipRegion(const Rect& local, const Affine& toWorld);
  // Runs GL commands at this point of the drawing order (a node's custom drawing); false, with
  // nothing drawn, on a backend without GL.
  virtual bool drawCustom(const Affine& /*toWorld*/,
                          const std::function<void(const CustomDrawState&)>& /*command*/) {
    return false;
  }
};

}  // namespace engine
