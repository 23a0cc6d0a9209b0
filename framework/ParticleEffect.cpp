/*
 * Runs a group of particle emitters as one game object that can follow a target. Systems are added
 * once and kept in a list; Setup places them and attaches them to a parent, Tick follows the
 * target and reports whether anything is still alive, and Cleanup detaches them while the effect
 * keeps them for another Setup. Destroy finally lets them go. Position and rotation changes are
 * passed on to the systems, and the target setters recompute the position at once.
 */
#include "framework/ParticleEffect.h"

#include <cmath>

ParticleSystemQuadWrapper* ParticleSystemQuadWrapper::create(const std::string& file) {
  return engine::makeNode<ParticleSystemQuadWrapper>(file);
}

ParticleEffect::~ParticleEffect() { Destroy(); }

bool ParticleEffect::init() {
  if (!GameObject::init()) return false;
  className_ = "ParticleEffect";
  startedBefore_ = false;
  return true;
}

void ParticleEffect::Destroy() {
  GameObject::Destroy();
  // Empties the list, so when the destructor calls Destroy again this loop has nothing to do. The
  // release comes last because it may free the system.
  while (systems_.tail) {
    ParticleSystemQuadWrapper* system = systems_.Remove(systems_.tail);
    system->removeFromParent(true);
    system->release();
  }
}

void ParticleEffect::AddParticleSystem(const char* plistFile, bool grouped, engine::Vec2 offset) {
  if (!plistFile) return;
  ParticleSystemQuadWrapper* system = ParticleSystemQuadWrapper::create(plistFile);
  if (!system) return;
  system->setPositionType(grouped ? engine::ParticleEmitter::PositionType::Grouped
                                  : engine::ParticleEmitter::PositionType::Relative);
  system->offset = offset;
  // The effect's own reference keeps the system alive between Cleanup and the next Setup, when it
  // has no parent. Destroy gives it back.
  system->retain();
  // Appending keeps the list in the order of adding, which Setup turns into the drawing order.
  systems_.AddAfter(systems_.tail, system);
}

void ParticleEffect::Setup(engine::Node* parent, int kind, const char* plistFile, bool grouped,
                           GameObject* target, engine::Vec2 offset, int updatePriority, int zOrder) {
  kind_ = kind;
  SetTrashWhenLeftOfScreen(false);
  // Each call with a file adds one more system, so an effect being reused should go through the
  // other Setup. The offset parameter belongs to the target; the new system's own offset is zero.
  if (plistFile) AddParticleSystem(plistFile, grouped, {0, 0});
  Setup(parent, target, offset, updatePriority, zOrder);
  // Set only after the inner Setup, so fresh systems are not reset on their first run.
  startedBefore_ = true;
}

void ParticleEffect::Setup(engine::Node* parent, GameObject* target, engine::Vec2 offset, int updatePriority,
                           int zOrder) {
  GameObject::Setup(parent, updatePriority);
  target_ = target;
  targetOffset_ = offset;
  // Reuse clears the rotation options, so callers must switch them on after Setup, not before.
  rotatePositionWithTarget_ = inheritTargetRotation_ = invertTargetRotation_ = false;
  // Cleanup stopped the systems, so a reused effect has to restart them and schedule their updates
  // again.
  if (startedBefore_)
    for (auto n = systems_.head; n; n = n->next) {
      n->value->resetSystem();
      n->value->scheduleUpdateWithPriority(engine::ParticleEmitter::kUpdatePriority);
    }
  if (target_)
    UpdatePositionFromTarget();
  else
    SetPosition(offset, true);
  SetRotation(0);
  int z = zOrder;
  for (auto n = systems_.head; n; n = n->next) {
    n->value->setScale(1);
    // Systems get consecutive z orders: three of them with zOrder 5 are placed at 5, 6 and 7.
    // Without a parent they stay unattached.
    if (parent) parent->addChild(n->value, z++);
  }
}

void ParticleEffect::Cleanup() {
  for (auto n = systems_.head; n; n = n->next) {
    if (n->value->isActive()) n->value->stopSystem();
    if (n->value->getParent()) n->value->removeFromParent(true);
  }
  GameObject::Cleanup();
}

void ParticleEffect::OnGamePaused(bool paused) {
  GameObject::OnGamePaused(paused);
  for (auto n = systems_.head; n; n = n->next) {
    // Taking the systems off the update schedule freezes their particles in place; resuming puts
    // them back at the same priority.
    if (paused)
      n->value->unscheduleUpdate();
    else
      n->value->scheduleUpdateWithPriority(engine::ParticleEmitter::kUpdatePriority);
  }
}

// Stays true after Stop until the last particle is gone, so a stopped effect can fade out. With no
// systems it returns false at once.
bool ParticleEffect::Tick(float /*dt*/) {
  UpdatePositionFromTarget();
  for (auto n = systems_.head; n; n = n->next)
    if (n->value->isActive() || n->value->getParticleCount() > 0) return true;
  return false;
}

void ParticleEffect::OnPositionUpdated() {
  GameObject::OnPositionUpdated();
  // Each system's own offset is added as it stands and is not turned with the target.
  for (auto n = systems_.head; n; n = n->next) n->value->setPosition(GetPosition() + n->value->offset);
}

void ParticleEffect::OnRotationUpdated() {
  GameObject::OnRotationUpdated();
  for (auto n = systems_.head; n; n = n->next) n->value->setRotation(GetRotation());
}

// Live particles run on after this. Forgetting the target leaves the effect at its last position,
// since UpdatePositionFromTarget then does nothing.
void ParticleEffect::Stop(bool forgetTarget) {
  if (forgetTarget) target_ = nullptr;
  for (auto n = systems_.head; n; n = n->next) n->value->stopSystem();
}

void ParticleEffect::Reset() {
  for (auto n = systems_.head; n; n = n->next) n->value->resetSystem();
}

// Scale goes to the systems alone, and Setup puts it back to 1.
void ParticleEffect::SetScale(float scale) {
  for (auto n = systems_.head; n; n = n->next) n->value->setScale(scale);
}
void ParticleEffect::SetScaleX(float scale) {
  for (auto n = systems_.head; n; n = n->next) n->value->setScaleX(scale);
}
void ParticleEffect::SetScaleY(float scale) {
  for (auto n = systems_.head; n; n = n->next) n->value->setScaleY(scale);
}

void ParticleEffect::SetTarget(GameObject* target) {
  target_ = target;
  UpdatePositionFromTarget();
}
void ParticleEffect::SetTargetDeltaDist(engine::Vec2 offset) {
  targetOffset_ = offset;
  UpdatePositionFromTarget();
}
// Switching this off stops further copying but keeps the rotation last taken from the target.
void ParticleEffect::SetInheritTargetRotation(bool on) {
  inheritTargetRotation_ = on;
  UpdatePositionFromTarget();
}
void ParticleEffect::SetInvertTargetRotation(bool on) {
  invertTargetRotation_ = on;
  UpdatePositionFromTarget();
}
void ParticleEffect::SetRotatePositionWithTargetRotation(bool on) {
  rotatePositionWithTarget_ = on;
  UpdatePositionFromTarget();
}

void ParticleEffect::UpdatePositionFromTarget() {
  if (!target_) return;
  engine::Vec2 d = targetOffset_;
  if (rotatePositionWithTarget_) {
    constexpr float kDegToRad = 3.14159265358979f / 180;
    // The target's rotation is in degrees and its sign is reversed unless inverted. At 90 degrees
    // an offset of (10, 0) becomes (0, -10), or (0, 10) when inverted.
    float a = target_->GetRotation() * (invertTargetRotation_ ? kDegToRad : -kDegToRad);
    d = {std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y};
  }
  SetPosition(target_->GetPosition() + d, true);
  // The rotation is copied as it is; the invert option acts only on the offset above.
  if (inheritTargetRotation_) SetRotation(target_->GetRotation());
}
