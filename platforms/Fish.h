#pragma once
// A fish under the offshore rig's sea: it swims one way at its own speed, turns now and then, and
// turns back at the window's edges.
#include "engine/Node.h"

namespace engine {
class Sprite;
}

class Fish : public engine::Node {
 public:
  static Fish* create();
  bool init() override;
  const char* typeName() const override { return "Fish"; }

  void Setup(engine::Node* parent, int z, engine::Vec2 position, float scale, engine::Color3B colour);
  void update(float dt) override;
  void SetMoveDir(float direction);
  void SetRandomSpeed();
  void SetRandomTimer();
  void Cleanup();

  float GetDirection() const { return direction_; }
  float GetSpeed() const { return speed_; }
  float GetTimer() const { return timer_; }
  engine::Sprite* GetSprite() const { return sprite_; }

 private:
  engine::Sprite* sprite_ = nullptr;
  float direction_ = 1;
  float speed_ = 0;
  float timer_ = 0;
};
