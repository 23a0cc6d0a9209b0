#pragma once
// A quaternion w + xi + yj + zk for rotations (angles in radians, right-handed).
#include "framework/Matrix33.h"
#include "framework/Vector3.h"

// A 4x4 matrix, row-major like Matrix33; rotations live in its upper-left 3x3.
struct Matrix44 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

class MyQuaternion {
 public:
  static const MyQuaternion IDENTITY;
  static const MyQuaternion ZERO;
  static const float ms_fEpsilon;  // 1e-3

  MyQuaternion(float w_ = 1, float x_ = 0, float y_ = 0, float z_ = 0) : w(w_), x(x_), y(y_), z(z_) {}
  MyQuaternion(const MyQuaternion&) = default;
  MyQuaternion& operator=(const MyQuaternion&) = default;

  // --- conversions ---
  void FromRotationMatrix(const Matrix33& rot);
  void FromRotationMatrix(const Matrix44& rot);
  void ToRotationMatrix(Matrix33& rot) const;
  void ToRotationMatrix(Matrix44& rot) const;
  void FromAngleAxis(const float& angle, const Vector3& axis);
  void ToAngleAxis(float& angle, Vector3& axis) const;
  void FromAxes(const Vector3* axes);
  void FromAxes(const Vector3& x, const Vector3& y, const Vector3& z);
  void ToAxes(Vector3* axes) const;
  void ToAxes(Vector3& x, Vector3& y, Vector3& z) const;

  // --- setters ---
  void SetRotateAxisAngle(const Vector3& axis, float angle);
  void SetRotateX(float angle);
  void SetRotateY(float angle);
  void SetRotateZ(float angle);
  // q = qy * qx * qz.
  void SetRotateXYZ(float ax, float ay, float az);

  // Yaw, pitch and roll from the YXZ Euler angles of the rotation matrix; with both flags set each
  // angle is brought into [0, 360) by whole steps of 360.
  void ToYawPitchRoll(float& yaw, float& pitch, float& roll, bool wrap, bool wrapPositive) const;

  // --- algebra ---
  MyQuaternion operator+(const MyQuaternion& q) const { return {w + q.w, x + q.x, y + q.y, z + q.z}; }
  MyQuaternion operator-(const MyQuaternion& q) const { return {w - q.w, x - q.x, y - q.y, z - q.z}; }
  MyQuaternion operator-() const { return {-w, -x, -y, -z}; }
  MyQuaternion operator*(const MyQuaternion& q) const;  // Hamilton product
  MyQuaternion& operator*=(const MyQuaternion& q) { return *this = *this * q; }
  MyQuaternion operator*(float s) const { return {w * s, x * s, y * s, z * s}; }
  friend MyQuaternion operator*(float s, const MyQuaternion& q) { return q * s; }
  Vector3 operator*(const Vector3& v) const;  // the vector rotated
  bool operator==(const MyQuaternion& q) const { return w == q.w && x == q.x && y == q.y && z == q.z; }

  float Dot(const MyQuaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
  float Norm() const { return Dot(*this); }
  float Magnitude() const;
  void Scale(float s) { *this = *this * s; }
  void Normalize();  // a zero quaternion becomes IDENTITY
  MyQuaternion Inverse() const;
  MyQuaternion UnitInverse() const { return {w, -x, -y, -z}; }
  MyQuaternion Exp() const;
  MyQuaternion Log() const;

  // The shortest rotation turning `from` into `to` (both normalised in place).
  static MyQuaternion GetRotationTo(Vector3& from, Vector3& to);

  // --- interpolation (no shortest-path sign flip) ---
  static MyQuaternion Slerp(float t, const MyQuaternion& p, const MyQuaternion& q);
  static MyQuaternion SlerpExtraSpins(float t, const MyQuaternion& p, const MyQuaternion& q, int spins);
  static void Intermediate(const MyQuaternion& q0, const MyQuaternion& q1, const MyQuaternion& q2,
                           MyQuaternion& a, MyQuaternion& b);
  static MyQuaternion Squad(float t, const MyQuaternion& p, const MyQuaternion& a, const MyQuaternion& b,
                            const MyQuaternion& q);

  float w, x, y, z;
};
