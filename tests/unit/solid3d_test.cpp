#include "vl_mk/elements/solid3d.hpp"
#include "vl_mk/elements/solid3d_tables.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using elements::i32;

// Shape values sum to 1 and derivatives to 0 at every point of a table (nodes x points, with
// `dims` derivative directions).
void expect_partition_of_unity(const double* N, const double* dN, i32 nodes, i32 points, int dims,
                               double tol) {
  for (i32 l = 0; l < points; ++l) {
    double sum = 0;
    double slope[3] = {0, 0, 0};
    for (i32 i = 0; i < nodes; ++i) {
      sum += N[i + nodes * l];
      for (int k = 0; k < dims; ++k)
        slope[k] += dN[k + dims * (i + nodes * l)];
    }
    EXPECT_NEAR(sum, 1.0, tol) << "point " << l;
    for (int k = 0; k < dims; ++k)
      EXPECT_NEAR(slope[k], 0.0, tol) << "point " << l;
  }
}

template <class E> double weight_sum(const double* w) {
  double s = 0;
  for (i32 l = 0; l < E::P; ++l)
    s += w[l];
  return s;
}

TEST(Solid3dTables, ShapeValuesAreAPartitionOfUnity) {
  using namespace elements;
  // Values are stored to 15 digits: the sums are exact to that level.
  expect_partition_of_unity(tetra4::N, tetra4::dN, tetra4::n, tetra4::P, 3, 1e-15);
  expect_partition_of_unity(hexa8::N, hexa8::dN, hexa8::n, hexa8::P, 3, 1e-15);
  expect_partition_of_unity(penta6::N, penta6::dN, penta6::n, penta6::P, 3, 1e-15);
  expect_partition_of_unity(tetra10::N, tetra10::dN, tetra10::n, tetra10::P, 3, 5e-14);
  expect_partition_of_unity(hexa20::N, hexa20::dN, hexa20::n, hexa20::P, 3, 5e-14);
  expect_partition_of_unity(penta15::N, penta15::dN, penta15::n, penta15::P, 3, 5e-14);
  expect_partition_of_unity(hexa20::face_N, hexa20::face_dN, hexa20::m, hexa20::q, 2, 5e-14);
  expect_partition_of_unity(tetra10::face_N, tetra10::face_dN, tetra10::m, tetra10::q, 2, 5e-14);
  expect_partition_of_unity(penta15::tri_N, penta15::tri_dN, penta15::m_t, penta15::q_t, 2, 5e-14);
  expect_partition_of_unity(penta6::tri_N, penta6::tri_dN, penta6::m_t, penta6::q_t, 2, 1e-15);
}

TEST(Solid3dTables, WeightsAsStored) {
  using namespace elements;
  // Values held in single precision are the single numbers themselves.
  EXPECT_EQ(tetra10::poids[0], static_cast<double>(8.0f / 405.0f));
  EXPECT_EQ(tetra10::poids[14], static_cast<double>(5.0f / 567.0f));
  EXPECT_EQ(tetra10::face_poids[6], static_cast<double>(0.1125f));
  EXPECT_EQ(tetra10::poids[1], 0.0119895139631698);
  EXPECT_EQ(tetra10::poids[5], 0.0115113678710454);
  EXPECT_EQ(penta15::poids[6], 0.0312499991721577);
  EXPECT_EQ(penta15::poids[13], 0.0499999986754523);
  EXPECT_EQ(hexa20::poids[0], 0.0214334705075446);
  EXPECT_EQ(hexa20::poids[13], 0.0877914951989026);
  // "penta6" holds 1/12 to one digit less in its stiffness and mass table than in its load one.
  EXPECT_EQ(penta6::poids[0], 0.083333333333333);
  EXPECT_EQ(penta6::load_poids[0], 0.0833333333333333);
  // Volumes of the reference elements.
  EXPECT_NEAR(weight_sum<tetra4>(tetra4::poids), 1.0 / 6, 1e-15);
  EXPECT_EQ(weight_sum<hexa8>(hexa8::poids), 1.0);
  EXPECT_NEAR(weight_sum<hexa20>(hexa20::poids), 1.0, 1e-15);
  EXPECT_NEAR(weight_sum<tetra10>(tetra10::poids), 1.0 / 6, 3e-9);
  EXPECT_NEAR(weight_sum<penta15>(penta15::poids), 0.5, 3e-9);
}

TEST(Solid3dGeometry, PointCoordinatesAreTheMappedPoints) {
  // fobase_ mode 2 (no caller) gives the point coordinates with the gradients; on an affine
  // cube they are the mapped points and delta is the determinant of the map.
  using elements::hexa8;
  const double A[3][3] = {{2.0, 0.5, 0.0}, {0.0, 1.0, 0.25}, {0.5, 0.0, 3.0}};
  double node[3 * hexa8::n];
  const double corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int i = 0; i < 8; ++i) {
    for (int c = 0; c < 3; ++c) {
      node[c * 8 + i] =
          A[c][0] * corner[i][0] + A[c][1] * corner[i][1] + A[c][2] * corner[i][2] + c;
    }
  }
  double G[3 * 8 * 8], xp[8], yp[8], zp[8], delta[8], dfinv[9], df[9];
  const i32 three = 3, mode = 2, kind = 0;
  elements::fobase_(&three, &three, &hexa8::n, &hexa8::n, &hexa8::P, hexa8::N, hexa8::N, hexa8::dN,
                    hexa8::dN, node, node + 8, node + 16, G, xp, yp, zp, delta, dfinv, df, &mode,
                    nullptr, nullptr, nullptr, &kind);
  const double a = (1 - 1 / std::sqrt(3.0)) / 2;
  const double det = 2.0 * (1.0 * 3.0 - 0.25 * 0.0) - 0.5 * (0.0 * 3.0 - 0.25 * 0.5);
  for (int l = 0; l < 8; ++l) {
    const double r[3] = {l & 1 ? 1 - a : a, l & 2 ? 1 - a : a, l & 4 ? 1 - a : a};
    const double* p[3] = {xp, yp, zp};
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(p[c][l], A[c][0] * r[0] + A[c][1] * r[1] + A[c][2] * r[2] + c, 1e-14);
    }
    EXPECT_NEAR(delta[l], det, 1e-14);
  }
}

} // namespace
