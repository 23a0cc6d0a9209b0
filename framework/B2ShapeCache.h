#pragma once
// Rigid-body shapes from shape files (property lists of a physics shape editor: bodies with an anchor
// point and fixtures of convex polygons or circles, in points), added to Box2D bodies by name.
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/List.h"

// One body's fixture definitions (each owning its shape) and the anchor of the sprite that shows it.
class ShapeObject : public engine::Ref {
 public:
  static ShapeObject* create() { return engine::makeNode<ShapeObject>(); }
  bool init() { return true; }
  ~ShapeObject() override;

  List<b2FixtureDef*> fixtures;
  engine::Vec2 anchorPoint;
};

class B2ShapeCache {
 public:
  static constexpr int kMaxPolygonVertices = b2_maxPolygonVertices;

  // Made on first use; after DestroyInstance the next use makes a new one.
  static B2ShapeCache* Instance();
  static void DestroyInstance();

  // Every body of the file becomes a shape under its name (replacing one of that name); the ratio
  // becomes the file's. A file without "metadata" loads nothing. Polygons above 8 or below 3
  // vertices are refused with a message.
  void AddShapesWithFile(const char* file);
  // Fixtures from each of the shape's definitions, in order; nothing for an unknown name.
  void AddFixturesToBody(b2Body* body, const char* shapeName);
  // The shape's anchor; (0.5, 0.5) for an unknown name.
  engine::Vec2 AnchorPointForShape(const char* shapeName);

  ShapeObject* GetShape(const std::string& name) const;
  size_t GetShapeCount() const { return shapes_.size(); }
  float GetRatio() const { return ratio_; }
  float GetScale() const { return scale_; }

 private:
  std::map<std::string, engine::RefPtr<ShapeObject>> shapes_;
  float ratio_ = 1;
  float scale_ = 1;
};
