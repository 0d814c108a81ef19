#include "mesh_import/mesh_matrices.hpp"
#include "tests/unit/host_stub.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using mesh_import::interpol;

// Recognised types never ask for more than one node per edge or face, so these cases are
// reachable only here.
TEST(Interpol, EquallySpacedNodesBetweenTwoVertices) {
  const float vertex[2] = {0.0f, 3.0f};
  float target[2] = {-1.0f, -1.0f};
  interpol(1, 2, vertex, target, 2);
  EXPECT_EQ(target[0], 1.0f);
  EXPECT_EQ(target[1], 2.0f);
  interpol(1, 2, vertex, target, 1);
  EXPECT_EQ(target[0], 1.5f);
}

TEST(Interpol, PointsStayPointByPoint) {
  // Two 3D vertices; three nodes at the quarter points.
  const float vertex[6] = {0, 4, -8, 4, 0, 8};
  std::vector<float> target(9);
  interpol(3, 2, vertex, target.data(), 3);
  EXPECT_EQ(target, (std::vector<float>{1, 3, -4, 2, 2, 0, 3, 1, 4}));
}

TEST(Interpol, CentroidInSinglePrecision) {
  const float vertex[8] = {0.1f, 0.0f, 0.7f, 0.0f, 0.3f, 1.0f, 0.0f, 1.0f};
  float target[2];
  interpol(2, 4, vertex, target, 1);
  EXPECT_EQ(target[0], (((0.1f + 0.7f) + 0.3f) + 0.0f) / 4.0f);
  EXPECT_EQ(target[1], 0.5f);
}

TEST(Interpol, SeveralNodesInAFaceFail) {
  const float vertex[6] = {0, 0, 1, 0, 0, 1};
  float target[4];
  try {
    interpol(2, 3, vertex, target, 2);
    FAIL() << "no error";
  } catch (const HostError& e) {
    EXPECT_STREQ(e.what(), "Computing more than one internal point in face not implemented...");
  }
}

} // namespace
