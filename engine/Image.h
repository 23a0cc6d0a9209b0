#pragma once
// Decoded pictures: PNG and JPEG from bytes or a file, raw RGB(A) pixels, saving as PNG or JPEG by
// the file's extension. Saved files carry no alpha, so a saved capture reloads with 3 bytes per
// pixel. Pixels are 8-bit, rows top to bottom, tightly packed, 3 (RGB) or 4 (RGBA) channels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
 public:
  // Format detected from the content, not the name (placeholders may be PNG data in a ".pvr").
  bool loadBytes(const uint8_t* data, size_t size);
  bool loadBytes(const std::vector<uint8_t>& bytes) { return loadBytes(bytes.data(), bytes.size()); }
  bool loadFile(const std::string& path);
  // Copies width*height*channels bytes; channels 3 or 4.
  bool initRaw(int width, int height, int channels, const uint8_t* pixels);

  // ".png" or ".jpg"/".jpeg" (any case); false for other extensions or on write errors.
  bool save(const std::string& path) const;
  bool savePng(const std::string& path) const;
  bool saveJpeg(const std::string& path, int quality = 90) const;
  // The picture as a PNG file's bytes (no alpha); false for an empty picture.
  bool encodePng(std::vector<uint8_t>& out) const;

  // Pixel size from the header only, for PNG and JPEG.
  static bool readSize(const uint8_t* data, size_t size, int& width, int& height);

  bool empty() const { return pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  bool hasAlpha() const { return channels_ == 4; }
  const std::vector<uint8_t>& data() const { return pixels_; }
  // The pixels as RGBA (alpha 255 where the picture has none).
  std::vector<uint8_t> rgba() const;

  // Largest side accepted when decoding, against absurd headers.
  static constexpr int kMaxSide = 16384;

 private:
  std::vector<uint8_t> rgb() const;

  int width_ = 0, height_ = 0, channels_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
