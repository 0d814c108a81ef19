// "basis", "basiselt" and "xkx": local frames of one element or of every element of a triangle or
// quadrilateral connectivity, and the basis change of a matrix on 3-DOF blocks.
#include "host/mex_host.hpp"
#include "sp_ops/commands.hpp"
#include "vl_mk/frames.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sp_ops {

namespace {

using i32 = std::int32_t;
using i64 = std::int64_t;

// P holds three coordinates per node, so node 4 starts at P + 9. The number is not tested here.
const double* node(const double* P, i32 number) {
  return P + 3 * (static_cast<i64>(number) - 1);
}

using frames::dot;

// Scales v to unit length in place. v must not be zero, since 0 / 0 fills it with NaN.
void normalize(double* v) {
  const double length = std::sqrt(dot(v, v));
  for (int k = 0; k < 3; ++k)
    v[k] /= length;
}

// Frames of 3- and 6-node elements: e1 along the first edge, e2 in the plane of the first three
// nodes.
void basisT3(const double* P, i64 count, const i32* Elt, double* out, i64 step) {
  // step is the length of one connectivity column: 6-node elements advance by 6 although only
  // their first three nodes are read.
  for (i64 e = 0; e < count; ++e) {
    const i32* nodes = Elt + e * step;
    const double* p1 = node(P, nodes[0]);
    double x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = node(P, nodes[1])[k] - p1[k];
      y[k] = node(P, nodes[2])[k] - p1[k];
    }
    // Each frame takes nine consecutive doubles, so the frame of e = 2 starts at out + 18.
    frames::basis(x, y, out + 9 * e);
  }
}

// Frames of 4- and 8-node elements from the two diagonals of the corners. loc (4 x 3 corner
// coordinates in the frame) and ctr (centre), when not null, are those of a single element.
void basisQ4(const double* P, i64 count, const i32* Elt, double* out, double* loc, double* ctr,
             i64 step) {
  // Declared outside the loop because loc and ctr are computed after it from the values the last
  // element leaves here.
  double c[3] = {0.0, 0.0, 0.0};
  double q[4][3];
  for (i64 e = 0; e < count; ++e) {
    const i32* nodes = Elt + e * step;
    for (int k = 0; k < 3; ++k) {
      c[k] = 0.0;
      for (int i = 0; i < 4; ++i)
        c[k] += 0.25 * node(P, nodes[i])[k];
    }
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k)
        q[i][k] = node(P, nodes[i])[k] - c[k];

    double d1[3], d2[3];
    for (int k = 0; k < 3; ++k) {
      d1[k] = q[2][k] - q[0][k];
      d2[k] = q[3][k] - q[1][k];
    }
    // Both diagonals get unit length before they are subtracted, so e1 bisects the angle between
    // d1 and -d2 however unequal the diagonals are. For the unit square (0,0), (1,0), (1,1),
    // (0,1), d1 = (0.71, 0.71) and d2 = (-0.71, 0.71), which gives e1 = (1, 0) after normalizing.
    normalize(d1);
    normalize(d2);
    double* e1 = out + 9 * e;
    double* e2 = e1 + 3;
    double* e3 = e1 + 6;
    for (int k = 0; k < 3; ++k)
      e1[k] = d1[k] - d2[k];
    normalize(e1);
    // Removing the part of d2 along e1 makes e2 perpendicular to e1. In the unit square p = -0.71,
    // so (-0.71, 0.71) becomes (0, 0.71) and then (0, 1).
    const double p = dot(e1, d2);
    for (int k = 0; k < 3; ++k)
      e2[k] = d2[k] - p * e1[k];
    normalize(e2);
    frames::cross(e1, e2, e3);
  }
  // Uses the frame at the start of out with the corners of the last element, so the two match only
  // when count is 1. In the unit square the first corner gets local coordinates (-0.5, -0.5, 0).
  if (loc != nullptr) {
    std::fill_n(loc, 12, 0.0);
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k)
        loc[i + 4 * k] = dot(q[i], out + 3 * k);
  }
  if (ctr != nullptr) std::copy_n(c, 3, ctr);
}

bool has_shape(const mxArray* v, std::size_t rows, std::size_t cols) {
  return mxGetM(v) == rows && mxGetN(v) == cols;
}

// basis(nodes): the frame of one element whose nodes are the columns of a 3 x nn array.
void element_basis(int nlhs, mxArray* plhs[], const mxArray* nodes) {
  // The number of columns alone decides between the triangle and the quadrilateral path.
  const auto nn = static_cast<i64>(mxGetN(nodes));
  host::require(nn == 3 || nn == 4 || nn == 6 || nn == 8, "Not a know number of nodes");
  host::require(host::full_double(nodes) && mxGetM(nodes) == 3, "Nodes must be a 3 x nn double");
  const double* P = mxGetPr(nodes);
  plhs[0] = host::matrix(3, 3, false);
  if (nn == 3 || nn == 6) {
    // The nodes are already in element order, so a connectivity of 1, 2, 3 lets the routine for
    // whole meshes serve one element.
    const i32 corners[] = {1, 2, 3};
    basisT3(P, 1, corners, mxGetPr(plhs[0]), 3);
    return;
  }
  double* loc = nullptr;
  double* ctr = nullptr;
  // Corner coordinates and centre are allocated only when the caller asks for them; basisQ4 skips
  // whichever pointer stays null.
  if (nlhs >= 2) {
    plhs[1] = host::matrix(4, 3, false);
    loc = mxGetPr(plhs[1]);
  }
  if (nlhs >= 3) {
    plhs[2] = host::matrix(1, 3, false);
    ctr = mxGetPr(plhs[2]);
  }
  const i32 corners[] = {1, 2, 3, 4};
  basisQ4(P, 1, corners, mxGetPr(plhs[0]), loc, ctr, 4);
}

// Rigid offsets need one triple per 6-DOF node of each side that the type combines.
i64 offset_triples(i32 type, i64 M, i64 N) {
  // For M = 12 and N = 18, type 1 needs 3 triples, type 2 needs 2 and any other type needs 3, the
  // larger of the two.
  if (type == 1) return N / 6;
  if (type == 2) return M / 6;
  return std::max(M / 6, N / 6);
}

} // namespace

// One input is taken as the nodes of an element, two inputs as a pair of vectors that span the
// frame.
void basis(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]) {
  if (nargs == 1) {
    element_basis(nlhs, plhs, args[0]);
  } else if (nargs == 2) {
    const mxArray* x = args[0];
    const mxArray* y = args[1];
    host::require(!mxIsSparse(x), "X must be full");
    host::require(!mxIsSparse(y), "Y must be full");
    // Both vectors must have the same orientation, three rows or three columns. The count test
    // below also turns away an empty 3 x 0 input, so three values can be read from each.
    const bool rows = mxGetM(x) == 3 && mxGetM(y) == 3;
    const bool cols = mxGetN(x) == 3 && mxGetN(y) == 3;
    host::require((rows || cols) && host::count(x) >= 3 && host::count(y) >= 3,
                  "Input must be 3 by 1 vectors.");
    host::require(mxIsDouble(x), "X must be double");
    host::require(mxIsDouble(y), "Y must be double");
    plhs[0] = host::matrix(3, 3, false);
    frames::basis(mxGetPr(x), mxGetPr(y), mxGetPr(plhs[0]));
  }
}

// Returns one frame per column of Elt, each stored as a column of nine values.
void basiselt(int, mxArray* plhs[], int nargs, const mxArray* args[]) {
  host::require(nargs == 2, "3 input arguments needed :  b=sp_ops('basiselt',Node,Elt)");
  const mxArray* Node = args[0];
  const mxArray* Elt = args[1];
  host::require(!mxIsSparse(Node), "Node must be full");
  host::require(!mxIsSparse(Elt), "Elt must be full");
  host::require(mxGetM(Node) == 3, "Node must have 3 rows");
  const i32* elt = host::int32_data(Elt, "Elt connectivity must be int32");

  const auto nn = static_cast<i64>(mxGetM(Elt));
  const auto count = static_cast<i64>(mxGetN(Elt));
  const bool triangle = nn == 3 || nn == 6;
  host::require(triangle || nn == 4 || nn == 8,
                "sp_ops('basiselt',Node,Elt) : unrecognized element");
  host::require(mxIsDouble(Node), "Node must be double");
  // Only the corners are read: three for a triangle, four for a quadrilateral.
  const i64 corners = triangle ? 3 : 4;
  const auto nodes = static_cast<i64>(mxGetN(Node));
  // node() computes an address without testing the number, so the whole connectivity is checked
  // before any frame is built. Extra nodes of 6- and 8-node elements are not checked because they
  // are not read.
  for (i64 e = 0; e < count; ++e)
    for (i64 k = 0; k < corners; ++k)
      host::require(elt[e * nn + k] >= 1 && elt[e * nn + k] <= nodes,
                    "Elt node number outside Node");

  plhs[0] = host::matrix(9, count, false);
  if (triangle) {
    basisT3(mxGetPr(Node), count, elt, mxGetPr(plhs[0]), nn);
  } else {
    // nn is passed as the stride so that 8-node columns are stepped over whole, and no corner
    // coordinates or centre are wanted here.
    basisQ4(mxGetPr(Node), count, elt, mxGetPr(plhs[0]), nullptr, nullptr, nn);
  }
}

void xkx(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]) {
  mexWarnMsgTxt("Use VL_MK call instead of SP_OPS");
  host::require(nargs >= 2, "Three inputs required.");
  host::require(nlhs == 1, "One output required.");
  const mxArray* X = args[0];
  const mxArray* K = args[1];
  host::require(has_shape(X, 3, 3), "First argument X must be 3 by 3 in c = xkx(X,K)");
  host::require(!mxIsSparse(K), "k must be full");

  // An offset with no rows counts as absent, so an empty matrix can hold its place when a type
  // follows.
  const mxArray* offset = nargs >= 3 && mxGetM(args[2]) >= 1 ? args[2] : nullptr;
  host::require(offset == nullptr || mxGetM(offset) == 3, "offset must be 3xN");
  // Any type other than 1 and 2 combines both sides.
  const double t = nargs == 4 && !mxIsEmpty(args[3]) ? std::trunc(mxGetScalar(args[3])) : 0.0;
  // The type was truncated first: 1.7 selects 1, while 3 or an empty argument selects 0.
  const i32 type = t == 1 ? 1 : t == 2 ? 2 : 0;
  host::require(!mxIsComplex(X), "Matrix of basis change must not be complex.");
  host::require(host::full_double(X), "X must be a full double matrix");
  host::require(mxIsDouble(K), "k must be double");
  const auto M = static_cast<i64>(mxGetM(K));
  const auto N = static_cast<i64>(mxGetN(K));
  if (offset != nullptr) {
    host::require(host::full_double(offset), "offset must be double");
    // Depends on type, M and N, so it has to follow their computation; each triple takes three
    // doubles.
    host::require(host::count(offset) >= 3 * offset_triples(type, M, N),
                  "offset must have a column per 6-DOF node");
  }

  const double* d = offset != nullptr ? mxGetPr(offset) : nullptr;
  const bool complex = mxIsComplex(K);
  plhs[0] = host::matrix(M, N, complex);
  // X is real, so the real and imaginary parts of K transform independently, each with the same
  // offsets and type.
  if (complex) frames::x_k_x(mxGetPr(X), mxGetPi(K), mxGetPi(plhs[0]), d, type, M, N);
  frames::x_k_x(mxGetPr(X), mxGetPr(K), mxGetPr(plhs[0]), d, type, M, N);
}

} // namespace sp_ops
