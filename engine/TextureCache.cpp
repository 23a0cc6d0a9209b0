#include "engine/TextureCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/AssetManifest.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/MainQueue.h"

namespace engine {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Flat light colour from the name, with a darker frame so stand-ins are told apart on screen. The
// plain white texture stays pure white: every tinted rectangle of the game is cut from it.
std::vector<uint8_t> placeholderPixels(const std::string& name, int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  if (name.find("empty_texture") != std::string::npos) return px;
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // The mask 0x5F leaves at most 95, so a channel lies between 160 and 255 and can't wrap in its
  // byte; the halved frame lies between 80 and 127.
  uint8_t r = 160 + (hash & 0x5F), g = 160 + ((hash >> 8) & 0x5F), b = 160 + ((hash >> 16) & 0x5F);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = edge ? r / 2 : r;
      p[1] = edge ? g / 2 : g;
      p[2] = edge ? b / 2 : b;
    }
  }
  return px;
}

// Magenta and black squares: a name nothing knows.
std::vector<uint8_t> fallbackPixels(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      bool dark = ((x / 8) + (y / 8)) % 2 == 1;
      p[0] = dark ? 0 : 255;
      p[1] = 0;
      p[2] = dark ? 0 : 255;
    }
  }
  return px;
}

}  // namespace

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

TextureCache::TextureCache(Files* files, AssetManifest* manifest)
    : files_(files), manifest_(manifest), async_(std::make_shared<AsyncState>()) {}

TextureCache::~TextureCache() {
  async_.reset();  // pending completions find no state and do nothing
  for (auto& [name, tex] : textures_) tex->release();
}

Files& TextureCache::files() const { return files_ ? *files_ : Files::shared(); }
AssetManifest& TextureCache::manifest() const { return manifest_ ? *manifest_ : AssetManifest::shared(); }

bool TextureCache::manifestSize(const std::string& name, int& w, int& h) const {
  const AssetEntry* e = manifest().find(name);
  // A ".pvr" name with no picture entry of its own borrows the size of the ".png" one: "a.pvr"
  // loses its last 4 characters and is looked up as "a.png".
  if ((!e || e->kind != AssetKind::Picture) && endsWith(name, ".pvr"))
    e = manifest().find(name.substr(0, name.size() - 4) + ".png");
  // An entry without a positive size counts as absent, and w and h are then left as the caller set
  // them.
  if (!e || e->kind != AssetKind::Picture || e->widthPx <= 0 || e->heightPx <= 0) return false;
  w = e->widthPx;
  h = e->heightPx;
  return true;
}

bool TextureCache::isKnown(const std::string& name) const {
  int w = 0, h = 0;
  return !name.empty() && (manifestSize(name, w, h) || files().exists(name));
}

void TextureCache::warnOnce(const std::string& name, const std::string& what) {
  // The name alone is the key, so after one warning a different message about the same name stays
  // silent until clearUnknownNames.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.push_back(name);
  std::fprintf(stderr, "TextureCache: %s '%s'\n", what.c_str(), name.c_str());
}

void TextureCache::noteUnknown(const std::string& name) {
  if (std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) unknown_.push_back(name);
  warnOnce(name, "unknown picture");
}

void TextureCache::clearUnknownNames() {
  unknown_.clear();
  warned_.clear();
}

Texture* TextureCache::textureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

Texture* TextureCache::load(const std::string& name, bool fallbackIfUnknown) {
  if (name.empty()) return nullptr;
  if (Texture* t = textureForKey(name)) return t;

  int mw = 0, mh = 0;
  bool inManifest = manifestSize(name, mw, mh);
  std::string path = files().fullPathFor(name);
  Texture* tex = nullptr;

  if (path.empty() && !inManifest) {
    noteUnknown(name);
    if (!fallbackIfUnknown) return nullptr;
    tex = new Texture(name, {}, kFallbackSize, kFallbackSize);
    tex->setPlaceholder(true);
    if (!headless_ && !freePixelsOnUpload_) tex->setPixels(fallbackPixels(kFallbackSize, kFallbackSize));
  } else if (headless_ || freePixelsOnUpload_) {
    // Only the size now; a backend that uploads asks for the pixels when it first draws the picture.
    int w = mw, h = mh;
    if (!inManifest) {
      std::vector<uint8_t> bytes;
      if (!Files::readFileAtPath(path, bytes) || !Image::readSize(bytes.data(), bytes.size(), w, h)) {
        warnOnce(name, "unreadable picture");
        w = h = kFallbackSize;
      }
    }
    tex = new Texture(name, path, w, h);
  } else {
    Image img;
    if (!path.empty() && img.loadFile(path)) {
      // A mismatch is only reported: the texture takes the file's size, since the decoded buffer
      // is laid out for it.
      if (inManifest && (img.width() != mw || img.height() != mh))
        std::fprintf(stderr, "TextureCache: '%s' is %dx%d px, the manifest says %dx%d\n", name.c_str(),
                     img.width(), img.height(), mw, mh);
      tex = new Texture(name, path, img.width(), img.height());
      tex->setPixels(img.rgba());
    } else {
      if (!path.empty()) warnOnce(name, "undecodable picture");
      int w = inManifest ? mw : kFallbackSize, h = inManifest ? mh : kFallbackSize;
      tex = new Texture(name, {}, w, h);
      tex->setPlaceholder(true);
      tex->setPixels(placeholderPixels(name, w, h));
    }
  }
  // The map takes over the reference that came with new, so there is no retain here and each
  // removal must release exactly once.
  textures_.emplace(name, tex);
  return tex;
}

Texture* TextureCache::addImage(const std::string& name) { return load(name, true); }
Texture* TextureCache::addImageIfKnown(const std::string& name) { return load(name, false); }

void TextureCache::uploaded(const Texture& texture) {
  if (freePixelsOnUpload_) texture.releasePixels();
}

size_t TextureCache::pixelBytesHeld() const {
  size_t bytes = 0;
  for (const auto& [name, tex] : textures_) bytes += tex->getPixels().size();
  return bytes;
}

std::vector<uint8_t> TextureCache::decodePixels(const Texture& tex, bool* placeholder) const {
  int w = tex.getPixelsWide(), h = tex.getPixelsHigh();
  std::string path = tex.getFullPath();
  if (path.empty()) path = files().fullPathFor(tex.getName());
  Image img;
  // The pixels must fit the size the texture already has, so a picture of other dimensions is
  // turned down like a missing one.
  if (!path.empty() && img.loadFile(path) && img.width() == w && img.height() == h) {
    if (placeholder) *placeholder = false;
    return img.rgba();
  }
  // Stand-ins only for the cache's own textures; any other texture without a file draws flat.
  if (textureForKey(tex.getName()) != &tex) return {};
  if (placeholder) *placeholder = true;
  bool unknown = std::find(unknown_.begin(), unknown_.end(), tex.getName()) != unknown_.end();
  return unknown ? fallbackPixels(w, h) : placeholderPixels(tex.getName(), w, h);
}

void TextureCache::givePixels(Texture* tex) {
  // A texture a backend already holds a copy of needs no pixels of its own again.
  if (tex->hasPixels() || tex->getBackendData()) return;
  bool placeholder = false;
  std::vector<uint8_t> px = decodePixels(*tex, &placeholder);
  if (placeholder) tex->setPlaceholder(true);
  tex->setPixels(std::move(px), placeholder ? std::string() : files().fullPathFor(tex->getName()));
}

void TextureCache::setHeadless(bool headless) {
  headless_ = headless;
  // Uploading backends take the pixels as they first draw each picture.
  if (!headless_ && !freePixelsOnUpload_)
    for (auto& [name, tex] : textures_) givePixels(tex);
}

// Two hops through the queue: the first drain after the request passes it on, the next one
// delivers, so a completion never arrives in the frame that asked for it.
TextureCache::Ticket TextureCache::addImageAsync(const std::string& name, Callback callback,
                                                 const void* owner) {
  Ticket ticket = async_->next++;
  async_->pending.emplace(ticket, Request{name, std::move(callback), owner});
  // The closures hold the cache as a bare pointer and use the weak state to tell whether it still
  // lives; a strong pointer would keep the state alive past the cache and defeat that test.
  std::weak_ptr<AsyncState> weak = async_;
  MainQueue::shared().post([weak, this, ticket] {
    if (weak.expired()) return;
    MainQueue::shared().post([weak, this, ticket] { deliver(weak, this, ticket); });
  });
  return ticket;
}

void TextureCache::deliver(std::weak_ptr<AsyncState> weak, TextureCache* cache, Ticket ticket) {
  std::shared_ptr<AsyncState> state = weak.lock();
  if (!state) return;  // the cache is gone
  auto it = state->pending.find(ticket);
  if (it == state->pending.end()) return;  // cancelled
  // The request leaves the table before its callback runs, so the callback may cancel or add
  // requests without upsetting this one. Nothing here touches the cache after the callback.
  Request req = std::move(it->second);
  state->pending.erase(it);
  Texture* tex = cache->addImageIfKnown(req.name);
  if (req.callback) req.callback(tex);
}

// The queued closures are not withdrawn: they still run, find no such ticket and return.
void TextureCache::cancelAsync(Ticket ticket) { async_->pending.erase(ticket); }

void TextureCache::cancelAsyncFor(const void* owner) {
  // Requests made without an owner carry null, so a null argument cancels all of those together.
  std::erase_if(async_->pending, [owner](const auto& kv) { return kv.second.owner == owner; });
}

size_t TextureCache::asyncInFlight() const { return async_->pending.size(); }

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->referenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    // Only addresses are compared until one matches, so null or a texture the cache does not hold
    // changes nothing.
    if (it->second == texture) {
      texture->release();
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) return;
  // The release may free the texture and, with it, a name passed straight from its getName;
  // erasing by iterator does not read name again.
  it->second->release();
  textures_.erase(it);
}

void TextureCache::removeAllTextures() {
  for (auto& [name, tex] : textures_) tex->release();
  textures_.clear();
}

}  // namespace engine
