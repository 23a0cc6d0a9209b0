// The main screen's ready-to-build popup, with the platform's name, a pulsing title and a hand
// that swipes towards the new page, made on first use and reused; and the overlay events the
// platform pages hear of.
#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"

namespace {

// clang-format off
constexpr int kPopupZ = 45;
constexpr int kPopupTextZ = 46;
constexpr float kShowTime = 0.6f;
constexpr float kHandAnchorX = 0.56f;
constexpr float kCloseInset = 30;
constexpr float kNameDy = 50, kTitleDy = 120, kTextDy = 190;
constexpr float kTextWrap = 920;
constexpr float kNameScale = 0.8f, kTitleScale = 0.7f, kTextScale = 0.7f;
constexpr float kSwipeHandFromRight = 320, kSwipeHandBelow = 780;
const engine::Color3B kNameColour{246, 255, 0};
const engine::Color3B kTitleColour{167, 255, 0};
const char* const kTitle = "READY TO BUILD!";
const char* const kText = "A new oil production facility is ready to build! Swipe pages with your finger, and build it now to increase oil production!";
// clang-format on
float U() { return sharedGameManager()->GetScaleUnitFactor(); }
engine::Size Win() { return engine::Window::shared().visibleSize(); }

void PlaySound(const char* name) { sharedGameManager()->PlayAudio(name, false, 1.0f, false); }

// The platform pages hear of the overlays as the screens they are.
MenuLayer* PageOf(PlatformPart* platform) {
  return platform ? dynamic_cast<MenuLayer*>(platform->GetPlatformNode()) : nullptr;
}

engine::Action* Grow(float to) { return engine::EaseBackOut::create(engine::ScaleTo::create(kShowTime, to)); }

// Shown from nothing to its size.
void PopIn(engine::Node* node, float to) {
  if (!node) return;
  node->stopAllActions();
  node->setVisible(true);
  node->setScale(0);
  node->runAction(Grow(to));
}

}  // namespace

void MainLayer::ShowSwipeInfo() {
  const float u = U();
  const float top = friendsCountLabel ? friendsCountLabel->getPosition().y : Win().height;
  if (!swipeInfoPanel) {
    swipeInfoPanel = engine::Sprite::create("popup_swipe_info.png");
    if (!swipeInfoPanel) return;
    swipeInfoPanel->setAnchorPoint({0.5f, 1});
    addChild(swipeInfoPanel, kPopupZ);
    swipeInfoClose = engine::Sprite::create("icon_close.png");
    if (swipeInfoClose) {
      swipeInfoClose->setTag(kTagCloseSwipeInfo);
      addChild(swipeInfoClose, kPopupTextZ);
    }
    auto label = [&](const char* font, const char* text, engine::Vec2 anchor, float wrap) {
      engine::Label* l = engine::Label::create(font, text, engine::Label::Alignment::Center, wrap);
      if (!l) return l;
      l->setAnchorPoint(anchor);
      addChild(l, kPopupTextZ);
      return l;
    };
    swipeInfoName = label(style::kFontSmall, "", {0.5f, 0.6f}, 0);
    if (swipeInfoName) swipeInfoName->setColor(kNameColour);
    swipeInfoTitle = label(style::kFontBig, kTitle, {0.5f, 0.6f}, 0);
    if (swipeInfoTitle) swipeInfoTitle->setColor(kTitleColour);
    swipeInfoText = label(style::kFontSmall, kText, {0.5f, 1}, 0);
    if (swipeInfoText) swipeInfoText->setScale(kTextScale);
    swipeInfoHand = engine::Sprite::create("hand.png");
    if (swipeInfoHand) {
      swipeInfoHand->setAnchorPoint({kHandAnchorX, 0});
      addChild(swipeInfoHand, kPopupZ);
    }
  }
  const engine::Vec2 at{Win().width / 2, top};
  swipeInfoPanel->setPosition(at);
  const float halfWidth = swipeInfoPanel->getContentSize().width * swipeInfoPanel->getScaleX() / 2;
  if (swipeInfoClose)
    swipeInfoClose->setPosition({at.x + halfWidth - kCloseInset * u, at.y - kCloseInset * u});
  if (swipeInfoName) {
    PlatformPart* target = GetPlatformLayer(swipeInfoTargetKind);
    swipeInfoName->setString(target ? target->GetName(true) : "");
    swipeInfoName->setPosition({at.x, at.y - kNameDy * u});
  }
  if (swipeInfoTitle) swipeInfoTitle->setPosition({at.x, at.y - kTitleDy * u});
  if (swipeInfoText) {
    swipeInfoText->setPosition({at.x, at.y - kTextDy * u});
    swipeInfoText->setMaxLineWidth(kTextWrap * u / swipeInfoText->getScaleX());
  }
  if (swipeInfoHand)
    swipeInfoHand->setPosition({Win().width - kSwipeHandFromRight * u, top - kSwipeHandBelow * u});
  // The entry: the popup settles from a little larger, the rest pops or fades in.
  swipeInfoPanel->stopAllActions();
  swipeInfoPanel->setVisible(true);
  swipeInfoPanel->setScale(1.2f);
  swipeInfoPanel->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kShowTime, 1.0f)));
  PopIn(swipeInfoClose, 1.0f);
  for (engine::Label* l : {swipeInfoName, swipeInfoTitle}) {
    if (!l) continue;
    l->setOpacity(255);
    PopIn(l, l == swipeInfoName ? kNameScale : kTitleScale);
  }
  if (swipeInfoText) {
    swipeInfoText->stopAllActions();
    swipeInfoText->setVisible(true);
    swipeInfoText->setOpacity(0);
    swipeInfoText->runAction(engine::FadeIn::create(kShowTime));
  }
  if (swipeInfoHand) {
    swipeInfoHand->setOpacity(255);
    PopIn(swipeInfoHand, 1.0f);
  }
  swipeInfoPending = false;
  swipeTitleFadeDirection = -1;
  swipeInfoPhase = 0;
  swipeInfoTimer = 0;
  PlaySound("platform_readytobuild");
}

void MainLayer::HideSwipeInfo() {
  swipeInfoPending = false;
  swipeInfoTargetKind = -1;
  for (engine::Node* n :
       {static_cast<engine::Node*>(swipeInfoHand), swipeInfoPanel, static_cast<engine::Node*>(swipeInfoClose),
        static_cast<engine::Node*>(swipeInfoName), static_cast<engine::Node*>(swipeInfoTitle),
        static_cast<engine::Node*>(swipeInfoText)})
    if (n) n->setVisible(false);
}

bool MainLayer::IsSwipeInfoVisible() const { return swipeInfoPanel && swipeInfoPanel->isVisible(); }

void MainLayer::FrameSwipeInfo(float dt) {
  if (!IsSwipeInfoVisible()) return;
  if (swipeInfoTitle && swipeInfoTitle->getNumberOfRunningActions() == 0) {
    float o = swipeInfoTitle->getOpacity() / 255.0f + dt * swipeTitleFadeDirection * 1.75f;
    if (swipeTitleFadeDirection > 0 && o > 1) {
      o = 1;
      swipeTitleFadeDirection = -1;
    } else if (swipeTitleFadeDirection < 0 && o < 0.5f) {
      o = 0.5f;
      swipeTitleFadeDirection = 1;
    }
    swipeInfoTitle->setOpacity(static_cast<uint8_t>(o * 255));
  }
  if (!swipeInfoHand) return;
  const float u = U();
  const float start = Win().width - kSwipeHandFromRight * u, end = kSwipeHandFromRight * u;
  const float fade = end + (start - end) * 0.3f;
  switch (swipeInfoPhase) {
    case 0:
      swipeInfoTimer += dt;
      if (swipeInfoTimer >= 0.75f) {
        swipeInfoPhase = 1;
        swipeInfoTimer = 0;
        swipeInfoSpeed = 1000;
      }
      break;
    case 1: {
      swipeInfoSpeed += 1000 * dt;
      const float x = swipeInfoHand->getPositionX() - swipeInfoSpeed * u * dt;
      swipeInfoHand->setPositionX(x);
      if (x < fade)
        swipeInfoHand->setOpacity(static_cast<uint8_t>(255 * std::max(0.0f, (x - end) / (fade - end))));
      swipeInfoHand->setScale(0.8f + 0.2f * (x - end) / (start - end));
      if (x <= end) {
        swipeInfoPhase = 2;
        swipeInfoTimer = 0;
        swipeInfoHand->setVisible(false);
      }
      break;
    }
    default:
      swipeInfoTimer += dt;
      if (swipeInfoTimer > 1.0f) {
        swipeInfoPhase = 0;
        swipeInfoTimer = 0;
        swipeInfoHand->setPositionX(start);
        swipeInfoHand->setOpacity(255);
        PopIn(swipeInfoHand, 1.0f);
      }
      break;
  }
}

void MainLayer::OnOverlayMenuShow(int menuId) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (MenuLayer* page = PageOf(GetPlatformLayer(kind))) page->OnOverlayMenuShow(menuId);
}

void MainLayer::OnOverlayMenuHide(int menuId) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (MenuLayer* page = PageOf(GetPlatformLayer(kind))) page->OnOverlayMenuHide(menuId);
  ShowInterstitialAd(false);
}

void MainLayer::OnAchievementUnlocked(const char* /*name*/) { PlaySound("achievement_unlocked"); }
