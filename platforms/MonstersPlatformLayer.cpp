/*
 * Builds and animates the monsters' oil pump page. Setup places the sprites relative to one
 * another, SetVisibleWorkingPlatform shows them and fills the monster slots from the pools, and
 * ShowWorkingPlatform grows the machine in and starts the engine sound. While the platform is
 * Working, update moves the pump, the drop and the wheel by elapsed time, leaving alone a sprite
 * that still has an action running. The pump's direction links the parts: its turn at the bottom
 * releases the drop.
 */
#include "platforms/MonstersPlatformLayer.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/Characters.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"

namespace {

constexpr int kTreeZ = 9;
constexpr int kBaseZ = 12;
constexpr int kCraneZ = 18;
constexpr int kWheelZ = 15;
constexpr int kDropZ = 15;
constexpr int kPumpZ = 18;
constexpr int kMonsterZ = 19;
constexpr float kTreeX = 426;
constexpr float kBaseDepth = 86;
constexpr float kCraneFromBaseLeft = 570, kCraneY = 28;
constexpr float kWheelFromCrane = 258, kWheelY = 416;
constexpr float kDropY = 18;
constexpr float kPumpFromCrane = 258, kPumpY = 90;
constexpr float kPumpSpeed = 100;  // u per second
// The full travel is 36 units, so at 100 units per second a stroke takes 0.36 seconds and a
// complete cycle about 0.72.
constexpr float kPumpStroke = 18;  // u either side of the rest height
constexpr float kDropStartY = 20;
constexpr float kDropFormTime = 0.2f;
constexpr float kDropFallSpeed = 200;  // u per second
constexpr float kWheelSpeed = 180;     // degrees per second
constexpr float kPoseChangeMin = 3, kPoseChangeMax = 5;
constexpr const char* kEngineSound = "monsters_engine";

struct Spot {
  float x, y;  // u; y from the ground platform's top
};
// On the crane, in the tree, on the ground.
constexpr Spot kMonsterSpots[MonstersPlatformLayer::kMonsterCount] = {{970, 1004}, {290, 294}, {520, -60}};

// Positions are in unscaled units, with depth measured downwards from the top of the ground
// platform; the scale applies to the sprite.
struct Decoration {
  float scale, x, depth;
};
// clang-format off
constexpr Decoration kDecorations[MonstersPlatformLayer::kDecorationCount] = {
    {1.0f, 564, 456},
    {0.8f, 134, 476},
    {0.8f, 780, 302},
    {0.8f, 1348, 286},
    {0.8f, 1224, 466},
    {0.5f, 242, 290},
    {0.5f, 1416, 446},
    {0.4f, 544, 244},
    {0.3f, 250, 424},
    {0.3f, 1010, 378},
    {0.3f, 1500, 518},
    {0.2f, 1028, 250},
    {0.2f, 898, 504},
    {1.0f, 972, 916},
    {0.8f, 1402, 936},
    {0.8f, 756, 762},
    {0.8f, 188, 746},
    {0.8f, 312, 926},
    {0.5f, 1294, 750},
    {0.5f, 120, 906},
    {0.4f, 992, 704},
    {0.3f, 1286, 884},
    {0.3f, 526, 838},
    {0.3f, 36, 978},
    {0.2f, 508, 710},
    {0.2f, 638, 964},
};
// clang-format on

}  // namespace

// Balances the retain in Setup.
MonstersPlatformLayer::~MonstersPlatformLayer() {
  if (dropForming_) dropForming_->release();
}

void MonstersPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  engineAudioId_ = -1;
  tree_ = CreateMachineSprite("platform_11_tree.png", {kTreeX * u, top}, {0.5f, 0}, kTreeZ);
  oilBase_ =
      CreateMachineSprite("platform_11_oil_base.png", {winW * 0.5f, top - kBaseDepth * u}, {0.5f, 0}, kBaseZ);
  // The base is anchored at its centre, so half its width is subtracted to find the left edge.
  // With a centre of 768, a half width of 700 and u = 1, left is 68, the crane stands at 638, and
  // the wheel and pump at 896.
  const float left = oilBase_ ? oilBase_->getPositionX() - GetSpriteHalfWidth(oilBase_) : 0;
  oilCrane_ = CreateMachineSprite("platform_11_oil_crane.png",
                                  {left + kCraneFromBaseLeft * u, top + kCraneY * u}, {0, 0}, kCraneZ);
  // If the crane sprite is missing, its intended position is used, so the wheel and pump still
  // land in the right place.
  const float crane = oilCrane_ ? oilCrane_->getPositionX() : left + kCraneFromBaseLeft * u;
  oilWheel_ = CreateMachineSprite("platform_11_oil_wheel.png",
                                  {crane + kWheelFromCrane * u, top + kWheelY * u}, {0.5f, 0.5f}, kWheelZ);
  const float wheelX = oilWheel_ ? oilWheel_->getPositionX() : crane + kWheelFromCrane * u;
  // Anchored at its top edge, the drop grows downwards when its vertical scale rises from 0.
  oilDrop_ = CreateMachineSprite("platform_11_oil_drop.png", {wheelX, top + kDropY * u}, {0.5f, 1}, kDropZ);
  oilPump_ = CreateMachineSprite("platform_11_oil_pump.png", {crane + kPumpFromCrane * u, top + kPumpY * u},
                                 {0.5f, 0.5f}, kPumpZ);
  dropForming_ = engine::ScaleTo::create(kDropFormTime, 1.0f);
  // The same action is run for drop after drop, so it is retained to outlive the moments when no
  // sprite is running it.
  if (dropForming_) dropForming_->retain();
  for (const Decoration& d : kDecorations) CreateGroundDecoration(d.scale, d.x * u, d.depth * u);
  for (Monster*& monster : monsters_) monster = nullptr;
}

void MonstersPlatformLayer::CreateGroundDecoration(float scale, float x, float depth) {
  engine::Sprite* sprite =
      CreateDecoration("platform_11_ground_decoration.png", {x, GetGroundPlatformTopY() - depth});
  // The count is both the next free slot and the guard of the fixed array; a sprite beyond the
  // last slot is not recorded.
  if (!sprite || decorationCount_ >= kDecorationCount) return;
  sprite->setScale(scale);
  groundDecorations_[decorationCount_++] = sprite;
}

void MonstersPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  // The drone ends with the work: a platform that no longer works hears of no page change.
  if (State != Working) StopSound();
  if (!oilBase_) return;
  for (engine::Sprite* s : {tree_, oilBase_, oilWheel_, oilCrane_, oilPump_})
    if (s) s->setVisible(visible);
  // Hidden whichever way the page goes, because a drop should appear only when the pump reaches
  // the bottom of its stroke.
  if (oilDrop_) oilDrop_->setVisible(false);
  if (!visible) {
    HideCharacters(monsters_);
    return;
  }
  pumpDirection_ = 1;
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  MainLayerPools* pools = Pools();
  for (int i = 0; i < kMonsterCount; ++i) {
    Monster*& monster = monsters_[i];
    // The pool is asked only for an empty slot, and pose timing is set at that moment; a monster
    // already held goes straight to Spawn. Without pools or a free monster the slot stays null and
    // is skipped.
    if (!monster && pools && (monster = pools->CreateMonster(GetPageParent(), kMonsterZ, this)))
      monster->SetupPoseChangeParams(kPoseChangeMin, kPoseChangeMax);
    if (monster) monster->Spawn({kMonsterSpots[i].x * u, top + kMonsterSpots[i].y * u}, 0);
  }
}

void MonstersPlatformLayer::ShowWorkingPlatform() {
  Grow(tree_, false);
  Grow(oilBase_, false);
  Grow(oilCrane_, false);
  Grow(oilWheel_, true);
  Grow(oilPump_, true);
  // Starting at the rest height and moving up, the pump first rises 18 units and then makes a full
  // downward stroke before the first drop.
  if (oilPump_) oilPump_->setPositionY(GetGroundPlatformTopY() + kPumpY * scenery::Unit());
  pumpDirection_ = 1;
  PlaySound();
}

void MonstersPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  // The base class is updated in every state, but the machine moves only while the platform works.
  if (State != Working) return;
  const float u = scenery::Unit();
  // A running action has the pump to itself; moving it here at the same time would mix two
  // animations.
  if (oilPump_ && oilPump_->getNumberOfRunningActions() == 0) {
    const float rest = GetGroundPlatformTopY() + kPumpY * u;
    float y = oilPump_->getPositionY() + kPumpSpeed * u * pumpDirection_ * dt;
    // Overshoot is cut off at the limit so the stroke does not drift with the frame time. With u =
    // 1 and rest at 500, a step from 517 by 1.6 gives 518.6, which becomes 518, and the direction
    // flips.
    if (pumpDirection_ > 0 && y >= rest + kPumpStroke * u) {
      pumpDirection_ = -1;
      y = rest + kPumpStroke * u;
      if (IsPageCurrent()) PlayPageSound("monsters_pump");
    } else if (pumpDirection_ < 0 && y <= rest - kPumpStroke * u) {
      // The bottom of the stroke squeezes out a drop.
      pumpDirection_ = 1;
      y = rest - kPumpStroke * u;
      if (oilDrop_) {
        oilDrop_->setVisible(true);
        // The last fall left the drop lower down, so its start height is restored before it forms
        // again from zero height.
        oilDrop_->setPositionY(GetGroundPlatformTopY() + kDropStartY * u);
        oilDrop_->setScaleY(0);
        if (dropForming_) oilDrop_->runAction(dropForming_);
      }
      if (IsPageCurrent()) PlayPageSound("monsters_oildrop");
    }
    oilPump_->setPositionY(y);
    // The drop starts to fall only once its forming action has ended, 0.2 seconds after it
    // appears.
    if (oilDrop_ && oilBase_ && oilDrop_->isVisible() && oilDrop_->getNumberOfRunningActions() == 0) {
      const float dropY = oilDrop_->getPositionY() - kDropFallSpeed * u * dt;
      oilDrop_->setPositionY(dropY);
      // The drop's position is its top edge and the base's is its bottom edge, so this hides the
      // drop when its lower edge reaches the bottom of the base. With the base at 514 and a drop
      // 30 high, that happens at 544.
      if (dropY <= oilBase_->getPositionY() + oilDrop_->getContentSize().height) oilDrop_->setVisible(false);
    }
  }
  if (oilWheel_ && oilWheel_->getNumberOfRunningActions() == 0) {
    float r = oilWheel_->getRotation() + kWheelSpeed * dt;
    // Keeps the angle below 360: 359 plus 2.88 becomes 1.88. One subtraction is enough for steps
    // shorter than two seconds, the time of a full turn.
    if (r >= 360) r -= 360;
    oilWheel_->setRotation(r);
  }
}

void MonstersPlatformLayer::PlaySound() { PlayLoopingSoundOnPage(kEngineSound, engineAudioId_); }

void MonstersPlatformLayer::StopSound() { StopLoopingSound(engineAudioId_); }

void MonstersPlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  FollowPageWithLoopingSound(kEngineSound, engineAudioId_);
}

// Stops the drone as soon as the work expires, without waiting for the next visibility change.
void MonstersPlatformLayer::OnWorkExpired() {
  PlatformLayer::OnWorkExpired();
  StopSound();
}
