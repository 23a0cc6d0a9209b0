#pragma once
// The name of a tapped town building: it pops up on a dark strip, rises and fades out, then goes
// back to its level's pool for the next tap.
#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BuildingNameLabel : public engine::Node {
 public:
  // Seconds the label stays before it fades, and how long it pops up.
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kPopSeconds = 0.4f;
  // Rising speed in units per second while popping up and afterwards.
  static constexpr float kPopSpeed = 20;
  static constexpr float kRiseSpeed = 100;

  static BuildingNameLabel* create() { return engine::makeNode<BuildingNameLabel>(); }
  ~BuildingNameLabel() override;
  bool init() override;
  const char* typeName() const override { return "BuildingNameLabel"; }
  void update(float dt) override;
  // Shows the text at the position as a child of parent at z.
  void Setup(engine::Node* parent, int z, engine::Vec2 position, const std::string& text);
  engine::Label* GetTextLabel() const { return text_; }
  engine::Sprite* GetBackground() const { return background_; }

 private:
  float elapsed_ = 0;
  engine::Vec2 direction_{0, 1};
  engine::Label* text_ = nullptr;
  engine::Sprite* background_ = nullptr;
};
