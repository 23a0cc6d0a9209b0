#pragma once
// What every screen of the game is: a tap on a visible tagged child calls the screen's MenuCallback
// with that child, and an optional row of horizontal pages is swiped with a finger, with fling,
// deceleration, snapping to the nearest page and, on request, wrap-around between the ends.
#include "framework/CommonLayer.h"

class MenuLayer : public CommonLayer {
 public:
  static constexpr int kBackKeyCode = 6;
  static constexpr float kTapThreshold = 32;   // points a finger may move and still tap
  static constexpr float kDeceleration = 500;  // points per second per second

  static MenuLayer* create() { return engine::makeNode<MenuLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "MenuLayer"; }

  void OnShow() override;
  void OnHide() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // Sideways, the wheel turns the swipe pages one a notch, as a finished swipe does.
  bool onWheel(engine::Vec2 location, float dx, float dy) override;
  void onKeyPressed(int keyCode) override;
  void onKeyReleased(int /*keyCode*/) override {}

  // Hooks of the scene (empty here).
  virtual void OnOverlayMenuShow(int /*overlayId*/) {}
  virtual void OnOverlayMenuHide(int /*overlayId*/) {}
  virtual void OnOverlayMenuHideAndShowOther(int /*overlayId*/) {}
  virtual void OnAddedToSwipePagesLayer(int page) { ownPage_ = page; }
  virtual bool IsTouchInSwipeRegion(engine::Touch* /*touch*/) { return true; }
  virtual void OnBack() {}
  virtual bool HandleTouchForChildren(engine::Touch* touch) { return HandleTouchForChildren(touch, this); }
  virtual bool HandleTouchForChildren(engine::Touch* touch, engine::Node* parent);
  virtual bool HandleTouchesForSwipePages(engine::Touch* /*touch*/) { return true; }
  virtual void OnPageChanged(bool jumped);
  virtual void OnPageScrollEnded();
  virtual void HandleOnTouchEndedWithoutPagesSwipe(engine::Touch* /*touch*/) {}
  virtual void UpdatePageChangedInfo() {}
  virtual int GetSwipePagesZOrder() { return 0; }

  void EnableSwipePages(int pageCount, float pageWidth, float originX);
  void SetSwipePages(int pageCount);
  void SetSwipeCurrentPage(int page, bool offsetByThird);
  void AddChildToSwipePagesLayer(engine::Node* node, int zOrder, int page);
  bool IsSwipingPage() const { return swipeTouch_ != nullptr; }
  void SetSocialGamingAuthenticatePlayer(bool request) { authenticatePlayer_ = request; }

  void SetWrapAroundPages(bool on) { wrapAroundPages_ = on; }
  void SetClearPagesOnHide(bool on) { clearPagesOnHide_ = on; }

  // A touch that begins on a tagged child goes to the first such child only, and claims the
  // touch; false hands it to every tagged child under the finger and lets the swipe start.
  bool stopAtFirstTouchedChild = true;

  int GetPageCount() const { return pageCount_; }
  int GetCurrentPage() const { return currentPage_; }
  float GetPageWidth() const { return pageWidth_; }
  float GetPagesOriginX() const { return pagesOriginX_; }
  float GetFlingVelocity() const { return flingVelocity_; }
  bool IsSwipePagesOn() const { return swipePagesOn_; }
  bool IsPageChanged() const { return pageChanged_; }
  bool IsPageScrollEnded() const { return pageScrollEnded_; }
  bool IsTouchMoved() const { return touchMoved_; }
  int GetOwnPage() const { return ownPage_; }
  engine::Node* GetPagesContainer() const { return pagesContainer_; }

 protected:
  struct PageUnderMiddle {
    int page;
    float centreOffset;  // (page - 0.5) * width
  };
  // The page whose centre lies in [origin, origin + width) for a container at x.
  PageUnderMiddle FindPageUnderMiddle(float containerX) const;
  bool CrossedMiddle(float before, float after) const;
  void ReleaseSwipeTouch() { swipeTouch_ = nullptr; }
  float LastPageWrapX() const { return pagesOriginX_ - (pageWidth_ * (pageCount_ - 1) + pageWidth_ / 3); }
  float FirstPageWrapX() const { return pagesOriginX_ + pageWidth_ / 3; }
  bool Wraps() const { return wrapAroundPages_ && pageCount_ >= 2; }
  void SetContainerX(float x);
  float ContainerX() const;

  bool touchMoved_ = false;
  bool swipePagesOn_ = false;
  bool wrapAroundPages_ = false;
  int pageCount_ = 1;
  int currentPage_ = 1;
  float pageWidth_ = 0;
  float pagesOriginX_ = 0;
  engine::Touch* swipeTouch_ = nullptr;
  float containerXAtTouchStart_ = 0;
  float flingVelocity_ = 0;
  int pageAtTouchStart_ = 1;
  bool dragged_ = false;
  float touchDuration_ = 0;
  float timeSinceLastMove_ = 0;
  bool pageChanged_ = false;
  bool pageScrollEnded_ = false;
  bool clearPagesOnHide_ = true;
  engine::Node* pagesContainer_ = nullptr;  // a child of ours
  int ownPage_ = -1;
  bool authenticatePlayer_ = false;
  float wheelPages_ = 0;  // sideways notches not yet turned into a page (a fine-grained wheel)
};
