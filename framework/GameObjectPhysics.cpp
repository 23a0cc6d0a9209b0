// The game object's physics sprite: a sprite bound to a Box2D body of the game manager's world,
// built from a shape of the shape cache, with exact point and overlap tests on the body's fixtures.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/B2ShapeCache.h"
#include "framework/GameManagerBase.h"
#include "framework/GameObject.h"
#include "framework/PhysicsSprite.h"

namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Box2D's narrow phase for the pairs it has a test for; other pairs never touch.
bool FixturesTouch(const b2Fixture* a, const b2Transform& xa, const b2Fixture* b, const b2Transform& xb) {
  b2Manifold manifold;
  // Box2D leaves a new manifold's count unset, and for a pair without a branch below nothing else
  // would write it before it is read.
  manifold.pointCount = 0;
  const b2Shape* sa = a->GetShape();
  const b2Shape* sb = b->GetShape();
  b2Shape::Type ta = sa->GetType(), tb = sb->GetType();
  if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
    b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(sa), xa,
                     static_cast<const b2CircleShape*>(sb), xb);
  else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(sa), xa,
                              static_cast<const b2CircleShape*>(sb), xb);
  else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon)
    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(sb), xb,
                              static_cast<const b2CircleShape*>(sa), xa);
  else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
    b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(sa), xa,
                      static_cast<const b2PolygonShape*>(sb), xb);
  // Only the geometry is asked, so the fixtures' collision filters and sensor flags play no part.
  return manifold.pointCount > 0;
}

}  // namespace

b2Body* GameObject::GetB2Body() const { return physicsSprite_ ? physicsSprite_->getB2Body() : nullptr; }

// The returned sprite can still be without a body, when there is no world or no usable shape;
// check getB2Body before relying on one. A null name passes through as a null sprite, which
// SetupPhysicsSprite ignores.
PhysicsSprite* GameObject::CreatePhysicsSpriteWithFileName(const char* file) {
  PhysicsSprite* sprite = file ? PhysicsSprite::create(file) : nullptr;
  SetupPhysicsSprite(sprite, file);
  return sprite;
}

PhysicsSprite* GameObject::CreatePhysicsSpriteWithFrameName(const char* frameName) {
  PhysicsSprite* sprite = frameName ? PhysicsSprite::createWithSpriteFrameName(frameName) : nullptr;
  SetupPhysicsSprite(sprite, frameName);
  return sprite;
}

// Must not run while the world is stepping, for example from a contact callback, because Box2D
// creates no bodies while it is locked.
void GameObject::SetupPhysicsSprite(PhysicsSprite* sprite, const char* name) {
  if (!sprite || !name) return;
  std::string shapeName(name);
  // "hero.run.png" becomes "hero". Without a dot, find returns npos and substr keeps the whole
  // name.
  shapeName = shapeName.substr(0, shapeName.find('.'));
  b2World* world = GameManagerBase::HasInstance() ? sharedGameManager()->GetBox2DWorld() : nullptr;
  if (!world) {
    std::fprintf(stderr, "GameObject: no physics world; %s stays without a body\n", name);
    return;
  }
  B2ShapeCache* cache = B2ShapeCache::Instance();
  // A body without fixtures would fall through everything and never be hit: none at all is clearer.
  ShapeObject* shape = cache->GetShape(shapeName);
  // Checked before the body is created, so giving up leaves no stray body in the world.
  if (!shape || shape->fixtures.IsEmpty()) {
    std::fprintf(stderr, "GameObject: no loaded shape %s with fixtures; %s stays without a body\n",
                 shapeName.c_str(), name);
    return;
  }
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(0, 0);
  def.angle = 0;
  def.allowSleep = true;
  def.awake = true;
  def.enabled = true;
  def.fixedRotation = false;
  def.bullet = false;
  def.gravityScale = 1;
  // A raw pointer back to this object, which lets code holding the body find its owner. It does
  // not keep the object alive.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2Body* body = world->CreateBody(&def);
  cache->AddFixturesToBody(body, shapeName.c_str());
  // Points per metre. IsPointInPhysicsSprite computes the same product, and the two must stay
  // equal or the point test would miss the drawn sprite.
  sprite->setPTMRatio(cache->GetRatio() * cache->GetScale());
  sprite->setB2Body(body);
  // The sprite's anchor moves to the one stored with the shape, which also shifts what
  // GetSpriteCenteredPosition and GetFootPositionY return once this is the base sprite.
  sprite->setAnchorPoint(cache->AnchorPointForShape(shapeName.c_str()));
}

bool GameObject::IsPointInPhysicsSprite(engine::Vec2 point) {
  b2Body* body = GetB2Body();
  if (!body) return false;
  float deltaX =
      GameManagerBase::HasInstance() ? sharedGameManager()->GetDesktopPortraitScreenDeltaPosition() : 0;
  engine::Vec2 p(point.x - deltaX, point.y);
  // A cheap test first: for a 30 by 40 sprite the outer radius is 25, so a point 26 away never
  // reaches the fixtures.
  if (Distance(GetPosition(), p) > GetOuterRadius()) return false;
  B2ShapeCache* cache = B2ShapeCache::Instance();
  float ratio = cache->GetRatio() * cache->GetScale();
  // Box2D works in metres: with ratio 32 and scale 2, a point at x 128 lies at 2 metres. TestPoint
  // then applies the body's own position and angle.
  b2Vec2 metres(p.x / ratio, p.y / ratio);
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (f->TestPoint(metres)) return true;
  return false;
}

bool GameObject::IsPhysicsSpriteOverlap(GameObject* other) {
  if (!other || !physicsSprite_ || !other->physicsSprite_) return false;
  return IsPhysicsSpriteOverlap(physicsSprite_, other->physicsSprite_);
}

bool GameObject::IsPhysicsSpriteOverlap(PhysicsSprite* a, PhysicsSprite* b) {
  if (!a || !b || !a->getB2Body() || !b->getB2Body()) return false;
  // Bodies further apart than the two outer radii together are rejected before the loops, which
  // may try every fixture of one against every fixture of the other.
  if (Distance(a->getBodyPosition(), b->getBodyPosition()) >
      GetSpriteOuterRadius(a) + GetSpriteOuterRadius(b))
    return false;
  // The current transforms are used directly, so the answer does not wait for the next world step
  // or depend on its contact list.
  const b2Body* ba = a->getB2Body();
  const b2Body* bb = b->getB2Body();
  for (const b2Fixture* fa = ba->GetFixtureList(); fa; fa = fa->GetNext())
    for (const b2Fixture* fb = bb->GetFixtureList(); fb; fb = fb->GetNext())
      if (FixturesTouch(fa, ba->GetTransform(), fb, bb->GetTransform())) return true;
  return false;
}
