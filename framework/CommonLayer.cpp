/*
 * Gives screens a clamped clock, a crosshair, input listeners and names that depend on the
 * language. Mouse and touch callbacks only store a crosshair position; update later moves the node
 * there. The listeners call the virtual hooks, so a derived screen overrides a hook and registers
 * the matching listener. OnHide takes the listeners out and stops the updates, while OnShow
 * restores neither, so a screen that is shown again has to ask for both itself.
 */
#include "framework/CommonLayer.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/SpriteFrames.h"
#include "engine/Window.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"
#include "framework/LocalizationManager.h"

// The callbacks hold a bare this, so they must leave the dispatchers before the layer's memory
// goes.
CommonLayer::~CommonLayer() { unregisterAllEventListeners(); }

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
  // A long frame counts as 0.05 s at most: after a stall of 2 s the total time grows by 0.05, and
  // the pulse does not jump.
  float step = std::min(dt, 0.05f);
  frameTimeStep_ = step;
  totalTime_ += step;
  if (!crosshair_) return;
  // The casts drop the fraction (10.9 becomes 10), which keeps the crosshair on whole points.
  crosshair_->setPosition(static_cast<float>(static_cast<int>(crosshairPosition_.x)),
                          static_cast<float>(static_cast<int>(crosshairPosition_.y)));
  if (!crosshairPulse_) return;
  // The pulse works on a 0 to 1 scale. At speed 1, a step of 0.05 going down takes opacity 255 to
  // 0.95, stored as 242.
  float o = crosshair_->getOpacity() / 255.0f + crosshairPulseDirection_ * crosshairPulseSpeed_ * step;
  // Reaching a bound both turns the direction and clamps the value, so the opacity never leaves
  // the range between minimum and maximum.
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
  // The pointer does not own its touch; one left over from the last showing could match an
  // unrelated touch.
  crosshairTouch_ = nullptr;
}

void CommonLayer::OnHide() {
  setVisible(false);
  unregisterAllEventListeners();
  unscheduleUpdate();
}

// Only the touch recorded in crosshairTouch_ moves the crosshair. This class only ever sets that
// pointer to null, so a derived screen has to record the touch, or moves are ignored.
void CommonLayer::onTouchMoved(engine::Touch* touch) {
  if (crosshair_ && touch == crosshairTouch_) crosshairPosition_ = touch->location;
}

void CommonLayer::ShowZBKAd(int zOrder) {
  if (GameManagerBase::HasInstance()) sharedGameManager()->ShowZBKAd(zOrder);
}

void CommonLayer::registerTouchEventListener() {
  // This asks the listener whether it is still registered, so one that is no longer in the
  // dispatcher gets replaced. The mouse and keyboard versions only test whether a listener is
  // held.
  if (isTouchEventListenerRegistered()) return;
  engine::TouchListener* listener = engine::TouchListener::create(this);
  listener->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
  listener->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
  listener->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
  listener->onTouchCancelled = [this](engine::Touch* t) { onTouchCancelled(t); };
  listener->onWheel = [this](engine::Vec2 at, float dx, float dy) { return onWheel(at, dx, dy); };
  touchListener_ = listener;
  engine::TouchDispatcher::shared().addListener(listener);
}

void CommonLayer::unregisterTouchEventListener() {
  if (!touchListener_) return;
  // Removal comes before the reset, because the reset may release the last reference to the
  // listener being passed.
  engine::TouchDispatcher::shared().removeListener(touchListener_.get());
  touchListener_.reset();
}

void CommonLayer::onMouseMove(engine::MouseEvent* event) {
  // Window pixels to view points; a position outside the frame is not on the view.
  const engine::Size& frame = engine::Window::shared().frameSize();
  const engine::Vec2& p = event->locationInView;
  // The range test is skipped while the frame has no size. Positions exactly on an edge count as
  // inside; for one outside, the crosshair keeps its last position.
  if (frame.width > 0 && frame.height > 0 && (p.x < 0 || p.y < 0 || p.x > frame.width || p.y > frame.height))
    return;
  crosshairPosition_ = engine::Window::shared().pixelToDesign(p);
}

void CommonLayer::registerMouseEventListener() {
  if (mouseListener_) return;
  engine::MouseListener* listener = engine::MouseListener::create(this);
  listener->onMouseMove = [this](engine::MouseEvent* e) { onMouseMove(e); };
  listener->onMouseUp = [this](engine::MouseEvent* e) { onMouseUp(e); };
  listener->onMouseDown = [this](engine::MouseEvent* e) { onMouseDown(e); };
  listener->onMouseScroll = [this](engine::MouseEvent* e) { onMouseScroll(e); };
  mouseListener_ = listener;
  engine::InputDispatcher::shared().addMouseListener(listener);
}

void CommonLayer::unregisterMouseEventListener() {
  if (!mouseListener_) return;
  engine::InputDispatcher::shared().removeMouseListener(mouseListener_.get());
  mouseListener_.reset();
}

void CommonLayer::registerKeyboardEventListener() {
  if (keyboardListener_) return;
  engine::KeyboardListener* listener = engine::KeyboardListener::create(this);
  listener->onKeyPressed = [this](int key) { onKeyPressed(key); };
  listener->onKeyReleased = [this](int key) { onKeyReleased(key); };
  keyboardListener_ = listener;
  engine::InputDispatcher::shared().addKeyboardListener(listener);
}

void CommonLayer::unregisterKeyboardEventListener() {
  if (!keyboardListener_) return;
  engine::InputDispatcher::shared().removeKeyboardListener(keyboardListener_.get());
  keyboardListener_.reset();
}

// Each of the three does nothing without a listener, so OnHide followed by the destructor is fine.
void CommonLayer::unregisterAllEventListeners() {
  unregisterTouchEventListener();
  unregisterMouseEventListener();
  unregisterKeyboardEventListener();
}

float CommonLayer::GetHUDDeltaY() const {
  if (!AppConfig::Instance()->getEnableBannerAds()) return 0;
  AdManager* ads = AdManager::Instance();
  return ads->IsBannerAdDisplayed() ? ads->GetBannerAdHeight() : 0;
}

// Both Create methods pass their new sprite straight in, so a null one is refused here, and an
// earlier crosshair then stays in place. The position set by update is in the parent's
// coordinates.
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

// Before a game manager exists the English font is used, since the lookup by language is static
// and needs no instance.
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

// --- localisation ---

std::string CommonLayer::GetLocalizedString(const char* key, const std::string& def) {
  return LocalizationManager::Instance()->LocalizedString(key, def);
}

std::string CommonLayer::GetLocalizedString(const char* key, const std::string& def, LanguageType language) {
  // The manager takes the language before the default, the reverse of this method's order.
  return LocalizationManager::Instance()->LocalizedString(key, language, def);
}

// In German, "title" with ".png" gives "title_de.png". The check looks only in the sprite-frame
// cache, so the frames must be loaded beforehand; a loose picture file does not count.
std::string CommonLayer::GetLocalizedSpriteName(const std::string& baseName, const std::string& extension,
                                                bool checkExists) {
  const char* suffix = nullptr;
  switch (LocalizationManager::Instance()->GetCurrentLanguage()) {
    case LanguageType::German:
      suffix = "_de";
      break;
    case LanguageType::French:
      suffix = "_fr";
      break;
    case LanguageType::Italian:
      suffix = "_it";
      break;
    case LanguageType::Spanish:
      suffix = "_es";
      break;
    case LanguageType::Chinese:
      suffix = "_cn";
      break;
    case LanguageType::Japanese:
      suffix = "_jp";
      break;
    case LanguageType::Korean:
      suffix = "_kr";
      break;
    case LanguageType::Russian:
      suffix = "_ru";
      break;
    case LanguageType::Hungarian:
      suffix = "_hu";
      break;
    // Any other language leaves the suffix null and so gets the plain name, with no cache lookup.
    default:
      break;
  }
  if (suffix) {
    std::string localized = baseName + suffix + extension;
    if (!checkExists || engine::SpriteFrameCache::shared().getSpriteFrameByName(localized)) return localized;
  }
  return baseName + extension;
}
