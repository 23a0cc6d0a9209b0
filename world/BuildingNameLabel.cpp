/*
 * Runs one timed show per Setup call, on children that init builds once. Setup rewinds text,
 * scales, opacity and timer and attaches the label; update then moves it by elapsed time, fades it
 * and reports the end to the parent if that is a TownLevel. Because Setup resets all of this, the
 * same label can be shown again with another name.
 */
#include "world/BuildingNameLabel.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/GameManagerBase.h"
#include "game/GameStyle.h"
#include "game/ScreenMetrics.h"
#include "world/TownLevel.h"

namespace {
constexpr float kBackgroundWidth = 500;
constexpr float kBackgroundHeight = 76;
constexpr float kBackgroundPadding = 32;
constexpr uint8_t kBackgroundOpacity = 178;
constexpr float kTextScale = 0.7f;
constexpr float kTextStartScale = 0.9f;
constexpr float kFadePerSecond = 3;
constexpr auto& U = screen::Unit;
}  // namespace

BuildingNameLabel::~BuildingNameLabel() {
  if (text_) text_->release();
}

bool BuildingNameLabel::init() {
  if (!Node::init()) return false;
  background_ = engine::Sprite::create("empty_texture.png");
  text_ = engine::Label::create(style::kFontSmall, "my name", engine::Label::Alignment::Center);
  if (!background_ || !text_) return false;
  background_->setTextureRect({0, 0, kBackgroundWidth * U(), kBackgroundHeight * U()});
  background_->setColor({0, 0, 0});
  background_->setOpacity(kBackgroundOpacity);
  addChild(background_, 0);
  // The extra reference keeps text_ valid apart from the child list, and the destructor gives it
  // back. background_ is held as a child only.
  text_->retain();
  text_->setScale(kTextStartScale);
  text_->setColor(style::kWhite);
  text_->setAnchorPoint({0.5f, 0.6f});
  addChild(text_, 1);
  return true;
}

void BuildingNameLabel::Setup(engine::Node* parent, int z, engine::Vec2 position, const std::string& text) {
  scheduleUpdate();
  text_->setString(text);
  text_->stopAllActions();
  text_->setScale(0);
  text_->runAction(engine::ScaleTo::create(kPopSeconds, kTextScale));
  // Needs the new string first: the strip takes the text's unscaled width plus the padding, and
  // both then grow to the same scale.
  background_->setTextureRect(
      {0, 0, text_->getContentSize().width + kBackgroundPadding * U(), kBackgroundHeight * U()});
  background_->stopAllActions();
  background_->setScale(0);
  background_->setOpacity(kBackgroundOpacity);
  background_->runAction(engine::ScaleTo::create(kPopSeconds, kTextScale));
  elapsed_ = 0;
  direction_ = {0, 1};
  setPosition(position);
  text_->setOpacity(255);
  if (parent) parent->addChild(this, z);
}

void BuildingNameLabel::update(float dt) {
  elapsed_ += dt;
  float speed = kRiseSpeed * U();
  if (elapsed_ > kShowSeconds) {
    // The opacity itself stores the fade's progress; at 3 per second it runs from 1 to 0 in about
    // a third of a second.
    const float a = float(text_->getOpacity()) / 255.0f - kFadePerSecond * dt;
    if (a <= 0) {
      unscheduleUpdate();
      if (auto* level = dynamic_cast<TownLevel*>(getParent())) level->OnBuildingNameLabelDone(this);
      return;
    }
    text_->setOpacity(static_cast<uint8_t>(a * 255));
    // 0.7 matches the strip's starting 178 of 255, so at a = 0.5 the text gets 127 and the strip
    // 89.
    background_->setOpacity(static_cast<uint8_t>(a * 0.7f * 255));
  } else if (elapsed_ <= kPopSeconds) {
    speed = kPopSpeed * U();
  }
  setPosition(getPosition() + direction_ * speed * dt);
}
