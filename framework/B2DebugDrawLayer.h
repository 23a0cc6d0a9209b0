#pragma once
// Draws a physics world's shapes, joints, bounding boxes, pairs and centres of mass over the game,
// scaled from metres to points by the ratio, through a custom draw command of the GL renderer (a
// renderer without GL draws nothing of it). The world is not owned and must outlive the layer.
#include <box2d/box2d.h>

#include <memory>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "framework/FlatColourProgram.h"

// Box2D's debug-draw callbacks as GL lines and translucent fills in one colour each.
class GLESDebugDraw : public b2Draw {
 public:
  explicit GLESDebugDraw(float ratio) : ratio_(ratio) {}
  // The matrix from the layer's space to clip space, for the draws that follow.
  void Begin(const float modelViewProjection[16]);
  int DrawCalls() const { return drawCalls_; }

  void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
  void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
  void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
  void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
  void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
  void DrawTransform(const b2Transform& xf) override;
  void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

 private:
  void draw(GLenum mode, const b2Vec2* vertices, int count, const b2Color& color, float alpha);
  static int circle(const b2Vec2& center, float radius, b2Vec2* out);

  float ratio_;
  FlatColourProgram program_{"GLESDebugDraw"};
  int drawCalls_ = 0;
};

class B2DebugDrawLayer : public engine::Node {
 public:
  static constexpr uint32 kFlags = 31;  // shapes, joints, bounding boxes, pairs, centres of mass

  static B2DebugDrawLayer* create(b2World* world, float ratio) {
    return engine::makeNode<B2DebugDrawLayer>(world, ratio);
  }
  using engine::Node::init;
  bool init(b2World* world, float ratio);
  ~B2DebugDrawLayer() override;

  void draw(engine::Renderer& r, const engine::Affine& toWorld) override;
  const char* typeName() const override { return "B2DebugDrawLayer"; }
  GLESDebugDraw* GetDebugDraw() const { return debugDraw_.get(); }

 private:
  b2World* world_ = nullptr;  // not owned
  std::unique_ptr<GLESDebugDraw> debugDraw_;
  float ratio_ = 1;
};
