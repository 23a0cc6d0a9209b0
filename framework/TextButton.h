#pragma once
// A free-standing bitmap-font label that can jitter: now and then it jumps to a random place near
// its position and tilts by a random angle around its base angle.
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "framework/LoadingScene.h"

class TextButton : public engine::Node {
 public:
  static TextButton* create() { return engine::makeNode<TextButton>(); }
  const char* typeName() const override { return "TextButton"; }

  // Creates the label ("TEXT BUTTON") in `parent` at zOrder, with its line width limited to width.
  void Setup(engine::Node* parent, int zOrder, int tag, float x, float y, float width, float height) {
    Setup(parent, zOrder, tag, x, y, width, height, "font.fnt");
  }
  void Setup(engine::Node* parent, int zOrder, int tag, float x, float y, float width, float height,
             const std::string& font);
  void Cleanup();

  void SetText(const std::string& text);
  void SetColor(const engine::Color3B& color);
  void SetOpacity(uint8_t opacity);
  void SetScale(float scale);
  void SetVisible(bool visible);
  bool IsVisible() const;
  void SetPosition(const engine::Vec2& position);
  void SetTextAlign(EAlign align);
  void SetupRandomPosition(float minInterval, float maxInterval, float amplitudeX, float amplitudeY);
  void SetupRandomRotation(float minInterval, float maxInterval, float baseAngle, float amplitude);
  // Inside the box of the set size at the set position, by the label's anchor; edges count.
  bool IsPointInside(const engine::Vec2& point) const;

  engine::Label* GetLabel() const { return label_; }
  void update(float dt) override;

 private:
  static float RandomFraction();
  static float RandomBetween(float low, float high) { return low + (high - low) * RandomFraction(); }

  engine::Label* label_ = nullptr;  // a child of the parent given to Setup
  engine::Vec2 position_;
  engine::Size size_;
  float jitterTimer_ = 0, jitterMin_ = 0, jitterMax_ = 0, amplitudeX_ = 1, amplitudeY_ = 1;
  float rotationTimer_ = 0, rotationMin_ = 0, rotationMax_ = 0, baseAngle_ = 0, rotationAmplitude_ = 1;
};
