/*
 * Draws the bound object's collision shapes as translucent triangle fans. The draw pass hands the
 * renderer a callback, which calls drawShapes with the combined matrix. The shapes are read from
 * the object on each pass, so nothing has to be updated when they change.
 */
#include "framework/CollisionBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/Renderer.h"
#include "engine/gl/GlRenderer.h"
#include "framework/GameObject.h"

bool CollisionBox::init() {
  if (!engine::Sprite::init()) return false;
  object_ = nullptr;
  return true;
}

void CollisionBox::draw(engine::Renderer& r, const engine::Affine& toWorld) {
  if (!object_) return;
  bool drawn = r.drawCustom(
      toWorld, [this](const engine::CustomDrawState& state) { drawShapes(state.modelViewProjection); });
  // Shared by every box, so the message appears once per process although draw runs again and
  // again.
  static bool told = false;
  if (!drawn && !told) {
    told = true;
    std::fprintf(stderr, "CollisionBox: the %s renderer has no GL; collision boxes are not drawn\n",
                 r.name());
  }
}

void CollisionBox::drawShapes(const float modelViewProjection[16]) {
  if (!object_ || !program_.begin(modelViewProjection)) return;
  glUniform4f(program_.colorLocation(), kRed, kGreen, kBlue, kAlpha);
  GLfloat points[kMaxPolygonVertices * 2];
  for (int i = 0; i < object_->GetCollisionShapesCount(); ++i) {
    int n = 0;
    if (object_->GetCollisionShapeType(i) == GameObject::kShapePolygon) {
      const std::vector<engine::Vec2>& polygon = object_->GetCollisionPolygon(i);
      // The local array holds 16 points, so a polygon of 20 vertices is drawn from its first 16.
      n = int(std::min<size_t>(polygon.size(), kMaxPolygonVertices));
      for (int v = 0; v < n; ++v) {
        points[v * 2] = polygon[size_t(v)].x;
        points[v * 2 + 1] = polygon[size_t(v)].y;
      }
    } else {
      // A rectangle by its corners; a circle by the square of its centre plus and minus its radius.
      engine::Rect box = object_->GetCollisionRect(i);
      const GLfloat corners[8] = {box.minX(), box.minY(), box.maxX(), box.minY(),
                                  box.maxX(), box.maxY(), box.minX(), box.maxY()};
      std::copy(std::begin(corners), std::end(corners), points);
      n = 4;
    }
    // Fewer than three points enclose no area; such a shape is neither drawn nor counted.
    if (n < 3) continue;
    // GL reads the points at the draw call, so the array must still hold this shape then.
    glVertexAttribPointer(engine::GlProgram::kPositionLocation, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(GL_TRIANGLE_FAN, 0, n);
    ++drawnShapes_;
    if (engine::GlRenderer* r = engine::GlRenderer::current()) r->countDraw(1, n);
  }
}
