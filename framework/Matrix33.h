#pragma once
// A 3x3 matrix of floats, row-major (m[row][column]); vectors are columns (M * v), and v * M is the
// row-vector product. Rotations are right-handed, angles in radians.
#include "framework/Vector3.h"

class Matrix33 {
 public:
  static const Matrix33 ZERO;
  static const Matrix33 IDENTITY;
  static const float EPSILON;             // 1e-6
  static const float ms_fSvdEpsilon;      // 1e-4
  static const int ms_iSvdMaxIterations;  // 32

  Matrix33() = default;  // uninitialised, as a plain array
  explicit Matrix33(const float values[3][3]);
  Matrix33(const Matrix33&) = default;
  Matrix33(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22);
  Matrix33& operator=(const Matrix33&) = default;

  float* operator[](int row) { return m[row]; }
  const float* operator[](int row) const { return m[row]; }
  operator float*() { return &m[0][0]; }
  Vector3 GetColumn(int column) const;
  void SetColumn(int column, const Vector3& v);
  void FromAxes(const Vector3& x, const Vector3& y, const Vector3& z);

  bool operator==(const Matrix33& o) const;
  bool operator!=(const Matrix33& o) const { return !(*this == o); }

  Matrix33 operator+(const Matrix33& o) const;
  Matrix33 operator-(const Matrix33& o) const;
  Matrix33 operator-() const;
  Matrix33 operator*(const Matrix33& o) const;
  Vector3 operator*(const Vector3& v) const;
  Matrix33 operator*(float s) const;
  friend Vector3 operator*(const Vector3& v, const Matrix33& mat);
  friend Matrix33 operator*(float s, const Matrix33& mat) { return mat * s; }

  Matrix33 Transpose() const;
  float Determinant() const;
  static void TensorProduct(const Vector3& u, const Vector3& v, Matrix33& out);

  // out := the adjugate; false (out left unscaled) when |determinant| <= tolerance, else out is the
  // inverse. The one-argument form returns that out, starting from ZERO.
  bool Inverse(Matrix33& out, float tolerance = 1e-6f) const;
  Matrix33 Inverse(float tolerance = 1e-6f) const;

  // Gram-Schmidt on the columns.
  void Orthonormalize();

  // M = L * diag(S) * R with L and R orthogonal.
  void SingularValueDecomposition(Matrix33& L, Vector3& S, Matrix33& R) const;
  void SingularValueComposition(const Matrix33& L, const Vector3& S, const Matrix33& R);
  // A := an upper bidiagonal matrix B with the old A = L * B * R.
  static void Bidiagonalize(Matrix33& A, Matrix33& L, Matrix33& R);
  // One implicit-shift step on the unreduced block of the bidiagonal A, L and R kept in step.
  static void GolubKahanStep(Matrix33& A, Matrix33& L, Matrix33& R);
  // M = Q * diag(D) * U, Q a rotation, U unit upper triangular with the shears (xy, xz, yz).
  void QDUDecomposition(Matrix33& Q, Vector3& D, Vector3& U) const;

  float SpectralNorm() const;
  // The largest real root of x^3 + coeff[2] x^2 + coeff[1] x + coeff[0].
  static float MaxCubicRoot(const float coeff[3]);

  void ToAxisAngle(Vector3& axis, float& angle) const;
  void FromAxisAngle(const Vector3& axis, float angle);

  // From: the product of the axis rotations in the named order (XYZ = Rx(a) Ry(b) Rz(c)). To: the
  // angles back; false at the poles (middle angle +-pi/2), where the first angle takes the
  // combined value and the third is 0.
  bool ToEulerAnglesXYZ(float& a, float& b, float& c) const { return ToEuler(0, 1, 2, a, b, c); }
  bool ToEulerAnglesXZY(float& a, float& b, float& c) const { return ToEuler(0, 2, 1, a, b, c); }
  bool ToEulerAnglesYXZ(float& a, float& b, float& c) const { return ToEuler(1, 0, 2, a, b, c); }
  bool ToEulerAnglesYZX(float& a, float& b, float& c) const { return ToEuler(1, 2, 0, a, b, c); }
  bool ToEulerAnglesZXY(float& a, float& b, float& c) const { return ToEuler(2, 0, 1, a, b, c); }
  bool ToEulerAnglesZYX(float& a, float& b, float& c) const { return ToEuler(2, 1, 0, a, b, c); }
  void FromEulerAnglesXYZ(float a, float b, float c) { FromEuler(0, 1, 2, a, b, c); }
  void FromEulerAnglesXZY(float a, float b, float c) { FromEuler(0, 2, 1, a, b, c); }
  void FromEulerAnglesYXZ(float a, float b, float c) { FromEuler(1, 0, 2, a, b, c); }
  void FromEulerAnglesYZX(float a, float b, float c) { FromEuler(1, 2, 0, a, b, c); }
  void FromEulerAnglesZXY(float a, float b, float c) { FromEuler(2, 0, 1, a, b, c); }
  void FromEulerAnglesZYX(float a, float b, float c) { FromEuler(2, 1, 0, a, b, c); }

  // Symmetric matrices: this := Q with Q^T M Q tridiagonal (diag, subd; subd[2] = 0).
  void Tridiagonal(float diag[3], float subd[3]);
  // QL with implicit shifts on the tridiagonal form; this (Q) accumulates the rotations. False when
  // an eigenvalue does not converge in 32 iterations.
  bool QLAlgorithm(float diag[3], float subd[3]);
  bool EigenSolveSymmetric(float values[3], Vector3 vectors[3]) const;

  static Matrix33 RotationAbout(int axis, float angle);

  float m[3][3];

 private:
  bool ToEuler(int i, int j, int k, float& a, float& b, float& c) const;
  void FromEuler(int i, int j, int k, float a, float b, float c);
};
