#pragma once
// The base of every screen layer: shows and hides itself, keeps the frame time, registers its touch
// listener on request and declares the hooks through which the scene relays ad, share, language and
// application events.
#include <string>

#include "engine/InputListeners.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "framework/Language.h"

class CommonLayer : public engine::Node {
 public:
  static CommonLayer* create() { return engine::makeNode<CommonLayer>(); }
  ~CommonLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "CommonLayer"; }

  virtual void OnShow();
  virtual void OnHide();
  virtual void OnScreenResolutionChanged(float /*width*/, float /*height*/) {}
  virtual void OnCloseZBKAd() {}
  virtual void OnBannerAdLoaded() {}
  virtual void OnBannerAdExpanded() {}
  virtual void OnBannerAdCollapsed() {}
  virtual void OnInterstitialAdLoaded() {}
  virtual void OnInterstitialAdClosed() {}
  virtual void OnVideoAdLoaded() {}
  virtual void OnVideoAdLoadFailed() {}
  virtual void OnVideoAdDidHide() {}
  virtual void OnVideoAdVideoCompleted(bool /*skipped*/) {}
  virtual void OnSocialShareDone(int /*result*/) {}
  virtual void OnApplicationEnterBackground() {}
  virtual void OnApplicationEnterForeground() {}
  virtual void OnCurrentLanguageChanged() {}
  virtual void OnLanguageChanged(LanguageType /*oldLanguage*/, LanguageType /*newLanguage*/) {}
  virtual void MenuCallback(engine::Node* /*sender*/) {}
  virtual bool onTouchBegan(engine::Touch* /*touch*/) { return false; }
  virtual void onTouchMoved(engine::Touch* touch);
  virtual void onTouchEnded(engine::Touch* /*touch*/) {}
  virtual void onTouchCancelled(engine::Touch* /*touch*/) {}
  // The mouse wheel over the screen (design points; notches with SDL's signs: dy positive away from
  // the player, dx positive to the right); true takes it. Screens that drag a column move it by
  // kWheelNotch a notch.
  static constexpr float kWheelNotch = 120;
  virtual bool onWheel(engine::Vec2 /*location*/, float /*dx*/, float /*dy*/) { return false; }
  virtual void onMouseMove(engine::MouseEvent* event);
  virtual void onMouseUp(engine::MouseEvent* /*event*/) {}
  virtual void onMouseDown(engine::MouseEvent* /*event*/) {}
  virtual void onMouseScroll(engine::MouseEvent* /*event*/) {}
  virtual void onKeyPressed(int /*keyCode*/) {}
  virtual void onKeyReleased(int /*keyCode*/) {}
  virtual void ShowZBKAd(int zOrder);

  // Texts and picture names in the current (or a given) language; the game ships English only.
  static std::string GetLocalizedString(const char* key, const std::string& def);
  static std::string GetLocalizedString(const char* key, const std::string& def, LanguageType language);
  // baseName + the language's suffix ("_de" and so on) + extension; the plain name in English, and
  // with checkExists also when the sprite-frame cache has no frame of the localised name.
  static std::string GetLocalizedSpriteName(const std::string& baseName, const std::string& extension,
                                            bool checkExists);

  // One-by-one, swallowing, at this layer's place in the drawing order.
  void registerTouchEventListener();
  void unregisterTouchEventListener();
  // The four mouse hooks; the two key hooks.
  void registerMouseEventListener();
  void unregisterMouseEventListener();
  void registerKeyboardEventListener();
  void unregisterKeyboardEventListener();
  void unregisterAllEventListeners();
  bool isTouchEventListenerRegistered() const { return touchListener_ && touchListener_->isRegistered(); }
  bool isMouseEventListenerRegistered() const { return bool(mouseListener_); }
  bool isKeyboardEventListenerRegistered() const { return bool(keyboardListener_); }

  static float GetSpriteHalfWidth(const engine::Node* sprite) {
    return GetSpriteHalfWidth(sprite, sprite->getScaleX());
  }
  static float GetSpriteHalfHeight(const engine::Node* sprite) {
    return GetSpriteHalfHeight(sprite, sprite->getScaleY());
  }
  static float GetSpriteHalfWidth(const engine::Node* sprite, float scale) {
    return sprite->getContentSize().width * scale / 2;
  }
  static float GetSpriteHalfHeight(const engine::Node* sprite, float scale) {
    return sprite->getContentSize().height * scale / 2;
  }

  // The height the displayed ad banner takes at the bottom (0 without banners).
  float GetHUDDeltaY() const;

  // A crosshair that follows the touch driving it, or the mouse (mouse-driven targets).
  bool SetCrosshairSprite(engine::Node* sprite, engine::Node* parent, int zOrder);
  bool CreateCrosshairSprite(const std::string& fileName, engine::Node* parent, int zOrder);
  bool CreateCrosshairSpriteWithFrameName(const std::string& frameName, engine::Node* parent, int zOrder);
  void SetCrosshairPulse(bool on) { crosshairPulse_ = on; }
  engine::Node* GetCrosshairSprite() const { return crosshair_.get(); }

  std::string GetFontNameForCurrentLanguage() const;
  std::string GetFontNameForLanguage(LanguageType language) const;
  std::string GetFontNameForCurrentLanguageNoOutline() const;
  std::string GetFontNameForLanguageNoOutline(LanguageType language) const;

  float GetFrameTimeStep() const { return frameTimeStep_; }
  float GetTotalTime() const { return totalTime_; }

 protected:
  float frameTimeStep_ = 0;
  float totalTime_ = 0;
  engine::RefPtr<engine::Node> crosshair_;
  engine::Vec2 crosshairPosition_;
  engine::Touch* crosshairTouch_ = nullptr;
  bool crosshairPulse_ = false;
  float crosshairPulseDirection_ = -1.0f;
  float crosshairPulseSpeed_ = 1.0f;
  float crosshairMinOpacity_ = 0.8f;
  float crosshairMaxOpacity_ = 1.0f;

 private:
  engine::RefPtr<engine::TouchListener> touchListener_;
  engine::RefPtr<engine::MouseListener> mouseListener_;
  engine::RefPtr<engine::KeyboardListener> keyboardListener_;
};
