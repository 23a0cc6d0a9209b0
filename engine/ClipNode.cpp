#include "engine/ClipNode.h"

#include <algorithm>

namespace engine {

Rect ClipNode::clipRectInWorld() const {
  Affine m = nodeToWorld();
  Vec2 corners[4] = {m.apply({region_.minX(), region_.minY()}), m.apply({region_.maxX(), region_.minY()}),
                     m.apply({region_.minX(), region_.maxY()}), m.apply({region_.maxX(), region_.maxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
