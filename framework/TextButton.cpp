/*
 * Drives a label that hangs in an outside parent, while this node holds its resting place, box,
 * timers and ranges. Setup makes the label and starts the updates, but it also zeroes the jitter
 * intervals, so SetupRandomPosition and SetupRandomRotation must come after it. Each jump is
 * measured from the stored position or base angle, so jumps never accumulate. Without a label the
 * setters leave the screen alone.
 */
#include "framework/TextButton.h"

#include "engine/Clock.h"

// A drawn 1073741824 gives 0.5.
float TextButton::RandomFraction() { return static_cast<float>(engine::randomNumber() / 2147483648.0); }

void TextButton::Setup(engine::Node* parent, int zOrder, int tag, float x, float y, float width, float height,
                       const std::string& font) {
  // Takes a previous label off its parent before its pointer is overwritten, so a button can be
  // set up again.
  Cleanup();
  setTag(tag);
  position_ = {x, y};
  size_ = {width, height};
  jitterMin_ = jitterMax_ = rotationMin_ = rotationMax_ = 0;
  amplitudeX_ = amplitudeY_ = rotationAmplitude_ = 1.0f;
  baseAngle_ = 0;
  label_ = engine::Label::create(font, "TEXT BUTTON", engine::Label::Alignment::Center, width);
  // When the label cannot be made, no update is scheduled and label_ stays null, which the other
  // methods check for.
  if (!label_) return;
  label_->setPosition(position_);
  label_->setTag(tag);
  scheduleUpdate();
  if (parent) parent->addChild(label_, zOrder);
}

void TextButton::Cleanup() {
  unscheduleUpdate();
  if (label_) label_->removeFromParent();
  // The label is not retained here and may be gone once its parent lets go, so the pointer must
  // not outlive the removal.
  label_ = nullptr;
}

void TextButton::SetText(const std::string& text) {
  if (label_) label_->setString(text);
}
void TextButton::SetColor(const engine::Color3B& color) {
  if (label_) label_->setColor(color);
}
void TextButton::SetOpacity(uint8_t opacity) {
  if (label_) label_->setOpacity(opacity);
}
void TextButton::SetScale(float scale) {
  if (label_) label_->setScale(scale);
}
void TextButton::SetVisible(bool visible) {
  if (label_) label_->setVisible(visible);
}
bool TextButton::IsVisible() const { return label_ && label_->isVisible(); }

void TextButton::SetPosition(const engine::Vec2& position) {
  position_ = position;
  if (label_) label_->setPosition(position);
}

void TextButton::SetTextAlign(EAlign align) {
  if (!label_) return;
  // The anchor changes along with the alignment, so the set position marks the text's middle, left
  // edge or right edge. IsPointInside reads the same anchor, and the touch box shifts too.
  switch (align) {
    case EAlignCenter:
      label_->setAnchorPoint({0.5f, 0.5f});
      label_->setAlignment(engine::Label::Alignment::Center);
      break;
    case EAlignLeft:
      label_->setAnchorPoint({0, 0.5f});
      label_->setAlignment(engine::Label::Alignment::Left);
      break;
    case EAlignRight:
      label_->setAnchorPoint({1, 0.5f});
      label_->setAlignment(engine::Label::Alignment::Right);
      break;
    default:
      break;
  }
}

void TextButton::SetupRandomPosition(float minInterval, float maxInterval, float amplitudeX,
                                     float amplitudeY) {
  jitterMin_ = minInterval;
  jitterMax_ = maxInterval;
  amplitudeX_ = amplitudeX;
  amplitudeY_ = amplitudeY;
  // Drawing the first wait here keeps the label still at the start. For intervals 1 and 3, a
  // fraction of 0.25 gives 1.5 seconds.
  jitterTimer_ = RandomBetween(minInterval, maxInterval);
}

void TextButton::SetupRandomRotation(float minInterval, float maxInterval, float baseAngle, float amplitude) {
  rotationMin_ = minInterval;
  rotationMax_ = maxInterval;
  baseAngle_ = baseAngle;
  rotationAmplitude_ = amplitude;
  rotationTimer_ = RandomBetween(minInterval, maxInterval);
}

// At (100, 50) with size 80 by 20 and a centred anchor, the box runs from 60 to 140 and from 40 to
// 60. It is built on the resting position, so it stays put while the label jitters.
bool TextButton::IsPointInside(const engine::Vec2& point) const {
  const engine::Vec2 anchor = label_ ? label_->getAnchorPoint() : engine::Vec2{0.5f, 0.5f};
  const float left = position_.x - size_.width * anchor.x;
  const float bottom = position_.y - size_.height * anchor.y;
  return point.x >= left && point.x <= left + size_.width && point.y >= bottom &&
         point.y <= bottom + size_.height;
}

void TextButton::update(float dt) {
  if (!label_) return;
  // Both intervals must be above zero; a zero in either switches the jumping off.
  if (jitterMin_ > 0 && jitterMax_ > 0) {
    jitterTimer_ -= dt;
    if (jitterTimer_ <= 0) {
      float dx = amplitudeX_ * RandomFraction();
      // Remainders 49 to 99 turn the offset negative, 51 of the 100, so both directions come up
      // about equally.
      if (engine::randomNumber() % 100 >= 49) dx = -dx;
      float dy = amplitudeY_ * RandomFraction();
      if (engine::randomNumber() % 100 >= 49) dy = -dy;
      // A fresh wait replaces whatever the timer overshot, so a long frame causes one jump and not
      // several.
      jitterTimer_ = RandomBetween(jitterMin_, jitterMax_);
      label_->setPosition(position_ + engine::Vec2{dx, dy});
    }
  }
  if (rotationMin_ > 0 && rotationMax_ > 0) {
    rotationTimer_ -= dt;
    if (rotationTimer_ <= 0) {
      float angle = rotationAmplitude_ * RandomFraction();
      if (engine::randomNumber() % 100 < 49) angle = -angle;
      rotationTimer_ = RandomBetween(rotationMin_, rotationMax_);
      label_->setRotation(baseAngle_ + angle);
    }
  }
}
