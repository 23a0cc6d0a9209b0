/*
 * Builds, places and animates a popup naming a platform, with a hand that acts out a swipe to the
 * left. Show creates the nodes on first use, then sets positions and starts the entry animations
 * each time. Frame, called on every update, does nothing while the panel is hidden; otherwise it
 * pulses the title and steps the hand through wait, swipe and rest. The panel's visibility is the
 * shared sign of being shown, and Hide keeps the nodes for the next Show.
 */
#include "game/MainReadyPopup.h"

#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/GameStyle.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"

using layout::Picture;
using layout::Text;

namespace {

using P = MainReadyPopup;

// clang-format off
constexpr int kPopupZ = 45;
constexpr int kPopupTextZ = 46;
constexpr float kShowTime = 0.6f;
constexpr engine::Vec2 kTopMiddle{0.5f, 1};
constexpr engine::Vec2 kRaised{0.5f, 0.6f};
constexpr engine::Vec2 kHandAnchor{0.56f, 0};
constexpr float kCloseInset = 30;
// Distances down from the popup's top edge, multiplied by the screen unit when placed.
constexpr float kNameDy = 50, kTitleDy = 120, kTextDy = 190;
constexpr float kTextWrap = 920;
constexpr float kNameScale = 0.8f, kTitleScale = 0.7f, kTextScale = 0.7f;
constexpr float kSwipeHandFromRight = 320, kSwipeHandBelow = 780;
constexpr engine::Color3B kNameColour{246, 255, 0};
constexpr engine::Color3B kTitleColour{167, 255, 0};
constexpr const char* kTitle = "READY TO BUILD!";
constexpr const char* kText = "A new oil production facility is ready to build! Swipe pages with your finger, and build it now to increase oil production!";

// Made once, where they stand set on each show.
constexpr layout::NodeRow<P> kNodes[] = {
    Picture(&P::panel, "popup_swipe_info.png").Anchor(kTopMiddle).Z(kPopupZ),
    Picture(&P::close, "icon_close.png").Tag(P::kTagClose).Z(kPopupTextZ),
    Text(&P::name, "", 1).Anchor(kRaised).Colour(kNameColour).Z(kPopupTextZ),
    Text(&P::title, kTitle, 1).Font(style::kFontBig).Anchor(kRaised).Colour(kTitleColour).Z(kPopupTextZ),
    Text(&P::text, kText, kTextScale).Anchor(kTopMiddle).Z(kPopupTextZ),
    Picture(&P::hand, "hand.png").Anchor(kHandAnchor).Z(kPopupZ),
};
// clang-format on

constexpr auto& U = screen::Unit;
constexpr auto& Win = screen::WindowSize;

engine::Action* Grow(float to) { return engine::EaseBackOut::create(engine::ScaleTo::create(kShowTime, to)); }

// Shown from nothing to its size.
void PopIn(engine::Node* node, float to) {
  if (!node) return;
  // A grow still running from an earlier show would fight the new one over the scale, so it is
  // stopped before the node restarts from zero.
  node->stopAllActions();
  node->setVisible(true);
  node->setScale(0);
  node->runAction(Grow(to));
}

}  // namespace

void MainReadyPopup::Show(engine::Node* layer, const std::string& platformName, float top) {
  const float u = U();
  // The panel stands for the whole set: once it exists, nothing is built or added to the layer
  // again.
  if (!panel)
    layout::BuildNodes(*this, kNodes, {}, [layer](engine::Node* node, int z) { layer->addChild(node, z); });
  const engine::Vec2 at{Win().width / 2, top};
  panel->setPosition(at);
  const float halfWidth = panel->getContentSize().width * panel->getScaleX() / 2;
  if (close) close->setPosition({at.x + halfWidth - kCloseInset * u, at.y - kCloseInset * u});
  if (name) {
    name->setString(platformName);
    name->setPosition({at.x, at.y - kNameDy * u});
  }
  if (title) title->setPosition({at.x, at.y - kTitleDy * u});
  if (text) {
    text->setPosition({at.x, at.y - kTextDy * u});
    // The wrap width applies before scaling, so it is divided by the label's scale. At unit 1 and
    // scale 0.7, 920 / 0.7 is about 1314, which shows as 920 wide.
    text->setMaxLineWidth(kTextWrap * u / text->getScaleX());
  }
  if (hand) hand->setPosition({Win().width - kSwipeHandFromRight * u, top - kSwipeHandBelow * u});
  // The entry: the popup settles from a little larger, the rest pops or fades in.
  panel->stopAllActions();
  panel->setVisible(true);
  panel->setScale(1.2f);
  panel->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kShowTime, 1.0f)));
  PopIn(close, 1.0f);
  for (engine::Label* l : {name, title}) {
    if (!l) continue;
    // The title's pulse in Frame may have left it half faded.
    l->setOpacity(255);
    PopIn(l, l == name ? kNameScale : kTitleScale);
  }
  if (text) {
    text->stopAllActions();
    text->setVisible(true);
    text->setOpacity(0);
    text->runAction(engine::FadeIn::create(kShowTime));
  }
  if (hand) {
    hand->setOpacity(255);
    PopIn(hand, 1.0f);
  }
  // UpdateFrame calls for a show while this is set, so clearing it keeps the entry from restarting
  // on the next frame.
  pending = false;
  titleFadeDirection_ = -1;
  phase_ = 0;
  timer_ = 0;
}

void MainReadyPopup::Hide() {
  pending = false;
  targetKind = -1;
  for (engine::Node* n : {static_cast<engine::Node*>(hand), static_cast<engine::Node*>(panel),
                          static_cast<engine::Node*>(close), static_cast<engine::Node*>(name),
                          static_cast<engine::Node*>(title), static_cast<engine::Node*>(text)})
    if (n) n->setVisible(false);
}

bool MainReadyPopup::IsVisible() const { return panel && panel->isVisible(); }

void MainReadyPopup::Frame(float dt) {
  if (!IsVisible()) return;
  // The pulse waits until the title's grow action has ended.
  if (title && title->getNumberOfRunningActions() == 0) {
    // Opacity moves between 1 and 0.5 at 1.75 per second, about 0.29 s each way. Each bound clamps
    // the value and turns the direction.
    float o = title->getOpacity() / 255.0f + dt * titleFadeDirection_ * 1.75f;
    if (titleFadeDirection_ > 0 && o > 1) {
      o = 1;
      titleFadeDirection_ = -1;
    } else if (titleFadeDirection_ < 0 && o < 0.5f) {
      o = 0.5f;
      titleFadeDirection_ = 1;
    }
    title->setOpacity(static_cast<uint8_t>(o * 255));
  }
  if (!hand) return;
  const float u = U();
  // With a width of 1080 and unit 1, the hand goes from 760 to 320 and starts fading below 320 +
  // 440 * 0.3 = 452.
  const float start = Win().width - kSwipeHandFromRight * u, end = kSwipeHandFromRight * u;
  const float fade = end + (start - end) * 0.3f;
  switch (phase_) {
    case 0:
      timer_ += dt;
      // Longer than the 0.6 s pop-in, so the grow action is over before the swipe sets the scale
      // itself.
      if (timer_ >= 0.75f) {
        phase_ = 1;
        timer_ = 0;
        speed_ = 1000;
      }
      break;
    case 1: {
      speed_ += 1000 * dt;
      const float x = hand->getPositionX() - speed_ * u * dt;
      hand->setPositionX(x);
      // At x = 386 in that example the opacity is 255 * 66 / 132, stored as 127. The max keeps a
      // step past the end from giving a negative value.
      if (x < fade) hand->setOpacity(static_cast<uint8_t>(255 * std::max(0.0f, (x - end) / (fade - end))));
      // Shrinks evenly from 1 at the start to 0.8 at the end.
      hand->setScale(0.8f + 0.2f * (x - end) / (start - end));
      if (x <= end) {
        phase_ = 2;
        timer_ = 0;
        hand->setVisible(false);
      }
      break;
    }
    default:
      timer_ += dt;
      if (timer_ > 1.0f) {
        phase_ = 0;
        timer_ = 0;
        // Position and opacity are restored while the hand is still hidden; PopIn then shows it
        // for the next round.
        hand->setPositionX(start);
        hand->setOpacity(255);
        PopIn(hand, 1.0f);
      }
      break;
  }
}
