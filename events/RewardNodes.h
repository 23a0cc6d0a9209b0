#pragma once
// What the reward popups (free gift, video cash, welcome back, wheel, crisis) build their nodes
// with: labels, pictures and colour bands placed in one call, the slide-in of a text line from the
// left edge to the centre, pops and fades, the boosted amount text, and the app event sent while
// the social network is logged in.
#include <initializer_list>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "game/GameStyle.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace rewards {

using style::kFontBig;
using style::kFontSmall;
using style::kWhite;
inline constexpr engine::Color3B kAmountGreen = style::kLightGreen;
// A reward line slides in with an elastic ease of this period.
inline constexpr float kElasticPeriod = 0.3f;

engine::Size Window();
double Now();

// A label with its scale, anchor, position, z and colour, added to parent.
engine::Label* AddLabel(engine::Node* parent, const char* font, const std::string& text, float scale,
                        engine::Vec2 anchor, engine::Vec2 position, int z, engine::Color3B colour = kWhite);
// A centred label whose lines wrap at `width` on screen (the line width divided by the scale).
engine::Label* AddWrappedLabel(engine::Node* parent, const char* font, const std::string& text, float scale,
                               float width, engine::Vec2 position, int z);
engine::Sprite* AddSprite(engine::Node* parent, const char* picture, engine::Vec2 position, int z);
// A band of the white texture, tinted, width by height.
engine::Sprite* AddBand(engine::Node* parent, engine::Color3B colour, engine::Size size, engine::Vec2 anchor,
                        engine::Vec2 position, int z);

float ScaledWidth(const engine::Node* node);
// The width of the visible nodes of a line.
float LineWidth(std::initializer_list<engine::Node*> line);
// Lines the visible nodes up one after the other from x = -width (off screen on the left) and
// moves them by (width/2 + W/2, 0) in `seconds` with the elastic ease, which centres the line.
void SlideLineIn(std::initializer_list<engine::Node*> line, float seconds);
// Moves the visible nodes of a line by dx in `seconds`, easing back in.
void SlideLineOut(std::initializer_list<engine::Node*> line, float dx, float seconds);
// Visible, scale 0 and grows to `target` in `seconds`, easing back out.
void PopIn(engine::Node* node, float target, float seconds);
// Shrinks to 0 in `seconds`, easing back in (only a visible node).
void PopOut(engine::Node* node, float seconds);
// Visible at opacity 0 and fades in.
void FadeInFromZero(engine::Node* node, float seconds);
void FadeOut(engine::Node* node, float seconds);
void SetVisible(std::initializer_list<engine::Node*> nodes, bool visible);
bool IsRunning(const engine::Node* node);

// "%i" of the amount, then "x3=%i" or "x2=%i" with the product, then one space: "3x2=6 ".
std::string BoostedAmountText(int amount, bool x2, bool x3);
// The multiplier the boosts give (x3 wins over x2).
int BoostFactor(bool x2, bool x3);
// The tripling roll of an opening: active and lrand48() % 100 >= 90.
bool RollTripleBoost(bool active);
// Whether a rewarded video can be shown now.
bool CanShowVideoAd();
// The first of two investors the player has not bought, -1 when both are bought.
int FirstUnboughtInvestor(int first, int second);
// The app event, only while the social network is logged in.
void LogAppEvent(const char* name);
// Seconds as the int milliseconds the time texts take, clamped to [0, INT_MAX].
int ToMilliseconds(double seconds);
// The clock form hours:minutes:seconds of a time left.
std::string ClockText(double seconds);

}  // namespace rewards
