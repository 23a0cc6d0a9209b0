/*
 * Builds an oil rig at sea and runs the tanker that sails to and fro in front of it. Setup places
 * the rig, its legs, the flare, the helicopter, the shadows, the water and the fish; the workers
 * come later, from the pool, when the working platform is first shown. SpawnPlatformSpecificStuff
 * starts the helicopter, the smoke and the tanker's first wait. From then on update alternates the
 * tanker between waiting and moving, and carries both workers along with it.
 */
#include "platforms/OilPlatformLayer.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/ParticleEffect.h"
#include "platforms/Fish.h"
#include "platforms/Helicopter.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

enum { kMoving = 0, kWaiting = 1 };

constexpr int kRigZ = 12;
constexpr int kLegZ = 3;
constexpr int kHelicopterZ = 15;
constexpr int kTankerZ = 15;
constexpr int kShadowZ = 2;
constexpr int kWaterLineZ = 4;
constexpr int kFishZ = 3;
constexpr int kWorkerZ = 13;
constexpr int kSmokeZ = 9;
// Scaled by scenery::Unit() where used. Leg and flare x count from the rig's left edge, depths go
// down from the ground's top, and the worker offsets are taken from the tanker's centre.
constexpr float kLegWidth = 114;
constexpr float kLegX[] = {332, 598, 868};
constexpr float kFlareX = 26;
constexpr float kFlareY = 506;
constexpr float kHelipadFromRigRight = 190;
constexpr float kHelipadY = 580;
constexpr float kTankerDepth = 300;
constexpr float kSmokeFromRigX = 250;
constexpr float kWaterRowDepth = 580;
constexpr float kTankerSpeed = 60;
constexpr float kTankerEdge = 60;
constexpr float kWorkerAOffset = -270;
constexpr float kWorkerASpawnOffset = -270;
constexpr float kWorkerBSpawnOffset = 340;
constexpr float kWorkerBOffset = 320;
constexpr float kWorkerDeckY = 110;
constexpr double kHornInterval = 7;
constexpr engine::Color3B kLegColour{51, 160, 194};
constexpr engine::Color3B kWaterLineColour{118, 242, 249};

// The type is the number in the picture's file name.
struct WaterLine {
  int type;
  float x;
  float depth;
};
// Each spread is multiplied by a random draw and added to its base value, so the fish start
// somewhere else at every setup.
struct FishPlace {
  float x, xSpread, depth, depthSpread, scale;
  engine::Color3B colour;
};
// clang-format off
constexpr WaterLine kWaterLines[] = {
    {2, 120, 70},
    {1, 400, 60},
    {1, 680, 50},
    {2, 1430, 70},
    {4, 1080, 110},
    {1, 190, 136},
    {2, 520, 180},
    {1, 850, 160},
    {3, 600, 240},
    {4, 940, 230},
    {1, 1300, 236},
    {5, 280, 310},
    {5, 1320, 350},
    {1, 400, 410},
    {6, 970, 420},
    {6, 360, 510},
    {1, 1040, 520},
};
constexpr FishPlace kFish[] = {
    {400, 100, 160, 40, 0.7f, {48, 152, 184}},
    {700, 100, 280, 40, 1.0f, {61, 169, 202}},
    {1000, 200, 400, 40, 0.9f, {80, 208, 239}},
};
constexpr int kWorkerAPoses[] = {1, 2, 3, 4, 6, 7, 8, 12, 13, 23, 24, 25};
constexpr int kWorkerBPoses[] = {1, 2, 3, 4, 6, 7, 12, 13, 23, 24, 25};
// clang-format on

}  // namespace

void OilPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  float u = scenery::Unit();
  float top = GetGroundPlatformTopY();
  engine::Size win = engine::Window::shared().visibleSize();
  // The first horn is therefore due 7 s after setup at the earliest.
  lastHornTime_ = WallClockNow();
  rig_ = CreateMachineSprite("platform_02_oil_rig.png", {win.width * 0.5f, top}, {0.5f, 0}, kRigZ);
  float rigLeft = rig_ ? rig_->getPositionX() - GetSpriteHalfWidth(rig_) : win.width * 0.5f;
  for (int i = 0; i < 3; ++i) {
    // A leg is a tinted rectangle cut to size. Hung by its top left corner at height top and
    // exactly that tall, it reaches down to y = 0.
    legs_[i] = CreateMachineSprite("empty_texture.png", {rigLeft + kLegX[i] * u, top}, {0, 1}, kLegZ);
    if (!legs_[i]) continue;
    legs_[i]->setColor(kLegColour);
    legs_[i]->setTextureRect({0, 0, kLegWidth * u, top});
  }
  flare_ = CreateMachineSprite("platform_02_fire.pvr", {rigLeft + kFlareX * u, top + kFlareY * u}, {0.5f, 0},
                               kRigZ);
  helicopter_ = Helicopter::create();
  if (helicopter_) {
    float rigRight = rig_ ? rig_->getPositionX() + GetSpriteHalfWidth(rig_) : win.width * 0.5f;
    helicopter_->Setup(GetPageParent(), kHelicopterZ,
                       {rigRight - kHelipadFromRigRight * u, top + kHelipadY * u}, this);
  }
  tanker_ = CreateMachineSprite("platform_02_tanker.png", {win.width * 0.5f, top - kTankerDepth * u},
                                {0.5f, 0}, kTankerZ);
  // The shadows are pinned to the screen's edges, not to the rig. Like the water lines and the
  // fish, they aren't switched by SetVisibleWorkingPlatform.
  if ((shadowLeft_ = engine::Sprite::create("platform_02_shadow_left.png"))) {
    shadowLeft_->setAnchorPoint({0, 1});
    shadowLeft_->setPosition({0, top});
    AddChildToClippingNode(shadowLeft_, kShadowZ);
  }
  if ((shadowRight_ = engine::Sprite::create("platform_02_shadow_right.png"))) {
    shadowRight_->setAnchorPoint({1, 1});
    shadowRight_->setPosition({win.width, top});
    AddChildToClippingNode(shadowRight_, kShadowZ);
  }
  char file[48];
  // The table is laid out twice, the second time 580u lower: its first line appears at depths 70u
  // and 650u.
  for (int row = 0; row < 2; ++row)
    for (const WaterLine& line : kWaterLines) {
      std::snprintf(file, sizeof file, "platform_02_water_line%i.pvr", line.type);
      engine::Sprite* sprite = engine::Sprite::create(file);
      if (!sprite) continue;
      sprite->setPosition({line.x * u, top - line.depth * u - row * kWaterRowDepth * u});
      sprite->setColor(kWaterLineColour);
      AddChildToClippingNode(sprite, kWaterLineZ);
    }
  for (int i = 0; i < 3; ++i) {
    const FishPlace& f = kFish[i];
    if (!(fish_[i] = Fish::create())) continue;
    // With draws of 0.5 the first fish starts at x 450u and depth 180u.
    engine::Vec2 at{u * (f.x + f.xSpread * DrawRandom()), top - u * (f.depth + f.depthSpread * DrawRandom())};
    fish_[i]->Setup(GetPageParent(), kFishZ, at, f.scale, f.colour);
  }
  workerA_ = workerB_ = nullptr;
}

void OilPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!rig_) return;
  for (engine::Sprite* sprite : {rig_, legs_[0], legs_[1], legs_[2], flare_, tanker_})
    if (sprite) sprite->setVisible(visible);
  if (!visible) {
    HideCharacters({workerA_, workerB_});
    return;
  }
  MainLayerPools* pools = Pools();
  // The worker is kept after the first showing, so the pool is asked once and the poses are set
  // once.
  if (!workerA_ && pools && (workerA_ = pools->CreateWorker(GetPageParent(), kWorkerZ, this)))
    SetUpWorkerPoses(workerA_, kWorkerAPoses);
  if (!workerB_ && pools && (workerB_ = pools->CreateWorker(GetPageParent(), kWorkerZ, this)))
    SetUpWorkerPoses(workerB_, kWorkerBPoses);
  if (!tanker_) return;
  float u = scenery::Unit();
  engine::Vec2 deck = tanker_->getPosition();
  // Spawning sets the height of the deck; update changes only x afterwards, as the tanker never
  // moves vertically.
  if (workerA_) workerA_->Spawn({deck.x + kWorkerASpawnOffset * u, deck.y + kWorkerDeckY * u}, 0);
  if (workerB_) workerB_->Spawn({deck.x + kWorkerBSpawnOffset * u, deck.y + kWorkerDeckY * u}, 0);
}

void OilPlatformLayer::ShowWorkingPlatform() {
  for (engine::Sprite* sprite : {rig_, legs_[0], legs_[1], legs_[2], flare_, tanker_}) Grow(sprite, false);
}

// Sets state and timer together, so no wait can begin with time left over from the last one.
void OilPlatformLayer::StartTankerWaiting(float wait) {
  tankerState_ = kWaiting;
  tankerWaitTimer_ = wait;
}

void OilPlatformLayer::SpawnPlatformSpecificStuff() {
  if (helicopter_) helicopter_->Spawn();
  MainLayerPools* pools = Pools();
  // The smoke is taken only when none is held, and it sits at the rig's upper edge, 250u left of
  // its centre.
  if (!oilRigSmoke_ && pools && rig_) {
    oilRigSmoke_ = pools->CreateParticleEffect(static_cast<int>(ParticleEffectKind::OilRigSmoke), kSmokeZ,
                                               GetPageParent());
    if (oilRigSmoke_) {
      float u = scenery::Unit();
      oilRigSmoke_->SetPosition(
          {rig_->getPositionX() - kSmokeFromRigX * u, rig_->getPositionY() + rig_->getContentSize().height},
          true);
    }
  }
  // The first direction is an even chance, and the tanker rests 1 + 2r seconds before it sails.
  tankerDirection_ = lrand48() % 100 < 50 ? -1.0f : 1.0f;
  StartTankerWaiting(1 + 2 * DrawRandom());
}

void OilPlatformLayer::HidePlatformSpecificStuff(bool /*immediately*/) {
  if (helicopter_) helicopter_->Hide();
  if (oilRigSmoke_) {
    oilRigSmoke_->Stop(true);
    // Cleared so that the next spawn can take a new effect.
    oilRigSmoke_ = nullptr;
  }
}

void OilPlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  if (helicopter_) helicopter_->OnMainLayerPageChanged();
}

void OilPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State != Working) return;
  float u = scenery::Unit();
  if (flare_) {
    // Each axis grows and snaps back when it reaches 1: height from 0.8 in about 0.17 s, width
    // from 0.9 in about 0.13 s. The unequal periods keep the flicker from looking regular.
    float sy = flare_->getScaleY() + 1.2f * dt;
    flare_->setScaleY(sy >= 1.0f ? 0.8f : sy);
    float sx = flare_->getScaleX() + 0.8f * dt;
    flare_->setScaleX(sx >= 1.0f ? 0.9f : sx);
  }
  if (tanker_) {
    if (tankerState_ == kMoving) {
      float winW = engine::Window::shared().visibleSize().width;
      float half = GetSpriteHalfWidth(tanker_);
      float x = tanker_->getPositionX() + tankerDirection_ * kTankerSpeed * u * dt;
      float edge = kTankerEdge * u;
      // The tanker stops with its side 60u from the screen's edge, turns, and waits 3 + 2r
      // seconds. Testing the direction as well keeps it from turning again while it is still at
      // the edge it is leaving.
      if (x - half <= edge && tankerDirection_ < 0) {
        x = half + edge;
        tankerDirection_ = 1;
        StartTankerWaiting(3 + 2 * DrawRandom());
      } else if (x + half >= winW - edge && tankerDirection_ > 0) {
        x = winW - (half + edge);
        tankerDirection_ = -1;
        StartTankerWaiting(3 + 2 * DrawRandom());
      }
      tanker_->setPositionX(x);
    } else {
      tankerWaitTimer_ -= dt;
      if (tankerWaitTimer_ <= 0) tankerState_ = kMoving;
    }
    // Done in both states, so the workers also hold their places on deck while the tanker waits.
    float x = tanker_->getPositionX();
    if (workerA_) workerA_->SetPositionX(x + kWorkerAOffset * u, false);
    if (workerB_) workerB_->SetPositionX(x + kWorkerBOffset * u, false);
  }
  // A clock set back counts as due, so the horn is never silenced for good.
  double now = WallClockNow();
  // The time is stored only when the horn sounds. If it fell due while another page was shown, it
  // is heard on the first working update after the return.
  if (IsDue(now, lastHornTime_, kHornInterval) && IsPageCurrent()) {
    lastHornTime_ = now;
    PlayPageSound("boathorn");
  }
}
