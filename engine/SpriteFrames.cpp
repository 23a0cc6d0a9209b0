/*
 * Turns sprite-sheet property lists into named frames and keeps them by name. Loading finds the
 * plist, picks a texture name, reads each entry in pixels, converts it to points and stores it;
 * without a plist file, rows of the asset manifest are laid out as a sheet instead. Two maps work
 * together: one from name to frame, which holds the cache's references, and one from sheet to its
 * names, which decides whether a sheet is already loaded and what to remove with it.
 */
#include "engine/SpriteFrames.h"

#include <cstdio>
#include <cstdlib>

#include "engine/AssetManifest.h"
#include "engine/Files.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

constexpr float kPointsPerPixel = 1 / Texture::kContentScale;

// Reads the numbers of a "{a,b}" or "{{a,b},{c,d}}" text, braces and spaces ignored.
bool parseNumbers(const std::string& text, float* out, int count) {
  int n = 0;
  const char* p = text.c_str();
  while (*p) {
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
      ++p;
      continue;
    }
    // A surplus number fails before it could be written past the end of out.
    if (n == count) return false;
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p) return false;
    out[n++] = v;
    p = end;
  }
  // Too few numbers fail too, so text without any, as from a missing key, is rejected.
  return n == count;
}

Rect toPoints(const Rect& px) {
  return {px.origin.x * kPointsPerPixel, px.origin.y * kPointsPerPixel, px.size.width * kPointsPerPixel,
          px.size.height * kPointsPerPixel};
}

std::string stemPng(const std::string& plist) {
  // Only the last extension goes: "ui.v2.plist" gives "ui.v2.png".
  size_t dot = plist.find_last_of('.');
  return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

// One frame entry of a sheet, in pixels. Recognised by its keys, whatever format number it claims.
bool readFrame(const PlistValue& d, Rect& rect, Vec2& offset, Size& original, bool& rotated) {
  rotated = false;
  Vec2 size;
  if (d.has("frame")) {  // formats 1 and 2
    if (!parsePlistRect(d["frame"].asString(), rect)) return false;
    // The result is ignored: on malformed text the offset keeps the caller's value.
    parsePlistPoint(d["offset"].asString("{0,0}"), offset);
    // A missing or malformed source size means an untrimmed frame, as large as its rectangle.
    if (!parsePlistPoint(d["sourceSize"].asString(), size)) size = {rect.size.width, rect.size.height};
    rotated = d["rotated"].asBool(false);
  } else if (d.has("textureRect")) {  // format 3
    if (!parsePlistRect(d["textureRect"].asString(), rect)) return false;
    parsePlistPoint(d["spriteOffset"].asString("{0,0}"), offset);
    if (!parsePlistPoint(d["spriteSourceSize"].asString(), size)) size = {rect.size.width, rect.size.height};
    rotated = d["textureRotated"].asBool(false);
  } else if (d.has("width") && d.has("height")) {  // format 0
    // Here each number has its own key; missing ones fall back to 0, or to the rectangle's size
    // for the original size.
    rect = Rect(float(d["x"].asReal()), float(d["y"].asReal()), float(d["width"].asReal()),
                float(d["height"].asReal()));
    offset = {float(d["offsetX"].asReal()), float(d["offsetY"].asReal())};
    size = {float(d["originalWidth"].asReal(rect.size.width)),
            float(d["originalHeight"].asReal(rect.size.height))};
  } else {
    return false;
  }
  if (rect.size.width < 0 || rect.size.height < 0) return false;
  // The original size counts by magnitude: -64 becomes 64, while a negative rectangle was rejected
  // above.
  original = {std::abs(size.x), std::abs(size.y)};
  return true;
}

}  // namespace

bool parsePlistPoint(const std::string& text, Vec2& out) {
  float v[2];
  // Parses into a local array first, so out is untouched on failure; readFrame relies on this for
  // offsets.
  if (!parseNumbers(text, v, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
  float v[4];
  if (!parseNumbers(text, v, 4)) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
  Size s = texture ? texture->getContentSize() : Size();
  return makeNode<SpriteFrame>(texture, Rect(0, 0, s.width, s.height), Vec2(), s);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize) {
  return makeNode<SpriteFrame>(texture, rect, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize) {
  texture_ = texture;
  rect_ = rect;
  offset_ = offset;
  // No original size given means untrimmed: a 60x40 rectangle then gets 60x40.
  originalSize_ = (originalSize.width > 0 || originalSize.height > 0) ? originalSize : rect.size;
  if (texture) name_ = texture->getName();
  return true;
}

SpriteFrameCache& SpriteFrameCache::shared() {
  static SpriteFrameCache cache;
  return cache;
}

TextureCache& SpriteFrameCache::textures() const { return textures_ ? *textures_ : TextureCache::shared(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName) {
  // A loaded sheet is not read again, even when another texture name is passed.
  if (isSheetLoaded(plist)) return true;
  std::string path = Files::shared().fullPathFor(plist);
  if (path.empty()) return addFromManifest(plist);

  PlistValue root;
  std::string error;
  if (!loadPlistFile(path, root, &error)) {
    std::fprintf(stderr, "SpriteFrameCache: %s: %s\n", plist.c_str(), error.c_str());
    return false;
  }
  const PlistValue& frames = root["frames"];
  if (!frames.isDict()) {
    std::fprintf(stderr, "SpriteFrameCache: %s has no frames\n", plist.c_str());
    return false;
  }
  // The caller's name wins, then the two metadata keys, then the plist's stem.
  std::string texName = textureName;
  if (texName.empty()) texName = root["metadata"]["textureFileName"].asString();
  if (texName.empty()) texName = root["metadata"]["realTextureFileName"].asString();
  if (texName.empty()) texName = stemPng(plist);
  Texture* tex = textures().addImage(texName);

  // Recorded only now, so a sheet that failed above can be tried again.
  std::vector<std::string>& names = sheets_[plist];
  for (size_t i = 0; i < frames.keys().size(); ++i) {
    const std::string& name = frames.keys()[i];
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    if (!readFrame(frames.items()[i], rect, offset, original, rotated)) {
      std::fprintf(stderr, "SpriteFrameCache: %s: bad frame '%s'\n", plist.c_str(), name.c_str());
      // One bad entry is skipped; the rest of the sheet still loads.
      continue;
    }
    if (rotated)
      std::fprintf(stderr, "SpriteFrameCache: %s: rotated frame '%s' drawn unrotated\n", plist.c_str(),
                   name.c_str());
    SpriteFrame* f =
        SpriteFrame::create(tex, toPoints(rect), offset * kPointsPerPixel,
                            Size(original.width * kPointsPerPixel, original.height * kPointsPerPixel));
    addSpriteFrame(f, name);
    names.push_back(name);
  }
  return !names.empty();
}

bool SpriteFrameCache::addFromManifest(const std::string& plist) {
  const AssetManifest& manifest = AssetManifest::shared();
  std::vector<const AssetEntry*> rows = manifest.framesOfSheet(plist);
  if (rows.empty()) {
    std::fprintf(stderr, "SpriteFrameCache: no sheet '%s'\n", plist.c_str());
    return false;
  }
  // Frames side by side on one row, like a packed sheet would place them.
  const AssetEntry* sheet = manifest.find(plist);
  std::string texName = sheet && !sheet->extra.empty() ? sheet->extra : stemPng(plist);
  RefPtr<Texture> tex;
  if (textures().isKnown(texName)) {
    tex = textures().addImage(texName);
  } else {
    // The texture made here is as wide as all rows together and as high as the tallest: 32x16 and
    // 48x64 give 80x64, with frames at x 0 and 32 pixels.
    int w = 0, h = 0;
    for (const AssetEntry* r : rows) w += r->widthPx, h = std::max(h, r->heightPx);
    // The count starts at 1 and tex adds one, so the release leaves tex as sole owner until the
    // frames take their references.
    Texture* t = new Texture(texName, {}, w, h);
    tex = t;
    t->release();
  }
  std::vector<std::string>& names = sheets_[plist];
  // Counted in pixels; toPoints converts each rectangle afterwards.
  float x = 0;
  for (const AssetEntry* r : rows) {
    Rect rect = toPoints(Rect(x, 0, float(r->widthPx), float(r->heightPx)));
    x += float(r->widthPx);
    addSpriteFrame(SpriteFrame::create(tex.get(), rect), r->name);
    names.push_back(r->name);
  }
  return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = sheets_.find(plist);
  if (it == sheets_.end()) return;
  // Sprites showing such a frame hold their own reference and keep it.
  for (const auto& name : it->second) frames_.erase(name);
  sheets_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frame->setName(name);
  // The map's reference keeps an autoreleased frame past the pool's drain; an older frame of this
  // name is released.
  frames_[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() {
  // Both go together: a sheet left listed would count as loaded and its frames would not come
  // back.
  frames_.clear();
  sheets_.clear();
}

}  // namespace engine
