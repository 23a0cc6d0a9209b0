/*
 * Shows a text for a limited time through a label in an outside parent, while this node keeps the
 * clock, opacity and drift. Setup makes a new label and resets all of these, so calls that change
 * them belong after it. update ages the message and finally hands it to the game manager, or
 * cleans up when there is none. The label is retained, so it survives leaving its parent until
 * Destroy.
 */
#include "framework/TextMessage.h"

#include <algorithm>

#include "engine/Label.h"
#include "framework/GameManagerBase.h"

TextMessage::~TextMessage() { Destroy(); }

bool TextMessage::init() {
  if (!engine::Node::init()) return false;
  label_ = nullptr;
  return true;
}

void TextMessage::Setup(const std::string& text, engine::Vec2 position, float duration, engine::Node* parent,
                        int zOrder) {
  std::string font = GameManagerBase::HasInstance()
                         ? sharedGameManager()->GetFontNameForCurrentLanguage()
                         : GameManagerBase::GetFontNameForLanguage(LanguageType::English);
  Setup(text, font, position, duration, parent, zOrder);
}

void TextMessage::Setup(const std::string& text, const std::string& font, engine::Vec2 position,
                        float duration, engine::Node* parent, int zOrder) {
  // A reused message still holds its last label, which must be released before label_ is
  // overwritten.
  Destroy();
  engine::Label* label = engine::Label::create(font, text, engine::Label::Alignment::Center);
  if (label) {
    label->retain();
    label->setPosition(position);
    label->setOpacity(255);
    label->setScale(1);
    if (parent) parent->addChild(label, zOrder);
  }
  label_ = label;
  // With the fade starting at the very end, update returns before reaching it, so there is no fade
  // until a start time is set.
  duration_ = fadeOutStart_ = duration;
  elapsed_ = 0;
  baseOpacity_ = 1;
  speed_ = 0;
  direction_ = {};
  scheduleUpdate();
}

void TextMessage::SetOpacity(float opacity) {
  baseOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
  // The cast cuts the fraction off: 0.5 becomes 127.
  if (label_) label_->setOpacity(static_cast<uint8_t>(baseOpacity_ * 255));
}

void TextMessage::SetScale(float scale) {
  if (label_) label_->setScale(scale);
}

void TextMessage::SetMoveParams(float speed, engine::Vec2 direction) {
  speed_ = speed;
  direction_ = direction;
}

void TextMessage::SetColor(float r, float g, float b) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
  SetColor(engine::Color3B{byte(r), byte(g), byte(b)});
}

void TextMessage::SetColor(const engine::Color3B& colour) {
  if (label_) label_->setColor(colour);
}

void TextMessage::SetFadeOutStartTime(float t) {
  // std::clamp needs its lower bound first, so the bounds swap for a negative duration. The limit
  // is the duration at the time of the call, so set that before this.
  fadeOutStart_ = duration_ >= 0 ? std::clamp(t, 0.0f, duration_) : std::clamp(t, duration_, 0.0f);
}

void TextMessage::update(float dt) {
  elapsed_ += dt;
  if (elapsed_ >= duration_) {
    if (GameManagerBase::HasInstance())
      sharedGameManager()->FreeTextMessage(this);
    else
      Cleanup();
    // The message has been handed back by now, so nothing below may touch it.
    return;
  }
  if (elapsed_ >= fadeOutStart_ && label_) {
    float span = duration_ - fadeOutStart_;
    // With duration 3, fade start 2 and base opacity 0.8, an elapsed 2.5 gives 0.5 * 0.8 / 1 =
    // 0.4, set as 102.
    float o = span > 0 ? (duration_ - elapsed_) * baseOpacity_ / span : 0;
    label_->setOpacity(static_cast<uint8_t>(std::clamp(o, 0.0f, 1.0f) * 255));
  }
  // The direction is not normalised: speed 50 along (0, 2) moves 100 points a second.
  if (speed_ > 0 && label_) label_->setPosition(label_->getPosition() + direction_ * (speed_ * dt));
}

void TextMessage::Cleanup() {
  unscheduleUpdate();
  // Cleanup may run again from Destroy after the message ended, when the label has already left
  // its parent.
  if (label_ && label_->getParent()) label_->removeFromParent();
}

void TextMessage::Destroy() {
  Cleanup();
  if (label_) label_->release();
  label_ = nullptr;
}
