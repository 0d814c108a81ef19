/*
 * Checks the frame, cross product, inverse and basis change routines against results built
 * independently with plain loops. A frame is nine doubles holding its three axes one after the
 * other, so entry r + 3 * c is component r of axis c, and the larger matrices are column-major as
 * well. For the basis change, the tests assemble the full transformation matrix, multiply it out
 * with a simple triple loop and compare that with what x_k_x returns. Random input comes from
 * generators with fixed seeds local to each test, so the tests share no state and can run in any
 * order.
 */
#include "tests/unit/host_stub.hpp"
#include "vl_mk/frames.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Frame = std::array<double, 9>;
using Matrix = std::vector<double>; // column-major

Frame basis_of(std::array<double, 3> x, std::array<double, 3> y) {
  Frame b;
  frames::basis(x.data(), y.data(), b.data());
  return b;
}

void expect_frame(const Frame& b, const Frame& expect) {
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(b[k], expect[k], 1e-15) << "entry " << k;
}

double dot(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Expansion along the first row, which is entries 0, 3 and 6 in column-major storage.
double det3(const double* m) {
  return m[0] * (m[4] * m[8] - m[7] * m[5]) - m[3] * (m[1] * m[8] - m[7] * m[2]) +
         m[6] * (m[1] * m[5] - m[4] * m[2]);
}

// C = A B for column-major A (m x k) and B (k x n), or with A transposed (A stored k x m).
Matrix product(const Matrix& A, bool transpose_a, const Matrix& B, int m, int k, int n) {
  // The loop accumulates, so C has to start at zero.
  Matrix C(static_cast<std::size_t>(m * n), 0.0);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
      for (int l = 0; l < k; ++l)
        C[i + j * m] += (transpose_a ? A[l + i * k] : A[i + l * m]) * B[l + j * k];
  return C;
}

// Block-diagonal n x n matrix carrying the 3 x 3 matrix X on every whole diagonal triplet.
Matrix block_diagonal(const Frame& X, int n) {
  // Rows and columns past the last whole triplet stay zero, not identity: for n = 7 the blocks
  // cover 0 to 5 and index 6 is empty.
  Matrix T(static_cast<std::size_t>(n * n), 0.0);
  for (int t = 0; 3 * t + 2 < n; ++t)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        T[3 * t + r + (3 * t + c) * n] = X[r + 3 * c];
  return T;
}

Frame rotation(double a, double b, double c) {
  // Product of rotations about z, y and x: orthonormal with determinant +1.
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  const double cc = std::cos(c), sc = std::sin(c);
  // The lists run column by column: the first column of Rz is (ca, sa, 0).
  const Matrix Rz = {ca, sa, 0, -sa, ca, 0, 0, 0, 1};
  const Matrix Ry = {cb, 0, -sb, 0, 1, 0, sb, 0, cb};
  const Matrix Rx = {1, 0, 0, 0, cc, sc, 0, -sc, cc};
  const Matrix R = product(product(Rz, false, Ry, 3, 3, 3), false, Rx, 3, 3, 3);
  Frame f;
  std::copy(R.begin(), R.end(), f.begin());
  return f;
}

// The generator is taken by reference so that successive calls continue its sequence and give
// different matrices.
Matrix random_matrix(std::mt19937& gen, int m, int n) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix K(static_cast<std::size_t>(m * n));
  for (double& v : K)
    v = u(gen);
  return K;
}

void expect_matrix_near(const Matrix& a, const Matrix& b, double tol) {
  // A fatal assertion leaves only this helper, before the loop could read past the end of the
  // shorter matrix; the calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k)
    EXPECT_NEAR(a[k], b[k], tol) << "entry " << k;
}

TEST(Basis, FallbacksForShortAndParallelVectors) {
  const double r = std::sqrt(0.5);
  // A zero x gives e1 along x; a parallel y falls back to the first axis of smallest |e1|.
  expect_frame(basis_of({0, 0, 0}, {0, 1, 0}), {1, 0, 0, 0, 1, 0, 0, 0, 1});
  expect_frame(basis_of({1, 0, 0}, {2, 0, 0}), {1, 0, 0, 0, 1, 0, 0, 0, 1});
  // The smallest component of e1 = (r, r, 0) is the third, so e2 = (0, 0, 1) and e3 = e1 x e2 =
  // (r, -r, 0).
  expect_frame(basis_of({1, 1, 0}, {2, 2, 0}), {r, r, 0, 0, 0, 1, r, -r, 0});
  const double s6 = std::sqrt(6.0);
  // All components of e1 tie, so the first axis is taken. Removing its part along e1 leaves (2,
  // -1, -1) / 3, which normalizes to (2, -1, -1) / sqrt(6).
  const Frame b = basis_of({1, 1, 1}, {3, 3, 3});
  EXPECT_NEAR(b[3], 2 / s6, 1e-15);
  EXPECT_NEAR(b[4], -1 / s6, 1e-15);
  EXPECT_NEAR(b[5], -1 / s6, 1e-15);
  // A short x uses e1 = (1, 0, 0) and the absolute threshold for y.
  expect_frame(basis_of({1e-9, 0, 0}, {0, 0, 2}), {1, 0, 0, 0, 0, 1, 0, -1, 0});
  // Both vectors are short: x does not give its own direction, and y falls back to the second
  // axis.
  expect_frame(basis_of({0, 1e-9, 0}, {1e-9, 0, 0}), {1, 0, 0, 0, 1, 0, 0, 0, 1});
}

TEST(Basis, OrthonormalRightHandedAlongItsVectors) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  for (int n = 0; n < 200; ++n) {
    const std::array<double, 3> x = {u(gen), u(gen), u(gen)}, y = {u(gen), u(gen), u(gen)};
    const Frame b = basis_of(x, y);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(dot(&b[3 * i], &b[3 * j]), i == j ? 1.0 : 0.0, 1e-14);
    EXPECT_NEAR(det3(b.data()), 1.0, 1e-14);
    // The projection of x on e1 equals the length of x only if both point the same way. The next
    // two checks put y in the plane of e1 and e2, on the positive side of e2.
    EXPECT_NEAR(dot(&b[0], x.data()), std::sqrt(dot(x.data(), x.data())), 1e-12);
    EXPECT_GT(dot(&b[3], y.data()), 0.0);
    EXPECT_NEAR(dot(&b[6], y.data()), 0.0, 1e-12);
  }
}

// The bound itself is kept: 1e-13 stays while 9.99e-14 becomes 0, whatever the sign. A NaN must
// come through and not be cleaned to 0.
TEST(Basis, CleanKeepsOnlyEntriesFrom1e13) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double b[9] = {1e-14, -1e-14, 1e-13, -1e-13, 0.5, nan, 9.99e-14, 1.0, -2.0};
  frames::basis_clean(b);
  EXPECT_EQ(b[0], 0.0);
  EXPECT_EQ(b[1], 0.0);
  EXPECT_EQ(b[2], 1e-13);
  EXPECT_EQ(b[3], -1e-13);
  EXPECT_TRUE(std::isnan(b[5]));
  EXPECT_EQ(b[6], 0.0);
  EXPECT_EQ(b[8], -2.0);
}

TEST(Cross, RightHandedProduct) {
  const double a[3] = {1, 2, 3}, b[3] = {-4, 0.5, 2};
  double c[3];
  frames::cross(a, b, c);
  // The expected product is (2.5, -14, 8.5).
  EXPECT_DOUBLE_EQ(c[0], 2 * 2 - 3 * 0.5);
  EXPECT_DOUBLE_EQ(c[1], 3 * -4 - 1 * 2);
  EXPECT_DOUBLE_EQ(c[2], 1 * 0.5 - 2 * -4);
  EXPECT_NEAR(dot(a, c), 0.0, 1e-14);
  EXPECT_NEAR(dot(b, c), 0.0, 1e-14);
}

TEST(Inv3, InverseInEitherStorageOrder) {
  const double D[9] = {2, 0, 0, 0, 4, 0, 0, 0, 8};
  double B[9];
  frames::Inv3(D, B);
  const double expect[9] = {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125};
  for (int k = 0; k < 9; ++k)
    EXPECT_DOUBLE_EQ(B[k], expect[k]);

  std::mt19937 gen(3);
  for (int n = 0; n < 20; ++n) {
    const Matrix A = random_matrix(gen, 3, 3);
    Matrix inv(9);
    frames::Inv3(A.data(), inv.data());
    // The tolerance is wider than elsewhere because inverting a random matrix that is close to
    // singular magnifies rounding.
    expect_matrix_near(product(A, false, inv, 3, 3, 3), {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-10);
    // Row-major storage is the transpose: its inverse comes back transposed as well.
    Matrix At(9), invt(9);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        At[c + 3 * r] = A[r + 3 * c];
    frames::Inv3(At.data(), invt.data());
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(invt[c + 3 * r], inv[r + 3 * c], 1e-12);
  }
}

TEST(Inv3, SingularMatrixEndsTheCall) {
  // Small integers keep the arithmetic exact, so the determinant is 0 and not a rounding residue.
  const double A[9] = {1, 1, 3, 2, 2, 5, 4, 4, 7}; // rows 0 and 1 equal
  double B[9];
  try {
    frames::Inv3(A, B);
    FAIL() << "no error";
  } catch (const HostError& e) {
    EXPECT_STREQ(e.what(), "Singular matrix");
  }
}

// Presetting Z with `fill` lets a test tell entries that x_k_x writes as 0 from entries it never
// writes. A null offset means a pure rotation.
Matrix xkx(const Frame& X, const Matrix& K, const double* offset, int type, int M, int N,
           double fill = 0.0) {
  Matrix Z(static_cast<std::size_t>(M * N), fill);
  frames::x_k_x(X.data(), K.data(), Z.data(), offset, type, M, N);
  return Z;
}

TEST(XkX, IdentityFrameReturnsK) {
  const Frame I = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::mt19937 gen(11);
  const Matrix K = random_matrix(gen, 6, 9);
  for (int type : {0, 1, 2})
    EXPECT_EQ(xkx(I, K, nullptr, type, 6, 9), K);

  // Past the last whole triplet: type 1 leaves the column 0, type 2 does not write the row.
  const Matrix K4 = random_matrix(gen, 3, 4);
  const Matrix Z1 = xkx(I, K4, nullptr, 1, 3, 4, -1.0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Z1[i + 9], 0.0);
  const Matrix K43 = random_matrix(gen, 4, 3);
  const Matrix Z2 = xkx(I, K43, nullptr, 2, 4, 3, -1.0);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(Z2[3 + 4 * j], -1.0);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Z2[i + 4 * j], K43[i + 4 * j]);
  }
}

// M and N differ so that a mix-up of the row and column counts shows. Type 1 transforms the
// columns, type 2 the rows, and type 0 both; the value 7 gives the same result as 0.
TEST(XkX, RotationIsTransposeKT) {
  std::mt19937 gen(5);
  const Frame X = rotation(0.3, -1.1, 2.0);
  const int M = 9, N = 6;
  const Matrix K = random_matrix(gen, M, N);
  const Matrix TM = block_diagonal(X, M), TN = block_diagonal(X, N);
  const Matrix KT = product(K, false, TN, M, N, N);
  expect_matrix_near(xkx(X, K, nullptr, 1, M, N), KT, 1e-14);
  expect_matrix_near(xkx(X, K, nullptr, 2, M, N), product(TM, true, K, M, M, N), 1e-14);
  expect_matrix_near(xkx(X, K, nullptr, 0, M, N), product(TM, true, KT, M, M, N), 1e-14);
  expect_matrix_near(xkx(X, K, nullptr, 7, M, N), product(TM, true, KT, M, M, N), 1e-14);
}

// With K and X both identity, type 1 returns the link matrix itself. For d = (0, 0, 1) its
// coupling block is the transpose of S, which puts -1 at row 1, column 3 and +1 at row 0, column
// 4.
TEST(XkX, OffsetOnIdentity) {
  const Frame I = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Matrix K(36, 0.0);
  for (int k = 0; k < 6; ++k)
    K[k + 6 * k] = 1.0;
  const double offset[3] = {0, 0, 1};
  Matrix expect = K;
  expect[1 + 6 * 3] = -1.0;
  expect[0 + 6 * 4] = 1.0;
  EXPECT_EQ(xkx(I, K, offset, 1, 6, 6), expect);
}

TEST(XkX, OffsetsAreTheRigidLinkOfEachNode) {
  // For nodes of 6 DOFs, the basis change with offsets is K Tc (type 1), Tc' K (type 2) and
  // Tc' K Tc, Tc carrying per node [X, X S'; 0, X] with S u = d x u.
  std::mt19937 gen(9);
  const Frame X = rotation(-0.7, 0.4, 1.3);
  // The two nodes get different offsets, so using one node's offset for the other would show.
  const double offset[6] = {0.5, -2.0, 1.5, 3.0, 0.25, -1.0};
  const int n = 12;
  Matrix Tc(static_cast<std::size_t>(n * n), 0.0);
  for (int node = 0; node < 2; ++node) {
    const double* d = offset + 3 * node;
    // Stored by columns: the first row reads (0, -d[2], d[1]), the first component of d x u.
    const double S[9] = {0, d[2], -d[1], -d[2], 0, d[0], d[1], -d[0], 0};
    const int o = 6 * node;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        Tc[o + r + (o + c) * n] = X[r + 3 * c];
        Tc[o + 3 + r + (o + 3 + c) * n] = X[r + 3 * c];
        double xs = 0.0;
        // Indexing S as [c + 3 * l] takes its row c, which forms X S' without storing a transpose.
        for (int l = 0; l < 3; ++l)
          xs += X[r + 3 * l] * S[c + 3 * l];
        Tc[o + r + (o + 3 + c) * n] = xs;
      }
  }
  const Matrix K = random_matrix(gen, n, n);
  const Matrix KT = product(K, false, Tc, n, n, n);
  expect_matrix_near(xkx(X, K, offset, 1, n, n), KT, 1e-13);
  expect_matrix_near(xkx(X, K, offset, 2, n, n), product(Tc, true, K, n, n, n), 1e-13);
  // The offsets, up to 3 in size, enter from both sides here, so rounding grows and the tolerance
  // is ten times wider.
  expect_matrix_near(xkx(X, K, offset, 0, n, n), product(Tc, true, KT, n, n, n), 1e-12);
}

} // namespace
