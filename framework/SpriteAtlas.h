#pragma once
// A group of sprites placed relative to an origin and kept in one parent node at one z order.
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/List.h"

class SpriteAtlas : public engine::Node {
 public:
  static SpriteAtlas* create() { return engine::makeNode<SpriteAtlas>(); }
  ~SpriteAtlas() override;
  bool init() override;

  // Takes the sprites out of their parents, then puts those without a parent into the new one.
  void Setup(engine::Node* parent, int zOrder);
  void AddSprite(engine::Sprite* sprite, float x, float y);
  engine::Sprite* AddSprite(const char* file, float x, float y);
  engine::Sprite* AddSpriteWithSpriteFrameName(const char* frameName, float x, float y);

  engine::Sprite* GetSprite(int i) const;
  engine::Vec2 GetSpriteRelativePosition(int i) const;
  void SetSpriteRelativePosition(int i, float x, float y);
  void SetSpriteVisible(int i, bool visible);
  void OnPositionUpdated();
  float GetSizeX() const;
  float GetSizeY() const;
  void SetOpacity(unsigned char opacity);
  void RemoveSpritesFromParentNode();
  void AddSpritesToParentNode();
  // Releases every sprite still referenced, then empties both lists.
  void ReleaseSprites();
  int GetSpriteCount() const;

 private:
  List<engine::Sprite*>::Iterator spriteAt(int i) const;
  List<engine::Vec2>::Iterator positionAt(int i) const;
  // Width (or height) of the union of the sprites' boxes around their places.
  float spanAlong(bool vertical) const;

  engine::Node* parent_ = nullptr;
  int zOrder_ = 0;
  engine::Vec2 origin_;
  List<engine::Sprite*> sprites_;  // retained
  List<engine::Vec2> positions_;
};
