// The game object's collision shapes: up to three circles or rectangles about the sprite's centre,
// tested against another object's shapes or a rectangle, and whether they lie in the window.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "framework/GameObject.h"

namespace {

// Edges count: rectangles that share only an edge intersect.
bool Intersects(const engine::Rect& a, const engine::Rect& b) {
  return !(a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY());
}

// The point of the rectangle nearest to the centre lies strictly closer than the radius. A
// rectangle of negative size is the same rectangle with its edges in order.
bool CircleTouchesRect(engine::Vec2 center, float radius, const engine::Rect& rect) {
  // std::clamp needs its lower bound not above its upper one, hence the min and max around the
  // edges.
  float nx = std::clamp(center.x, std::min(rect.minX(), rect.maxX()), std::max(rect.minX(), rect.maxX()));
  float ny = std::clamp(center.y, std::min(rect.minY(), rect.maxY()), std::max(rect.minY(), rect.maxY()));
  float dx = center.x - nx, dy = center.y - ny;
  // Comparing squares avoids a root. With the centre at (0, 0), radius 5 and nearest corner (3,
  // 4), 25 < 25 is false, so a bare touch is no hit. A centre inside the rectangle has distance 0
  // and hits with any radius other than 0.
  return dx * dx + dy * dy < radius * radius;
}

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

const GameObject::CollisionShape& GameObject::Shape(int i) const {
  // One shared empty shape of type none with zero sizes lets the getters read any index without a
  // check of their own; being static, it outlives the returned reference.
  static const CollisionShape kNoShape;
  return i >= 0 && i < kMaxCollisionShapes ? shapes_[i] : kNoShape;
}

GameObject::CollisionShape* GameObject::ShapeToChange(int i) {
  if (i >= 0 && i < kMaxCollisionShapes) return &shapes_[i];
  std::fprintf(stderr, "GameObject: collision shape %d is not one of 0 to %d; nothing set\n", i,
               kMaxCollisionShapes - 1);
  return nullptr;
}

void GameObject::MarkPolygonsDirty() {
  // Only marks the caches. GetCollisionPolygon rebuilds one when it is asked for, so several moves
  // between two reads cost a single rebuild.
  for (CollisionShape& shape : shapes_) shape.polygonDirty = true;
}

void GameObject::SetupCollisionShapeCircle(float radius, int i) {
  if (CollisionShape* shape = ShapeToChange(i)) {
    // The type decides which sizes the getters read, so a width and height left from an earlier
    // rectangle do no harm.
    shape->type = kShapeCircle;
    shape->radius = radius;
  }
}

void GameObject::SetupCollisionShapeRect(float width, float height, int i) {
  if (CollisionShape* shape = ShapeToChange(i)) {
    shape->type = kShapeRect;
    shape->width = width;
    shape->height = height;
  }
}

void GameObject::SetCollisionShapeCenterDelta(float dx, float dy, int i) {
  if (CollisionShape* shape = ShapeToChange(i)) {
    shape->centerDelta = {dx, dy};
    // Circle and rectangle centres are computed on each call; only the polygon's points are cached
    // and need the mark.
    shape->polygonDirty = true;
  }
}

// Counting stops at the first empty slot: with shapes 0 and 2 set and 1 empty the result is 1, and
// shape 2 takes no part in any test. Fill the slots from 0 upwards.
int GameObject::GetCollisionShapesCount() const {
  int n = 0;
  while (n < kMaxCollisionShapes && shapes_[n].type != kShapeNone) ++n;
  return n;
}

engine::Vec2 GameObject::GetCollisionCenter(int i) const {
  // The delta is added as it stands and is not turned with the object's rotation.
  return GetSpriteCenteredPosition() + Shape(i).centerDelta;
}

engine::Rect GameObject::GetCollisionRect(int i) const {
  const CollisionShape& shape = Shape(i);
  engine::Vec2 c = GetCollisionCenter(i);
  // A circle of radius 5 centred at (50, 50) gives the box from (45, 45) with sides of 10.
  if (shape.type == kShapeCircle)
    return {c.x - shape.radius, c.y - shape.radius, 2 * shape.radius, 2 * shape.radius};
  return {c.x - shape.width / 2, c.y - shape.height / 2, shape.width, shape.height};
}

// The reference points into the shape's cache: a later rebuild or Cleanup changes what it shows,
// so copy the points to keep them.
const std::vector<engine::Vec2>& GameObject::GetCollisionPolygon(int i) {
  static const std::vector<engine::Vec2> kNoPolygon;
  if (i < 0 || i >= kMaxCollisionShapes) return kNoPolygon;
  CollisionShape& shape = shapes_[i];
  if (shape.polygonDirty) {
    shape.polygonDirty = false;
    engine::Vec2 origin = GetPolygonSpriteCenteredPosition() + GetPolygonCollisionCenterDelta(i);
    shape.cachedVertices.resize(shape.vertices.size());
    for (size_t v = 0; v < shape.vertices.size(); ++v) shape.cachedVertices[v] = origin + shape.vertices[v];
  }
  return shape.cachedVertices;
}

float GameObject::GetCollisionRadius(int i) const {
  const CollisionShape& shape = Shape(i);
  return shape.type == kShapeCircle ? shape.radius : (shape.width + shape.height) / 2;
}

float GameObject::GetCollisionWidth(int i) const {
  const CollisionShape& shape = Shape(i);
  return shape.type == kShapeCircle ? 2 * shape.radius : shape.width;
}

float GameObject::GetCollisionHeight(int i) const {
  const CollisionShape& shape = Shape(i);
  return shape.type == kShapeCircle ? 2 * shape.radius : shape.height;
}

bool GameObject::IsCollidingWith(GameObject* other) {
  if (!other) return false;
  int mine = GetCollisionShapesCount();
  int theirs = other->GetCollisionShapesCount();
  // IgnoreCollision reads the flag of the object passed to it, so asking both ways lets a flag on
  // either object stop the test.
  if (mine == 0 || theirs == 0 || IgnoreCollision(other) || other->IgnoreCollision(this)) return false;
  // Tries each pair of shapes, at most 3 by 3, and stops at the first hit. Everything is read
  // through virtual getters, so a subclass that overrides a centre or size changes the result.
  for (int a = 0; a < mine; ++a) {
    int ta = GetCollisionShapeType(a);
    for (int b = 0; b < theirs; ++b) {
      int tb = other->GetCollisionShapeType(b);
      // Nothing fills a polygon, so a pair with one has no test.
      if (ta == kShapeCircle && tb == kShapeCircle) {
        // Circles that just touch count as a hit: radii 5 and 10 collide at distance 15. The
        // circle against rectangle test is strict instead.
        if (Distance(GetCollisionCenter(a), other->GetCollisionCenter(b)) <=
            GetCollisionRadius(a) + other->GetCollisionRadius(b))
          return true;
      } else if (ta == kShapeRect && tb == kShapeRect) {
        if (Intersects(GetCollisionRect(a), other->GetCollisionRect(b))) return true;
      } else if (ta == kShapeCircle && tb == kShapeRect) {
        if (CircleTouchesRect(GetCollisionCenter(a), GetCollisionRadius(a), other->GetCollisionRect(b)))
          return true;
      } else if (ta == kShapeRect && tb == kShapeCircle) {
        // The same test with the roles swapped, because the circle has to be the first argument.
        if (CircleTouchesRect(other->GetCollisionCenter(b), other->GetCollisionRadius(b),
                              GetCollisionRect(a)))
          return true;
      }
    }
  }
  return false;
}

// The ignore flag is not consulted here: an object that ignores collisions with other objects is
// still tested against a plain rectangle.
bool GameObject::IsCollidingWith(const engine::Rect& rect) {
  int n = GetCollisionShapesCount();
  for (int i = 0; i < n; ++i) {
    int type = GetCollisionShapeType(i);
    if (type == kShapeCircle && CircleTouchesRect(GetCollisionCenter(i), GetCollisionRadius(i), rect))
      return true;
    if (type == kShapeRect && Intersects(GetCollisionRect(i), rect)) return true;
  }
  return false;
}

bool GameObject::IsCollisionAreaInScreen(bool entirely) {
  engine::Size win = engine::Director::shared().getWinSize();
  auto inX = [&](float x) { return x >= 0 && x <= win.width; };
  auto inY = [&](float y) { return y >= 0 && y <= win.height; };
  int n = GetCollisionShapesCount();
  for (int i = 0; i < n; ++i) {
    int type = GetCollisionShapeType(i);
    // The count already ends at an empty slot, so this passes over polygons, whose box is not
    // worked out from their vertices.
    if (type != kShapeCircle && type != kShapeRect) continue;
    engine::Rect box = GetCollisionRect(i);
    if (entirely) {
      if (box.minX() < 0 || box.maxX() > win.width || box.minY() < 0 || box.maxY() > win.height) return false;
    } else if (inX(box.minX()) || inX(box.maxX()) || inY(box.minY()) || inY(box.maxY())) {
      return true;
    }
  }
  // Reaching the end means no shape broke the rule when all must be inside, and no shape met it
  // when one is enough, so the mode itself is the answer.
  return entirely;
}
