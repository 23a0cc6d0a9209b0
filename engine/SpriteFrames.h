#pragma once
// Sprite frames (a rectangle of a texture, in points) and the cache of frames loaded from
// sprite-sheet property lists. Sheets in the formats of the common packing tools are read: frame
// rectangles, offsets and untrimmed sizes; rotated frames are not supported.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // The whole texture.
  static SpriteFrame* create(Texture* texture);
  // rect in points of the texture; offset (trim offset from the centre) and originalSize in points.
  static SpriteFrame* create(Texture* texture, const Rect& rect, Vec2 offset = {}, Size originalSize = {});

  SpriteFrame() = default;
  bool init(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize);

  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  const Vec2& getOffset() const { return offset_; }
  // The untrimmed size: the content size of a sprite showing this frame.
  const Size& getOriginalSize() const { return originalSize_; }
  // The frame's key in the cache, or the texture name for a frame of a whole picture.
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
  Vec2 offset_;
  Size originalSize_;
  std::string name_;
};

class TextureCache;

class SpriteFrameCache {
 public:
  static SpriteFrameCache& shared();
  // Null means the shared texture cache.
  explicit SpriteFrameCache(TextureCache* textures = nullptr) : textures_(textures) {}

  // Adds every frame of the sheet; the texture is the one the sheet names (or the plist's stem
  // with ".png"). Without the plist file the manifest's frame rows for it stand in (headless runs).
  // False when neither gives any frame.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);
  void removeSpriteFramesFromFile(const std::string& plist);
  bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  void removeSpriteFrameByName(const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeAll();
  size_t size() const { return frames_.size(); }

 private:
  bool addFromManifest(const std::string& plist);
  TextureCache& textures() const;

  TextureCache* textures_;
  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  std::unordered_map<std::string, std::vector<std::string>> sheets_;  // plist -> its frame names
};

// "{x,y}" and "{{x,y},{w,h}}" as sheets write them; false on malformed text.
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace engine
