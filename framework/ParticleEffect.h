#pragma once
// A pooled effect made of one or more particle systems read from property lists. It stands at its
// own position or follows a target game object at an offset (optionally turning with it), and its
// use ends once every system has stopped and its last particle has died.
#include "engine/ParticleEmitter.h"
#include "framework/GameObject.h"
#include "framework/List.h"

// The engine's particle system with its place relative to the effect.
class ParticleSystemQuadWrapper : public engine::ParticleEmitter {
 public:
  // Null when the file cannot be read as a particle system.
  static ParticleSystemQuadWrapper* create(const std::string& file);
  using engine::ParticleEmitter::init;
  const char* typeName() const override { return "ParticleSystemQuadWrapper"; }
  engine::Vec2 offset;
};

class ParticleEffect : public GameObject {
 public:
  static ParticleEffect* create() { return engine::makeNode<ParticleEffect>(); }
  ~ParticleEffect() override;
  bool init() override;
  const char* typeName() const override { return "ParticleEffect"; }

  void Destroy() override;
  void Cleanup() override;
  void OnGamePaused(bool paused) override;
  bool Tick(float dt) override;
  void OnPositionUpdated() override;
  void OnRotationUpdated() override;

  using GameObject::Setup;
  // The first use of a pooled effect: its kind, an optional file to load, then the shorter Setup.
  void Setup(engine::Node* parent, int kind, const char* plistFile, bool grouped, GameObject* target,
             engine::Vec2 offset, int updatePriority, int zOrder);
  // Every later use: the systems restart where the effect now stands.
  void Setup(engine::Node* parent, GameObject* target, engine::Vec2 offset, int updatePriority, int zOrder);

  // A file that cannot be read adds nothing.
  void AddParticleSystem(const char* plistFile, bool grouped, engine::Vec2 offset);
  bool IsPrecached() const { return systems_.head != nullptr; }
  // No new particles; the living ones go on. With forgetTarget the effect stops following.
  void Stop(bool forgetTarget);
  void Reset();
  void SetScale(float scale);
  void SetScaleX(float scale);
  void SetScaleY(float scale);
  void SetTarget(GameObject* target);
  void SetTargetDeltaDist(engine::Vec2 offset);
  void SetInheritTargetRotation(bool on);
  void SetInvertTargetRotation(bool on);
  void SetRotatePositionWithTargetRotation(bool on);
  void UpdatePositionFromTarget();

  GameObject* GetTarget() const { return target_; }
  const List<ParticleSystemQuadWrapper*>& GetSystems() const { return systems_; }

 private:
  List<ParticleSystemQuadWrapper*> systems_;  // retained
  GameObject* target_ = nullptr;
  engine::Vec2 targetOffset_;
  bool rotatePositionWithTarget_ = false;
  bool inheritTargetRotation_ = false;
  bool invertTargetRotation_ = false;
  bool startedBefore_ = false;
};
