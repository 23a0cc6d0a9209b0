/*
 * Turns Box2D's debug-draw callbacks into GL draws over the scene. The layer registers its drawer
 * with the world at init, and on each draw hands the renderer a callback that first loads the
 * matrix and then lets the world call back into the drawer. Shapes stay in metres all the way to
 * GL; the matrix alone converts them to points.
 */
#include "framework/B2DebugDrawLayer.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/Renderer.h"
#include "engine/gl/GlRenderer.h"

namespace {
constexpr int kCircleSegments = 16;
}  // namespace

void GLESDebugDraw::Begin(const float modelViewProjection[16]) {
  // Box2D's metres to the layer's points.
  float scaled[16];
  for (int i = 0; i < 16; ++i) scaled[i] = modelViewProjection[i];
  // Scaling the first two columns multiplies x and y but leaves the translation as it is: with a
  // ratio of 32, a vertex at x = 2 lands 64 points from the layer's origin.
  for (int i = 0; i < 4; ++i) {
    scaled[i] *= ratio_;
    scaled[4 + i] *= ratio_;
  }
  program_.begin(scaled);
}

void GLESDebugDraw::draw(GLenum mode, const b2Vec2* vertices, int count, const b2Color& color, float alpha) {
  if (!program_.built() || count <= 0) return;
  glUniform4f(program_.colorLocation(), color.r, color.g, color.b, alpha);
  // GL reads the caller's array during glDrawArrays, so vertices built on the stack are enough.
  glVertexAttribPointer(engine::GlProgram::kPositionLocation, 2, GL_FLOAT, GL_FALSE, 0, vertices);
  glDrawArrays(mode, 0, count);
  ++drawCalls_;
  if (engine::GlRenderer* r = engine::GlRenderer::current()) r->countDraw(1, count);
}

int GLESDebugDraw::circle(const b2Vec2& center, float radius, b2Vec2* out) {
  for (int i = 0; i < kCircleSegments; ++i) {
    // Sixteen steps of 22.5 degrees; the last point is at 337.5, and the line loop or fan closes
    // the gap without repeating the first.
    float a = 2 * std::numbers::pi_v<float> * float(i) / kCircleSegments;
    out[i].Set(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
  }
  return kCircleSegments;
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
  draw(GL_LINE_LOOP, vertices, count, color, 1);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
  draw(GL_TRIANGLE_FAN, vertices, count, color, 0.5f);
  draw(GL_LINE_LOOP, vertices, count, color, 1);
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
  b2Vec2 points[kCircleSegments];
  // The array is filled while the arguments are evaluated, before draw() reads it.
  draw(GL_LINE_LOOP, points, circle(center, radius, points), color, 1);
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                    const b2Color& color) {
  b2Vec2 points[kCircleSegments];
  int n = circle(center, radius, points);
  draw(GL_TRIANGLE_FAN, points, n, color, 0.5f);
  draw(GL_LINE_LOOP, points, n, color, 1);
  // The axis is a unit vector, so this line runs from the centre to the rim and shows the body's
  // rotation.
  DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
  const b2Vec2 line[2] = {p1, p2};
  draw(GL_LINES, line, 2, color, 1);
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
  constexpr float kAxis = 0.4f;
  DrawSegment(xf.p, xf.p + kAxis * xf.q.GetXAxis(), b2Color(1, 0, 0));
  DrawSegment(xf.p, xf.p + kAxis * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
  // A small square: GL ES has no sized points without a shader of its own.
  float h = size / 2 / ratio_;
  // The size is in points, so h is in metres: size 8 at ratio 32 gives h = 0.125, and the matrix
  // brings the square back to 8 points wide.
  const b2Vec2 square[4] = {{p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x + h, p.y + h}, {p.x - h, p.y + h}};
  draw(GL_TRIANGLE_FAN, square, 4, color, 1);
}

bool B2DebugDrawLayer::init(b2World* world, float ratio) {
  if (!engine::Node::init() || !world) return false;
  world_ = world;
  ratio_ = ratio;
  debugDraw_ = std::make_unique<GLESDebugDraw>(ratio);
  world_->SetDebugDraw(debugDraw_.get());
  debugDraw_->SetFlags(kFlags);
  return true;
}

B2DebugDrawLayer::~B2DebugDrawLayer() {
  // The world holds a raw pointer to the drawer, which is about to be freed; after a failed init
  // world_ is null and nothing is touched.
  if (world_) world_->SetDebugDraw(nullptr);
}

void B2DebugDrawLayer::draw(engine::Renderer& r, const engine::Affine& toWorld) {
  if (!world_) return;
  // The callback captures this, so the layer must still exist when the renderer runs it.
  r.drawCustom(toWorld, [this](const engine::CustomDrawState& state) {
    debugDraw_->Begin(state.modelViewProjection);
    world_->DebugDraw();
  });
}
