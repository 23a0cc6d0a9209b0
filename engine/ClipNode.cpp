/*
 * Carries the clip rectangle into world space as its axis-aligned box.
 */
#include "engine/ClipNode.h"

namespace engine {

Rect ClipNode::clipRectInWorld() const { return boundsOf(nodeToWorld(), region_); }

}  // namespace engine
