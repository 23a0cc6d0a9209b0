/*
 * Small value types copied freely through the engine, with the arithmetic that carries points
 * between node spaces. A transform maps a point with apply(), concat() chains a child's transform
 * under its parent's, and inverse() goes back. boundsOf() turns a carried rectangle into an
 * upright one.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles, colours and 2-D affine transforms.
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  // Edges inclusive, as the game's own hit tests expect.
  constexpr bool contains(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  // The defaults are the identity, so a fresh transform leaves points where they are.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: apply(other.apply(p))
  Affine concat(const Affine& o) const {
    // With this moving x by 10 and o scaling by 2, the result has a = 2 and tx = 10: x = 3 goes to
    // 6, then 16.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity comes back, and callers
    // cannot tell it from a real result.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

// The axis-aligned box around a rectangle carried by a transform.
inline Rect boundsOf(const Affine& m, const Rect& r) {
  // All four corners are needed, since a turn can make any of them the extreme one: a quarter turn
  // (a 0, b 1, c -1, d 0) takes the rectangle 0, 0, 4, 2 to the box -2, 0, 2, 4.
  Vec2 corners[4] = {m.apply({r.minX(), r.minY()}), m.apply({r.maxX(), r.minY()}),
                     m.apply({r.minX(), r.maxY()}), m.apply({r.maxX(), r.maxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = c.x < x0 ? c.x : x0;
    x1 = c.x > x1 ? c.x : x1;
    y0 = c.y < y0 ? c.y : y0;
    y1 = c.y > y1 ? c.y : y1;
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
