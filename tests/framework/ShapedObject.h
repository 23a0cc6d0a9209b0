#pragma once
// A game object for the collision, physics-sprite and collision-box tests: it takes a sprite or a
// physics sprite from the test, fills polygon shapes (nothing in the framework does) and counts the
// position hooks.
#include <vector>

#include "engine/Sprite.h"
#include "framework/GameObject.h"
#include "framework/PhysicsSprite.h"

class ShapedObject : public GameObject {
 public:
  static ShapedObject* create() { return engine::makeNode<ShapedObject>(); }

  // A plain sprite of that size and anchor.
  void GiveSprite(float w, float h, engine::Vec2 anchor) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize({w, h});
    sprite->setAnchorPoint(anchor);
    SetBaseSprite(sprite);
  }
  void GiveSprite(engine::Sprite* sprite) { SetBaseSprite(sprite); }
  void SetupCollisionShapePolygon(const std::vector<engine::Vec2>& vertices, int i) {
    CollisionShape* shape = ShapeToChange(i);
    shape->type = kShapePolygon;
    shape->vertices = vertices;
  }
  // The list as it is, without the rebuild GetCollisionPolygon would do.
  std::vector<engine::Vec2>& PolygonVertices(int i) { return ShapeToChange(i)->vertices; }
  void OnPositionUpdated() override {
    ++positionUpdates;
    GameObject::OnPositionUpdated();
  }
  void OnSpriteRelativePositionUpdated() override { ++spriteOffsetUpdates; }
  bool DoTick() const override { return ticks; }

  bool ticks = true;
  int positionUpdates = 0;
  int spriteOffsetUpdates = 0;
};
