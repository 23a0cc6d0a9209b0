/*
 * Small value type for vector arithmetic: the operators return new vectors and can run at compile
 * time, while normalize changes the vector in place. length and normalize both build on dot.
 */
#pragma once
// A 3-D vector of floats.
#include <cmath>

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  // An index other than 0 or 1 gives z; there is no range check.
  float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr float dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters: (1,0,0) cross (0,1,0) is (0,0,1), and swapping the operands flips the sign.
  constexpr Vector3 cross(const Vector3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  float length() const { return std::sqrt(dot(*this)); }

  // Unit length; a vector of length 0.001 or less (no direction to keep) becomes (0, 1, 0).
  void normalize() {
    // Taken once before the divisions change the components: (3,0,4) has length 5 and becomes
    // (0.6,0,0.8).
    float len = length();
    if (len > 0.001f) {
      x /= len, y /= len, z /= len;
    } else {
      *this = {0, 1, 0};
    }
  }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
