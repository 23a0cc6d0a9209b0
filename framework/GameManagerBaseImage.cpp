// Image resizing with Catmull-Rom bicubic sampling (screen captures scaled down for sharing).
#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "framework/GameManagerBase.h"

// Scales an image by sampling the source once for each output pixel. ResizeImage turns an output
// position into u and v from 0 to 1, SampleBicubic maps them to source coordinates and blends a 4
// by 4 block for each of three channels, and GetPixelClamped repeats the edge pixels where that
// block reaches outside. CubicHermite is the one-dimensional step, used across four rows and then
// down their results; it gives B at t = 0 and C at t = 1.
float GameManagerBase::CubicHermite(float A, float B, float C, float D, float t) {
  float a = -A / 2.0f + (3.0f * B) / 2.0f - (3.0f * C) / 2.0f + D / 2.0f;
  float b = A - (5.0f * B) / 2.0f + 2.0f * C - D / 2.0f;
  float c = -A / 2.0f + C / 2.0f;
  return a * t * t * t + b * t * t + c * t + B;
}

const uint8_t* GameManagerBase::GetPixelClamped(const engine::Image& image, int x, int y) {
  x = std::clamp(x, 0, image.width() - 1);
  y = std::clamp(y, 0, image.height() - 1);
  size_t index = (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) *
                 static_cast<size_t>(image.channels());
  return image.data().data() + index;
}

uint32_t GameManagerBase::SampleBicubic(const engine::Image& image, float u, float v) {
  // The half-pixel shift puts whole numbers at pixel centres: width 4 and u = 0.5 give fx = 1.5,
  // so ix = 1, tx = 0.5 and columns 0 to 3 are read.
  float fx = u * static_cast<float>(image.width()) - 0.5f;
  float fy = v * static_cast<float>(image.height()) - 0.5f;
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = fx - std::floor(fx), ty = fy - std::floor(fy);
  uint32_t packed = 0;
  for (int channel = 0; channel < 3; ++channel) {
    float rows[4];
    for (int r = 0; r < 4; ++r) {
      float p[4];
      for (int c = 0; c < 4; ++c) p[c] = GetPixelClamped(image, ix - 1 + c, iy - 1 + r)[channel];
      rows[r] = CubicHermite(p[0], p[1], p[2], p[3], tx);
    }
    // The cubic can overshoot: 0, 255, 255, 0 at t = 0.5 gives 286.875, which would spill into the
    // next channel's bits without the clamp.
    float value = std::clamp(CubicHermite(rows[0], rows[1], rows[2], rows[3], ty), 0.0f, 255.0f);
    packed |= static_cast<uint32_t>(value) << (8 * channel);
  }
  return packed;
}

std::unique_ptr<engine::Image> GameManagerBase::ResizeImage(const engine::Image& source, int width,
                                                            int height) {
  // SampleBicubic reads three bytes of each pixel, so fewer channels are refused.
  if (source.empty() || source.channels() < 3 || width < 1 || height < 1) return nullptr;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* out = pixels.data();
  for (int y = 0; y < height; ++y) {
    // A side of one pixel samples the first row or column instead of dividing by zero.
    float v = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
    for (int x = 0; x < width; ++x) {
      // Dividing by width - 1 makes the last column reach exactly 1.
      float u = width > 1 ? static_cast<float>(x) / static_cast<float>(width - 1) : 0.0f;
      uint32_t rgb = SampleBicubic(source, u, v);
      *out++ = static_cast<uint8_t>(rgb & 0xff);
      *out++ = static_cast<uint8_t>((rgb >> 8) & 0xff);
      *out++ = static_cast<uint8_t>((rgb >> 16) & 0xff);
      *out++ = 255;
    }
  }
  auto image = std::make_unique<engine::Image>();
  if (!image->initRaw(width, height, 4, pixels.data())) return nullptr;
  return image;
}
