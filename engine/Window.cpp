/*
 * Maps between window pixels and design points, both through the ratio of design width to frame
 * width.
 */
#include "engine/Window.h"

namespace engine {

Window& Window::shared() {
  static Window w;
  return w;
}

void Window::setFrameSize(const Size& pixels) {
  // Both sides stay positive because the conversions divide by them.
  if (pixels.width > 0 && pixels.height > 0) frame_ = pixels;
}

Size Window::visibleSize() const { return {kDesignWidth, kDesignWidth * frame_.height / frame_.width}; }

Vec2 Window::pixelToDesign(const Vec2& pixel) const {
  const float k = pointsPerPixel();
  return {pixel.x * k, (frame_.height - pixel.y) * k};
}

Vec2 Window::designToPixel(const Vec2& point) const {
  const float k = pointsPerPixel();
  return {point.x / k, frame_.height - point.y / k};
}

}  // namespace engine
