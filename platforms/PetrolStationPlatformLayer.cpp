/*
 * Builds the petrol station's sprites hidden in Setup, shows them and spawns two pooled workers in
 * SetVisibleWorkingPlatform, and moves one car at a time from update. A trip runs Parked,
 * DrivingIn, Stopped, DrivingOut and back to Parked; tripTimer_ counts both the wait between trips
 * and the stand at the stop. SetCarPosition keeps a body and its wheels together, while the bounce
 * moves the body alone. audioId_ holds the engine loop, -1 when none plays. Setup has to come
 * first, since update and SetVisibleWorkingPlatform return without a station.
 */
#include "platforms/PetrolStationPlatformLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

constexpr const char* kEngineSound = "car_engine";
constexpr int kStationZ = 9;
constexpr int kCarZ = 12;
constexpr int kWheelZ = 15;
constexpr int kBlockZ = 2;
constexpr int kWorkerAZ = 10;
constexpr int kWorkerBZ = 19;
constexpr float kWheelAnchorY = 0.43f;
constexpr float kFrontWheelX[] = {222, 238};
constexpr float kRearWheelX[] = {-218, -204};
constexpr float kStopOffset[] = {-410, -190, 210};
constexpr float kCarSpeed = 800;
constexpr float kStopTime = 3;
constexpr float kParkTime = 3;
constexpr float kBounceSpeed = 100;
constexpr float kBounceHeight = 4;
constexpr double kHornInterval = 10;
constexpr float kAttendantX = 860;
constexpr float kAttendantY = 782;
constexpr float kWalkMargin = 300;
constexpr float kSpawnMargin = 400;
constexpr float kSpawnFront = 20;   // above the ground platform's front edge
constexpr float kSpawnDepth = 110;  // the band is the platform's height less this
constexpr float kIdleCentre = 5;
constexpr float kIdleSpread = 2;
const engine::Color3B kBlockColour{243, 81, 33};

// x and side are in scenery units; depth counts down from the top of the ground platform, so {256,
// 270, 96} with a unit of 1 and a top at 1000 sits at y 730.
struct Block {
  float x, depth, side;
};
// clang-format off
constexpr Block kBlocks[] = {
    {256, 270, 96},
    {160, 366, 96},
    {256, 462, 96},
    {334, 540, 60},
    {740, 240, 60},
    {800, 300, 60},
    {980, 476, 96},
    {1352, 230, 60},
    {1430, 308, 96},
    {1334, 404, 96},
    {1256, 482, 60},
    {240, 680, 60},
    {300, 740, 60},
    {420, 876, 96},
    {856, 670, 96},
    {760, 766, 96},
    {856, 862, 96},
    {934, 940, 60},
    {1280, 776, 96},
};
constexpr int kAttendantPoses[] = {12, 13};
constexpr int kWorkerBPoses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 14, 17, 18, 19, 20, 21, 23, 24, 25};
// clang-format on

}  // namespace

void PetrolStationPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  audioId_ = -1;
  lastHornTime_ = WallClockNow();
  station_ = CreateMachineSprite("platform_06_petrol_station.png", {winW * 0.5f, top}, {0.5f, 0}, kStationZ);
  char file[40];
  for (int c = 0; c < kCarCount; ++c) {
    std::snprintf(file, sizeof file, "platform_06_car%i.png", c + 1);
    cars_[c] = CreateMachineSprite(file, {winW * 0.5f, top}, {0.5f, 0}, kCarZ);
    // The wheels hang at the body's resting height. They keep this y for good, which lets update
    // use the front wheel as the base line for the bounce.
    const float bodyY = cars_[c] ? cars_[c]->getPositionY() : top;
    std::snprintf(file, sizeof file, "platform_06_car%i_wheel.png", c + 1);
    frontWheels_[c] = CreateMachineSprite(file, {winW * 0.5f, bodyY}, {0.5f, kWheelAnchorY}, kWheelZ);
    rearWheels_[c] = CreateMachineSprite(file, {winW * 0.5f, bodyY}, {0.5f, kWheelAnchorY}, kWheelZ);
    ParkOffLeft(c);
  }
  activeCar_ = -1;
  tripState_ = Parked;
  bounceDirection_ = 1;
  tripTimer_ = 1 + 2 * DrawRandom();
  for (const Block& b : kBlocks) {
    engine::Sprite* block = engine::Sprite::create("empty_texture.png");
    if (!block) continue;
    block->setTextureRect({0, 0, b.side * u, b.side * u});
    block->setPosition({b.x * u, top - b.depth * u});
    block->setColor(kBlockColour);
    AddChildToClippingNode(block, kBlockZ);
  }
  workerA_ = workerB_ = nullptr;
}

void PetrolStationPlatformLayer::ParkOffLeft(int car) {
  // The centre goes half a width left of x 0, so the right edge just touches the page's edge and
  // the car is out of sight.
  if (cars_[car]) SetCarPosition(car, -GetSpriteHalfWidth(cars_[car]));
}

void PetrolStationPlatformLayer::SetCarPosition(int car, float x) {
  if (car < 0 || car >= kCarCount || !cars_[car]) return;
  const float u = scenery::Unit();
  cars_[car]->setPositionX(x);
  if (frontWheels_[car]) frontWheels_[car]->setPositionX(x + kFrontWheelX[car] * u);
  if (rearWheels_[car]) rearWheels_[car]->setPositionX(x + kRearWheelX[car] * u);
}

// stop has to be 0 to 2, as it isn't checked here. With the station at x 1000 and a unit of 1, the
// stops are 590, 810 and 1210.
float PetrolStationPlatformLayer::GetStopX(int stop) const {
  return (station_ ? station_->getPositionX() : 0) + kStopOffset[stop] * scenery::Unit();
}

void PetrolStationPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!station_) return;
  station_->setVisible(visible);
  for (int c = 0; c < kCarCount; ++c)
    for (engine::Sprite* sprite : {cars_[c], frontWheels_[c], rearWheels_[c]})
      if (sprite) sprite->setVisible(visible);
  if (!visible) {
    HideCharacters({workerA_, workerB_});
    return;
  }
  const float u = scenery::Unit();
  const float winW = engine::Window::shared().visibleSize().width;
  const float top = GetGroundPlatformTopY();
  const float gH = GetGroundPlatformHeight();
  MainLayerPools* pools = Pools();
  // Created once, on the first show that has pools. If the pools give no worker, the pointer stays
  // null and the next show tries again.
  if (!workerA_ && pools && (workerA_ = pools->CreateWorker(GetPageParent(), kWorkerAZ, this))) {
    workerA_->SetCanFlip(false);  // faces the forecourt from behind the counter
    SetUpWorkerPoses(workerA_, kAttendantPoses);
  }
  if (!workerB_ && pools && (workerB_ = pools->CreateWorker(GetPageParent(), kWorkerBZ, this))) {
    SetUpWorkerPoses(workerB_, kWorkerBPoses);
    workerB_->SetupWalkParams(kIdleCentre, kIdleSpread, kWalkMargin * u, winW - kWalkMargin * u);
  }
  if (workerA_) workerA_->Spawn({kAttendantX * u, top + kAttendantY * u}, 0);
  if (workerB_) {
    const float x = kSpawnMargin * u + (winW - 2 * kSpawnMargin * u) * DrawRandom();
    // Runs from 20 units above the front edge to 90 below the top: 20 + (gH - 110) leaves 90 of
    // the height free.
    const float y = (top - gH + kSpawnFront * u) + (gH - kSpawnDepth * u) * DrawRandom();
    workerB_->Spawn({x, y}, 0);
  }
}

void PetrolStationPlatformLayer::ShowWorkingPlatform() { Grow(station_, false); }

void PetrolStationPlatformLayer::HidePlatformSpecificStuff(bool immediately) {
  // An immediate hide drops the trip and puts the car back. Otherwise a car coming in or standing
  // is sent out and update finishes the trip, which works in any State since only Parked checks
  // for Working.
  if (immediately) {
    if (activeCar_ != -1) {
      ParkOffLeft(activeCar_);
      StopCarEngineSound();
    }
    activeCar_ = -1;
    tripState_ = Parked;
    bounceDirection_ = 1;
    tripTimer_ = 1 + 2 * DrawRandom();
  } else if (tripState_ == DrivingIn || tripState_ == Stopped) {
    tripState_ = DrivingOut;  // it leaves the page on its own
  }
}

void PetrolStationPlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  FollowPageWithEngineSound(kEngineSound, tripState_, audioId_);
}

void PetrolStationPlatformLayer::PlayCarEngineSound() { PlayLoopingSoundOnPage(kEngineSound, audioId_); }

void PetrolStationPlatformLayer::StopCarEngineSound() { StopLoopingSound(audioId_); }

void PetrolStationPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (!station_) return;
  const float u = scenery::Unit();
  const float winW = engine::Window::shared().visibleSize().width;
  const float v = kCarSpeed * u;
  engine::Sprite* car = activeCar_ != -1 ? cars_[activeCar_] : nullptr;
  switch (tripState_) {
    case Parked:
      // The countdown holds while the platform isn't working; a trip under way still runs to its
      // end.
      if (State != Working) break;
      tripTimer_ -= dt;
      if (tripTimer_ <= 0) {
        activeCar_ = static_cast<int>(lrand48() % kCarCount);
        tripState_ = DrivingIn;
        stop_ = static_cast<int>(lrand48() % kStopCount);
        // car was read before the draw and is still the last trip's car or null, so it is read
        // again for the bounce below.
        car = cars_[activeCar_];
        // Silent when the page isn't the current one; OnMainLayerPageChanged then starts the loop
        // if the player gets here during the trip.
        PlayCarEngineSound();
      }
      break;
    case DrivingIn:
      if (!car) break;
      SetCarPosition(activeCar_, car->getPositionX() + v * dt);
      // The car stays where the frame took it, past the stop by less than one step: at 60 frames a
      // second a step is about 13 units.
      if (car->getPositionX() >= GetStopX(stop_)) {
        tripState_ = Stopped;
        tripTimer_ = kStopTime;
      }
      break;
    case Stopped:
      tripTimer_ -= dt;
      if (tripTimer_ <= 0) tripState_ = DrivingOut;
      break;
    case DrivingOut:
      if (!car) break;
      SetCarPosition(activeCar_, car->getPositionX() + v * dt);
      if (car->getPositionX() - GetSpriteHalfWidth(car) > winW) {
        tripTimer_ = kParkTime;
        tripState_ = Parked;
        ParkOffLeft(activeCar_);
        StopCarEngineSound();
      }
      break;
  }
  if (tripState_ != Parked && car && frontWheels_[activeCar_]) {
    car->setPositionY(BounceBody(car->getPositionY(), frontWheels_[activeCar_]->getPositionY(),
                                 dt * kBounceSpeed * u, kBounceHeight * u, bounceDirection_));
  }
  const double now = WallClockNow();
  if (IsDue(now, lastHornTime_, kHornInterval) && IsPageCurrent()) {
    // Stamped before the look at the trip, so a due time that finds no car on the road uses up the
    // interval too.
    lastHornTime_ = now;
    if (State == Working && tripState_ != Parked) PlayPageSound("car_horn");
  }
}
