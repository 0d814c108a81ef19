/*
 * Checks frames::TransformLambda, which carries a 6 x 6 constitutive law from a local frame to
 * global axes. Closed-form cases (identity, axis swap, isotropic law, single entry) stand beside a
 * comparison with tensor_rotation, a direct fourth-order tensor sum that serves as independent
 * reference. Both paths take the same column-major law and a frame whose columns are the local
 * axes.
 */
#include "vl_mk/law_rotation.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace {

using Law = std::array<double, 36>; // 6 x 6 column-major, Voigt order 11, 22, 33, 23, 13, 12
using Frame = std::array<double, 9>;

// Tensor indices of each Voigt position, counted from 0: position 3 is the pair (1, 2), that is
// 23, and position 5 is (0, 1), that is 12.
constexpr int voigt_i[6] = {0, 1, 2, 1, 0, 0};
constexpr int voigt_j[6] = {0, 1, 2, 2, 2, 1};

// Finds the Voigt position of a pair in either order, so (2, 1) and (1, 2) both give 3. Only
// indices outside 0..2 lead to -1.
int voigt(int i, int j) {
  for (int I = 0; I < 6; ++I)
    if ((voigt_i[I] == i && voigt_j[I] == j) || (voigt_i[I] == j && voigt_j[I] == i)) return I;
  return -1;
}

Law rotate(const Law& L, const Frame& Q) {
  Law R;
  frames::TransformLambda(L.data(), Q.data(), R.data());
  return R;
}

// The law as a fourth-order tensor C_ijkl (engineering shear: C_ijkl = L(ij, kl)), carried to
// global axes as C'_pqrs = a_pi a_qj a_rk a_sl C_ijkl, then read back in Voigt form.
Law tensor_rotation(const Law& L, const Frame& Q) {
  auto a = [&](int i, int k) { return Q[i + 3 * k]; };
  auto C = [&](int i, int j, int k, int l) { return L[voigt(i, j) + 6 * voigt(k, l)]; };
  Law R;
  for (int I = 0; I < 6; ++I)
    for (int J = 0; J < 6; ++J) {
      const int p = voigt_i[I], q = voigt_j[I], r = voigt_i[J], s = voigt_j[J];
      // All 81 terms are summed, so a shear pair is met as both ij and ji; that supplies the
      // factors of 2 that a 6 x 6 formula has to write out.
      double sum = 0.0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l)
              sum += a(p, i) * a(q, j) * a(r, k) * a(s, l) * C(i, j, k, l);
      R[I + 6 * J] = sum;
    }
  return R;
}

Frame rotation(double a, double b, double c) {
  // Columns e1, e2, e3 of Rz(a) Ry(b) Rx(c).
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  const double cc = std::cos(c), sc = std::sin(c);
  return {ca * cb,
          sa * cb,
          -sb,
          ca * sb * sc - sa * cc,
          sa * sb * sc + ca * cc,
          cb * sc,
          ca * sb * cc + sa * sc,
          sa * sb * cc - ca * sc,
          cb * cc};
}

Law orthotropic() {
  // Engineering constants of a fibre ply: E1, E2, E3, G23, G13, G12, nu12, nu13, nu23.
  const double E1 = 140e3, E2 = 10e3, E3 = 9e3, G23 = 3.5e3, G13 = 5e3, G12 = 5.5e3;
  const double n12 = 0.3, n13 = 0.28, n23 = 0.4;
  // The reciprocal relation nu21 / E2 = nu12 / E1 keeps the law symmetric: n21 = 0.3 * 10e3 /
  // 140e3, about 0.0214.
  const double n21 = n12 * E2 / E1, n31 = n13 * E3 / E1, n32 = n23 * E3 / E2;
  const double D = (1 - n12 * n21 - n23 * n32 - n13 * n31 - 2 * n21 * n32 * n13) / (E1 * E2 * E3);
  Law L{};
  L[0] = (1 - n23 * n32) / (E2 * E3 * D);
  L[7] = (1 - n13 * n31) / (E1 * E3 * D);
  L[14] = (1 - n12 * n21) / (E1 * E2 * D);
  L[6] = L[1] = (n21 + n31 * n23) / (E2 * E3 * D);
  L[12] = L[2] = (n31 + n21 * n32) / (E2 * E3 * D);
  L[13] = L[8] = (n32 + n12 * n31) / (E1 * E3 * D);
  L[21] = G23;
  L[28] = G13;
  L[35] = G12;
  return L;
}

TEST(TransformLambda, IdentityKeepsTheLaw) {
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> u(-5.0, 5.0);
  Law L;
  for (double& v : L)
    v = u(gen);
  EXPECT_EQ(rotate(L, {1, 0, 0, 0, 1, 0, 0, 0, 1}), L);
}

TEST(TransformLambda, AxisSwapPermutesAndFlipsSigns) {
  // e1 = y, e2 = x, e3 = -z: pairs 11 <-> 22 and 23 <-> 13; 23 and 13 change sign against 11,
  // 22, 33 and 12 but not among themselves.
  Law L;
  for (int k = 0; k < 36; ++k)
    L[k] = k + 1.0;
  const Law R = rotate(L, {0, 1, 0, 1, 0, 0, 0, 0, -1});
  const int perm[6] = {1, 0, 2, 4, 3, 5};
  const double sign[6] = {1, 1, 1, -1, -1, 1};
  for (int I = 0; I < 6; ++I)
    for (int J = 0; J < 6; ++J)
      EXPECT_EQ(R[I + 6 * J], sign[I] * sign[J] * L[perm[I] + 6 * perm[J]]) << I << "," << J;
}

TEST(TransformLambda, IsotropicLawIsInvariant) {
  const double lambda = 1.7, mu = 0.9;
  Law L{};
  for (int I = 0; I < 3; ++I) {
    for (int J = 0; J < 3; ++J)
      L[I + 6 * J] = lambda;
    // Gives lambda + 2 mu = 3.5 on the normal diagonal. With engineering shear the shear diagonal
    // is mu, not 2 mu; another value would break the invariance.
    L[I + 6 * I] += 2 * mu;
    L[3 + I + 6 * (3 + I)] = mu;
  }
  for (const Frame& Q : {rotation(0.3, 1.2, -0.4), rotation(2.5, -0.7, 3.0)}) {
    const Law R = rotate(L, Q);
    for (int k = 0; k < 36; ++k)
      EXPECT_NEAR(R[k], L[k], 1e-14) << k;
  }
}

TEST(TransformLambda, MatchesTheTensorTransformation) {
  std::mt19937 gen(4);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Law general; // no symmetry at all: every entry must be carried over
  for (double& v : general)
    v = u(gen);
  for (const Frame& Q : {rotation(0.3, 1.2, -0.4), rotation(-2.1, 0.2, 0.9)}) {
    const Law R = rotate(orthotropic(), Q), expect = tensor_rotation(orthotropic(), Q);
    // The tolerance scales with E1, the largest modulus: 1e-9 * 140e3 = 1.4e-4.
    for (int k = 0; k < 36; ++k)
      EXPECT_NEAR(R[k], expect[k], 1e-9 * 140e3) << k;
    const Law G = rotate(general, Q), expect_g = tensor_rotation(general, Q);
    for (int k = 0; k < 36; ++k)
      EXPECT_NEAR(G[k], expect_g[k], 1e-14) << k;
  }
}

TEST(TransformLambda, SingleEntryGivesFourthPowers) {
  Law L{};
  L[0] = 1.0;
  const Frame Q = rotation(0.5, -0.3, 0.8);
  const Law R = rotate(L, Q);
  const double a11 = Q[0], a21 = Q[1], a31 = Q[2];
  // With C_1111 as the only nonzero entry the tensor sum keeps one term, a_p1 a_q1 a_r1 a_s1, so
  // the rotated law is the outer product of this vector with itself, and its shear entries carry
  // no factor 2.
  const double T0[6] = {a11 * a11, a21 * a21, a31 * a31, a21 * a31, a11 * a31, a11 * a21};
  EXPECT_NEAR(R[0], std::pow(a11, 4), 1e-15);
  for (int I = 0; I < 6; ++I)
    for (int J = 0; J < 6; ++J)
      EXPECT_NEAR(R[I + 6 * J], T0[I] * T0[J], 1e-15);
}

} // namespace
