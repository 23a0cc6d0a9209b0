/*
 * Passes Box2D's contact callbacks to the game manager's hooks, and drops them while no manager
 * exists. The manager creates the world with this listener attached, then steps it; the callbacks
 * arrive from inside Step(), while the world is locked, so a hook must not create or destroy
 * bodies there.
 */
#include "framework/B2ContactListener.h"

#include "framework/GameManagerBase.h"

namespace {
GameManagerBase* manager() { return GameManagerBase::HasInstance() ? GameManagerBase::Instance() : nullptr; }
}  // namespace

void B2ContactListener::BeginContact(b2Contact* contact) {
  if (GameManagerBase* m = manager()) m->OnBox2DBeginContact(contact);
}

void B2ContactListener::EndContact(b2Contact* contact) {
  if (GameManagerBase* m = manager()) m->OnBox2DEndContact(contact);
}

void B2ContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
  if (GameManagerBase* m = manager()) m->OnBox2DPreSolve(contact, oldManifold);
}

void B2ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  if (GameManagerBase* m = manager()) m->OnBox2DPostSolve(contact, impulse);
}

// --- the manager's world ---

void GameManagerBase::CreateBox2DWorld(const b2Vec2& gravity) {
  // A second call keeps the existing world, and its gravity argument is ignored.
  if (box2dWorld_) return;
  contactListener_ = std::make_unique<B2ContactListener>();
  box2dWorld_ = std::make_unique<b2World>(gravity);
  // The world stores only the raw pointer.
  box2dWorld_->SetContactListener(contactListener_.get());
}

void GameManagerBase::UpdateBox2DWorld(float dt, int velocityIterations, int positionIterations) {
  if (box2dWorld_) box2dWorld_->Step(dt, velocityIterations, positionIterations);
}
