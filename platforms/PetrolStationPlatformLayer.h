#pragma once
// The petrol station, the sixth page: the station with its three pumps, an attendant at the
// counter, a second worker walking about, and customers' cars. One of the two cars at a time drives
// in from the left, stands three seconds at one of the pumps and drives off to the right, bouncing
// on its wheels, with its engine and now and then its horn heard on the page.
#include "platforms/PlatformKindClass.h"
#include "platforms/VehicleTrip.h"

class Worker;

class PetrolStationPlatformLayer : public PlatformLayer {
 public:
  static constexpr int kCarCount = 2;
  static constexpr int kStopCount = 3;

  GAME_PLATFORM_KIND_PRODUCTION(PetrolStationPlatformLayer)

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void HidePlatformSpecificStuff(bool immediately) override;
  void OnMainLayerPageChanged() override;
  void SetCarPosition(int car, float x);
  void PlayCarEngineSound();
  void StopCarEngineSound();
  // The x the active car drives to, from the station's x.
  float GetStopX(int stop) const;

  engine::Sprite* GetStation() const { return station_; }
  engine::Sprite* GetCar(int car) const { return cars_[car]; }
  engine::Sprite* GetFrontWheel(int car) const { return frontWheels_[car]; }
  engine::Sprite* GetRearWheel(int car) const { return rearWheels_[car]; }
  int GetActiveCar() const { return activeCar_; }
  int GetTripState() const { return tripState_; }
  int GetStop() const { return stop_; }
  float GetTripTimer() const { return tripTimer_; }
  int GetAudioId() const { return audioId_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }

 private:
  // The car back off the left edge.
  void ParkOffLeft(int car);

  engine::Sprite* station_ = nullptr;
  engine::Sprite* cars_[kCarCount] = {};
  engine::Sprite* frontWheels_[kCarCount] = {};
  engine::Sprite* rearWheels_[kCarCount] = {};
  int activeCar_ = -1;
  int tripState_ = Parked;
  int stop_ = 0;
  float tripTimer_ = 0;
  float bounceDirection_ = 1;
  int audioId_ = -1;
  double lastHornTime_ = 0;
  Worker* workerA_ = nullptr;  // the attendant
  Worker* workerB_ = nullptr;
};
