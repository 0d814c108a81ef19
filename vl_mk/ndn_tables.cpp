/*
 * Turns the shape function tables of a reference element (values N, derivatives Nr, Ns, Nt at Nw
 * points) and a node block into point Jacobians jdet and a table NDN of values and, depending on
 * the method number, physical derivatives. buildndn takes the arrays from an EltConst structure,
 * then calls check_NDNSwitch, check_NDN_outputs and NDNSwitch in that order. NDNSwitch picks one
 * kernel by method and relies on the two checks for sizes and null pointers. The kernels share a
 * read-only Element view of the inputs and write straight into the output arrays. Input tables
 * hold one point per row and NDN one shape function per row, so values are transposed on the way.
 */
#include "vl_mk/ndn_tables.hpp"

#include "host/blas.hpp"
#include "host/mex_host.hpp"
#include "vl_mk/frames.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace generic {

namespace {

using i32 = std::int32_t;
using i64 = std::int64_t;

constexpr double no_orientation = 1e-10; // in-plane part of v1x below this keeps the frame

// Blocks of Nw columns of NDN that a method writes (block 0 the values, then derivatives).
i64 ndn_blocks(i32 method) {
  // Method 31 interleaves its four quantities instead of blocking them, but fills the same 4 Nw
  // columns in total. Method 0 and unknown numbers write nothing, hence 0.
  switch (method) {
  case 12:
    return 1;
  case 13:
    return 2;
  case 2:
  case 23:
    return 3;
  case 3:
  case 31:
  case 32:
    return 4;
  default:
    return 0;
  }
}

bool reads_Ns(i32 method) {
  return method == 2 || method == 3 || method == 23 || method == 31 || method == 32;
}

bool reads_Nt(i32 method) {
  return method == 3 || method == 31 || method == 32;
}

// Columns of the node block a method reads: coordinates, then the orientation fields.
i64 node_columns_read(i32 method, const EC& ec) {
  switch (method) {
  case 2:
  case 12:
    return 2;
  case 23:
    // The orientation vector sits in the 0-based columns v1x_col to v1x_col + 2, so v1x_col = 4
    // asks for 7 columns; the maximum keeps x, y and z required when the vector lies among them.
    return ec.v1x_col != 0 ? std::max<i64>(3, i64{ec.v1x_col} + 3) : 3;
  case 32:
    return 10; // d1 in columns 4 to 6, d2 in 7 to 9
  default:
    return 3;
  }
}

void require_table(const DoubleArray& t, i64 entries) {
  // The message string is built only once the plain test has failed, so a valid table costs no
  // string construction.
  if (!holds_doubles(t, entries))
    require_doubles(t, entries, (std::string(t.name) + " must hold Nw x nShape values").c_str());
}

// One element at one rule: the tables (Nw x nShape, entry (j, i) at j + i Nw) and the node
// block (nNode rows).
struct Element {
  // Borrowed pointers. Ns and Nt may be null for methods that do not read them, see reads_Ns and
  // reads_Nt.
  const double* N;
  const double* Nr;
  const double* Ns;
  const double* Nt;
  i64 Nw;
  i64 nShape;
  const double* node;
  i64 nNode;

  double at(const double* T, i64 j, i64 i) const { return T[j + i * Nw]; }
  const double* column(i64 c) const { return node + c * nNode; }
  // Sum over the nodes of T(j, i) c_i.
  double sum(const double* T, i64 j, const double* c) const {
    // Runs over the nodes, not the shape functions: column i of T must exist for each node, which
    // is why check_NDNSwitch demands nNode <= nShape. Shape functions beyond nNode add nothing to
    // the sum.
    double s = 0.0;
    for (i64 i = 0; i < nNode; ++i)
      s += T[j + i * Nw] * c[i];
    return s;
  }
  // The three sums of T at point j against x, y and z.
  void tangent(const double* T, i64 j, double* t) const {
    for (int c = 0; c < 3; ++c)
      t[c] = sum(T, j, column(c));
  }
};

double dot3(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Block 0 of NDN (leading dimension `rows`): the values N(j, i) of every point.
void fill_values(const Element& e, double* NDN, i64 rows) {
  for (i64 j = 0; j < e.Nw; ++j)
    for (i64 i = 0; i < rows; ++i)
      NDN[i + j * rows] = e.at(e.N, j, i);
}

// Jacobian of a volume point, rows r, s, t and columns x, y, z: its signed determinant and
// cofactors C(a, c) at a + 3 c, so that d/dc = sum over a of C(a, c) d/da / det.
struct VolumePoint {
  double C[9];
  double det;

  explicit VolumePoint(const double* Jm) {
    for (int a = 0; a < 3; ++a)
      for (int c = 0; c < 3; ++c) {
        // The cyclic indices carry the cofactor sign, so no (-1)^(a + c) appears. For a = 0, c = 1
        // they are a1 = 1, a2 = 2, c1 = 2, c2 = 0, which gives z_s x_t - x_s z_t.
        const int a1 = (a + 1) % 3, a2 = (a + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
        C[a + 3 * c] = Jm[a1 + 3 * c1] * Jm[a2 + 3 * c2] - Jm[a1 + 3 * c2] * Jm[a2 + 3 * c1];
      }
    // Expansion along the r row: x_r, y_r, z_r are at 0, 3, 6 of Jm and their cofactors at the
    // same places of C.
    det = Jm[0] * C[0] + Jm[3] * C[3] + Jm[6] * C[6];
  }

  // Global gradient of shape function i at point j.
  void gradient(const Element& e, i64 j, i64 i, double* g) const {
    const double r = e.at(e.Nr, j, i), s = e.at(e.Ns, j, i), t = e.at(e.Nt, j, i);
    // The inverse Jacobian is the cofactor table over det. The sign of det is kept in both, so an
    // element with mirrored node numbering still gets correct gradients while its jdet is
    // negative.
    for (int c = 0; c < 3; ++c)
      g[c] = (C[3 * c] * r + C[1 + 3 * c] * s + C[2 + 3 * c] * t) / det;
  }
};

VolumePoint volume_point(const Element& e, i64 j) {
  const double* T[3] = {e.Nr, e.Ns, e.Nt};
  double Jm[9];
  for (int a = 0; a < 3; ++a)
    for (int c = 0; c < 3; ++c)
      Jm[a + 3 * c] = e.sum(T[a], j, e.column(c));
  return VolumePoint(Jm);
}

// The same sums through the BLAS.
VolumePoint volume_point_blas(const Element& e, i64 j) {
  const double* T[3] = {e.Nr, e.Ns, e.Nt};
  // A point is a row of the column-major tables, so its entries lie Nw apart: with Nw = 8, point 2
  // reads entries 2, 10, 18 and so on. The node coordinates are contiguous, hence step one.
  const blas_int n = static_cast<blas_int>(e.nNode), step = static_cast<blas_int>(e.Nw), one = 1;
  double Jm[9];
  for (int a = 0; a < 3; ++a)
    for (int c = 0; c < 3; ++c)
      Jm[a + 3 * c] = ddot_(&n, T[a] + j, &step, e.column(c), &one);
  return VolumePoint(Jm);
}

// Inverts the 2 x 2 Jacobian by hand; NDN becomes the blocks N, d/dx, d/dy of Nw columns each.
// With xr = 2, ys = 3 and xs = yr = 0, det is 6 and d/dx is 3 r / 6, half the r derivative.
void plane(const Element& e, double* jdet, double* NDN) {
  const i64 Nw = e.Nw, ld = e.nShape;
  for (i64 j = 0; j < Nw; ++j) {
    const double xr = e.sum(e.Nr, j, e.column(0)), xs = e.sum(e.Ns, j, e.column(0));
    const double yr = e.sum(e.Nr, j, e.column(1)), ys = e.sum(e.Ns, j, e.column(1));
    const double det = xr * ys - xs * yr;
    jdet[j] = det;
    for (i64 i = 0; i < e.nShape; ++i) {
      const double r = e.at(e.Nr, j, i), s = e.at(e.Ns, j, i);
      NDN[i + j * ld] = e.at(e.N, j, i);
      NDN[i + (Nw + j) * ld] = (ys * r - yr * s) / det;
      NDN[i + (2 * Nw + j) * ld] = (xr * s - xs * r) / det;
    }
  }
}

// Point j of derivative c goes to column (c + 1) Nw + j: with Nw = 8, the y derivative (c = 1) at
// point 2 is column 18. The gradient passes through g because its components land in separate
// blocks.
void volume(const Element& e, double* jdet, double* NDN) {
  const i64 Nw = e.Nw, ld = e.nShape;
  for (i64 j = 0; j < Nw; ++j) {
    const VolumePoint p = volume_point(e, j);
    jdet[j] = p.det;
    for (i64 i = 0; i < e.nShape; ++i) {
      double g[3];
      p.gradient(e, j, i, g);
      NDN[i + j * ld] = e.at(e.N, j, i);
      for (int c = 0; c < 3; ++c)
        NDN[i + ((c + 1) * Nw + j) * ld] = g[c];
    }
  }
}

// Same numbers as volume in another layout: value, d/dx, d/dy, d/dz of a node are adjacent, nodes
// run next and points last. With nShape = 8, node 3 at point 2 starts at 4 (3 + 2 * 8) = 76.
void volume_node_major(const Element& e, double* jdet, double* NDN) {
  for (i64 j = 0; j < e.Nw; ++j) {
    const VolumePoint p = volume_point_blas(e, j);
    jdet[j] = p.det;
    for (i64 i = 0; i < e.nShape; ++i) {
      double* out = NDN + 4 * (i + j * e.nShape);
      out[0] = e.at(e.N, j, i);
      p.gradient(e, j, i, out + 1);
    }
  }
}

void volume_local_frame(const Element& e, double* jdet, double* NDN) {
  // Rows are counted in nodes here, not in shape functions as in the other kernels;
  // check_NDN_outputs sizes NDN for method 32 the same way.
  const i64 Nw = e.Nw, ld = e.nNode;
  for (i64 j = 0; j < Nw; ++j) {
    for (i64 i = 0; i < e.nNode; ++i)
      NDN[i + j * ld] = e.at(e.N, j, i);
    const VolumePoint p = volume_point(e, j);
    jdet[j] = p.det;
    double d1[3], d2[3], frame[9];
    // The two direction fields are interpolated from the nodes with N, so the frame may differ
    // from point to point within the element.
    for (int c = 0; c < 3; ++c) {
      d1[c] = e.sum(e.N, j, e.column(4 + c));
      d2[c] = e.sum(e.N, j, e.column(7 + c));
    }
    frames::basis(d1, d2, frame);
    for (i64 i = 0; i < e.nNode; ++i) {
      double g[3];
      p.gradient(e, j, i, g);
      // The derivative along a frame axis is the dot product of that axis with the global
      // gradient. jdet stays the determinant of the global Jacobian, as it was stored before the
      // frame is built.
      for (int b = 0; b < 3; ++b)
        NDN[i + ((b + 1) * Nw + j) * ld] = dot3(frame + 3 * b, g);
    }
  }
}

// Writes values only, no derivatives. bas takes the unit tangent, then the tangent turned by +90
// degrees: xr = 3, yr = 4 gives length 5 and (0.6, 0.8, -0.8, 0.6).
void plane_line(const Element& e, double* jdet, double* NDN, double* bas) {
  fill_values(e, NDN, e.nShape);
  for (i64 j = 0; j < e.Nw; ++j) {
    const double xr = e.sum(e.Nr, j, e.column(0)), yr = e.sum(e.Nr, j, e.column(1));
    const double length = std::sqrt(xr * xr + yr * yr);
    jdet[j] = length;
    if (bas != nullptr) {
      double* b = bas + 4 * j;
      b[0] = xr / length;
      b[1] = yr / length;
      b[2] = -yr / length;
      b[3] = xr / length;
    }
  }
}

void space_line(const Element& e, double* jdet, double* NDN, const double* weights) {
  const i64 Nw = e.Nw, ld = e.nShape;
  // The tables belong to a richer line than the node block, so none of them is read. weights must
  // point three columns of Nw entries into its table, since the code steps back to reach r.
  if (e.nNode < e.nShape) {
    // Two-node fallback: linear shape functions in r, taken from the first column of w.
    const double* r = weights - 3 * Nw;
    double d[3];
    for (int c = 0; c < 3; ++c)
      d[c] = e.column(c)[1] - e.column(c)[0];
    const double length = std::sqrt(dot3(d, d));
    for (i64 j = 0; j < Nw; ++j) {
      // r runs from 0 at the first node to 1 at the second, so the Jacobian is the full length.
      // For length 2 and r = 0.25, the values are 0.75 and 0.25, the derivatives -0.5 and 0.5.
      // Rows past the second are left untouched.
      jdet[j] = length;
      NDN[j * ld] = 1.0 - r[j];
      NDN[1 + j * ld] = r[j];
      NDN[(Nw + j) * ld] = -1.0 / length;
      NDN[1 + (Nw + j) * ld] = 1.0 / length;
    }
    return;
  }
  for (i64 j = 0; j < Nw; ++j) {
    double t[3];
    e.tangent(e.Nr, j, t);
    const double length = std::sqrt(dot3(t, t));
    jdet[j] = length;
    for (i64 i = 0; i < e.nShape; ++i) {
      NDN[i + j * ld] = e.at(e.N, j, i);
      // Derivative along the arc length: dividing d/dr by the tangent length is the chain rule on
      // a curve.
      NDN[i + (Nw + j) * ld] = e.at(e.Nr, j, i) / length;
    }
  }
}

// Builds an orthonormal in-plane frame by Gram-Schmidt on the r and s tangents, and the 2 x 2
// matrix J that takes (d/dr, d/ds) to derivatives along its axes. For t1 = (2, 0, 0), t2 = (1, 3,
// 0): L1 = 2, p = 1, L2 = 3, jdet = 6, J1 = 1/2, J3 = -1/6, J4 = 1/3.
void surface(const Element& e, double* jdet, double* NDN, double* bas, double* J, const EC& ec) {
  const i64 Nw = e.Nw, ld = e.nShape;
  fill_values(e, NDN, ld);
  for (i64 j = 0; j < Nw; ++j) {
    double t1[3], t2[3], e1[3], e2[3], e3[3];
    e.tangent(e.Nr, j, t1);
    e.tangent(e.Ns, j, t2);
    const double L1 = std::sqrt(dot3(t1, t1));
    for (int c = 0; c < 3; ++c)
      e1[c] = t1[c] / L1;
    const double p = dot3(e1, t2);
    for (int c = 0; c < 3; ++c)
      e2[c] = t2[c] - p * e1[c];
    const double L2 = std::sqrt(dot3(e2, e2));
    for (int c = 0; c < 3; ++c)
      e2[c] /= L2;
    frames::cross(e1, e2, e3); // the normal, kept as it is by the turn below
    jdet[j] = L1 * L2;
    double J1 = 1.0 / L1, J2 = -0.0, J3 = -p / (L1 * L2), J4 = 1.0 / L2;

    if (ec.v1x_col != 0) {
      // Turn the in-plane axes towards the projection of the nodal orientation vector.
      double v[3];
      for (int c = 0; c < 3; ++c)
        v[c] = e.sum(e.N, j, e.column(ec.v1x_col + c));
      // V and W are the in-plane components of v; its part along the normal has no effect. V = 3,
      // W = 4 gives q = 5, cs = 0.6, sn = 0.8. When q is too small to define a direction, cs = 1
      // and sn = 0 leave the frame unturned.
      const double V = dot3(v, e1), W = dot3(v, e2), q = std::sqrt(V * V + W * W);
      const double cs = q > no_orientation ? V / q : 1.0, sn = q > no_orientation ? W / q : 0.0;
      // The axes are needed only for bas, whereas J is turned in either case because the
      // derivatives below depend on it.
      if (bas != nullptr)
        for (int c = 0; c < 3; ++c) {
          const double a = e1[c], b = e2[c];
          e1[c] = cs * a + sn * b;
          e2[c] = cs * b - sn * a;
        }
      // The rows of J turn with the same cosine and sine as the axes, from copies of the old
      // entries since each feeds two new ones. J2, zero so far, becomes sn K4.
      const double K1 = J1, K2 = J2, K3 = J3, K4 = J4;
      J1 = cs * K1 + sn * K3;
      J3 = cs * K3 - sn * K1;
      J2 = cs * K2 + sn * K4;
      J4 = cs * K4 - sn * K2;
    }
    // Has to follow the turn, so that the derivatives refer to the axes stored in bas.
    for (i64 i = 0; i < e.nShape; ++i) {
      const double r = e.at(e.Nr, j, i), s = e.at(e.Ns, j, i);
      NDN[i + (Nw + j) * ld] = J1 * r + J2 * s;
      NDN[i + (2 * Nw + j) * ld] = J3 * r + J4 * s;
    }
    if (J != nullptr) {
      J[4 * j] = J1;
      J[4 * j + 1] = J2;
      J[4 * j + 2] = J3;
      J[4 * j + 3] = J4;
    }
    if (bas != nullptr) {
      double* frame = bas + 9 * j;
      std::copy(e1, e1 + 3, frame);
      std::copy(e2, e2 + 3, frame + 3);
      std::copy(e3, e3 + 3, frame + 6);
      frames::basis_clean(frame);
    }
  }
}

// The NDN method of input 1: the first entry of an int32 array, or of a double array truncated
// toward zero (a value outside the int32 range is no method).
i32 ndn_method(const mxArray* a) {
  host::require(host::count(a) >= 1 && (mxIsInt32(a) || (mxIsDouble(a) && !mxIsSparse(a))),
                "NDN method must be an int32 or double number");
  if (mxIsInt32(a)) return *static_cast<const i32*>(mxGetData(a));
  const double v = std::trunc(*mxGetPr(a));
  // NaN fails both comparisons and becomes -1, which buildndn rejects as an unknown mode; 23.9
  // truncates to 23.
  const bool in_range =
      v >= std::numeric_limits<i32>::min() && v <= std::numeric_limits<i32>::max();
  return in_range ? static_cast<i32>(v) : -1;
}

} // namespace

void check_NDNSwitch(i32 method, const ShapeTables& tables, const DoubleArray& node, const EC& ec) {
  const i64 nNode = node.rows, nShape = tables.nShape, Nw = tables.Nw;
  switch (method) {
  case 0:
    return;
  case 2:
    // Method 2 has no use for an orientation vector, so a nonzero column is refused instead of
    // being ignored.
    if (ec.v1x_col != 0) {
      mexPrintf("Nfield=%i,v1x_col=%i\n", static_cast<int>(node.cols), ec.v1x_col);
      host::fail("Error use rule 23 for local basis support");
    }
    break;
  case 3:
  case 31:
  case 32:
    host::require(tables.Nt.data != nullptr, "3D integration rules called for 2D element");
    break;
  case 12:
  case 23:
    break;
  case 13:
    // With fewer nodes than shape functions, space_line takes its two-node branch, which handles
    // exactly two nodes and reads r through ec.w.
    if (nNode < nShape) {
      host::require(nNode == 2, "Quadratic rule only implemented for beam1");
      host::require(ec.w != nullptr, "Error EC.w is needed");
    }
    break;
  default:
    mexPrintf("type=%i", method);
    host::fail("Not a supported NDN method");
  }
  if (Nw <= 0) return; // nothing is read

  // The two-node line never touches N or Nr, so their sizes are not tested for it.
  const bool two_node_line = method == 13 && nNode < nShape;
  if (!two_node_line) {
    const i64 entries = Nw * nShape;
    require_table(tables.N, entries);
    require_table(tables.Nr, entries);
    if (reads_Ns(method)) {
      host::require(tables.Ns.data != nullptr || entries == 0, "Missing Ns field");
      require_table(tables.Ns, entries);
    }
    if (reads_Nt(method)) require_table(tables.Nt, entries);
    host::require(nNode <= nShape, "node block has more rows than shape functions");
  }
  // Tested before the column count, where a negative value would go unnoticed: -2 gives max(3, 1)
  // = 3 columns, which an ordinary node block has.
  if (method == 23) host::require(ec.v1x_col >= 0, "node block has too few columns");
  require_doubles(node, nNode * node_columns_read(method, ec), "node block has too few columns");
}

void check_NDN_outputs(i32 method, const ShapeTables& tables, i64 nNode, const DoubleArray& jdet,
                       const DoubleArray& NDN, const DoubleArray& bas, const DoubleArray& J) {
  const i64 Nw = tables.Nw;
  if (method == 0 || Nw <= 0) return;
  require_doubles(jdet, Nw, "Problem of row allocation in jdet");

  // The kernels use this count as the leading dimension of NDN, whatever NDN.rows is.
  const i64 rows = method == 32 ? nNode : tables.nShape;
  require_double(NDN);
  host::require(NDN.rows >= rows, "Problem of row allocation in NDN ");
  host::require(NDN.cols >= ndn_blocks(method) * Nw, "Problem of column allocation in NDN");

  // Zero marks the methods that do not write bas. A null bas or J means the output is not wanted
  // and is skipped.
  const i64 frame_rows = method == 12 ? 4 : method == 23 ? 9 : 0;
  if (bas.data != nullptr && frame_rows > 0) {
    require_double(bas);
    host::require(bas.rows >= frame_rows, "Problem of row allocation in bas");
    host::require(bas.cols >= Nw, "Problem of column allocation in bas");
  }
  if (J.data != nullptr && method == 23) {
    require_double(J);
    host::require(J.rows >= 4, "Problem of row allocation in J");
    host::require(J.cols >= Nw, "Problem of column allocation in J");
  }
}

// Performs no size or null test beyond the empty rule: check_NDNSwitch and check_NDN_outputs must
// have passed for the same method and arrays.
void NDNSwitch(i32 method, const double* N, const double* Nr, const double* Ns, const double* Nt,
               const double* node, double* jdet, double* NDN, i64 Nw, i64 nNode, i64 nShape,
               double* bas, double* J, EC ec) {
  if (Nw <= 0) return;
  const Element e{N, Nr, Ns, Nt, Nw, nShape, node, nNode};
  switch (method) {
  case 2:
    plane(e, jdet, NDN);
    break;
  case 3:
    volume(e, jdet, NDN);
    break;
  case 31:
    volume_node_major(e, jdet, NDN);
    break;
  case 32:
    volume_local_frame(e, jdet, NDN);
    break;
  case 12:
    plane_line(e, jdet, NDN, bas);
    break;
  case 13:
    space_line(e, jdet, NDN, ec.w);
    break;
  case 23:
    surface(e, jdet, NDN, bas, J, ec);
    break;
  default:
    break; // method 0; check_NDNSwitch turns the others away
  }
}

// Sets no output argument: results go into the data of the jdet, NDN, bas and J fields of
// EltConst, which must be allocated beforehand.
void buildndn(int, mxArray*[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 4, "4 input arguments needed");
  const mxArray* elt_const = prhs[2];
  host::require(mxIsStruct(elt_const), "EltConst must be a structure");
  host::require(!mxIsEmpty(elt_const), "EltConst must not be empty");

  ShapeTables tables;
  tables.Nr = double_field(elt_const, "Nr", true);
  // Nr alone fixes the number of points and shape functions; the other tables are measured against
  // it later.
  tables.Nw = tables.Nr.rows;
  tables.nShape = tables.Nr.cols;
  tables.Ns = double_field(elt_const, "Ns");
  tables.Nt = double_field(elt_const, "Nt");
  tables.N = double_field(elt_const, "N", true);
  const DoubleArray w = double_field(elt_const, "w");
  const DoubleArray node = double_array(prhs[3], "nodes");
  const i64 Nw = tables.Nw;

  const DoubleArray jdet = double_field(elt_const, "jdet", true);
  host::require(jdet.rows == Nw, "Problem of row allocation in jdet");
  const DoubleArray NDN = double_field(elt_const, "NDN", true);
  // Upper bound only. The lower bound comes from check_NDN_outputs, so with N as wide as Nr the
  // row count must equal nShape, except for method 32, which may have as few rows as nodes.
  host::require(NDN.rows <= tables.N.cols, "Problem of row allocation in NDN ");

  DoubleArray bas = double_field(elt_const, "bas");
  // A bas or J whose shape does not fit the rule counts as absent, not as an error. A bas with the
  // right columns but too few rows is still refused later, for methods 12 and 23.
  if (bas.cols != Nw) bas.data = nullptr;
  DoubleArray J = double_field(elt_const, "J");
  if (J.rows != 4 || J.cols != Nw) J.data = nullptr;

  // Read only now, so that an unreadable method comes after the checks of the arrays.
  const i32 method = ndn_method(prhs[1]);
  switch (method) {
  case 3:
  case 31:
  case 32:
    host::require(NDN.cols == 4 * Nw, "Problem of column allocation in NDN");
    break;
  case 2:
  case 23:
    host::require(NDN.cols == 3 * Nw, "Problem of column allocation in NDN");
    break;
  case 12:
  case 13:
    // Both line methods need room for two blocks here, although method 12 fills only the first.
    host::require(NDN.cols >= 2 * Nw, "Problem of column allocation in NDN");
    break;
  case 0:
    return;
  default:
    host::fail("Not a valid NDN mode");
  }

  EC ec;
  ec.w = weight_column(w, Nw);
  // Without an int32 fifth argument, ec keeps its defaults apart from the weight pointer, so no
  // orientation column is passed on.
  if (nrhs > 4 && mxIsInt32(prhs[4]))
    ec = CheckFieldTypes(static_cast<i32*>(mxGetData(prhs[4])), nullptr, 0, host::count(prhs[4]),
                         ec);

  check_NDNSwitch(method, tables, node, ec);
  check_NDN_outputs(method, tables, node.rows, jdet, NDN, bas, J);
  NDNSwitch(method, tables.N.data, tables.Nr.data, tables.Ns.data, tables.Nt.data, node.data,
            jdet.data, NDN.data, Nw, node.rows, tables.nShape, bas.data, J.data, ec);
}

} // namespace generic
