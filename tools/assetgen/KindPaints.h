#pragma once
// The paints the platform kinds' machines are drawn with: a flat or lit fill with a dark outline of
// its own colour.
#include "tools/assetgen/Canvas.h"

namespace assetgen {

inline Paint solid(const Rgba& c, float w = 2) { return Paint::flat(c, w, shade(c, 0.45f)); }
inline Paint lit(const Rgba& c, float w = 2) {
  return Paint::gradient(shade(c, 1.15f), shade(c, 0.8f), w, shade(c, 0.45f));
}

}  // namespace assetgen
