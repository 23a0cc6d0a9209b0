#pragma once
// A picture known to the engine: its pixel size, its size in design points (pixels / content scale),
// the name it was asked for (the texture cache key), the file it came from and, when pictures are
// drawn, its RGBA pixels. Headless runs make textures with a size and no pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// What a drawing backend keeps with a texture (its own GPU or surface copy); freed with the texture.
class TextureBackendData {
 public:
  virtual ~TextureBackendData() = default;
};

class Texture : public Ref {
 public:
  // Pictures are made for a 768x1024 resource set shown on a 1536x2048 design: 1 px = 2 points.
  static constexpr float kContentScale = 0.5f;

  // Not autoreleased: the caller owns the one reference (the texture cache does).
  Texture(std::string name, std::string fullPath, int pixelsWide, int pixelsHigh)
      : name_(std::move(name)), fullPath_(std::move(fullPath)), wide_(pixelsWide), high_(pixelsHigh) {}

  // The name the game used to load it (".pvr" names stay as asked).
  const std::string& getName() const { return name_; }
  // The file it was read from; empty for placeholders and manifest-only textures.
  const std::string& getFullPath() const { return fullPath_; }

  int getPixelsWide() const { return wide_; }
  int getPixelsHigh() const { return high_; }
  Size getPixelSize() const { return {float(wide_), float(high_)}; }
  Size getContentSize() const { return {wide_ / kContentScale, high_ / kContentScale}; }

  // RGBA, rows top to bottom; empty when headless.
  bool hasPixels() const { return !pixels_.empty(); }
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  // Takes RGBA pixels of the texture's size; a change the backend sees through getVersion().
  void setPixels(std::vector<uint8_t> rgba, std::string fullPath = {}) {
    pixels_ = std::move(rgba);
    if (!fullPath.empty()) fullPath_ = std::move(fullPath);
    ++version_;
  }
  unsigned getVersion() const { return version_; }
  // Lets the decoded pixels go once a backend holds its own copy (the version stays: the picture
  // has not changed). Const like the backend slot: drawing sees const textures.
  void releasePixels() const {
    pixels_.clear();
    pixels_.shrink_to_fit();
  }

  // A GL texture made elsewhere that this texture stands for (0: none, the backend uploads pixels).
  virtual unsigned adoptedGlTexture() const { return 0; }

  // A generated stand-in (the file was missing or unreadable).
  bool isPlaceholder() const { return placeholder_; }
  void setPlaceholder(bool p) { placeholder_ = p; }

  // The backend's cached copy. Quads carry const textures, so the slot is writable through const.
  TextureBackendData* getBackendData() const { return backend_.get(); }
  void setBackendData(std::unique_ptr<TextureBackendData> data) const { backend_ = std::move(data); }

 protected:
  void setPixelSize(int wide, int high) { wide_ = wide, high_ = high; }

 private:
  std::string name_;
  std::string fullPath_;
  int wide_ = 0, high_ = 0;
  mutable std::vector<uint8_t> pixels_;
  unsigned version_ = 0;
  bool placeholder_ = false;
  mutable std::unique_ptr<TextureBackendData> backend_;
};

}  // namespace engine
