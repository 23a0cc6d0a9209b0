/*
 * Clips to the upright box around the transformed region by default.
 */
#include "engine/Renderer.h"

namespace engine {

void Renderer::pushClipRegion(const Rect& local, const Affine& toWorld) {
  pushClip(boundsOf(toWorld, local));
}

}  // namespace engine
