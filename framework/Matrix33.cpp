/*
 * Matrix arithmetic for column vectors, with elements addressed as m[row][column], and the
 * decompositions built on it. The singular value path reduces a copy to two diagonals with
 * Householder reflections, then shrinks the upper one with Givens rotations while L and R collect
 * every step. The symmetric eigenvalue path does the same in two stages, Tridiagonal and then
 * QLAlgorithm, which must run in that order because the second continues in the matrix the first
 * leaves. Angles are in radians throughout.
 */
#include "framework/Matrix33.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const Matrix33 Matrix33::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0);
const Matrix33 Matrix33::IDENTITY(1, 0, 0, 0, 1, 0, 0, 0, 1);
const float Matrix33::EPSILON = 1e-6f;
// A relative limit: an off-diagonal element counts as zero when it is at most this share of its
// two diagonal neighbours' sizes.
const float Matrix33::ms_fSvdEpsilon = 1e-4f;
// Bounds the steps of the singular value loop and also, for each eigenvalue, those of QLAlgorithm.
const int Matrix33::ms_iSvdMaxIterations = 32;

Matrix33::Matrix33(const float values[3][3]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r][c] = values[r][c];
}

Matrix33::Matrix33(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                   float m22)
    : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}

// An index out of range reads the nearest column, whereas SetColumn ignores it: 5 reads column 2
// but writes nothing.
Vector3 Matrix33::GetColumn(int column) const {
  column = std::clamp(column, 0, 2);
  return {m[0][column], m[1][column], m[2][column]};
}

void Matrix33::SetColumn(int column, const Vector3& v) {
  if (column < 0 || column > 2) return;
  m[0][column] = v.x, m[1][column] = v.y, m[2][column] = v.z;
}

void Matrix33::FromAxes(const Vector3& x, const Vector3& y, const Vector3& z) {
  SetColumn(0, x);
  SetColumn(1, y);
  SetColumn(2, z);
}

bool Matrix33::operator==(const Matrix33& o) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (m[r][c] != o.m[r][c]) return false;
  return true;
}

Matrix33 Matrix33::operator+(const Matrix33& o) const {
  Matrix33 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.m[r][c] = m[r][c] + o.m[r][c];
  return out;
}

Matrix33 Matrix33::operator-(const Matrix33& o) const { return *this + (-o); }

Matrix33 Matrix33::operator-() const { return *this * -1.0f; }

Matrix33 Matrix33::operator*(const Matrix33& o) const {
  Matrix33 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
  return out;
}

Vector3 Matrix33::operator*(const Vector3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// A row vector times the matrix has the same components as the transposed matrix times that vector
// as a column.
Vector3 operator*(const Vector3& v, const Matrix33& mat) { return mat.Transpose() * v; }

Matrix33 Matrix33::operator*(float s) const {
  Matrix33 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.m[r][c] = m[r][c] * s;
  return out;
}

Matrix33 Matrix33::Transpose() const {
  Matrix33 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.m[r][c] = m[c][r];
  return out;
}

float Matrix33::Determinant() const {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void Matrix33::TensorProduct(const Vector3& u, const Vector3& v, Matrix33& out) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.m[r][c] = u[r] * v[c];
}

bool Matrix33::Inverse(Matrix33& out, float tolerance) const {
  // Transposed cofactors.
  out.m[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  // out must be a different matrix from this one, since elements of m are still read after out has
  // been partly written.
  out.m[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
  out.m[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  out.m[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  out.m[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  out.m[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
  out.m[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  out.m[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
  out.m[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  float det = m[0][0] * out.m[0][0] + m[0][1] * out.m[1][0] + m[0][2] * out.m[2][0];
  // The limit is absolute, so scale matters: a uniform scale of 0.01 has a determinant of only
  // 1e-6. On false, out holds the undivided cofactors.
  if (std::fabs(det) <= tolerance) return false;
  out = out * (1.0f / det);
  return true;
}

Matrix33 Matrix33::Inverse(float tolerance) const {
  Matrix33 out = ZERO;
  Inverse(out, tolerance);
  return out;
}

// Gram-Schmidt on the columns: x keeps its direction, y loses its part along x, and z loses its
// parts along both. The order matters, as each projection needs the earlier axes at unit length.
// The columns must be independent, or nothing is left to normalize.
void Matrix33::Orthonormalize() {
  Vector3 x = GetColumn(0), y = GetColumn(1), z = GetColumn(2);
  x.normalize();
  y = y - x * x.dot(y);
  y.normalize();
  z = z - x * x.dot(z) - y * y.dot(z);
  z.normalize();
  FromAxes(x, y, z);
}

namespace {

// A Householder reflection H = I - 2 v v^T / (v^T v) that maps x (from index `from` on) onto a
// multiple of e_from. False when x is already there.
bool householder(const float x[3], int from, Matrix33& h) {
  float norm = 0;
  for (int i = from; i < 3; ++i) norm += x[i] * x[i];
  norm = std::sqrt(norm);
  float tail = 0;
  for (int i = from + 1; i < 3; ++i) tail += x[i] * x[i];
  if (norm == 0 || tail == 0) return false;
  float v[3] = {0, 0, 0};
  for (int i = from; i < 3; ++i) v[i] = x[i];
  // Taking the sign of x[from] avoids subtracting nearly equal numbers. For x = (3, 4, 0) from
  // index 0 the norm is 5 and v is (8, 4, 0), and the reflection gives (-5, 0, 0).
  v[from] += x[from] >= 0 ? norm : -norm;
  float vv = 0;
  for (float e : v) vv += e * e;
  h = Matrix33::IDENTITY;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) h.m[r][c] -= 2 * v[r] * v[c] / vv;
  return true;
}

// [c s; -s c] with (a, b) -> (r, 0) under [a b] * G.
void givens(float a, float b, float& c, float& s) {
  // The identity also covers a = b = 0, where r would be zero. Otherwise, a = 3 and b = 4 give c =
  // 0.6 and s = -0.8, which turns the pair into (5, 0).
  if (b == 0) {
    c = 1, s = 0;
    return;
  }
  float r = std::hypot(a, b);
  c = a / r;
  s = -b / r;
}

// Columns k, k+1 of a times the rotation.
void rotateColumns(Matrix33& a, int k, float c, float s) {
  for (int r = 0; r < 3; ++r) {
    float x = a.m[r][k], y = a.m[r][k + 1];
    a.m[r][k] = c * x - s * y;
    a.m[r][k + 1] = s * x + c * y;
  }
}

// Rows k, k+1 of a times the transposed rotation.
void rotateRows(Matrix33& a, int k, float c, float s) {
  for (int col = 0; col < 3; ++col) {
    float x = a.m[k][col], y = a.m[k + 1][col];
    a.m[k][col] = c * x - s * y;
    a.m[k + 1][col] = s * x + c * y;
  }
}

bool negligible(const Matrix33& a, int k) {
  // Diagonal values 3 and 2 give a limit of 0.0005. Between two zero diagonals only an exact zero
  // passes.
  return std::fabs(a.m[k][k + 1]) <=
         Matrix33::ms_fSvdEpsilon * (std::fabs(a.m[k][k]) + std::fabs(a.m[k + 1][k + 1]));
}

}  // namespace

void Matrix33::Bidiagonalize(Matrix33& A, Matrix33& L, Matrix33& R) {
  // A = L * B * R: reflections from the left clear below the diagonal, from the right beyond the
  // superdiagonal.
  L = IDENTITY;
  R = IDENTITY;
  Matrix33 h;
  float col[3] = {A.m[0][0], A.m[1][0], A.m[2][0]};
  if (householder(col, 0, h)) {
    // A reflection is its own inverse, so multiplying L by h on the other side keeps the product L
    // * A * R unchanged.
    A = h * A;
    L = L * h;
  }
  // Read after the first reflection, which changed this row. Starting at index 1 leaves column 0
  // alone, so the zeros just made there survive.
  float row[3] = {A.m[0][0], A.m[0][1], A.m[0][2]};
  if (householder(row, 1, h)) {
    A = A * h;
    R = h * R;
  }
  float col1[3] = {A.m[0][1], A.m[1][1], A.m[2][1]};
  if (householder(col1, 1, h)) {
    A = h * A;
    L = L * h;
  }
  // Rounding leaves tiny remainders in these places. The later steps take them for exact zeros, so
  // they are cleared.
  A.m[1][0] = A.m[2][0] = A.m[2][1] = A.m[0][2] = 0;
}

void Matrix33::GolubKahanStep(Matrix33& A, Matrix33& L, Matrix33& R) {
  // The unreduced block: rows p..q with non-negligible superdiagonals between them.
  int q = 2;
  while (q > 0 && negligible(A, q - 1)) --q;
  // Both superdiagonals are negligible and there is nothing left to reduce.
  if (q == 0) return;
  int p = q - 1;
  while (p > 0 && !negligible(A, p - 1)) --p;
  // Wilkinson shift from the trailing 2x2 of B^T B.
  float dm = A.m[q - 1][q - 1], dn = A.m[q][q], en = A.m[q - 1][q];
  // In a block of two rows no element lies above the trailing pair, so its share is zero.
  float em = q - 1 > p ? A.m[q - 2][q - 1] : 0;
  float t11 = dm * dm + em * em, t22 = dn * dn + en * en, t12 = dm * en;
  float half = (t11 - t22) / 2;
  float root = std::sqrt(half * half + t12 * t12);
  // The eigenvalue of the 2x2 nearer to t22. With t11 = t22 = 2 and t12 = 1 the root is 1 and mu
  // is 1, the other eigenvalue being 3. Adding root with the sign of half avoids cancellation.
  float mu = t22 - t12 * t12 / (half + (half >= 0 ? root : -root));
  // Equal diagonals with t12 = 0 give 0 / 0 above; t22 is then itself the eigenvalue.
  if (!std::isfinite(mu)) mu = t22;
  // The first column of B^T B - mu I, which sets the first rotation without the full product being
  // formed. That rotation puts an unwanted element below the diagonal, and the loop chases it down
  // and out of the block.
  float y = A.m[p][p] * A.m[p][p] - mu, z = A.m[p][p] * A.m[p][p + 1];
  for (int k = p; k < q; ++k) {
    float c, s;
    // After the first round the unwanted element sits two places right of the diagonal in row k -
    // 1; this rotation folds it into the superdiagonal.
    if (k > p) y = A.m[k - 1][k], z = A.m[k - 1][k + 1];
    givens(y, z, c, s);
    rotateColumns(A, k, c, s);
    // A = L B R: B G, so R := G^T R.
    rotateRows(R, k, c, s);
    // The column rotation left an element below the diagonal. Rotating the rows clears it, and L
    // takes the inverse rotation on its columns.
    y = A.m[k][k], z = A.m[k + 1][k];
    givens(y, z, c, s);
    rotateRows(A, k, c, s);
    rotateColumns(L, k, c, s);
  }
}

void Matrix33::SingularValueDecomposition(Matrix33& L, Vector3& S, Matrix33& R) const {
  Matrix33 a = *this;
  Bidiagonalize(a, L, R);
  // Running out of steps is not reported: the values are then taken from the diagonal as far as it
  // got.
  for (int i = 0; i < ms_iSvdMaxIterations; ++i) {
    if (negligible(a, 0) && negligible(a, 1)) break;
    GolubKahanStep(a, L, R);
  }
  for (int i = 0; i < 3; ++i) {
    // The values stay in the order the diagonal gives them, unsorted, each belonging to column i
    // of L and row i of R.
    S[i] = a.m[i][i];
    if (S[i] < 0) {  // a positive value: the sign goes into R's row
      S[i] = -S[i];
      for (int c = 0; c < 3; ++c) R.m[i][c] = -R.m[i][c];
    }
  }
}

void Matrix33::SingularValueComposition(const Matrix33& L, const Vector3& S, const Matrix33& R) {
  Matrix33 d(S.x, 0, 0, 0, S.y, 0, 0, 0, S.z);
  *this = L * d * R;
}

void Matrix33::QDUDecomposition(Matrix33& Q, Vector3& D, Vector3& U) const {
  Matrix33 q = *this;
  q.Orthonormalize();
  // Negating all three columns flips the determinant's sign, which works because the dimension is
  // odd.
  if (q.Determinant() < 0) q = -q;  // a rotation, no reflection: the sign goes into D
  // Upper triangular, since each column of the matrix was built from the axes up to its own.
  Matrix33 r = q.Transpose() * *this;
  Q = q;
  D = {r.m[0][0], r.m[1][1], r.m[2][2]};
  auto safe = [](float n, float d) { return d != 0 ? n / d : 0.0f; };
  // Dividing each row by its diagonal leaves the shears xy, xz and yz: a first row of 2, 4, 6
  // gives D.x = 2 and shears 2 and 3. A zero scale gives zero shear.
  U = {safe(r.m[0][1], D.x), safe(r.m[0][2], D.x), safe(r.m[1][2], D.y)};
}

float Matrix33::MaxCubicRoot(const float coeff[3]) {
  // Newton from above every root (Cauchy's bound): the cubic is convex there, so the iteration
  // descends onto the largest root.
  float bound = 1;
  // The coefficients run from the constant up, with a leading 1 implied. Roots 1, 2 and 3 give -6,
  // 11, -6 and a starting point of 12.
  for (int i = 0; i < 3; ++i) bound = std::max(bound, 1 + std::fabs(coeff[i]));
  double x = bound;
  for (int i = 0; i < 64; ++i) {
    double f = ((x + coeff[2]) * x + coeff[1]) * x + coeff[0];
    double df = (3 * x + 2 * coeff[2]) * x + coeff[1];
    // At a repeated root the slope vanishes along with the value, so the iteration stops before
    // dividing by almost nothing.
    if (std::fabs(df) < 1e-12) break;
    double next = x - f / df;
    if (std::fabs(next - x) <= 1e-7 * std::max(1.0, std::fabs(x))) {
      x = next;
      break;
    }
    x = next;
  }
  return float(x);
}

// The largest singular value is the square root of the largest eigenvalue of M^T M, found as the
// top root of its characteristic cubic. That product is symmetric, so all three roots are real, as
// MaxCubicRoot needs. For diag(3, 1, 2) the scaled root is 1 and the factor 9, which gives 3.
float Matrix33::SpectralNorm() const {
  Matrix33 p = Transpose() * *this;
  float largest = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::fabs(p.m[r][c]));
  // These are squared sizes: a uniform scale of 0.0005 gives 2.5e-7 and therefore a norm of 0.
  if (largest < EPSILON) return 0;
  p = p * (1.0f / largest);  // scaled so that the cubic's numbers stay near 1
  float trace = p.m[0][0] + p.m[1][1] + p.m[2][2];
  float minors = p.m[0][0] * p.m[1][1] - p.m[0][1] * p.m[1][0] + p.m[0][0] * p.m[2][2] -
                 p.m[0][2] * p.m[2][0] + p.m[1][1] * p.m[2][2] - p.m[1][2] * p.m[2][1];
  float coeff[3] = {-p.Determinant(), minors, -trace};
  float root = std::max(0.0f, MaxCubicRoot(coeff));
  return std::sqrt(root * largest);
}

void Matrix33::ToAxisAngle(Vector3& axis, float& angle) const {
  float trace = m[0][0] + m[1][1] + m[2][2];
  // A rotation's trace is 1 + 2 cos(angle), so a trace of 1 means a quarter turn. Rounding can
  // push the cosine past 1, where acos would give NaN, hence the clamp. The angle lies between 0
  // and pi.
  angle = std::acos(std::clamp((trace - 1) / 2, -1.0f, 1.0f));
  if (angle <= EPSILON) {
    axis = {1, 0, 0};
    angle = 0;
    return;
  }
  if (std::numbers::pi_v<float> - angle > 1e-3f) {
    // These differences equal 2 sin(angle) times the axis. They fade out towards a half turn,
    // which is why that case is handled apart.
    axis = {m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]};
    axis.normalize();
    return;
  }
  // Near a half turn M = 2 u u^T - I: the axis from the largest diagonal element.
  int i = 0;
  // The largest diagonal element belongs to the largest axis component, which keeps the divisor 4
  // * ui well away from zero. A half turn about z has the diagonal -1, -1, 1, so i = 2 and ui = 1.
  if (m[1][1] > m[i][i]) i = 1;
  if (m[2][2] > m[i][i]) i = 2;
  int j = (i + 1) % 3, k = (i + 2) % 3;
  float ui = 0.5f * std::sqrt(std::max(0.0f, m[i][i] - m[j][j] - m[k][k] + 1));
  Vector3 u;
  u[i] = ui;
  u[j] = ui > 0 ? (m[i][j] + m[j][i]) / (4 * ui) : 0;
  u[k] = ui > 0 ? (m[i][k] + m[k][i]) / (4 * ui) : 0;
  u.normalize();
  axis = u;
}

// The axis must have unit length; it is not normalized here, and another length would give a
// matrix that is no rotation. A positive quarter turn about z takes x to y.
void Matrix33::FromAxisAngle(const Vector3& axis, float angle) {
  float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  float x = axis.x, y = axis.y, z = axis.z;
  *this = Matrix33(t * x * x + c, t * x * y - s * z, t * x * z + s * y,  //
                   t * x * y + s * z, t * y * y + c, t * y * z - s * x,  //
                   t * x * z - s * y, t * y * z + s * x, t * z * z + c);
}

// Axes are numbered 0 for x and 1 for y; every other number means z.
Matrix33 Matrix33::RotationAbout(int axis, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  switch (axis) {
    case 0:
      return {1, 0, 0, 0, c, -s, 0, s, c};
    case 1:
      return {c, 0, s, 0, 1, 0, -s, 0, c};
    default:
      return {c, -s, 0, s, c, 0, 0, 0, 1};
  }
}

// On a column vector the turn about k by c acts first and the one about i by a last.
void Matrix33::FromEuler(int i, int j, int k, float a, float b, float c) {
  *this = RotationAbout(i, a) * RotationAbout(j, b) * RotationAbout(k, c);
}

// The three axes must all differ. On false the angles still rebuild the matrix, but they are one
// choice among many.
bool Matrix33::ToEuler(int i, int j, int k, float& a, float& b, float& c) const {
  // M = Ri(a) Rj(b) Rk(c); s is +1 for the cyclic orders (XYZ, YZX, ZXY), -1 for the others.
  float s = (j == (i + 1) % 3) ? 1.0f : -1.0f;
  float sinB = std::clamp(s * m[i][k], -1.0f, 1.0f);
  b = std::asin(sinB);
  const float halfPi = std::numbers::pi_v<float> / 2;
  if (b < halfPi && b > -halfPi) {
    // Both arguments carry the factor cos(b), which is positive here and so drops out of the
    // quotient.
    a = std::atan2(-s * m[j][k], m[k][k]);
    c = std::atan2(-s * m[i][j], m[i][i]);
    return true;
  }
  // Gimbal lock: only a + c (or a - c) is known; M = Ri(a) Rj(b) then.
  a = std::atan2(s * m[k][j], m[j][j]);
  c = 0;
  return false;
}

// Expects a symmetric matrix and reads only its upper triangle. The matrix itself is replaced by
// the reflection, whose columns QLAlgorithm then turns into eigenvectors.
void Matrix33::Tridiagonal(float diag[3], float subd[3]) {
  // One Householder reflection on rows and columns 1..2.
  float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][1], e = m[1][2], f = m[2][2];
  diag[0] = a;
  // The third slot is no matrix element. QLAlgorithm writes to it when a block reaches the last
  // row.
  subd[2] = 0;
  if (std::fabs(c) >= EPSILON) {
    // The reflection gathers b and c into one element: 3 and 4 become 5 in subd[0] and zero in the
    // corner.
    float length = std::sqrt(b * b + c * c);
    b /= length;
    c /= length;
    float q = 2 * b * e + c * (f - d);
    diag[1] = d + c * q;
    diag[2] = f - c * q;
    subd[0] = length;
    subd[1] = e - b * q;
    *this = Matrix33(1, 0, 0, 0, b, c, 0, c, -b);
  } else {
    diag[1] = d;
    diag[2] = f;
    subd[0] = b;
    subd[1] = e;
    *this = IDENTITY;
  }
}

bool Matrix33::QLAlgorithm(float diag[3], float subd[3]) {
  for (int l = 0; l < 3; ++l) {
    int iterations = 0;
    while (true) {
      // Looks for the first negligible subdiagonal from l on. Finding it at l itself means diag[l]
      // has settled as an eigenvalue.
      int mIndex = l;
      for (; mIndex < 2; ++mIndex) {
        float dd = std::fabs(diag[mIndex]) + std::fabs(diag[mIndex + 1]);
        if (std::fabs(subd[mIndex]) <= 1e-7f * dd) break;
      }
      if (mIndex == l) break;
      if (iterations++ == ms_iSvdMaxIterations) return false;
      // subd[l] cannot be zero here, since the search would then have stopped at l. The shift
      // built from it is an eigenvalue of the 2x2 at l and speeds up convergence.
      float g = (diag[l + 1] - diag[l]) / (2 * subd[l]);
      float r = std::hypot(g, 1.0f);
      g = diag[mIndex] - diag[l] + subd[l] / (g + (g >= 0 ? r : -r));
      float sn = 1, cs = 1, p = 0;
      int i = mIndex - 1;
      bool underflow = false;
      for (; i >= l; --i) {
        float f = sn * subd[i], b = cs * subd[i];
        r = std::hypot(f, g);
        subd[i + 1] = r;
        // With f and g both zero no rotation is defined. The pending correction is applied, the
        // block is split and the search starts again.
        if (r == 0) {
          diag[i + 1] -= p;
          subd[mIndex] = 0;
          underflow = true;
          break;
        }
        sn = f / r;
        cs = g / r;
        g = diag[i + 1] - p;
        r = (diag[i] - g) * sn + 2 * cs * b;
        p = sn * r;
        diag[i + 1] = g + p;
        g = cs * r - b;
        // The same rotation goes into columns i and i + 1, so each column stays matched to its
        // diagonal value.
        for (int row = 0; row < 3; ++row) {
          float t = m[row][i + 1];
          m[row][i + 1] = sn * m[row][i] + cs * t;
          m[row][i] = cs * m[row][i] - sn * t;
        }
      }
      if (underflow) continue;
      diag[l] -= p;
      subd[l] = g;
      subd[mIndex] = 0;
    }
  }
  return true;
}

// Works on a copy of a symmetric matrix. vectors[i] belongs to values[i], in no sorted order. On
// false, one eigenvalue did not settle and both arrays hold the state reached so far.
bool Matrix33::EigenSolveSymmetric(float values[3], Vector3 vectors[3]) const {
  Matrix33 q = *this;
  float subd[3];
  q.Tridiagonal(values, subd);
  bool ok = q.QLAlgorithm(values, subd);
  for (int i = 0; i < 3; ++i) vectors[i] = q.GetColumn(i);
  return ok;
}
