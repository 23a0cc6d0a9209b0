#include "engine/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::pushClipRegion(const Rect& local, const Affine& m) {
  Vec2 corners[4] = {m.apply({local.minX(), local.minY()}), m.apply({local.maxX(), local.minY()}),
                     m.apply({local.minX(), local.maxY()}), m.apply({local.maxX(), local.maxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  pushClip(Rect(x0, y0, x1 - x0, y1 - y0));
}

}  // namespace engine
