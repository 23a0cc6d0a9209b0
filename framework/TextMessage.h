#pragma once
// A floating bitmap-font text that lives for a set time, may drift at a constant speed and fades
// out linearly after a set time; when its time is up it goes back to the game manager's pool.
#include <string>

#include "engine/Node.h"

class TextMessage : public engine::Node {
 public:
  static TextMessage* create() { return engine::makeNode<TextMessage>(); }
  ~TextMessage() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "TextMessage"; }

  void Setup(const std::string& text, engine::Vec2 position, float duration, engine::Node* parent,
             int zOrder);
  void Setup(const std::string& text, const std::string& font, engine::Vec2 position, float duration,
             engine::Node* parent, int zOrder);
  void SetOpacity(float opacity);
  void SetScale(float scale);
  void SetMoveParams(float speed, engine::Vec2 direction);
  void SetColor(float r, float g, float b);
  void SetColor(const engine::Color3B& colour);
  void SetDuration(float duration) { duration_ = duration; }
  void SetFadeOutStartTime(float t);
  // Stops the update and takes the label off its parent.
  void Cleanup();
  // Cleanup, and the label is let go.
  void Destroy();

  engine::Node* GetLabel() const { return label_; }
  float GetElapsed() const { return elapsed_; }
  float GetDuration() const { return duration_; }
  float GetFadeOutStartTime() const { return fadeOutStart_; }

 private:
  engine::Node* label_ = nullptr;  // retained
  float fadeOutStart_ = 0;
  float duration_ = 0;
  float elapsed_ = 0;
  engine::Vec2 direction_;
  float speed_ = 0;
  float baseOpacity_ = 1;
};
