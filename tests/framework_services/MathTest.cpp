// The math types: decompositions and Euler round trips, slerp, and the interpolator's modes and loops.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/Ipol.h"
#include "framework/Matrix33.h"
#include "framework/MyQuaternion.h"
#include "framework/Vector3.h"

namespace {

// Checks matrices, quaternions and the key interpolator against hand-worked values and against
// each other. Most matrix checks are round trips: a matrix is split into factors or angles, built
// up again and compared within a tolerance, since float results differ in the last digits.
// Rotations are also built both as a matrix and as a quaternion and must agree. The interpolator
// is fed keys, computed at a time and then asked for its result, in that order.
constexpr float kPi = std::numbers::pi_v<float>;

// Uses EXPECT and not ASSERT, so one call reports all the entries that differ, each with its row
// and column.
void expectNear(const Matrix33& a, const Matrix33& b, float tolerance, const char* what) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << what << " [" << r << "][" << c << "]";
}

// Compares the transpose times the matrix with the identity. A reflection passes too, so a caller
// that needs a proper rotation must also check that the determinant is 1.
bool isOrthogonal(const Matrix33& q) {
  Matrix33 p = q.Transpose() * q;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(p.m[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-4f) return false;
  return true;
}

const Matrix33 kSample(2, -1, 0.5f, 0.3f, 3, 1, -1, 0.25f, 1.5f);

}  // namespace

TEST(MathTest, VectorNormaliseAndInverse) {
  // The length 0.0005 counts as too short to divide by, so normalize falls back to the up vector.
  Vector3 tiny(0.0005f, 0, 0);
  tiny.normalize();
  EXPECT_EQ(tiny, Vector3(0, 1, 0));
  Vector3 v(3, 0, 4);
  v.normalize();
  EXPECT_FLOAT_EQ(v.x, 0.6f);

  // The determinant is 1e-7, below the tolerance of 1e-6, so Inverse reports failure.
  Matrix33 nearlySingular(1e-7f, 0, 0, 0, 1, 0, 0, 0, 1);
  Matrix33 out;
  EXPECT_FALSE(nearlySingular.Inverse(out, 1e-6f));
  // This overload has no flag to return. The middle entry is the cofactor 1e-7 * 1; dividing by
  // the determinant would have made it 1.
  EXPECT_EQ(nearlySingular.Inverse(1e-6f).m[1][1], 1e-7f);  // the unscaled adjugate
  ASSERT_TRUE(kSample.Inverse(out, 1e-6f));
  expectNear(kSample * out, Matrix33::IDENTITY, 1e-5f, "M M^-1");
  // Along the first row: 2 * 4.25 + 1 * 1.45 + 0.5 * 3.075 = 8.5 + 1.45 + 1.5375 = 11.4875.
  EXPECT_NEAR(kSample.Determinant(), 11.4875f, 1e-4f);
}

TEST(MathTest, DecompositionsComposeBack) {
  Matrix33 L, R, back;
  Vector3 S;
  kSample.SingularValueDecomposition(L, S, R);
  EXPECT_TRUE(isOrthogonal(L));
  EXPECT_TRUE(isOrthogonal(R));
  EXPECT_GE(std::min({S.x, S.y, S.z}), 0);
  back.SingularValueComposition(L, S, R);
  expectNear(back, kSample, 2e-3f, "SVD");
  // The spectral norm of a matrix is its largest singular value, so two separate methods must
  // agree here.
  EXPECT_NEAR(kSample.SpectralNorm(), std::max({S.x, S.y, S.z}), 1e-3f);

  Matrix33 Q;
  Vector3 D, U;
  kSample.QDUDecomposition(Q, D, U);
  EXPECT_TRUE(isOrthogonal(Q));
  EXPECT_NEAR(Q.Determinant(), 1, 1e-4f);
  // U holds only the three entries above the diagonal, in the order (0,1), (0,2), (1,2). The
  // diagonal is 1 because the scale sits in D.
  Matrix33 shear(1, U.x, U.y, 0, 1, U.z, 0, 0, 1);
  expectNear(Q * Matrix33(D.x, 0, 0, 0, D.y, 0, 0, 0, D.z) * shear, kSample, 1e-4f, "QDU");

  Matrix33 sym(4, 1, 2, 1, 3, 0.5f, 2, 0.5f, 5);
  float values[3];
  Vector3 vectors[3];
  ASSERT_TRUE(sym.EigenSolveSymmetric(values, vectors));
  for (int i = 0; i < 3; ++i) {
    Vector3 mv = sym * vectors[i];
    Vector3 lv = vectors[i] * values[i];
    // An eigenvector is only scaled by the matrix, so the difference between M v and its value
    // times v must vanish.
    EXPECT_NEAR((mv - lv).length(), 0, 1e-4f) << "eigenpair " << i;
  }
  // The eigenvalues add up to the trace, 4 + 3 + 5 = 12, whatever order they come in.
  EXPECT_NEAR(values[0] + values[1] + values[2], 12, 1e-4f);

  Matrix33 ortho(1, 0.1f, 0, 0.2f, 1, 0, 0, 0.3f, 1);
  ortho.Orthonormalize();
  EXPECT_TRUE(isOrthogonal(ortho));
}

TEST(MathTest, EulerAnglesRoundTripInEveryOrder) {
  using From = void (Matrix33::*)(float, float, float);
  using To = bool (Matrix33::*)(float&, float&, float&) const;
  // Pairs the two conversions of one axis order, so a single loop body serves all six; the name
  // labels a failure.
  struct Order {
    const char* name;
    From from;
    To to;
  };
  // clang-format off
  const Order orders[] = {
      {"XYZ", &Matrix33::FromEulerAnglesXYZ, &Matrix33::ToEulerAnglesXYZ},
      {"XZY", &Matrix33::FromEulerAnglesXZY, &Matrix33::ToEulerAnglesXZY},
      {"YXZ", &Matrix33::FromEulerAnglesYXZ, &Matrix33::ToEulerAnglesYXZ},
      {"YZX", &Matrix33::FromEulerAnglesYZX, &Matrix33::ToEulerAnglesYZX},
      {"ZXY", &Matrix33::FromEulerAnglesZXY, &Matrix33::ToEulerAnglesZXY},
      {"ZYX", &Matrix33::FromEulerAnglesZYX, &Matrix33::ToEulerAnglesZYX},
  };
  // clang-format on
  for (const Order& o : orders) {
    // The middle angle -0.7 lies inside plus or minus a quarter turn, where the angles are unique,
    // so the very same three must come back.
    Matrix33 m;
    (m.*o.from)(0.3f, -0.7f, 1.1f);
    EXPECT_TRUE(isOrthogonal(m)) << o.name;
    float a, b, c;
    EXPECT_TRUE((m.*o.to)(a, b, c)) << o.name;
    EXPECT_NEAR(a, 0.3f, 1e-4f) << o.name;
    EXPECT_NEAR(b, -0.7f, 1e-4f) << o.name;
    EXPECT_NEAR(c, 1.1f, 1e-4f) << o.name;
    // At the pole only the sum is known, yet the matrix comes back.
    (m.*o.from)(0.4f, kPi / 2, 0.2f);
    // With the middle angle at a quarter turn the first and third turn about the same axis. The
    // result is flagged as not unique and the third angle is set to 0, so the angles can't be
    // compared with the input, only the matrix.
    EXPECT_FALSE((m.*o.to)(a, b, c)) << o.name;
    EXPECT_EQ(c, 0) << o.name;
    Matrix33 again;
    (again.*o.from)(a, b, c);
    expectNear(again, m, 1e-4f, o.name);
  }
}

TEST(MathTest, AxisAngleAndQuaternionConversions) {
  Matrix33 m;
  Vector3 axis(1, 2, 2);
  axis.normalize();
  m.FromAxisAngle(axis, 1.2f);
  Vector3 axisBack;
  float angle;
  m.ToAxisAngle(axisBack, angle);
  EXPECT_NEAR(angle, 1.2f, 1e-4f);
  EXPECT_NEAR((axisBack - axis).length(), 0, 1e-4f);
  // No turn has no axis of its own, so a fixed x axis is reported.
  Matrix33::IDENTITY.ToAxisAngle(axisBack, angle);
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(axisBack, Vector3(1, 0, 0));
  m.FromAxisAngle(axis, kPi);  // a half turn, from the diagonal
  m.ToAxisAngle(axisBack, angle);
  // A half turn about an axis equals one about its opposite, so either sign is accepted.
  EXPECT_NEAR(std::fabs(axisBack.dot(axis)), 1, 1e-3f);

  MyQuaternion q;
  q.FromAngleAxis(1.2f, axis);
  Matrix33 fromQ;
  q.ToRotationMatrix(fromQ);
  // The matrix still holds the half turn from above and must be set again before the comparison.
  m.FromAxisAngle(axis, 1.2f);
  expectNear(fromQ, m, 1e-5f, "quaternion to matrix");
  MyQuaternion back;
  back.FromRotationMatrix(m);
  // A quaternion and its negative stand for the same rotation, hence the absolute value.
  EXPECT_NEAR(std::fabs(back.Dot(q)), 1, 1e-5f);
  Vector3 v(0.5f, -1, 2);
  EXPECT_NEAR(((q * v) - (m * v)).length(), 0, 1e-5f);

  MyQuaternion xyz;
  xyz.SetRotateXYZ(0.1f, 0.2f, 0.3f);
  MyQuaternion qx, qy, qz;
  qx.SetRotateX(0.1f), qy.SetRotateY(0.2f), qz.SetRotateZ(0.3f);
  // The factors go y, x, z, not in the order the method name suggests. The difference is taken
  // directly, so the sign must match as well.
  EXPECT_NEAR((xyz - qy * qx * qz).Magnitude(), 0, 1e-6f);
  MyQuaternion zero = MyQuaternion::ZERO;
  zero.Normalize();
  EXPECT_EQ(zero, MyQuaternion::IDENTITY);
  // The inverse divides by the squared length, so zero needs its own answer and stays zero.
  EXPECT_EQ(MyQuaternion::ZERO.Inverse(), MyQuaternion::ZERO);
  Vector3 from(1, 0, 0), to(0, 3, 0);
  MyQuaternion turn = MyQuaternion::GetRotationTo(from, to);
  // The target has length 3, yet the turned unit vector keeps length 1: only the directions count.
  EXPECT_NEAR((turn * Vector3(1, 0, 0) - Vector3(0, 1, 0)).length(), 0, 1e-5f);
}

TEST(MathTest, SlerpAtZeroHalfAndOne) {
  MyQuaternion p, q;
  p.SetRotateZ(0);
  q.SetRotateZ(kPi / 2);
  MyQuaternion half;
  half.SetRotateZ(kPi / 4);
  EXPECT_NEAR((MyQuaternion::Slerp(0, p, q) - p).Magnitude(), 0, 1e-6f);
  EXPECT_NEAR((MyQuaternion::Slerp(0.5f, p, q) - half).Magnitude(), 0, 1e-6f);
  EXPECT_NEAR((MyQuaternion::Slerp(1, p, q) - q).Magnitude(), 0, 1e-6f);
  // Equal ends leave no angle between them, and the usual formula divides by its sine; the input
  // must come back exactly.
  EXPECT_EQ(MyQuaternion::Slerp(0.5f, q, q), q);
  // No sign flip: towards a quaternion on the far side the long way round is taken.
  MyQuaternion far = -half;
  MyQuaternion mid = MyQuaternion::Slerp(0.5f, p, far);
  // The dot of p and far is negative, about -0.924, an angle of 157.5 degrees. Half of that gives
  // a dot of about 0.195, well below the limit of 0.824, while the short way would give about
  // 0.981.
  EXPECT_LT(mid.Dot(p), std::cos(kPi / 8) - 0.1f);
  EXPECT_NEAR(mid.Magnitude(), 1, 1e-5f);
  // Squad through its own controls stays on the unit sphere and hits both ends.
  MyQuaternion a, b;
  MyQuaternion::Intermediate(p, half, q, a, b);
  EXPECT_NEAR((MyQuaternion::Squad(0, p, a, b, q) - p).Magnitude(), 0, 1e-5f);
  EXPECT_NEAR((MyQuaternion::Squad(1, p, a, b, q) - q).Magnitude(), 0, 1e-5f);
  MyQuaternion log = half.Log();
  EXPECT_NEAR((log.Exp() - half).Magnitude(), 0, 1e-5f);
}

TEST(MathTest, InterpolatorModesAtAndBetweenKeys) {
  // Smooth weighs by 3t² - 2t³: at 0.25 that is 0.15625, times 10 gives 1.5625. The spline at a
  // segment's middle is the mean of its keys plus an eighth of the tangent difference: 5 + (5 -
  // 15) / 8 = 3.75, and 20 + (15 - 10) / 8 = 20.625.
  struct Case {
    int mode;
    float time, expected;
  };
  // Keys 0 -> 0, 1 -> 10, 2 -> 30.
  // clang-format off
  const Case cases[] = {
      {Ipol::kStep, 0, 0}, {Ipol::kStep, 0.5f, 0}, {Ipol::kStep, 1, 10}, {Ipol::kStep, 1.5f, 10},
      {Ipol::kLinear, 0.5f, 5}, {Ipol::kLinear, 1, 10}, {Ipol::kLinear, 1.5f, 20},
      {Ipol::kSmooth, 0.25f, 1.5625f}, {Ipol::kSmooth, 0.5f, 5}, {Ipol::kSmooth, 1, 10},
      // Spline: tangents 5 and 15 on the first segment, 15 and 10 on the second.
      {Ipol::kSpline, 0.5f, 3.75f}, {Ipol::kSpline, 1, 10}, {Ipol::kSpline, 1.5f, 20.625f},
  };
  // clang-format on
  for (const Case& c : cases) {
    Ipol ipol;
    ipol.AddKey1f(0, 0);
    ipol.AddKey1f(1, 10);
    ipol.AddKey1f(2, 30);
    ipol.interpolationMode = c.mode;
    ipol.loopMode = 0;
    EXPECT_TRUE(ipol.Compute(c.time));
    EXPECT_NEAR(ipol.GetResult()[0], c.expected, 1e-3f) << "mode " << c.mode << " at " << c.time;
  }
  Ipol rot;
  rot.interpolationMode = Ipol::kQuaternion;
  // Quaternion keys are stored as x, y, z, w, so this one is the identity; the result is read back
  // in the same order.
  rot.AddKey4f(0, 0, 0, 0, 1);
  MyQuaternion q;
  q.SetRotateZ(kPi / 2);
  rot.AddKey4f(2, q.x, q.y, q.z, q.w);
  rot.loopMode = 0;
  rot.Compute(1);
  MyQuaternion half;
  half.SetRotateZ(kPi / 4);
  EXPECT_NEAR(rot.GetResult()[2], half.z, 1e-5f);
  EXPECT_NEAR(rot.GetResult()[3], half.w, 1e-5f);
}

TEST(MathTest, InterpolatorLoops) {
  Ipol ipol;
  ipol.AddKey1f(0, 0);
  ipol.AddKey1f(2, 10);
  EXPECT_EQ(ipol.GetDimension(), 1);
  EXPECT_EQ(ipol.GetCapacity(), 8);
  // Compute stores its result in the interpolator, so it must run before GetResult. The capture by
  // reference lets later changes of mode and offset take effect.
  auto at = [&](float t) {
    ipol.Compute(t);
    return ipol.GetResult()[0];
  };
  EXPECT_FLOAT_EQ(at(1), 5);  // repeat
  // The keys span 2, so time 3 wraps to 1, and time 2 wraps right back to the first key.
  EXPECT_FLOAT_EQ(at(3), 5);
  EXPECT_FLOAT_EQ(at(2), 0);
  ipol.loopMode = Ipol::kPingPong;
  float forwards = at(1.5f);
  EXPECT_FALSE(ipol.IsPlayingBackwards());
  // Past the end the time is mirrored: 2.5 becomes 1.5, with the value 7.5 both ways.
  EXPECT_FLOAT_EQ(at(2.5f), forwards);
  EXPECT_TRUE(ipol.IsPlayingBackwards());
  ipol.loopMode = 7;  // clamps
  // The clamp stops just short of the last key: 9.9995 belongs to time 1.9999 at 5 per unit.
  EXPECT_NEAR(at(5), 9.9995f, 1e-4f);
  ipol.SetTimeOffset(0.5f);  // half the duration ahead
  ipol.loopMode = Ipol::kRepeat;
  // The offset is a fraction of the duration: 0.5 of 2 moves time 0 to 1.
  EXPECT_FLOAT_EQ(at(0), 5);
  ipol.SetTimeOffset(2);  // ignored
  EXPECT_FLOAT_EQ(at(0), 5);

  Ipol late;
  late.AddKey1f(0.5f, 1);
  late.AddKey1f(1, 2);
  // The first key is not at 0, so Compute refuses even a time that lies between the two keys.
  EXPECT_FALSE(late.Compute(0.7f));
  Ipol flat;  // every key at 0: no length, no division by it
  flat.AddKey1f(0, 1);
  flat.AddKey1f(0, 2);
  EXPECT_TRUE(flat.Compute(3));

  Ipol copy;
  ipol.Clone(&copy);
  EXPECT_EQ(copy.GetKeyCount(), 2);
  copy.DeleteKey(0);
  EXPECT_EQ(copy.GetKeyAt(0)->time, 0);  // the new first key starts at 0
  // An index past the last key is ignored, so the count stays at 1.
  copy.DeleteKey(5);
  EXPECT_EQ(copy.GetKeyCount(), 1);
  copy.DeleteKey(0);
  EXPECT_EQ(copy.GetKeyCount(), 0);
  copy.BeginKeys(3, 2);
  EXPECT_EQ(copy.GetKeyCount(), 3);
  EXPECT_EQ(copy.GetDimension(), 2);
}
