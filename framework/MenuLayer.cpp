/*
 * Scrolls a screen's pages by moving one container node sideways: page k is centred when the
 * container's x is origin - (k - 1) * width. While swipeTouch_ is set, the finger places the
 * container and update only counts time. Once it is released, update plays out flingVelocity_ and
 * then slides a page to the middle. currentPage_ follows the page centre in view, and
 * OnPageChanged and OnPageScrollEnded report this to subclasses. Swiping has to be enabled after
 * init and before OnShow, since init resets the settings and OnShow schedules updates only when
 * swiping is on.
 */
#include "framework/MenuLayer.h"

#include <cmath>
#include <vector>

#include "engine/Touch.h"
#include "engine/Window.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"
#include "framework/SocialGamingManager.h"

namespace {
float WindowWidth() { return engine::Window::shared().visibleSize().width; }
}  // namespace

bool MenuLayer::init() {
  if (!CommonLayer::init()) return false;
  stopAtFirstTouchedChild = true;
  touchMoved_ = false;
  swipePagesOn_ = wrapAroundPages_ = false;
  pageCount_ = currentPage_ = 1;
  pageWidth_ = WindowWidth();
  pagesOriginX_ = 0;
  swipeTouch_ = nullptr;
  flingVelocity_ = 0;
  dragged_ = false;
  pageChanged_ = pageScrollEnded_ = false;
  clearPagesOnHide_ = true;
  ownPage_ = -1;
  authenticatePlayer_ = false;
  engine::Node* container = engine::Node::create();
  if (!container) return false;
  container->setAnchorPoint({0, 0});
  container->setContentSize(engine::Window::shared().visibleSize());
  addChild(container, GetSwipePagesZOrder());
  pagesContainer_ = container;
  return true;
}

float MenuLayer::ContainerX() const { return pagesContainer_->getPositionX(); }
void MenuLayer::SetContainerX(float x) { pagesContainer_->setPositionX(x); }

// Page 1 has no upper bound, so pulling it far to the right still yields page 1. When no centre
// qualifies, currentPage_ is returned. With origin 0, width 300 and x = -200, the centres are -50
// and 250, so page 2 is found.
MenuLayer::PageUnderMiddle MenuLayer::FindPageUnderMiddle(float containerX) const {
  int page = currentPage_;
  for (int k = 1; k <= pageCount_; ++k) {
    float centre = containerX + (k - 0.5f) * pageWidth_;
    bool under =
        k == 1 ? centre >= pagesOriginX_ : centre >= pagesOriginX_ && centre < pagesOriginX_ + pageWidth_;
    if (under) page = k;
  }
  return {page, (page - 0.5f) * pageWidth_};
}

// Takes a page centre before and after a move, not container positions. Landing exactly on the
// middle counts from either side.
bool MenuLayer::CrossedMiddle(float before, float after) const {
  float middle = pagesOriginX_ + pageWidth_ / 2;
  return (before <= middle && after >= middle) || (before > middle && after <= middle);
}

void MenuLayer::OnShow() {
  CommonLayer::OnShow();
  if (swipePagesOn_) scheduleUpdate();
  pageChanged_ = pageScrollEnded_ = touchMoved_ = false;
  swipeTouch_ = nullptr;
  flingVelocity_ = 0;
  dragged_ = false;
  currentPage_ = 1;
  SetContainerX(pagesOriginX_);
}

void MenuLayer::OnHide() {
  CommonLayer::OnHide();
  if (clearPagesOnHide_) pagesContainer_->removeAllChildren(true);
}

// Leaves the container where it is; OnShow or SetSwipeCurrentPage positions it.
void MenuLayer::EnableSwipePages(int pageCount, float pageWidth, float originX) {
  swipePagesOn_ = true;
  pageCount_ = pageCount;
  pageWidth_ = pageWidth;
  pagesOriginX_ = originX;
  currentPage_ = 1;
  UpdatePageChangedInfo();
}

void MenuLayer::SetSwipePages(int pageCount) {
  pageCount_ = pageCount;
  UpdatePageChangedInfo();
}

// OnPageChanged runs before the container moves, and runs even if the page is unchanged. With
// origin 0 and width 300, page 3 goes to x = -600, or to -500 with the third added, from where
// update slides it into place.
void MenuLayer::SetSwipeCurrentPage(int page, bool offsetByThird) {
  currentPage_ = page;
  OnPageChanged(false);
  SetContainerX(pagesOriginX_ - (page - 1) * pageWidth_ + (offsetByThird ? pageWidth_ / 3 : 0));
}

void MenuLayer::AddChildToSwipePagesLayer(engine::Node* node, int zOrder, int page) {
  pagesContainer_->addChild(node, zOrder);
  if (auto* layer = dynamic_cast<MenuLayer*>(node)) layer->OnAddedToSwipePagesLayer(page);
}

void MenuLayer::OnPageChanged(bool /*jumped*/) {
  pageChanged_ = true;
  UpdatePageChangedInfo();
}

// Can be called several times for one swipe: when a fling stops, when a centre crosses the middle,
// and when the final slide arrives. Overrides must tolerate repeats.
void MenuLayer::OnPageScrollEnded() {
  pageChanged_ = false;
  pageScrollEnded_ = true;
}

bool MenuLayer::HandleTouchForChildren(engine::Touch* touch, engine::Node* parent) {
  // Callbacks may change the tree; walk a retained copy.
  std::vector<engine::RefPtr<engine::Node>> children(parent->getChildren().begin(),
                                                     parent->getChildren().end());
  bool result = false;
  for (auto& child : children) {
    bool hit = false;
    // A clipping child is not hit-tested itself; its own children are searched instead.
    if (child->clipsChildren()) {
      result = HandleTouchForChildren(touch, child.get());
      hit = result;
    } else if (child->isVisible() && child->getTag() != engine::Node::kNoTag &&
               GameManagerBase::IsPointInNode(touch->location, child.get(), true, false)) {
      MenuCallback(child.get());
      result = hit = true;
    }
    if (hit && stopAtFirstTouchedChild) break;
  }
  return result;
}

bool MenuLayer::onTouchBegan(engine::Touch* touch) {
  if (!isVisible() || swipeTouch_) return false;
  // With stopAtFirstTouchedChild off, the callbacks have already run here and the same touch may
  // still go on to start a swipe.
  if (HandleTouchForChildren(touch) && stopAtFirstTouchedChild) return true;
  std::vector<engine::RefPtr<engine::Node>> pages(pagesContainer_->getChildren().begin(),
                                                  pagesContainer_->getChildren().end());
  for (auto& node : pages) {
    auto* layer = dynamic_cast<MenuLayer*>(node.get());
    // A layer on the current page that returns true keeps the touch, and no swipe starts. The base
    // version returns true, so a page layer that should be swipeable has to override it.
    if (layer && layer->GetOwnPage() == currentPage_ && layer->HandleTouchesForSwipePages(touch)) return true;
  }
  touchMoved_ = false;
  if (!HandleTouchesForSwipePages(touch) || pageCount_ < 1 || !swipePagesOn_ || !IsTouchInSwipeRegion(touch))
    return false;
  dragged_ = false;
  swipeTouch_ = touch;
  touchDuration_ = timeSinceLastMove_ = 0;
  containerXAtTouchStart_ = ContainerX();
  // Remembered so that a fling in update does not stop on the page it started from.
  pageAtTouchStart_ = 1;
  for (int k = 1; k <= pageCount_; ++k) {
    float centre = containerXAtTouchStart_ + (k - 0.5f) * pageWidth_;
    if (centre >= pagesOriginX_ && centre < pagesOriginX_ + pageWidth_) pageAtTouchStart_ = k;
  }
  return true;
}

void MenuLayer::onTouchMoved(engine::Touch* touch) {
  if (!isVisible()) return;
  touchMoved_ = true;
  if (touch != swipeTouch_) return CommonLayer::onTouchMoved(touch);
  timeSinceLastMove_ = 0;
  dragged_ = true;

  float dx = touch->location.x - touch->start.x;
  bool released = false;
  // A drag is limited to one page width. Beyond that the touch is released, so its later moves no
  // longer scroll and its end starts no fling; update settles the page.
  if (std::fabs(dx) > pageWidth_) {
    dx = dx > 0 ? pageWidth_ : -pageWidth_;
    ReleaseSwipeTouch();
    released = true;
  }
  bool rightOnFirst = dx > 0 && currentPage_ == 1;
  bool leftOnLast = dx < 0 && currentPage_ == pageCount_;
  float x = containerXAtTouchStart_ + dx;
  // With three pages of 300 at origin 0, x may run from -700 to 100. When wrapping is on and an
  // end page is pulled outwards, the overshoot is a full page, giving -900 to 300.
  float overshoot = pageWidth_ / 3;
  if (Wraps() && (rightOnFirst || leftOnLast)) overshoot = pageWidth_;
  float rightBound = pagesOriginX_ + overshoot;
  float leftBound = pagesOriginX_ - (overshoot + pageWidth_ * (pageCount_ - 1));

  bool outside = x > rightBound || x < leftBound;
  if (outside) ReleaseSwipeTouch();
  if ((outside || released) && Wraps() && (rightOnFirst || leftOnLast)) {
    // Past an end with wrap-around: show the other end, entered from a third of a page outside.
    SetContainerX(rightOnFirst ? LastPageWrapX() : FirstPageWrapX());
    int p = rightOnFirst ? pageCount_ : 1;
    if (p != currentPage_) {
      currentPage_ = p;
      OnPageChanged(true);
    }
    return CommonLayer::onTouchMoved(touch);
  }
  if (x > rightBound) x = rightBound;
  if (x < leftBound) x = leftBound;

  float before = ContainerX();
  SetContainerX(x);
  PageUnderMiddle under = FindPageUnderMiddle(x);
  // This precedes OnPageChanged because OnPageScrollEnded clears pageChanged_; if both happen in
  // one move, the flag must end up set.
  if (CrossedMiddle(before + under.centreOffset, x + under.centreOffset)) OnPageScrollEnded();
  if (under.page != currentPage_) {
    currentPage_ = under.page;
    OnPageChanged(false);
  }
  CommonLayer::onTouchMoved(touch);
}

void MenuLayer::onTouchEnded(engine::Touch* touch) {
  if (!isVisible() || touch != swipeTouch_) return;
  engine::Vec2 d = touch->start - touch->location;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A short drag counts as a tap too. Any small shift of the container is undone by update.
  if (!dragged_ || length < kTapThreshold) {
    HandleOnTouchEndedWithoutPagesSwipe(touch);
  } else {
    float v = 0;
    if (touchDuration_ + timeSinceLastMove_ > 0) {
      // The speed grows with the drag's share of the window and shrinks with the time the finger
      // rested before lifting. For width 300, a 150 point drag in a 600 point window gives 300 +
      // 250 = 550; resting 0.1 s of a 0.4 s touch leaves 412.5.
      v = pageWidth_ + std::fabs(d.x) / WindowWidth() * 1000;
      if (timeSinceLastMove_ > 0) v *= 1 - timeSinceLastMove_ / touchDuration_;
    }
    // Positive moves the pages right: the finger ended right of where it started.
    if (touch->location.x < touch->start.x)
      v = -v;
    else if (touch->location.x == touch->start.x)
      v = 0;
    flingVelocity_ = v;
  }
  dragged_ = false;
  ReleaseSwipeTouch();
}

void MenuLayer::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

bool MenuLayer::onWheel(engine::Vec2 location, float dx, float /*dy*/) {
  if (!isVisible() || dx == 0 || !swipePagesOn_ || pageCount_ < 2 || swipeTouch_) return false;
  engine::Touch at;
  at.location = at.previous = at.start = location;
  if (!HandleTouchesForSwipePages(&at) || !IsTouchInSwipeRegion(&at)) return false;
  // Fractions accumulate across events: three of 0.4 make 1.2, which turns one page and keeps 0.2.
  // At an end without wrapping, whole notches are used up with no effect.
  wheelPages_ += dx;
  int page = currentPage_;
  for (; wheelPages_ >= 1; wheelPages_ -= 1) page = page < pageCount_ ? page + 1 : (Wraps() ? 1 : page);
  for (; wheelPages_ <= -1; wheelPages_ += 1) page = page > 1 ? page - 1 : (Wraps() ? pageCount_ : page);
  if (page != currentPage_) {
    flingVelocity_ = 0;
    SetSwipeCurrentPage(page, false);
    OnPageScrollEnded();
  }
  return true;
}

void MenuLayer::onKeyPressed(int keyCode) {
  if (keyCode == kBackKeyCode) OnBack();
}

void MenuLayer::update(float dt) {
  CommonLayer::update(dt);
  if (swipeTouch_) {
    touchDuration_ += dt;
    timeSinceLastMove_ += dt;
  } else if (pageCount_ >= 1) {
    const float origin = pagesOriginX_, width = pageWidth_, middle = origin + width / 2;
    float cx = ContainerX();
    PageUnderMiddle under = FindPageUnderMiddle(cx);
    int p = under.page;
    float c = under.centreOffset;
    bool jumped = false;
    // Changes p as well as x, so the page comparison further down sees the jump and reports it.
    auto wrapJump = [&](float& x) {
      // From the first page to the last or back, landing a third of a page outside.
      if (p == 1) {
        x = LastPageWrapX();
        p = pageCount_;
      } else if (p == pageCount_) {
        x = FirstPageWrapX();
        p = 1;
      }
      jumped = true;
    };

    if (flingVelocity_ != 0) {
      float x = cx + flingVelocity_ * dt;
      if (Wraps() && (x > origin + width || x < origin - width * pageCount_)) {
        flingVelocity_ = 0;
        wrapJump(x);
        SetContainerX(x);
      } else {
        if (flingVelocity_ > 0) {
          flingVelocity_ -= kDeceleration * dt;
          // The fling ends below one page width per second, which is the speed of the slide that
          // takes over.
          if (flingVelocity_ < width) flingVelocity_ = 0;
          // The starting page is exempt, since its centre may already be past the middle; page 1
          // is not, as nothing lies to its left.
          if ((p == 1 || p != pageAtTouchStart_) && c + x > middle) {
            flingVelocity_ = 0;
            OnPageScrollEnded();
          }
        } else {
          flingVelocity_ += kDeceleration * dt;
          if (flingVelocity_ > -width) flingVelocity_ = 0;
          if ((p == pageCount_ || p != pageAtTouchStart_) && c + x < middle) {
            flingVelocity_ = 0;
            OnPageScrollEnded();
          }
        }
        SetContainerX(x);
        if (CrossedMiddle(cx + c, x + c)) OnPageScrollEnded();
      }
    } else {
      bool centred = false;
      for (int k = 1; k <= pageCount_ && !centred; ++k) centred = cx + (k - 0.5f) * width == middle;
      if (!centred) {
        bool rightOfMiddle = cx + c > middle;
        // Moves at one page width per second. Passing the middle is corrected to the exact resting
        // x: for page 2 of width 300 at origin 0, c is 450 and x becomes -300.
        float x = rightOfMiddle ? cx - width * dt : cx + width * dt;
        if (Wraps() && (x <= origin - width * pageCount_ || x > origin + width)) {
          wrapJump(x);
        } else if (rightOfMiddle ? c + x < middle : c + x > middle) {
          OnPageScrollEnded();
          x = origin - (c - width / 2);
        }
        SetContainerX(x);
      }
    }

    if (p != currentPage_) {
      if (!jumped && wrapAroundPages_) {
        if (currentPage_ == pageCount_ && p == 1) {
          SetContainerX(FirstPageWrapX());
          jumped = true;
        } else if (currentPage_ == 1 && p == pageCount_) {
          SetContainerX(LastPageWrapX());
          jumped = true;
        }
      }
      // Set before the hook, so overrides of OnPageChanged read the new page.
      currentPage_ = p;
      OnPageChanged(jumped);
    }
  }

  if (authenticatePlayer_ && AppConfig::Instance()->getEnableSocialGaming() &&
      SocialGamingManager::Instance()->IsAvailable())
    SocialGamingManager::Instance()->AuthenticatePlayer();
  // A request lasts for one update and is dropped even if social gaming is disabled or unavailable
  // at that moment.
  authenticatePlayer_ = false;
}
