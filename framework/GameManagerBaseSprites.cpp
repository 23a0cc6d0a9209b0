// Texture changes wait while the application is in the background and are applied on return.
#include <cstdio>

#include "engine/Sprite.h"
#include "framework/GameManagerBase.h"

void GameManagerBase::SpriteSetTexture(engine::Sprite* sprite, const std::string& path) {
  if (!sprite) return;
  if (inBackground_) {
    std::printf("SpriteSetTexture in background: %s\n", path.c_str());
    Defer(sprite, path);
    return;
  }
  sprite->setTexture(path);
}

engine::Sprite* GameManagerBase::SpriteCreate(const std::string& path) {
  if (!inBackground_) return engine::Sprite::create(path);
  engine::Sprite* sprite = engine::Sprite::create();
  if (sprite) Defer(sprite, path);
  return sprite;
}

void GameManagerBase::Defer(engine::Sprite* sprite, const std::string& path) {
  // Kept alive until the change is applied; a later change replaces an earlier one.
  auto [it, added] = deferredTextures_.emplace(sprite, path);
  if (added)
    sprite->retain();
  else
    it->second = path;
}

void GameManagerBase::ReloadInBackgroundLoadedSprites() {
  // Sprite-address order, as the map keeps them.
  std::map<engine::Sprite*, std::string> pending;
  pending.swap(deferredTextures_);
  for (auto& [sprite, path] : pending) {
    std::printf("ReloadInBackgroundLoadedSprite: %s\n", path.c_str());
    sprite->setTexture(path);
    sprite->release();
  }
}

void GameManagerBase::ForgetDeferredTexture(engine::Sprite* sprite) {
  if (deferredTextures_.erase(sprite)) sprite->release();
}
