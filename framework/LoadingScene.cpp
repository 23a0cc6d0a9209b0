/*
 * Shows one centred picture for the first frames, then lets the game manager build the game and
 * switch scenes. LoadingScene counts its updates and forwards alignment calls to its LoadingLayer,
 * which moves the sprite. Without a picture file the layer has no sprite, and those calls change
 * nothing on screen.
 */
#include "framework/LoadingScene.h"

#include "engine/Files.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"

namespace {
engine::Size WindowSize() { return engine::Window::shared().visibleSize(); }
}  // namespace

LoadingLayer::Placement LoadingLayer::PlacementFor(int align, engine::Size window) {
  // Integer halves keep the picture on whole pixels: a window of 1023 by 767 has its centre at
  // 511, 383.
  int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
  auto f = [](int v) { return static_cast<float>(v); };
  switch (align) {
    case EAlignLeft:
      return {{0, 0.5f}, {0, f(h / 2)}};
    case EAlignRight:
      return {{1, 0.5f}, {f(w), f(h / 2)}};
    case EAlignTop:
      return {{0.5f, 1}, {f(w / 2), f(h)}};
    case EAlignBottom:
      return {{0.5f, 0}, {f(w / 2), 0}};
    default:
      return {{0.5f, 0.5f}, {f(w / 2), f(h / 2)}};
  }
}

bool LoadingLayer::init() {
  if (!CommonLayer::init()) return false;
  engine::Files& files = engine::Files::shared();
  sprite_ = nullptr;
  if (files.exists("loading.pvr"))
    sprite_ = engine::Sprite::create("loading.pvr");
  else if (files.exists("loading.png"))
    sprite_ = engine::Sprite::create("loading.png");
  if (sprite_) {
    sprite_->setPosition(PlacementFor(EAlignCenter, WindowSize()).position);
    addChild(sprite_);
  }
  align_ = EAlignNone;
  return true;
}

void LoadingLayer::SetAlign(int align) {
  if (align == align_) return;
  // The value is stored even when nothing moves, which is the case without a sprite or above
  // EAlignBottom. Going back to EAlignNone places the picture in the centre.
  align_ = align;
  if (!sprite_ || align > EAlignBottom) return;
  Placement p = PlacementFor(align, WindowSize());
  sprite_->setAnchorPoint(p.anchor);
  sprite_->setPosition(p.position);
}

void LoadingLayer::SetAnchorPoint(const engine::Vec2& anchor) {
  if (sprite_) sprite_->setAnchorPoint(anchor);
}

bool LoadingScene::init() {
  if (!CommonScene::init()) return false;
  layer_ = nullptr;
  frameCounter_ = 0;
  scheduleUpdate();
  LoadingLayer* layer = LoadingLayer::create();
  if (!layer) return false;
  layer->SetAlign(EAlignCenter);
  addChild(layer);
  layer_ = layer;
  return true;
}

void LoadingScene::update(float /*dt*/) {
  // The switch to the menu scene happens in this same frame, so this runs once.
  if (frameCounter_ == 1 && GameManagerBase::HasInstance()) {
    GameManagerBase* manager = sharedGameManager();
    manager->Init();
    manager->RunSceneWithId(1, -1);
  }
  ++frameCounter_;
}

void LoadingScene::onExit() {
  CommonScene::onExit();
  // The layer goes with the children and layer_ holds no reference to it, so the pointer is
  // cleared before the manager is told that loading is done. A later SetAlign then does nothing.
  removeAllChildren(true);
  layer_ = nullptr;
  unscheduleUpdate();
  if (GameManagerBase::HasInstance()) sharedGameManager()->OnLoadingSceneDone();
}

void LoadingScene::SetAlign(int align) {
  if (layer_) layer_->SetAlign(align);
}

void LoadingScene::SetAnchorPoint(const engine::Vec2& anchor) {
  if (layer_) layer_->SetAnchorPoint(anchor);
}
