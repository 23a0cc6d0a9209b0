#pragma once
// The first scene: one loading picture. On its second update the game manager's Init builds every
// screen and the menu scene takes over, so the picture has been drawn once before the long Init.
#include "engine/Geometry.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"

namespace engine {
class Sprite;
}

// Where a single graphic sits in the window.
enum EAlign {
  EAlignNone = 0,
  EAlignCenter = 1,
  EAlignLeft = 2,
  EAlignRight = 3,
  EAlignTop = 4,
  EAlignBottom = 5
};

class LoadingLayer : public CommonLayer {
 public:
  static LoadingLayer* create() { return engine::makeNode<LoadingLayer>(); }
  bool init() override;
  const char* typeName() const override { return "LoadingLayer"; }

  void SetAlign(int align);
  void SetAnchorPoint(const engine::Vec2& anchor);
  int GetAlign() const { return align_; }
  engine::Sprite* GetSprite() const { return sprite_; }

  struct Placement {
    engine::Vec2 anchor;
    engine::Vec2 position;
  };
  // Anchor and position for an alignment (0 to 5) in a window of that size (sizes truncated, halves
  // truncated).
  static Placement PlacementFor(int align, engine::Size window);

 private:
  int align_ = EAlignNone;
  engine::Sprite* sprite_ = nullptr;  // one of our children, or none without a loading picture
};

class LoadingScene : public CommonScene {
 public:
  static LoadingScene* create() { return engine::makeNode<LoadingScene>(); }
  bool init() override;
  void update(float dt) override;
  void onExit() override;
  const char* typeName() const override { return "LoadingScene"; }

  void SetAlign(int align);
  void SetAnchorPoint(const engine::Vec2& anchor);
  LoadingLayer* GetLayer() const { return layer_; }
  int GetFrameCounter() const { return frameCounter_; }

 private:
  LoadingLayer* layer_ = nullptr;  // one of our children until we leave
  int frameCounter_ = 0;
};
