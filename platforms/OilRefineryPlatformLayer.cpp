/*
 * Builds the refinery page's machines and runs a truck on a repeating trip. Setup creates the
 * sprites and parks the truck, and update then steps tripState_ through Parked, DrivingIn, Stopped
 * and DrivingOut, with tripTimer_ counting the waits. Only Parked looks at the platform's State,
 * so a trip once begun runs to its end even if work stops. The engine sound starts with the trip
 * and ends when the truck is parked again, with audioId_ as its handle. Workers are made the first
 * time the working platform is shown, and smoke is made and dropped by the spawn and hide pair.
 */
#include "platforms/OilRefineryPlatformLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/ParticleEffect.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

constexpr const char* kEngineSound = "truck_engine";
// Higher values draw in front: the smoke rises behind the refinery, worker B stands between it and
// the truck, and worker A walks in front of the wheels.
constexpr int kRefineryZ = 9;
constexpr int kTruckZ = 12;
constexpr int kWheelZ = 15;
constexpr int kRoadZ = 2;
constexpr int kCrackZ = 2;
constexpr int kSmokeZ = 8;
constexpr int kWorkerAZ = 16;
constexpr int kWorkerBZ = 10;
constexpr float kTruckY = 30;
// Offsets of the wheel centres from the truck's centre, in scale units; SetTruckPosition applies
// them at each move.
constexpr float kWheelX[] = {304, -132, -334};
constexpr float kRoadX = 200;
// Distance between the left ends of the road marks. With a width of 130 this leaves gaps of 120,
// and the fifth mark runs from 1200 to 1330.
constexpr float kRoadStep = 250;
constexpr float kRoadW = 130;
constexpr float kRoadH = 26;
constexpr float kTruckSpeed = 800;
constexpr float kStopTime = 3;
constexpr float kParkTime = 3;
constexpr float kBounceSpeed = 100;
constexpr float kBounceHeight = 4;
constexpr double kHornInterval = 7;
constexpr float kWorkerAWalkMin = 130;
constexpr float kWorkerAWalkMax = 1200;
constexpr float kWorkerASpawnX = 200;
constexpr float kWorkerASpawnSpread = 600;
constexpr float kWorkerADepth = 0.9f;  // of the ground platform's height
constexpr float kWorkerBX = 546;
constexpr float kWorkerBY = 80;
constexpr float kVent1X = 412;
constexpr float kVent2X = 644;
constexpr float kTankSmokeX = 940;
constexpr float kTankSmokeY = 706;
constexpr float kIdleCentre = 5;
constexpr float kIdleSpread = 2;

// Position is in scale units, x from the left edge and depth down from the ground's top; type
// picks the image number in the file name.
struct Crack {
  int type;
  float x, depth, scale, rotation;
};
// clang-format off
constexpr Crack kCracks[] = {
    {1, 1220, 452, 1.0f, 0},
    {1, 916, 578, 0.8f, 0},
    {1, 418, 248, 0.3f, 60},
    {1, 1330, 538, 0.4f, 190},
    {2, 636, 472, 1.0f, 0},
    {2, 416, 244, 0.6f, 50},
    {2, 1228, 272, 0.9f, 220},
    {2, 1470, 540, 0.3f, 100},
    {3, 310, 510, 1.0f, 0},
    {3, 586, 220, 0.3f, 30},
    {3, 746, 540, 0.2f, 230},
    {4, 1410, 378, 1.0f, 0},
    {5, 156, 362, 1.0f, 0},
    {2, 236, 712, 1.0f, 0},
    {2, 1016, 614, 0.6f, 50},
    {1, 520, 852, 1.0f, 0},
    {4, 810, 748, 1.0f, 0},
    {5, 1256, 732, 1.0f, 0},
};
constexpr int kWorkerAPoses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 23, 24, 25};
constexpr int kWorkerBPoses[] = {1, 2, 3, 7, 9, 12, 13, 23, 24, 25};
// clang-format on

}  // namespace

void OilRefineryPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  float u = scenery::Unit();
  float top = GetGroundPlatformTopY();
  float winW = engine::Window::shared().visibleSize().width;
  audioId_ = -1;
  lastHornTime_ = WallClockNow();
  refinery_ = CreateMachineSprite("platform_04_refinery.png", {winW * 0.5f, top}, {0.5f, 0}, kRefineryZ);
  truck_ = CreateMachineSprite("platform_04_truck.png", {winW * 0.5f, top + kTruckY * u}, {0.5f, 0}, kTruckZ);
  float bodyY = truck_ ? truck_->getPositionY() : top + kTruckY * u;
  // The wheels must exist before Park, which moves them with the body. They start at the body's y
  // and are never moved vertically here, so they mark the rest height for the bounce.
  for (engine::Sprite*& wheel : wheels_)
    wheel = CreateMachineSprite("platform_04_truck_wheel.png", {winW * 0.5f, bodyY}, {0.5f, 0.5f}, kWheelZ);
  Park();
  bounceDirection_ = 1;
  // The first wait is random; later waits last kParkTime.
  tripTimer_ = 1 + 2 * DrawRandom();
  for (int i = 0; i < 5; ++i) {
    if (!(road_[i] = engine::Sprite::create("empty_texture.png"))) continue;
    road_[i]->setTextureRect({0, 0, kRoadW * u, kRoadH * u});
    road_[i]->setAnchorPoint({0, 0.5f});
    road_[i]->setPosition({kRoadX * u + kRoadStep * u * i, top - GetGroundPlatformHeight() * 0.5f});
    AddChildToClippingNode(road_[i], kRoadZ);
  }
  char file[48];
  for (const Crack& c : kCracks) {
    std::snprintf(file, sizeof file, "platform_04_ground_cracks%i.png", c.type);
    engine::Sprite* crack = engine::Sprite::create(file);
    if (!crack) continue;
    crack->setPosition({c.x * u, top - c.depth * u});
    crack->setScale(c.scale);
    crack->setRotation(c.rotation);
    AddChildToClippingNode(crack, kCrackZ);
  }
  // Workers are not made here. The null pointers make the next showing of the working platform
  // create and configure them.
  workerA_ = workerB_ = nullptr;
}

// Off the left edge, waiting for the next trip; the body keeps its bounce.
void OilRefineryPlatformLayer::Park() {
  tripState_ = Parked;
  if (truck_) SetTruckPosition(-GetSpriteHalfWidth(truck_));
}

// Moves the body and wheels together by x alone, so the bounce offset of the body survives. x is
// the truck's centre: at minus half its width the right edge just touches the left side of the
// screen.
void OilRefineryPlatformLayer::SetTruckPosition(float x) {
  if (!truck_) return;
  float u = scenery::Unit();
  truck_->setPositionX(x);
  for (int i = 0; i < 3; ++i)
    if (wheels_[i]) wheels_[i]->setPositionX(x + kWheelX[i] * u);
}

// Hiding keeps the worker pointers, so showing again reuses the workers and only spawns them anew.
// The early return also protects the use of refinery_ for worker B's place below.
void OilRefineryPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!refinery_) return;
  for (engine::Sprite* sprite : {refinery_, truck_, wheels_[0], wheels_[1], wheels_[2]})
    if (sprite) sprite->setVisible(visible);
  if (!visible) {
    HideCharacters({workerA_, workerB_});
    return;
  }
  float u = scenery::Unit();
  MainLayerPools* pools = Pools();
  // Poses and walk limits are set only on creation. If there are no pools or no worker is
  // returned, the pointer stays null and the next call tries again.
  if (!workerA_ && pools && (workerA_ = pools->CreateWorker(GetPageParent(), kWorkerAZ, this))) {
    SetUpWorkerPoses(workerA_, kWorkerAPoses);
    workerA_->SetupWalkParams(kIdleCentre, kIdleSpread, kWorkerAWalkMin * u, kWorkerAWalkMax * u);
  }
  if (!workerB_ && pools && (workerB_ = pools->CreateWorker(GetPageParent(), kWorkerBZ, this)))
    SetUpWorkerPoses(workerB_, kWorkerBPoses);
  float top = GetGroundPlatformTopY();
  if (workerA_) {
    // Starts from 200 units with a spread of 600, while the walk limits are 130 and 1200.
    float x = u * (kWorkerASpawnX + kWorkerASpawnSpread * DrawRandom());
    workerA_->Spawn({x, top - GetGroundPlatformHeight() * kWorkerADepth}, 0);
  }
  if (workerB_)
    workerB_->Spawn({refinery_->getPositionX() + kWorkerBX * u, refinery_->getPositionY() + kWorkerBY * u},
                    0);
}

void OilRefineryPlatformLayer::ShowWorkingPlatform() { Grow(refinery_, false); }

void OilRefineryPlatformLayer::SpawnPlatformSpecificStuff() {
  MainLayerPools* pools = Pools();
  if (!pools || !refinery_) return;
  float u = scenery::Unit();
  float top = GetGroundPlatformTopY();
  // The image is anchored at its bottom centre, so half its width leads to the left edge from
  // which the smoke offsets are measured.
  float left = refinery_->getPositionX() - GetSpriteHalfWidth(refinery_);
  float h = refinery_->getContentSize().height;
  struct Place {
    ParticleEffectKind kind;
    engine::Vec2 at;
  };
  const Place places[3] = {
      {ParticleEffectKind::RefineryVentSmoke, {left + kVent1X * u, top + h}},
      {ParticleEffectKind::RefineryVentSmoke, {left + kVent2X * u, top + h}},
      {ParticleEffectKind::RefineryTankerSmoke, {left + kTankSmokeX * u, top + kTankSmokeY * u}},
  };
  for (int i = 0; i < 3; ++i) {
    // A filled slot is left alone, so a repeated call doesn't start a second smoke over the first.
    if (smoke_[i]) continue;
    smoke_[i] = pools->CreateParticleEffect(static_cast<int>(places[i].kind), kSmokeZ, GetPageParent());
    if (smoke_[i]) smoke_[i]->SetPosition(places[i].at, true);
  }
}

// An immediate hide resets the trip and silences the engine at once. Otherwise a truck on the page
// is sent off, and update parks it and stops the sound when it has left. The smoke ends in both
// cases, and its slots are cleared so that it can be spawned again.
void OilRefineryPlatformLayer::HidePlatformSpecificStuff(bool immediately) {
  if (immediately) {
    Park();
    bounceDirection_ = 1;
    tripTimer_ = 1 + 2 * DrawRandom();
    StopTruckEngineSound();
  } else if (tripState_ == DrivingIn || tripState_ == Stopped) {
    tripState_ = DrivingOut;  // it leaves the page on its own
  }
  for (ParticleEffect*& smoke : smoke_) {
    if (!smoke) continue;
    smoke->Stop(true);
    smoke = nullptr;
  }
}

void OilRefineryPlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  FollowPageWithEngineSound(kEngineSound, tripState_, audioId_);
}

void OilRefineryPlatformLayer::PlayTruckEngineSound() { PlayLoopingSoundOnPage(kEngineSound, audioId_); }

void OilRefineryPlatformLayer::StopTruckEngineSound() { StopLoopingSound(audioId_); }

void OilRefineryPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (!truck_) return;
  float u = scenery::Unit();
  float winW = engine::Window::shared().visibleSize().width;
  float v = kTruckSpeed * u;
  switch (tripState_) {
    case Parked:
      // The wait is frozen, not reset, while the platform isn't working.
      if (State != Working) break;
      tripTimer_ -= dt;
      if (tripTimer_ <= 0) {
        tripState_ = DrivingIn;
        PlayTruckEngineSound();
      }
      break;
    case DrivingIn:
      SetTruckPosition(truck_->getPositionX() + v * dt);
      // The truck isn't snapped to the middle, so it may stop up to one frame's travel beyond it:
      // at 60 frames a second, about 13 units.
      if (truck_->getPositionX() >= winW * 0.5f) {
        tripState_ = Stopped;
        tripTimer_ = kStopTime;
      }
      break;
    case Stopped:
      tripTimer_ -= dt;
      if (tripTimer_ <= 0) tripState_ = DrivingOut;
      break;
    case DrivingOut:
      SetTruckPosition(truck_->getPositionX() + v * dt);
      // The left edge must pass the right side of the screen, so the truck never vanishes while
      // part of it still shows.
      if (truck_->getPositionX() - GetSpriteHalfWidth(truck_) > winW) {
        Park();
        // Park sets neither the timer nor the sound, so both are handled here, as in the immediate
        // hide.
        tripTimer_ = kParkTime;
        StopTruckEngineSound();
      }
      break;
  }
  // The first wheel's y is the level the body bounces about. The engine runs while the truck
  // stands, so the bounce goes on in Stopped too.
  if (tripState_ != Parked && wheels_[0]) {
    truck_->setPositionY(BounceBody(truck_->getPositionY(), wheels_[0]->getPositionY(), dt * kBounceSpeed * u,
                                    kBounceHeight * u, bounceDirection_));
  }
  double now = WallClockNow();
  // The interval restarts even if the truck is parked and no horn sounds, so the next chance comes
  // a full interval later. On another page lastHornTime_ is left as it is.
  if (IsDue(now, lastHornTime_, kHornInterval) && IsPageCurrent()) {
    lastHornTime_ = now;
    if (State == Working && tripState_ != Parked) PlayPageSound("truck_horn");
  }
}
