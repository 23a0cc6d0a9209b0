/*
 * Runs a platform page whose site picture swaps between two textures while an instrument, two
 * lights and two characters come and go with the working state. Setup builds the sprites and loads
 * both textures; SetVisibleWorkingPlatform switches between the two looks and creates the
 * characters on first need. ShowWorkingPlatform adds the growing animation and starts the light
 * timers, and update uses those timers for blinking and the wall clock for birdsong. The particle
 * effect has its own pair of spawn and hide methods, with effect_ telling whether one is running.
 */
#include "platforms/GeoPlatformLayer.h"

#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "framework/ParticleEffect.h"
#include "platforms/Characters.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"

namespace {

constexpr const char* kEmptySite = "platform_08_back2.png";
constexpr const char* kCamp = "platform_08_geo_camp.png";
constexpr int kCloudZ = 7;
constexpr int kSiteZ = 9;
constexpr int kInstrumentZ = 12;
constexpr int kLightZ = 15;
constexpr int kEffectZ = 15;
constexpr int kDecorationZ = 2;
constexpr int kCharacterZ = 10;
constexpr float kCloudX = 500, kCloudY = 906;
constexpr float kInstrumentX = 640, kInstrumentDepth = 88;
constexpr float kLightX = 20;
constexpr float kGreenLightY = 276, kRedLightY = 232;
constexpr float kEffectY = 26;
constexpr float kGeologistX = 880, kGeologistDepth = 80;
constexpr float kGeophysicistX = 300, kGeophysicistDepth = 90;
constexpr float kPoseChangeMin = 3, kPoseChangeMax = 5;
constexpr float kBlinkMin = 1, kBlinkSpread = 2;
constexpr float kBirdsongMin = 5, kBirdsongSpread = 10;
const engine::Color3B kDark{54, 30, 19};
const engine::Color3B kLight{103, 68, 37};

// Position and scale of one ground decoration. x and depth are multiplied by scenery::Unit(), and
// depth counts downwards from the ground's top: a depth of 326 at unit 1 lands 326 below it. dark
// picks between the two tints.
struct Decoration {
  float x, depth, scale;
  bool dark;
};
// clang-format off
constexpr Decoration kDecorations[] = {
    {218, 326, 0.9f, true},
    {214, 426, 0.3f, true},
    {630, 508, 0.1f, true},
    {786, 522, 0.5f, true},
    {962, 288, 1.0f, true},
    {1290, 430, 0.9f, true},
    {1398, 414, 0.2f, true},
    {92, 256, 0.4f, false},
    {46, 546, 0.4f, false},
    {356, 522, 0.5f, false},
    {704, 224, 0.1f, false},
    {1162, 514, 0.2f, false},
    {1284, 308, 0.3f, false},
    {1500, 266, 0.2f, false},
    {1418, 506, 0.4f, false},
    {1318, 786, 0.9f, true},
    {1322, 886, 0.3f, true},
    {906, 968, 0.1f, true},
    {750, 982, 0.5f, true},
    {574, 748, 1.0f, true},
    {246, 890, 0.9f, true},
    {138, 874, 0.2f, true},
    {1444, 716, 0.4f, false},
    {1449, 1006, 0.4f, false},
    {1180, 982, 0.5f, false},
    {832, 684, 0.1f, false},
    {374, 974, 0.2f, false},
    {252, 768, 0.3f, false},
    {26, 726, 0.2f, false},
    {118, 966, 0.4f, false},
};
// clang-format on

float BlinkTime(float r) { return kBlinkMin + kBlinkSpread * r; }

}  // namespace

// The base class is set up first; everything here is then placed from the ground's top and the
// window's width.
void GeoPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  // Stamping the current time makes the first birdsong wait its full interval, 5 to 15 s, rather
  // than fall due at once.
  lastBirdsongTime_ = WallClockNow();
  birdsongInterval_ = kBirdsongMin + kBirdsongSpread * DrawRandom();
  if ((cloud3_ = engine::Sprite::create("platform_08_cloud3.pvr"))) {
    cloud3_->setPosition({kCloudX * u, top + kCloudY * u});
    AddChildToClippingNode(cloud3_, kCloudZ);
  }
  // Both textures are held by the layer's own references, so the one not on the site stays loaded
  // and a swap needs no new load.
  emptySite_ = engine::TextureCache::shared().addImage(kEmptySite);
  camp_ = engine::TextureCache::shared().addImage(kCamp);
  if ((site_ = CreateMachineSprite(kEmptySite, {winW * 0.5f, top}, {0.5f, 0}, kSiteZ)))
    site_->setVisible(true);  // the empty site until the camp stands
  instrument_ = CreateMachineSprite("platform_08_instrument.png",
                                    {kInstrumentX * u, top - kInstrumentDepth * u}, {0.5f, 0}, kInstrumentZ);
  // The lights are placed from the instrument's position, so moving the instrument's constants
  // carries them along. With no instrument they are measured from the origin.
  const engine::Vec2 at = instrument_ ? instrument_->getPosition() : engine::Vec2{0, 0};
  greenLight_ = CreateMachineSprite("platform_08_instrument_green_led.pvr",
                                    {at.x + kLightX * u, at.y + kGreenLightY * u}, {0.5f, 0.5f}, kLightZ);
  redLight_ = CreateMachineSprite("platform_08_instrument_red_led.pvr",
                                  {at.x + kLightX * u, at.y + kRedLightY * u}, {0.5f, 0.5f}, kLightZ);
  for (const Decoration& d : kDecorations) {
    engine::Sprite* decoration = engine::Sprite::create("platform_08_ground_decoration.pvr");
    if (!decoration) continue;
    decoration->setPosition({d.x * u, top - d.depth * u});
    decoration->setColor(d.dark ? kDark : kLight);
    decoration->setScale(d.scale);
    AddChildToClippingNode(decoration, kDecorationZ);
  }
  geologist_ = nullptr;
  geophysicist_ = nullptr;
}

// Switches the page between its empty and its working look. The site sprite itself is not hidden,
// only given the other texture, while the instrument and lights are shown or hidden as a group.
void GeoPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!site_) return;
  site_->setTexture(visible ? camp_.get() : emptySite_.get());
  for (engine::Sprite* sprite : {instrument_, greenLight_, redLight_})
    if (sprite) sprite->setVisible(visible);
  if (!visible) {
    HideCharacters({geologist_, geophysicist_});
    return;
  }
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  MainLayerPools* pools = Pools();
  // Creation sits inside the condition so that the pose settings are applied once, to a character
  // just made. Later calls find the pointer set and go straight to Spawn, which puts the same
  // character back at its place.
  if (!geologist_ && pools && (geologist_ = pools->CreateGeologist(GetPageParent(), kCharacterZ, this)))
    geologist_->SetupPoseChangeParams(kPoseChangeMin, kPoseChangeMax);
  if (!geophysicist_ && pools &&
      (geophysicist_ = pools->CreateGeophysicist(GetPageParent(), kCharacterZ, this)))
    geophysicist_->SetupPoseChangeParams(kPoseChangeMin, kPoseChangeMax);
  if (geologist_) geologist_->Spawn({kGeologistX * u, top - kGeologistDepth * u}, 0);
  if (geophysicist_) geophysicist_->Spawn({kGeophysicistX * u, top - kGeophysicistDepth * u}, 0);
}

// Draws of 50 to 99 out of 100 switch a light off, so each has an even chance. The separate
// timers, 1 to 3 s each, keep the two lights from blinking in step.
void GeoPlatformLayer::ShowWorkingPlatform() {
  Grow(site_, false);
  for (engine::Sprite* sprite : {instrument_, greenLight_, redLight_}) Grow(sprite, true);
  // Each light starts on or off at random.
  for (engine::Sprite* light : {greenLight_, redLight_})
    if (lrand48() % 100 > 49 && light) light->setVisible(false);
  greenTimer_ = BlinkTime(DrawRandom());
  redTimer_ = BlinkTime(DrawRandom());
}

void GeoPlatformLayer::SpawnPlatformSpecificStuff() {
  MainLayerPools* pools = Pools();
  // An effect already running makes a second call do nothing, and the instrument is needed because
  // the effect is placed from its position.
  if (effect_ || !pools || !instrument_) return;
  effect_ = pools->CreateParticleEffect(static_cast<int>(ParticleEffectKind::GeoInstrumentOil), kEffectZ,
                                        GetPageParent());
  if (effect_)
    effect_->SetPosition(
        {instrument_->getPositionX(), instrument_->getPositionY() + kEffectY * scenery::Unit()}, true);
}

// Clearing the pointer after the stop is what lets the next SpawnPlatformSpecificStuff create a
// new effect.
void GeoPlatformLayer::HidePlatformSpecificStuff(bool /*immediately*/) {
  if (!effect_) return;
  effect_->Stop(true);
  effect_ = nullptr;
}

void GeoPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State != Working || !instrument_) return;
  if (instrument_->getNumberOfRunningActions() == 0) {
    // The lights blink only once the instrument has grown.
    struct Light {
      engine::Sprite* sprite;
      // A reference, so that the countdown in the loop changes greenTimer_ or redTimer_ itself and
      // not a copy.
      float& timer;
    };
    for (Light light : {Light{greenLight_, greenTimer_}, Light{redLight_, redTimer_}}) {
      light.timer -= dt;
      if (light.timer > 0) continue;
      // The next wait is drawn afresh at every change, so a light's on and off spells differ in
      // length. Both kinds of change beep, but only on the current page; elsewhere the blinking
      // goes on silently.
      light.timer = BlinkTime(DrawRandom());
      if (light.sprite) light.sprite->setVisible(!light.sprite->isVisible());
      if (IsPageCurrent()) PlayPageSound("geo_beep");
    }
  }
  const double now = WallClockNow();
  // The time is stamped only when the song really plays. A song that falls due while another page
  // is current is therefore held back, not skipped.
  if (IsDue(now, lastBirdsongTime_, birdsongInterval_) && IsPageCurrent()) {
    lastBirdsongTime_ = now;
    birdsongInterval_ = kBirdsongMin + kBirdsongSpread * DrawRandom();
    PlayPageSound("birds");
  }
}
