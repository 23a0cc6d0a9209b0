#pragma once
// Window metrics: the frame in pixels and the design space the game lays out in. The design
// resolution is 1536x2048 with a fixed width, so the visible design size is 1536 wide and as tall
// as the frame's shape makes it. Pictures are made for a content scale of 0.5 (P pixels = 2P points).
#include "engine/Geometry.h"

namespace engine {

class Window {
 public:
  static constexpr float kDesignWidth = 1536;
  static constexpr float kDesignHeight = 2048;
  static constexpr float kContentScaleFactor = 0.5f;

  static Window& shared();

  void setFrameSize(const Size& pixels);  // default 768x1024
  const Size& frameSize() const { return frame_; }
  Size designResolution() const { return {kDesignWidth, kDesignHeight}; }
  float contentScaleFactor() const { return kContentScaleFactor; }
  // The visible design size (W, H); also the window size the game asks for.
  Size visibleSize() const;
  Vec2 visibleOrigin() const { return {}; }
  // Design points per window pixel.
  float pointsPerPixel() const { return kDesignWidth / frame_.width; }
  // A window pixel (origin top-left, y down) as a design point (origin bottom-left, y up).
  Vec2 pixelToDesign(const Vec2& pixel) const;
  Vec2 designToPixel(const Vec2& point) const;

 private:
  Size frame_{768, 1024};
};

}  // namespace engine
