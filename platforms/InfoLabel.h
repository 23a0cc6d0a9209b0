/*
 * Declares a reusable text node: Setup may be called again to restart it with another text. It
 * ends by calling its owner back.
 */
#pragma once
// A short text rising from a point of a platform page and shrinking away.
#include <string>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {
class Label;
}
class PlatformLayer;

class MovableInfoLabel : public engine::Node {
 public:
  static MovableInfoLabel* create() { return engine::makeNode<MovableInfoLabel>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "MovableInfoLabel"; }

  void Setup(PlatformLayer* owner, engine::Node* parent, int z, engine::Vec2 position,
             const std::string& text);
  void Cleanup();

  float GetAge() const { return age_; }
  engine::Vec2 GetDirection() const { return direction_; }
  engine::Label* GetLabel() const { return label_; }

 private:
  float age_ = 0;
  engine::Vec2 direction_{0, 1};
  engine::Label* label_ = nullptr;
  // Told through OnMovableInfoLabelDone when the text has gone; a null owner is skipped.
  PlatformLayer* owner_ = nullptr;
  // Made once in init and held here, so that each Setup can run the same pair again.
  engine::RefPtr<engine::Action> popIn_, shrink_;
};
