/*
 * Builds, converts and blends rotation quaternions held as w, x, y, z. Axis triples go by way of a
 * 3x3 matrix, and the single-axis setters end in SetRotateAxisAngle. The curve functions stack on
 * one another: Intermediate uses Log and Exp to make control points, Squad nests three Slerp
 * calls, and both slerps share one weighted sum. Matrix conversion, Log and the slerps expect unit
 * quaternions and do not normalise their input, so a caller whose products have drifted must call
 * Normalize first.
 */
#include "framework/MyQuaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const MyQuaternion MyQuaternion::IDENTITY(1, 0, 0, 0);
const MyQuaternion MyQuaternion::ZERO(0, 0, 0, 0);
// Slerp angles, and sines in Exp and Log, that fall below this bound skip the division by a value
// near zero.
const float MyQuaternion::ms_fEpsilon = 1e-3f;

void MyQuaternion::FromRotationMatrix(const Matrix33& r) {
  float trace = r.m[0][0] + r.m[1][1] + r.m[2][2];
  if (trace > 0) {
    // For a unit quaternion the trace is 4w² - 1, so trace + 1 is 4w². The identity has trace 3:
    // root is 2, w becomes 1 and the factor for x, y and z is 0.25.
    float root = std::sqrt(trace + 1);  // 2w
    w = 0.5f * root;
    root = 0.5f / root;  // 1 / (4w)
    x = (r.m[2][1] - r.m[1][2]) * root;
    y = (r.m[0][2] - r.m[2][0]) * root;
    z = (r.m[1][0] - r.m[0][1]) * root;
    return;
  }
  // By the largest diagonal element, where the root is far from zero.
  int i = 0;
  if (r.m[1][1] > r.m[0][0]) i = 1;
  if (r.m[2][2] > r.m[i][i]) i = 2;
  // j and k follow i cyclically, which keeps the signs of the differences below right for each i.
  // A half turn about x has the diagonal 1, -1, -1: i is 0, root is 2, v[0] becomes 1 and w
  // becomes 0.
  int j = (i + 1) % 3, k = (i + 2) % 3;
  float root = std::sqrt(r.m[i][i] - r.m[j][j] - r.m[k][k] + 1);
  float v[3];
  v[i] = 0.5f * root;
  root = 0.5f / root;
  w = (r.m[k][j] - r.m[j][k]) * root;
  v[j] = (r.m[j][i] + r.m[i][j]) * root;
  v[k] = (r.m[k][i] + r.m[i][k]) * root;
  x = v[0], y = v[1], z = v[2];
}

void MyQuaternion::FromRotationMatrix(const Matrix44& r) {
  Matrix33 rot;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rot.m[i][j] = r.m[i][j];
  FromRotationMatrix(rot);
}

// Holds for a unit quaternion only, as the diagonal is written as 1 minus a sum. A quarter turn
// about z (w = z = 0.7071) makes twz and tzz 1, so the first row is 0, -1, 0.
void MyQuaternion::ToRotationMatrix(Matrix33& r) const {
  float tx = 2 * x, ty = 2 * y, tz = 2 * z;
  float twx = tx * w, twy = ty * w, twz = tz * w;
  float txx = tx * x, txy = ty * x, txz = tz * x;
  float tyy = ty * y, tyz = tz * y, tzz = tz * z;
  r = Matrix33(1 - (tyy + tzz), txy - twz, txz + twy,  //
               txy + twz, 1 - (txx + tzz), tyz - twx,  //
               txz - twy, tyz + twx, 1 - (txx + tyy));
}

void MyQuaternion::ToRotationMatrix(Matrix44& r) const {
  Matrix33 rot;
  ToRotationMatrix(rot);
  // Starting from the identity drops any translation that r held before.
  r = Matrix44();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = rot.m[i][j];
}

void MyQuaternion::FromAngleAxis(const float& angle, const Vector3& axis) { SetRotateAxisAngle(axis, angle); }

void MyQuaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  float lengthSq = x * x + y * y + z * z;
  if (lengthSq > 0) {
    // Rounding can push w just past 1, where acos would return NaN. The angle comes out between 0
    // and 2 pi.
    angle = 2 * std::acos(std::clamp(w, -1.0f, 1.0f));
    float inv = 1 / std::sqrt(lengthSq);
    axis = {x * inv, y * inv, z * inv};
  } else {
    // Without a vector part there is no direction to report, so a unit axis is filled in for
    // callers that use it regardless.
    angle = 0;
    axis = {1, 0, 0};
  }
}

void MyQuaternion::FromAxes(const Vector3* axes) { FromAxes(axes[0], axes[1], axes[2]); }

// The three axes must be perpendicular, of unit length and right-handed, or the matrix is no
// rotation and the quaternion read from it is not a unit one.
void MyQuaternion::FromAxes(const Vector3& ax, const Vector3& ay, const Vector3& az) {
  Matrix33 rot;
  rot.FromAxes(ax, ay, az);
  FromRotationMatrix(rot);
}

void MyQuaternion::ToAxes(Vector3* axes) const { ToAxes(axes[0], axes[1], axes[2]); }

void MyQuaternion::ToAxes(Vector3& ax, Vector3& ay, Vector3& az) const {
  Matrix33 rot;
  ToRotationMatrix(rot);
  ax = rot.GetColumn(0);
  ay = rot.GetColumn(1);
  az = rot.GetColumn(2);
}

// The axis must have unit length, since it is not normalised here. A quarter turn about z uses
// half = pi / 4 and gives (0.7071, 0, 0, 0.7071).
void MyQuaternion::SetRotateAxisAngle(const Vector3& axis, float angle) {
  float half = angle / 2, s = std::sin(half);
  *this = {std::cos(half), s * axis.x, s * axis.y, s * axis.z};
}

void MyQuaternion::SetRotateX(float angle) { SetRotateAxisAngle({1, 0, 0}, angle); }
void MyQuaternion::SetRotateY(float angle) { SetRotateAxisAngle({0, 1, 0}, angle); }
void MyQuaternion::SetRotateZ(float angle) { SetRotateAxisAngle({0, 0, 1}, angle); }

// A product turns a vector by its right-hand factor first, so the turns happen about z, then x,
// then y, with the axes held fixed.
void MyQuaternion::SetRotateXYZ(float ax, float ay, float az) {
  MyQuaternion qx, qy, qz;
  qx.SetRotateX(ax);
  qy.SetRotateY(ay);
  qz.SetRotateZ(az);
  *this = qy * qx * qz;
}

void MyQuaternion::ToYawPitchRoll(float& yaw, float& pitch, float& roll, bool wrap, bool wrapPositive) const {
  Matrix33 rot;
  ToRotationMatrix(rot);
  rot.ToEulerAnglesYXZ(yaw, pitch, roll);
  if (!wrap || !wrapPositive) return;
  for (float* a : {&yaw, &pitch, &roll}) {
    // fmod of an infinity is NaN, so values that are not finite stay as they are.
    if (!std::isfinite(*a)) continue;
    *a = std::fmod(*a, 360.0f);
    if (*a < 0) *a += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, which would break the
    // half-open range.
    if (*a >= 360.0f) *a = 0;
  }
}

MyQuaternion MyQuaternion::operator*(const MyQuaternion& q) const {
  return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
          w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x};
}

// Expands q * v * inverse(q) for a unit q into two cross products, without building a matrix.
Vector3 MyQuaternion::operator*(const Vector3& v) const {
  Vector3 u(x, y, z);
  Vector3 uv = u.cross(v), uuv = u.cross(uv);
  return v + uv * (2 * w) + uuv * 2;
}

float MyQuaternion::Magnitude() const { return std::sqrt(Norm()); }

void MyQuaternion::Normalize() {
  float len = Magnitude();
  if (len == 0) {
    *this = IDENTITY;
    return;
  }
  Scale(1 / len);
}

// Dividing by the squared length makes this right for any nonzero length: (2, 0, 0, 0) has n = 4
// and gives (0.5, 0, 0, 0). For unit quaternions UnitInverse gives the same without the division.
MyQuaternion MyQuaternion::Inverse() const {
  float n = Norm();
  if (n <= 0) return ZERO;
  float inv = 1 / n;
  return {w * inv, -x * inv, -y * inv, -z * inv};
}

MyQuaternion MyQuaternion::Exp() const {
  // q = (0, angle * u): exp(q) = (cos angle, sin angle * u).
  float angle = std::sqrt(x * x + y * y + z * z);
  float s = std::sin(angle);
  MyQuaternion out(std::cos(angle), x, y, z);
  // The test also keeps a zero vector part away from 0 / 0.
  if (std::fabs(s) >= ms_fEpsilon) {
    float coeff = s / angle;
    out.x = coeff * x, out.y = coeff * y, out.z = coeff * z;
  }
  return out;
}

MyQuaternion MyQuaternion::Log() const {
  // q = (cos angle, sin angle * u): log(q) = (0, angle * u).
  MyQuaternion out(0, x, y, z);
  // Outside this range acos has no usable answer; at w = 1 the vector part of a unit quaternion is
  // zero already and is returned unchanged.
  if (std::fabs(w) < 1) {
    float angle = std::acos(w);
    float s = std::sin(angle);
    if (std::fabs(s) >= ms_fEpsilon) {
      float coeff = angle / s;
      out.x = coeff * x, out.y = coeff * y, out.z = coeff * z;
    }
  }
  return out;
}

MyQuaternion MyQuaternion::GetRotationTo(Vector3& from, Vector3& to) {
  from.normalize();
  to.normalize();
  float d = from.dot(to);
  if (d >= 1) return IDENTITY;
  // s is twice the cosine of half the angle, and the cross product's length is the sine of the
  // full angle, so dividing by s leaves the sine of half the angle. At 90 degrees d is 0, s is
  // 1.414, and w and the vector length are both 0.7071.
  float s = std::sqrt(2 * (1 + d));
  if (s < 1e-6f) {
    // Opposite vectors: any half turn about an axis across them.
    Vector3 axis = Vector3(1, 0, 0).cross(from);
    // When from lies along x the first cross product vanishes, so y is tried instead.
    if (axis.length() < 1e-6f) axis = Vector3(0, 1, 0).cross(from);
    axis.normalize();
    MyQuaternion q;
    q.SetRotateAxisAngle(axis, std::numbers::pi_v<float>);
    return q;
  }
  Vector3 c = from.cross(to);
  return {s / 2, c.x / s, c.y / s, c.z / s};
}

namespace {

// Weights p and q by sines so that the blend moves along the arc at constant speed; phase shifts
// both weights to travel further round the same circle. The early returns give p whatever t and
// phase are.
MyQuaternion slerpWithPhase(float t, const MyQuaternion& p, const MyQuaternion& q, float phase) {
  float angle = std::acos(std::clamp(p.Dot(q), -1.0f, 1.0f));
  if (std::fabs(angle) < MyQuaternion::ms_fEpsilon) return p;
  float s = std::sin(angle);
  // Opposite quaternions (q = -p) have no plane to turn in.
  if (std::fabs(s) < 1e-6f) return p;
  return (p * std::sin((1 - t) * angle - phase) + q * std::sin(t * angle + phase)) * (1 / s);
}

}  // namespace

MyQuaternion MyQuaternion::Slerp(float t, const MyQuaternion& p, const MyQuaternion& q) {
  return slerpWithPhase(t, p, q, 0);
}

// The phase grows with t, so the curve still starts at p. At t = 1 with one spin the weights are
// sin(-pi) = 0 and -sin(angle), giving -q, which is the same rotation as q.
MyQuaternion MyQuaternion::SlerpExtraSpins(float t, const MyQuaternion& p, const MyQuaternion& q, int spins) {
  return slerpWithPhase(t, p, q, std::numbers::pi_v<float> * float(spins) * t);
}

void MyQuaternion::Intermediate(const MyQuaternion& q0, const MyQuaternion& q1, const MyQuaternion& q2,
                                MyQuaternion& a, MyQuaternion& b) {
  MyQuaternion before = q0.UnitInverse() * q1, after = q1.UnitInverse() * q2;
  // Compares the step into q1 with the step out of it. When the two steps are equal, arg is zero
  // and both a and b equal q1.
  MyQuaternion arg = (before.Log() - after.Log()) * 0.25f;
  a = q1 * arg.Exp();
  b = q1 * (-arg).Exp();
}

MyQuaternion MyQuaternion::Squad(float t, const MyQuaternion& p, const MyQuaternion& a, const MyQuaternion& b,
                                 const MyQuaternion& q) {
  // The outer weight is 0 at both ends and 0.5 at t = 0.5, so the curve passes through p and q and
  // is only drawn towards a and b between them.
  return Slerp(2 * t * (1 - t), Slerp(t, p, q), Slerp(t, a, b));
}
