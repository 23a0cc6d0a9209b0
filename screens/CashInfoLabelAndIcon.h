#pragma once
// A short-lived "+3" with the cash icon that drifts up from where the cash was paid, tilted by up to
// 20 degrees either way, and fades out. The screens keep them in a pool and reuse them.
#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CashInfoLabelAndIcon : public engine::Node {
 public:
  static constexpr float kSpeed = 200;         // points per second
  static constexpr float kHoldSeconds = 0.4f;  // before the fade starts
  static constexpr float kFadePerSecond = 4;   // of full opacity
  static constexpr float kGap = 10;            // between the text and the icon

  static CashInfoLabelAndIcon* create() { return engine::makeNode<CashInfoLabelAndIcon>(); }
  ~CashInfoLabelAndIcon() override;
  bool init() override;
  const char* typeName() const override { return "CashInfoLabelAndIcon"; }

  // Starts the popup at `position` in `parent` (its screen) with `text`.
  void Setup(engine::Node* parent, int z, engine::Vec2 position, const std::string& text);
  void update(float dt) override;

  engine::Vec2 GetDirection() const { return direction_; }
  float GetElapsed() const { return elapsed_; }
  engine::Label* GetLabel() const { return label_; }
  engine::Sprite* GetIcon() const { return icon_; }

 private:
  float elapsed_ = 0;
  engine::Vec2 direction_;
  engine::Label* label_ = nullptr;  // retained, and a child
  engine::Sprite* icon_ = nullptr;  // retained, and a child
};
