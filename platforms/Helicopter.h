#pragma once
// The offshore rig's helicopter: it drops in from the top of the window, brakes onto the helipad,
// rests a few seconds, climbs out of sight, waits and comes back, its rotors turning all the way.
// Its engine is heard only while it is on screen and its platform's page is shown.
#include "engine/Node.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine
class PlatformLayer;

enum class HelicopterState {
  Hidden = 0,
  Away = 1,
  Landing = 2,
  TakingOff = 3,
  Landed = 4,
};

class Helicopter : public engine::Node {
 public:
  static Helicopter* create();
  ~Helicopter() override;
  bool init() override;
  const char* typeName() const override { return "Helicopter"; }

  void Setup(engine::Node* parent, int z, engine::Vec2 landingPosition, PlatformLayer* platform);
  void Spawn();
  void Hide();
  void OnMainLayerPageChanged();
  void PlaySound();
  void StopSound();
  void update(float dt) override;
  void Cleanup();

  HelicopterState GetState() const { return state_; }
  float GetSpeed() const { return speed_; }
  float GetWait() const { return wait_; }
  int GetAudioId() const { return audioId_; }
  engine::Sprite* GetMainRotor() const { return mainRotor_; }
  engine::Sprite* GetTailRotor() const { return tailRotor_; }

 private:
  bool IsOnShownWorkingPage() const;

  HelicopterState state_ = HelicopterState::Hidden;
  float timer_ = 0;
  float speed_ = 0;
  float wait_ = 0;
  int audioId_ = -1;
  engine::Sprite* body_ = nullptr;
  engine::Sprite* mainRotor_ = nullptr;
  engine::Sprite* tailRotor_ = nullptr;
  engine::Action* rotorAnimation_ = nullptr;  // retained
  engine::Action* tailRotation_ = nullptr;    // retained
  engine::Vec2 landingPosition_;
  PlatformLayer* platform_ = nullptr;
};
