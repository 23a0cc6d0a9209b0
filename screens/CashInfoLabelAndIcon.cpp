/*
 * Moves one cash popup along a slightly tilted line, holds it opaque and then fades it out. init
 * builds the parts once, and Setup resets all that a former run changed, so that the same object
 * can start again. update does the rest and finally hands the popup to its FullscreenLayer, or
 * removes it from any other parent.
 */
#include "screens/CashInfoLabelAndIcon.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/GameStyle.h"
#include "screens/FullscreenLayer.h"

namespace {
constexpr engine::Color3B kCashGreen = style::kLightGreen;
constexpr float kMaxTiltDegrees = 20;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CashInfoLabelAndIcon::~CashInfoLabelAndIcon() {
  if (label_) label_->release();
  if (icon_) icon_->release();
}

bool CashInfoLabelAndIcon::init() {
  label_ = engine::Label::create(style::kFontSmall, "+0", engine::Label::Alignment::Left);
  icon_ = engine::Sprite::create("icon_cash.pvr");
  if (!label_ || !icon_) {
    // Neither part is retained yet, so the pointers are cleared to keep the destructor from
    // releasing them.
    label_ = nullptr;
    icon_ = nullptr;
    return false;
  }
  label_->retain();
  icon_->retain();
  label_->setScale(0.9f);
  label_->setColor(kCashGreen);
  label_->setAnchorPoint({0, 0.6f});
  icon_->setAnchorPoint({1, 0.5f});
  addChild(label_);
  addChild(icon_);
  return true;
}

void CashInfoLabelAndIcon::Setup(engine::Node* parent, int z, engine::Vec2 position,
                                 const std::string& text) {
  scheduleUpdate();
  label_->setString(text);
  elapsed_ = 0;
  // Uniform in [-20, 20) degrees from the game's one generator.
  const double r = static_cast<double>(engine::randomNumber());
  // Three quarters of the range gives 0.75 * 40 - 20 = 10 degrees, a direction of about (-0.17,
  // 0.98): up and slightly left.
  const double angle = (r / 2147483648.0 * 2 * kMaxTiltDegrees - kMaxTiltDegrees) * kPi / 180;
  direction_ = {static_cast<float>(-std::sin(angle)), static_cast<float>(std::cos(angle))};
  setPosition(position);
  label_->setOpacity(255);
  icon_->setOpacity(255);
  // Centres the pair on the position: widths of 60 and 50 with the gap of 10 give 120, so the
  // outer edges lie at -60 and 60.
  const float g = label_->getContentSize().width * label_->getScaleX() + kGap + icon_->getContentSize().width;
  label_->setPosition({-g / 2, 0});
  icon_->setPosition({g / 2, 0});
  if (parent) parent->addChild(this, z);
}

void CashInfoLabelAndIcon::update(float dt) {
  // A hidden screen holds its popups where they are until it shows again.
  engine::Node* parent = getParent();
  if (parent && !parent->isVisible()) return;
  setPosition(getPosition() + engine::Vec2{direction_.x * kSpeed * dt, direction_.y * kSpeed * dt});
  elapsed_ += dt;
  if (elapsed_ <= kHoldSeconds) return;
  // The label's opacity itself stores the fade's progress; from full it takes about a quarter of a
  // second.
  const float f = label_->getOpacity() / 255.0f - kFadePerSecond * dt;
  if (f <= 0) {
    if (auto* screen = dynamic_cast<FullscreenLayer*>(parent)) {
      screen->OnCashInfoLabelAndIconDone(this);
    } else {
      unscheduleUpdate();
      removeFromParent();
    }
    return;
  }
  const auto opacity = static_cast<uint8_t>(f * 255);
  label_->setOpacity(opacity);
  icon_->setOpacity(opacity);
}
