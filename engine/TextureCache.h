#pragma once
// Textures by name. addImage returns the same object while it stays cached, so game code may compare
// a sprite's texture with the cache's texture for a name. Headless (the default), nothing is decoded:
// a texture gets the asset manifest's pixel size (or the file header's). With pixels, the file is
// decoded when found, else a flat placeholder of the manifest's size stands in. A name neither on
// disk nor in the manifest gets a 32x32 px stand-in, a warning on stderr (once per name) and a place
// in unknownNames().
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

class Files;
class AssetManifest;

class TextureCache {
 public:
  using Callback = std::function<void(Texture*)>;
  using Ticket = unsigned long;
  static constexpr int kFallbackSize = 32;

  static TextureCache& shared();
  // Null arguments mean the shared Files and AssetManifest.
  explicit TextureCache(Files* files = nullptr, AssetManifest* manifest = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Leaving headless mode gives the cached textures their pixels (same objects).
  void setHeadless(bool headless);
  bool isHeadless() const { return headless_; }

  // Never null for a non-empty name: unknown names get the stand-in.
  Texture* addImage(const std::string& name);
  // Null (and the name recorded as unknown) when neither a file nor the manifest knows the name.
  Texture* addImageIfKnown(const std::string& name);
  // A file or a manifest picture exists for the name.
  bool isKnown(const std::string& name) const;
  Texture* textureForKey(const std::string& name) const;

  // Loads on the main thread in a later frame (through the MainQueue) and calls back there with
  // the texture, or null for an unknown name. Requests complete in the order made. Cancel (by
  // ticket, or all of an owner's) before the requester goes away; destroying the cache cancels all.
  Ticket addImageAsync(const std::string& name, Callback callback, const void* owner = nullptr);
  void cancelAsync(Ticket ticket);
  void cancelAsyncFor(const void* owner);
  size_t asyncInFlight() const;

  // Drops the textures nobody but the cache holds.
  void removeUnusedTextures();
  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& name);
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

  // A backend made its own copy of the texture: with freeing on (the GL renderer's way), the decoded
  // pixels go, and pictures loaded from then on are decoded only when a backend uploads them. The
  // software renderer draws from the pixels, so freeing is off by default.
  void uploaded(const Texture& texture);
  void setFreePixelsOnUpload(bool on) { freePixelsOnUpload_ = on; }
  bool freesPixelsOnUpload() const { return freePixelsOnUpload_; }
  // The texture's pixels decoded from its file (or, for the cache's own textures, the stand-in's;
  // empty for others), without keeping them: what an uploading backend draws a texture from when it
  // has none. placeholder says which it was.
  std::vector<uint8_t> decodePixels(const Texture& texture, bool* placeholder = nullptr) const;
  // Bytes of decoded pixels the cached textures hold.
  size_t pixelBytesHeld() const;

  const std::vector<std::string>& unknownNames() const { return unknown_; }
  void clearUnknownNames();

 private:
  struct Request {
    std::string name;
    Callback callback;
    const void* owner = nullptr;
  };
  struct AsyncState {
    std::unordered_map<Ticket, Request> pending;
    Ticket next = 1;
  };

  Texture* load(const std::string& name, bool fallbackIfUnknown);
  void noteUnknown(const std::string& name);
  void warnOnce(const std::string& name, const std::string& what);
  bool manifestSize(const std::string& name, int& w, int& h) const;
  void givePixels(Texture* tex);
  static void deliver(std::weak_ptr<AsyncState> weak, TextureCache* cache, Ticket ticket);
  Files& files() const;
  AssetManifest& manifest() const;

  Files* files_;
  AssetManifest* manifest_;
  bool headless_ = true;
  bool freePixelsOnUpload_ = false;
  std::unordered_map<std::string, Texture*> textures_;  // each holds one reference
  std::vector<std::string> unknown_;
  std::vector<std::string> warned_;
  std::shared_ptr<AsyncState> async_;
};

}  // namespace engine
