/*
 * Shared helpers that build, measure and animate nodes, with small ones for amounts, rolls and
 * times. The Add functions create a node, place it and add it to the parent, and give null when it
 * cannot be created. The line functions take nodes from left to right and skip null or hidden
 * ones, so texts, scales and visibility must be set before a line is measured or slid. The
 * animation helpers stop a node's running actions first, so that two moves never add up.
 */
#include "events/RewardNodes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"

namespace rewards {

engine::Size Window() { return screen::WindowSize(); }

double Now() { return sharedGameManager()->GetTimeIntervalSinceOSRefDate(); }

engine::Label* AddLabel(engine::Node* parent, const char* font, const std::string& text, float scale,
                        engine::Vec2 anchor, engine::Vec2 position, int z, engine::Color3B colour) {
  engine::Label* label = engine::Label::create(font, text, engine::Label::Alignment::Center);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  label->setColor(colour);
  parent->addChild(label, z);
  return label;
}

engine::Label* AddWrappedLabel(engine::Node* parent, const char* font, const std::string& text, float scale,
                               float width, engine::Vec2 position, int z) {
  engine::Label* label = AddLabel(parent, font, text, scale, {0.5f, 0.5f}, position, z);
  // The wrap width is in the label's own units, before scaling: 600 on screen at scale 0.75 is 800
  // here. The scale must not be zero.
  if (label) label->setMaxLineWidth(width / scale);
  return label;
}

engine::Sprite* AddSprite(engine::Node* parent, const char* picture, engine::Vec2 position, int z) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  parent->addChild(sprite, z);
  return sprite;
}

engine::Sprite* AddBand(engine::Node* parent, engine::Color3B colour, engine::Size size, engine::Vec2 anchor,
                        engine::Vec2 position, int z) {
  engine::Sprite* band = AddSprite(parent, "empty_texture.png", position, z);
  if (!band) return nullptr;
  band->setTextureRect({0, 0, size.width, size.height});
  band->setAnchorPoint(anchor);
  band->setColor(colour);
  return band;
}

float ScaledWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0.0f;
}

float LineWidth(std::initializer_list<engine::Node*> line) {
  float width = 0;
  for (engine::Node* node : line)
    if (node && node->isVisible()) width += ScaledWidth(node);
  return width;
}

void SlideLineIn(std::initializer_list<engine::Node*> line, float seconds) {
  const float width = LineWidth(line);
  // Example with widths 300 and 100 in a window 1000 wide: the left edges start at -400 and -100,
  // and the shared move of 200 + 500 = 700 takes them to 300 and 600, so the line covers 300 to
  // 700 around the centre 500.
  float x = -width;
  for (engine::Node* node : line) {
    if (!node || !node->isVisible()) continue;
    const float w = ScaledWidth(node);
    node->stopAllActions();
    // A position is where the anchor sits, so the anchor's share of the width is added to the left
    // edge x. Nodes with different anchors still join without gaps.
    node->setPositionX(x + node->getAnchorPoint().x * w);
    x += w;
    node->runAction(engine::EaseElasticOut::create(
        engine::MoveBy::create(seconds, {width / 2 + Window().width / 2, 0}), kElasticPeriod));
  }
}

void SlideLineOut(std::initializer_list<engine::Node*> line, float dx, float seconds) {
  for (engine::Node* node : line) {
    if (!node || !node->isVisible()) continue;
    node->stopAllActions();
    node->runAction(engine::EaseBackIn::create(engine::MoveBy::create(seconds, {dx, 0})));
  }
}

void PopIn(engine::Node* node, float target, float seconds) {
  if (!node) return;
  node->stopAllActions();
  node->setVisible(true);
  node->setScale(0);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(seconds, target)));
}

// The node stays visible at scale 0 afterwards, and ScaledWidth then counts it as 0 wide.
void PopOut(engine::Node* node, float seconds) {
  if (!node || !node->isVisible()) return;
  node->stopAllActions();
  node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(seconds, 0)));
}

void FadeInFromZero(engine::Node* node, float seconds) {
  if (!node) return;
  node->stopAllActions();
  node->setVisible(true);
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(seconds));
}

void FadeOut(engine::Node* node, float seconds) {
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::FadeOut::create(seconds));
}

void SetVisible(std::initializer_list<engine::Node*> nodes, bool visible) {
  for (engine::Node* node : nodes)
    if (node) node->setVisible(visible);
}

bool IsRunning(const engine::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

std::string BoostedAmountText(int amount, bool x2, bool x3) {
  char text[64];
  // x3 is tested before x2, as in BoostFactor, so the text and the multiplier agree when both are
  // on: 5 gives "5x3=15 ".
  if (x3)
    std::snprintf(text, sizeof text, "%ix3=%i ", amount, 3 * amount);
  else if (x2)
    std::snprintf(text, sizeof text, "%ix2=%i ", amount, 2 * amount);
  else
    std::snprintf(text, sizeof text, "%i ", amount);
  return text;
}

int BoostFactor(bool x2, bool x3) { return x3 ? 3 : x2 ? 2 : 1; }

// Remainders 90 to 99 win, ten of 100. Without the boost the && stops first and no random number
// is drawn.
bool RollTripleBoost(bool active) { return active && lrand48() % 100 >= 90; }

bool CanShowVideoAd() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->CanShowVideoAd();
}

int FirstUnboughtInvestor(int first, int second) {
  const MainLayer* main = GameManager::GetMainLayer();
  // Without a main layer the answer is also -1, the same as when both are bought.
  if (!main) return -1;
  if (!main->IsInvestorPurchased(first)) return first;
  return main->IsInvestorPurchased(second) ? -1 : second;
}

void LogAppEvent(const char* name) {
  FacebookManager* facebook = FacebookManager::Instance();
  if (facebook && facebook->IsLoggedIn()) facebook->OnAppEvent(name);
}

int ToMilliseconds(double seconds) {
  const double ms = seconds * 1000;
  // NaN, infinity and times already past give 0. The upper bound is tested before the cast,
  // because casting a double beyond the int range is undefined: 3,000,000 s would be 3,000,000,000
  // ms and becomes INT_MAX.
  if (!std::isfinite(ms) || ms <= 0) return 0;
  return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

std::string ClockText(double seconds) {
  char text[32];
  GameManagerBase::FormatTimeText(ToMilliseconds(seconds), text, sizeof text, true, true, true, false);
  return text;
}

}  // namespace rewards
