#include "framework/CommonLayer.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"

CommonLayer::~CommonLayer() { unregisterTouchEventListener(); }

bool CommonLayer::init() {
  if (!engine::Node::init()) return false;
  frameTimeStep_ = totalTime_ = 0;
  crosshair_.reset();
  crosshairTouch_ = nullptr;
  crosshairPulse_ = false;
  crosshairPulseDirection_ = -1.0f;
  crosshairPulseSpeed_ = 1.0f;
  crosshairMinOpacity_ = 0.8f;
  crosshairMaxOpacity_ = 1.0f;
  return true;
}

void CommonLayer::update(float dt) {
  float step = std::min(dt, 0.05f);
  frameTimeStep_ = step;
  totalTime_ += step;
  if (!crosshair_) return;
  crosshair_->setPosition(static_cast<float>(static_cast<int>(crosshairPosition_.x)),
                          static_cast<float>(static_cast<int>(crosshairPosition_.y)));
  if (!crosshairPulse_) return;
  float o = crosshair_->getOpacity() / 255.0f + crosshairPulseDirection_ * crosshairPulseSpeed_ * step;
  if (o >= crosshairMaxOpacity_) {
    crosshairPulseDirection_ = -1;
    o = crosshairMaxOpacity_;
  } else if (o <= crosshairMinOpacity_) {
    crosshairPulseDirection_ = 1;
    o = crosshairMinOpacity_;
  }
  crosshair_->setOpacity(static_cast<uint8_t>(o * 255));
}

void CommonLayer::OnShow() {
  setVisible(true);
  crosshairTouch_ = nullptr;
}

void CommonLayer::OnHide() {
  setVisible(false);
  unregisterAllEventListeners();
  unscheduleUpdate();
}

void CommonLayer::onTouchMoved(engine::Touch* touch) {
  if (crosshair_ && touch == crosshairTouch_) crosshairPosition_ = touch->location;
}

void CommonLayer::ShowZBKAd(int zOrder) {
  if (GameManagerBase::HasInstance()) sharedGameManager()->ShowZBKAd(zOrder);
}

void CommonLayer::registerTouchEventListener() {
  if (isTouchEventListenerRegistered()) return;
  engine::TouchListener* listener = engine::TouchListener::create(this);
  listener->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
  listener->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
  listener->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
  listener->onTouchCancelled = [this](engine::Touch* t) { onTouchCancelled(t); };
  touchListener_ = listener;
  engine::TouchDispatcher::shared().addListener(listener);
}

void CommonLayer::unregisterTouchEventListener() {
  if (!touchListener_) return;
  engine::TouchDispatcher::shared().removeListener(touchListener_.get());
  touchListener_.reset();
}

float CommonLayer::GetHUDDeltaY() const {
  if (!AppConfig::Instance()->getEnableBannerAds()) return 0;
  AdManager* ads = AdManager::Instance();
  return ads->IsBannerAdDisplayed() ? ads->GetBannerAdHeight() : 0;
}

bool CommonLayer::SetCrosshairSprite(engine::Node* sprite, engine::Node* parent, int zOrder) {
  if (!sprite || !parent) return false;
  crosshair_ = sprite;
  parent->addChild(sprite, zOrder);
  return true;
}

bool CommonLayer::CreateCrosshairSprite(const std::string& fileName, engine::Node* parent, int zOrder) {
  return SetCrosshairSprite(engine::Sprite::create(fileName), parent, zOrder);
}

bool CommonLayer::CreateCrosshairSpriteWithFrameName(const std::string& frameName, engine::Node* parent,
                                                     int zOrder) {
  return SetCrosshairSprite(engine::Sprite::createWithSpriteFrameName(frameName), parent, zOrder);
}

std::string CommonLayer::GetFontNameForCurrentLanguage() const {
  return GameManagerBase::HasInstance() ? sharedGameManager()->GetFontNameForCurrentLanguage()
                                        : GameManagerBase::GetFontNameForLanguage(LanguageType::English);
}

std::string CommonLayer::GetFontNameForLanguage(LanguageType language) const {
  return GameManagerBase::GetFontNameForLanguage(language);
}

std::string CommonLayer::GetFontNameForCurrentLanguageNoOutline() const {
  return GameManagerBase::HasInstance()
             ? sharedGameManager()->GetFontNameForCurrentLanguageNoOutline()
             : GameManagerBase::GetFontNameForLanguageNoOutline(LanguageType::English);
}

std::string CommonLayer::GetFontNameForLanguageNoOutline(LanguageType language) const {
  return GameManagerBase::GetFontNameForLanguageNoOutline(language);
}
