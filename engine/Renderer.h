#pragma once
// What nodes draw through. The desktop backend implements it; headless runs draw nothing.
#include "engine/Geometry.h"

namespace engine {

class Texture;

struct Quad {
  const Texture* texture = nullptr;  // null: solid colour
  Rect texRect;                      // in points of the texture; beyond the picture is a clamped fill
  Size size;                         // quad size in node space
  Affine toWorld;                    // node space -> design points
  Color3B color;
  float opacity = 1;  // [0,1], already multiplied by the ancestors'
  bool flipX = false, flipY = false;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void drawQuad(const Quad& q) = 0;
  virtual void pushClip(const Rect& worldRect) = 0;  // intersects with the current clip
  virtual void popClip() = 0;
};

}  // namespace engine
