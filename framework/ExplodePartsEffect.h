#pragma once
// A burst of sprite fragments thrown from one point: each flies with its own random speed,
// direction, spin and lifetime, falls, bounces on a ground level a few times, lies still and
// fades. The effect's use ends when the last fragment has faded.
#include "framework/GameObject.h"
#include "framework/List.h"

class ExplodePartsEffect;
class ParticleEffect;

class ExplodePart : public GameObject {
 public:
  static ExplodePart* create() { return engine::makeNode<ExplodePart>(); }
  bool init() override;
  const char* typeName() const override { return "ExplodePart"; }
  void Cleanup() override;
  bool Tick(float dt) override;

  using GameObject::Setup;
  void Setup(engine::Node* parent, int updatePriority, int zOrder);
  void SetBaseSpriteWithFileName(const char* file);
  void SetBaseSpriteWithSpriteFrameName(const char* frame);
  void SetCustomSpriteWithFileName(const char* file);
  void SetCustomSpriteWithSpriteFrameName(const char* frame);
  void AttachParticleEffect(ParticleEffect* effect);

  bool IsFinished() const { return finished_; }
  bool IsMoving() const { return moving_; }
  int GetBouncesDone() const { return bouncesDone_; }
  engine::Vec2 GetVelocity() const { return velocity_; }
  float GetLaunchSpeed() const { return launchSpeed_; }

 private:
  friend class ExplodePartsEffect;
  engine::Vec2 offset_;
  engine::Vec2 velocity_;
  float launchSpeed_ = 0;
  float launchAngle_ = 0;
  int bouncesLeft_ = 0;
  int bouncesDone_ = 0;
  float timeToLive_ = 0;
  bool moving_ = false;
  bool finished_ = false;
  ExplodePartsEffect* owner_ = nullptr;
  ParticleEffect* particleEffect_ = nullptr;
};

class ExplodePartsEffect : public GameObject {
 public:
  static ExplodePartsEffect* create() { return engine::makeNode<ExplodePartsEffect>(); }
  ~ExplodePartsEffect() override;
  bool init() override;
  const char* typeName() const override { return "ExplodePartsEffect"; }
  void Destroy() override;
  void Cleanup() override;
  bool Tick(float dt) override;

  using GameObject::Setup;
  void Setup(engine::Node* parent, int updatePriority, int kind, int zOrder, engine::Vec2 position);

  // A max below its min is raised to the min.
  void SetSpeedRange(float min, float max);
  void SetBounceRange(int min, int max);
  void SetRotationSpeedRange(float min, float max);
  void SetTimeToLiveRange(float min, float max);
  // The spread is taken as its absolute value.
  void SetRotationRange(float centre, float spread);
  void SetAngleRange(float centre, float spread);

  ExplodePart* CreateExplodePart(engine::Vec2 offset);
  ExplodePart* CreateExplodePartWithFileName(const char* file, engine::Vec2 offset, bool customSprite);
  ExplodePart* CreateExplodePartWithSpriteFrameName(const char* frame, engine::Vec2 offset,
                                                    bool customSprite);
  const List<ExplodePart*>& GetParts() const { return parts_; }

  float scale = 1;
  float groundLevel = 0;
  engine::Vec2 gravity{0, -2000};
  engine::Vec2 baseVelocity;
  bool ageWhileMoving = false;
  bool noGround = false;
  float bounceLoss = 0.2f;
  float fadeRate = 0.75f;

 private:
  friend class ExplodePart;
  float speedMin_ = 0, speedMax_ = 0;
  int bouncesMin_ = 1, bouncesMax_ = 3;
  float rotationCentre_ = 0, rotationSpread_ = 0;
  float rotationSpeedMin_ = 50, rotationSpeedMax_ = 250;
  float angleCentre_ = 90, angleSpread_ = 45;
  float ttlMin_ = 1, ttlMax_ = 2;
  List<ExplodePart*> parts_;  // retained
};
