/*
 * Loads collision shapes from property lists and attaches them to physics bodies by name. Loading
 * converts coordinates from the file's units to metres and stores ready fixture definitions per
 * body name; AddFixturesToBody() then replays them on a body as often as needed. A file must be
 * loaded before its names can be found, and a later file replaces shapes of the same name.
 */
#include "framework/B2ShapeCache.h"

#include <cstdio>
#include <vector>

#include "engine/Files.h"
#include "engine/Plist.h"
#include "engine/SpriteFrames.h"

namespace {

std::unique_ptr<B2ShapeCache>& instance() {
  static std::unique_ptr<B2ShapeCache> cache;
  return cache;
}

engine::Vec2 pointOf(const engine::PlistValue& v) {
  engine::Vec2 p;
  // A missing or malformed point becomes a default Vec2 instead of stopping the load.
  if (!engine::parsePlistPoint(v.asString(), p)) return {};
  return p;
}

}  // namespace

ShapeObject::~ShapeObject() {
  // A b2FixtureDef does not own its shape, so the shape is deleted first, while the definition
  // still leads to it.
  while (!fixtures.IsEmpty()) {
    b2FixtureDef* def = fixtures.Remove(fixtures.head);
    delete def->shape;
    delete def;
  }
}

B2ShapeCache* B2ShapeCache::Instance() {
  if (!instance()) instance() = std::make_unique<B2ShapeCache>();
  return instance().get();
}

void B2ShapeCache::DestroyInstance() { instance().reset(); }

void B2ShapeCache::AddShapesWithFile(const char* file) {
  if (!file) return;
  std::string path = engine::Files::shared().fullPathFor(file);
  engine::PlistValue root;
  if (path.empty() || !engine::loadPlistFile(path, root)) {
    std::fprintf(stderr, "B2ShapeCache: cannot read the shape file %s\n", file);
    return;
  }
  const engine::PlistValue* metadata = root.find("metadata");
  if (!metadata || !metadata->isDict()) {
    std::fprintf(stderr, "B2ShapeCache: %s has no metadata; nothing loaded\n", file);
    return;
  }
  float ratio = float((*metadata)["ptm_ratio"].asReal());
  // Written as a negation so that NaN is refused along with zero and negative values; the
  // coordinates below are divided by this ratio.
  if (!(ratio > 0)) {
    std::fprintf(stderr, "B2ShapeCache: %s has no usable ptm_ratio; nothing loaded\n", file);
    return;
  }
  // Holds the ratio of the latest file accepted; shapes loaded earlier keep the scale they were
  // converted with.
  ratio_ = ratio;
  const engine::PlistValue& bodies = root["bodies"];
  if (!bodies.isDict()) return;
  for (size_t b = 0; b < bodies.keys().size(); ++b) {
    const std::string& name = bodies.keys()[b];
    const engine::PlistValue& body = bodies.items()[b];
    engine::RefPtr<ShapeObject> shape(ShapeObject::create());
    shape->anchorPoint = pointOf(body["anchorpoint"]);
    for (const engine::PlistValue& fixture : body["fixtures"].items()) {
      b2FixtureDef common;
      // The casts keep the low 16 bits, so both 65535 and -1 in the file give a mask with every
      // bit set.
      common.filter.categoryBits = uint16_t(fixture["filter_categoryBits"].asInt());
      common.filter.maskBits = uint16_t(fixture["filter_maskBits"].asInt());
      common.filter.groupIndex = int16_t(fixture["filter_groupIndex"].asInt());
      common.friction = float(fixture["friction"].asReal());
      common.density = float(fixture["density"].asReal());
      common.restitution = float(fixture["restitution"].asReal());
      common.isSensor = fixture["isSensor"].asBool();
      std::string type = fixture["fixture_type"].asString();
      if (type == "POLYGON") {
        for (const engine::PlistValue& polygon : fixture["polygons"].items()) {
          int n = int(polygon.size());
          // Checked before the fixed-size array is filled; a refused polygon is skipped and the
          // rest of the body still loads.
          if (n > kMaxPolygonVertices || n < 3) {
            std::fprintf(stderr, "B2ShapeCache: %s: a polygon of %s with %d vertices is refused (3 to %d)\n",
                         file, name.c_str(), n, kMaxPolygonVertices);
            continue;
          }
          b2Vec2 vertices[kMaxPolygonVertices];
          for (int i = 0; i < n; ++i) {
            engine::Vec2 p = pointOf(polygon[size_t(i)]);
            // With a ratio of 32, the file's point (64, 16) becomes (2, 0.5) metres.
            vertices[i].Set(p.x / ratio, p.y / ratio);
          }
          auto* poly = new b2PolygonShape();
          poly->Set(vertices, n);
          // The collision skin around the polygon is already in metres, so it is not divided by
          // the ratio.
          poly->m_radius = 0.01f;
          // Each polygon needs its own definition, since one holds a single shape: an entry with
          // three polygons yields three fixtures sharing friction, density and filter.
          auto* def = new b2FixtureDef(common);
          def->shape = poly;
          shape->fixtures.AddAfter(shape->fixtures.tail, def);
        }
      } else if (type == "CIRCLE") {
        const engine::PlistValue& circle = fixture["circle"];
        auto* c = new b2CircleShape();
        c->m_radius = float(circle["radius"].asReal()) / ratio;
        engine::Vec2 p = pointOf(circle["position"]);
        c->m_p.Set(p.x / ratio, p.y / ratio);
        auto* def = new b2FixtureDef(common);
        def->shape = c;
        shape->fixtures.AddAfter(shape->fixtures.tail, def);
      }
    }
    // Replacing an entry drops the cache's reference to the old shape, so a pointer from
    // GetShape() should not be kept across a load.
    shapes_[name] = shape;
  }
}

ShapeObject* B2ShapeCache::GetShape(const std::string& name) const {
  auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : it->second.get();
}

void B2ShapeCache::AddFixturesToBody(b2Body* body, const char* shapeName) {
  ShapeObject* shape = shapeName ? GetShape(shapeName) : nullptr;
  if (!body || !shape) {
    if (shapeName) std::fprintf(stderr, "B2ShapeCache: no shape named %s\n", shapeName);
    return;
  }
  // CreateFixture() clones the shape and copies the settings, so the cached definitions stay ours
  // and serve many bodies. Box2D forbids this call while the world is stepping.
  for (auto* it = shape->fixtures.head; it; it = it->next) body->CreateFixture(it->value);
}

engine::Vec2 B2ShapeCache::AnchorPointForShape(const char* shapeName) {
  ShapeObject* shape = shapeName ? GetShape(shapeName) : nullptr;
  // An unknown or null name gets the centre, in fractions of the size; anchor points are never
  // divided by the ratio.
  return shape ? shape->anchorPoint : engine::Vec2(0.5f, 0.5f);
}
