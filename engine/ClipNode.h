#pragma once
// Clips its children to a rectangle given in its own space. The rectangle follows the node's
// transform (a page moving in a swipe takes its clip along); under rotation the GL renderer clips to
// the turned rectangle, the software fallback to the axis-aligned box around it.
#include "engine/Node.h"

namespace engine {

class ClipNode : public Node {
 public:
  static ClipNode* create() { return makeNode<ClipNode>(); }
  static ClipNode* create(const Rect& region) { return makeNode<ClipNode>(region); }
  bool init() override { return true; }
  bool init(const Rect& region) {
    region_ = region;
    return true;
  }

  void setClippingRegion(const Rect& region) { region_ = region; }
  const Rect& getClippingRegion() const { return region_; }
  // Switched off, the children draw unclipped.
  void setClippingEnabled(bool on) { enabled_ = on; }
  bool isClippingEnabled() const { return enabled_; }

  bool clipsChildren() const override { return enabled_; }
  Rect clipRectInWorld() const override;
  bool clipRegionLocal(Rect& region) const override {
    region = region_;
    return true;
  }
  const char* typeName() const override { return "ClipNode"; }

 private:
  Rect region_;
  bool enabled_ = true;
};

}  // namespace engine
