#pragma once
// A sprite bound to a Box2D body: while bound, the sprite sits where the body is (metres times the
// points-per-metre ratio) and turns as it turns, and placing or turning the sprite moves the body.
// The body lives in the game manager's world; the sprite destroys it with itself while that world
// is still there, and the manager has every sprite of its world forget its body before the world goes.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/Sprite.h"

class PhysicsSprite : public engine::Sprite {
 public:
  // Null when the picture or the frame is not known.
  static PhysicsSprite* create(const std::string& file) { return engine::makeNode<PhysicsSprite>(file); }
  static PhysicsSprite* createWithSpriteFrameName(const std::string& frameName);

  PhysicsSprite();
  ~PhysicsSprite() override;

  // Binds the body (a previous one is let go, not destroyed); null unbinds.
  void setB2Body(b2Body* body);
  b2Body* getB2Body() const { return body_; }
  void setPTMRatio(float pointsPerMetre);
  float getPTMRatio() const { return ratio_; }
  // Every sprite bound to a body of the world forgets it without touching it: the world is going.
  static void ForgetBodiesOf(const b2World* world);

  // Moves the body there too (its angle stays).
  void setPosition(const engine::Vec2& p) override;
  // Turns the sprite and the body (clockwise degrees, as nodes turn).
  void setRotationWithBody(float degrees);
  // Where the body puts the sprite, in points, and how it turns it; the node's own values without a body.
  engine::Vec2 getBodyPosition() const;
  float getBodyRotation() const;
  // The node's position and rotation become the body's.
  void syncFromBody();

  engine::Affine nodeToParent() const override;
  const char* typeName() const override { return "PhysicsSprite"; }

 private:
  static std::vector<PhysicsSprite*>& live();

  b2Body* body_ = nullptr;
  const b2World* world_ = nullptr;  // the body's, kept so a gone world is never asked
  float ratio_ = 1;
};
